/*
 * Loads the banner list once and shares it between all instances through a static optional. The
 * constructor, retry() and reload() lead to load(), whose callback stores the list or records the
 * failure; the getters read the shared list, not a copy of their own.
 */
#include "catalogue/TutorialBanners.h"

#include "base/AppContext.h"
#include "data/remote/ApiService.h"
#include "platform/ExternalLinks.h"

namespace {

// The list of this run, once one has arrived.
std::optional<QList<TutorialBanner>> &keptList()
{
    static std::optional<QList<TutorialBanner>> list;
    return list;
}

} // namespace

TutorialBanners::TutorialBanners(QObject *parent)
    : TutorialBanners(*AppContext::instance().apiService(), parent)
{ }

TutorialBanners::TutorialBanners(ApiService &api, QObject *parent)
    : RequestController(parent)
    , m_api(api)
{
    if (!keptList())
        load();
}

void TutorialBanners::forgetKeptList()
{
    keptList().reset();
}

QVariantList TutorialBanners::banners() const
{
    QVariantList list;
    // No list yet and a list without banners both give an empty result here; hasAnswer() tells
    // them apart.
    if (!keptList())
        return list;
    for (const TutorialBanner &banner : *keptList()) {
        QVariantMap map = banner.toJson().toVariantMap();
        map.insert(QStringLiteral("opensInBrowser"), ExternalLinks::isWebLink(QUrl(banner.link)));
        list << map;
    }
    return list;
}

int TutorialBanners::count() const
{
    return keptList() ? int(keptList()->size()) : 0;
}

bool TutorialBanners::hasAnswer() const
{
    return keptList().has_value();
}

void TutorialBanners::retry()
{
    if (!isLoading() && !keptList())
        load();
}

void TutorialBanners::reload()
{
    if (!isLoading())
        load();
}

void TutorialBanners::load()
{
    setLoading();
    m_fetch = m_api.getTutorials(this, [this](ApiResult<QList<TutorialBanner>> result) {
        if (result) {
            // Stored before setDone(), so whoever reacts to the finished state already reads the
            // new list. On failure the kept list is left untouched.
            keptList() = *result;
            setDone();
        } else {
            setFailed(result.error());
        }
    });
}
