/*
 * Loads the editors' collections and keeps them as maps that QML can read directly. Construction
 * and reload() take the same path: the loading state is set, the request is sent, and its answer
 * either marks a failure or replaces the whole list.
 */
#include "catalogue/EditorCollections.h"

#include "base/AppContext.h"
#include "data/remote/ApiService.h"
#include "data/views/TitleView.h"

EditorCollections::EditorCollections(QObject *parent)
    : EditorCollections(*AppContext::instance().apiService(), parent)
{ }

EditorCollections::EditorCollections(ApiService &api, QObject *parent)
    : RequestController(parent)
    , m_api(api)
{
    reload();
}

QVariantMap EditorCollections::toQml(const EditorCollection &collection)
{
    QVariantList entries;
    for (const EditorItem &item : collection.tv) {
        if (item.movies) {
            entries << QVariantMap { { QStringLiteral("kind"), QStringLiteral("movie") },
                { QStringLiteral("titleId"), item.movies->id },
                { QStringLiteral("title"), QVariant::fromValue(TitleView::of(*item.movies)) } };
        } else if (item.series) {
            entries << QVariantMap { { QStringLiteral("kind"), QStringLiteral("series") },
                { QStringLiteral("titleId"), item.series->id },
                { QStringLiteral("title"), QVariant::fromValue(TitleView::of(*item.series)) } };
        }
    }
    return { { QStringLiteral("id"), collection.id }, { QStringLiteral("title"), collection.title },
        { QStringLiteral("entries"), entries } };
}

void EditorCollections::reload()
{
    setLoading();
    m_fetch = m_api.getEditorCollections(this, [this](ApiResult<QList<EditorCollection>> result) {
        if (!result) {
            setFailed(result.error());
            return;
        }
        // Reached only on success, so a failed reload leaves the earlier collections and hasAnswer
        // as they were.
        m_collections.clear();
        for (const EditorCollection &collection : *result)
            m_collections << toQml(collection);
        // The list and this flag are both in place before setDone(), because the QML properties
        // share one change signal and are read again together.
        m_hasAnswer = true;
        setDone();
    });
}
