/*
 * Holds the channel list, the search text and the recent ids, and derives the screen's rows from
 * them. Whatever changes one of the three must call rebuildRows(), which makes all rows anew and
 * emits rowsChanged. The request state travels separately, through setLoading(), setDone() and
 * setFailed().
 */
#include "live/TvChannelGuide.h"

#include "base/AppContext.h"
#include "data/remote/ApiService.h"

namespace {

QVariantMap row(const QString &name, const QList<TvChannel> &channels)
{
    QVariantList list;
    for (const TvChannel &c : channels)
        list << c.toJson().toVariantMap();
    return { { QStringLiteral("name"), name },
        { QStringLiteral("title"), TvChannelSections::rowTitle(name, channels.size()) },
        { QStringLiteral("channels"), list } };
}

} // namespace

TvChannelGuide::TvChannelGuide(QObject *parent)
    : TvChannelGuide(*AppContext::instance().apiService(), *AppContext::instance().tokenStore(),
        AppContext::instance().preferences(), parent)
{ }

TvChannelGuide::TvChannelGuide(ApiService &api, TokenStore &tokens, Preferences &preferences, QObject *parent)
    : RequestController(parent)
    , m_signedIn(api, tokens)
    , m_recents(preferences)
{
    reload();
}

QString TvChannelGuide::failureText() const
{
    return error() ? friendlyApiError(*error(), kFailureFallback) : QString();
}

void TvChannelGuide::setSearchQuery(const QString &query)
{
    if (query == m_searchQuery)
        return;
    m_searchQuery = query;
    rebuildRows();
}

void TvChannelGuide::reload()
{
    setLoading();
    m_fetch = m_signedIn.getTvChannels(this, [this](ApiResult<QList<TvChannel>> result) {
        if (!result) {
            // A failed reload also drops the channels of an earlier answer, while hasAnswer keeps
            // its value.
            m_channels.clear();
            rebuildRows();
            // Signed out, the screen asks the user to sign in again.
            setFailed(SignedInApi::isSignedOut(result.error()) ? ApiError::caller(kNoTokenText) : result.error());
            return;
        }
        m_channels = *result;
        // hasAnswer is announced by rowsChanged, so it has to be set before rebuildRows() emits
        // that signal.
        m_hasAnswer = true;
        rebuildRows();
        setDone();
    });
}

void TvChannelGuide::addRecent(qint64 id)
{
    m_recents.add(id);
    rebuildRows();
}

void TvChannelGuide::removeRecent(qint64 id)
{
    m_recents.remove(id);
    rebuildRows();
}

void TvChannelGuide::rebuildRows()
{
    m_rows.clear();
    // A search replaces the sections, and without a match there are no rows at all. The text is
    // not trimmed, so a single space counts as a search.
    if (!m_searchQuery.isEmpty()) {
        const QList<TvChannel> found = TvChannelSections::search(m_channels, m_searchQuery);
        if (!found.isEmpty())
            m_rows << row(QStringLiteral("Search Results"), found);
    } else if (!m_channels.isEmpty()) {
        // The recent ids are read at every rebuild, which is why addRecent() and removeRecent()
        // need no other step to move a channel.
        const auto sections = TvChannelSections::inDisplayOrder(TvChannelSections::build(m_channels, m_recents.ids()));
        for (const auto &s : sections)
            m_rows << row(s.name, s.channels);
    }
    emit rowsChanged();
}
