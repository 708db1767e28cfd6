#pragma once

#include "data/models/TitleRecords.h"
#include "state/RequestController.h"
#include "util/RequestHandle.h"

#include <QVariantList>

class ApiService;

// The editors' collections (getEditorCollections) for the screen that declares it; it loads
// when created and dies with the screen, so every visit loads anew. reload() asks again while
// the screen is open (pull to refresh): the collections shown stay until the new answer
// replaces them.
class EditorCollections : public RequestController
{
    Q_OBJECT
    QML_ELEMENT
    // One map per collection, in the service's order: id, title, entries. An entry is a map
    // { kind: "movie" | "series", titleId, title } with title a TitleView; an entry that carries
    // both shows the movie, and one that carries neither is left out.
    Q_PROPERTY(QVariantList collections READ collections NOTIFY stateChanged)
    Q_PROPERTY(int count READ count NOTIFY stateChanged)
    // True once an answer has arrived (it stays through a reload).
    Q_PROPERTY(bool hasAnswer READ hasAnswer NOTIFY stateChanged)

public:
    explicit EditorCollections(QObject *parent = nullptr);
    EditorCollections(ApiService &api, QObject *parent);

    QVariantList collections() const { return m_collections; }
    int count() const { return int(m_collections.size()); }
    bool hasAnswer() const { return m_hasAnswer; }

    Q_INVOKABLE void reload();

    // The QML shape of one collection (see `collections`).
    static QVariantMap toQml(const EditorCollection &collection);

private:
    ApiService &m_api;
    QVariantList m_collections;
    bool m_hasAnswer = false;
    RequestHandle m_fetch;
};
