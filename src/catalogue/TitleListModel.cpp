/*
 * Presents a shared, paged title list as rows of a Qt item model. A subclass picks the list in
 * watchCurrent() and hands it to show(), which swaps the source and connects to its stateChanged.
 * That signal runs sync(), which compares the source's size with the copies in m_rows and adds or
 * removes rows to match. Changes of kind, category or active state go through rewatch(), which
 * either watches the named list or lets go of it.
 */
#include "catalogue/TitleListModel.h"

TitleListModel::TitleListModel(QObject *parent)
    : QAbstractListModel(parent)
{ }

TitleListModel::~TitleListModel()
{
    // The connected lambda uses m_rows and m_source, which are destroyed before the QObject base
    // would drop the connection, so it is cut here first.
    disconnect(m_connection);
}

QVariant TitleListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.parent().isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return {};
    const TitleView &title = m_rows.at(index.row());
    switch (role) {
    case TitleIdRole:
        return title.id;
    case Qt::DisplayRole:
        return title.name;
    case TitleRole:
        return QVariant::fromValue(title);
    default:
        return {};
    }
}

QHash<int, QByteArray> TitleListModel::roleNames() const
{
    return { { TitleIdRole, "titleId" }, { TitleRole, "title" } };
}

QString TitleListModel::errorMessage() const
{
    return m_source && m_source->lastError() ? friendlyApiError(*m_source->lastError()) : QString();
}

bool TitleListModel::canAutoFill() const
{
    return m_source && !m_source->isLoading() && m_source->hasMore() && !m_source->error()
        && m_source->lastPageCount() > 0;
}

void TitleListModel::fetchMore()
{
    if (m_source)
        m_source->fetchNext();
}

void TitleListModel::reload()
{
    if (m_source)
        m_source->reload();
}

void TitleListModel::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    rewatch();
    emit activeChanged();
}

void TitleListModel::componentComplete()
{
    m_complete = true;
    rewatch();
}

void TitleListModel::rewatch()
{
    if (shouldWatch())
        watchCurrent();
    else
        unwatch();
}

void TitleListModel::show(std::unique_ptr<TitleSource> source)
{
    // titlesOf() makes a new wrapper each time, so sameness is judged by the holder's address.
    // Watching the same list again keeps its rows, and two null sources also count as the same.
    const TitleListSignals *next = source ? &source->holder() : nullptr;
    const TitleListSignals *shown = m_source ? &m_source->holder() : nullptr;
    if (next == shown)
        return;
    disconnect(m_connection);
    if (!m_rows.isEmpty()) {
        beginRemoveRows({}, 0, int(m_rows.size()) - 1);
        m_rows.clear();
        endRemoveRows();
        emit countChanged();
    }
    m_source = std::move(source);
    if (m_source)
        m_connection = connect(&m_source->holder(), &TitleListSignals::stateChanged, this, [this] { sync(); });
    // The holder may already have pages loaded for another view, so the rows are filled now rather
    // than at its next signal.
    sync();
}

void TitleListModel::sync()
{
    const qsizetype size = m_source ? m_source->size() : 0;
    // With 5 rows and a source of 3, this tries to take out just the 2 missing titles. If the ids
    // don't line up, or the source is empty, the next branch clears all rows instead.
    if (size > 0 && size < m_rows.size() && removeRowsMissingFromSource()) {
        emit countChanged();
    } else if (size < m_rows.size()) {
        // The list started again (a reload): its rows go before the new pages arrive.
        beginRemoveRows({}, 0, int(m_rows.size()) - 1);
        m_rows.clear();
        endRemoveRows();
        emit countChanged();
    }
    if (size > m_rows.size()) {
        beginInsertRows({}, int(m_rows.size()), int(size) - 1);
        for (qsizetype index = m_rows.size(); index < size; ++index)
            m_rows.append(m_source->viewAt(index));
        endInsertRows();
        emit countChanged();
    }
    emit stateChanged();
}

// When the source is the shown list with some titles taken out (a removal), removes just
// those rows, so the view keeps its place; false, changing nothing, for any other list.
bool TitleListModel::removeRowsMissingFromSource()
{
    const qsizetype size = m_source->size();
    QList<int> gone;
    qsizetype kept = 0;
    for (int row = 0; row < m_rows.size(); ++row) {
        // Walks both lists in order: rows with ids 1, 2, 3, 4 against source ids 1, 3 put row
        // indexes 1 and 3 in gone. A source id that is new or out of order finds no match and
        // leaves kept below size.
        if (kept < size && m_source->idAt(kept) == m_rows.at(row).id)
            ++kept;
        else
            gone.append(row);
    }
    if (kept != size)
        return false;
    // Goes from the last row up, so each removal leaves the smaller indexes still to come valid.
    for (auto row = gone.crbegin(); row != gone.crend(); ++row) {
        beginRemoveRows({}, *row, *row);
        m_rows.removeAt(*row);
        endRemoveRows();
    }
    return true;
}

TitleList::TitleList(QObject *parent)
    : TitleListModel(parent)
{ }

TitleList::TitleList(MovieCategory::Value category, QObject *parent)
    : TitleListModel(parent)
    , m_kind(TitleKind::Movie)
    , m_category(category)
{
    // m_complete starts true, so this watches at once; the call belongs here because
    // watchCurrent() is still pure virtual while the base is being constructed.
    rewatch();
}

TitleList::TitleList(SeriesCategory::Value category, QObject *parent)
    : TitleListModel(parent)
    , m_kind(TitleKind::Series)
    , m_category(category)
{
    rewatch();
}

void TitleList::setKind(TitleKind::Value kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    rewatch();
    emit kindChanged();
}

void TitleList::setCategory(int category)
{
    // The same category again still watches when nothing is watched yet.
    if (category == m_category && (watching() || !shouldWatch()))
        return;
    const bool changed = category != m_category;
    m_category = category;
    rewatch();
    if (changed)
        emit categoryChanged();
}

void TitleList::watchCurrent()
{
    if (m_kind == TitleKind::Series)
        show(titlesOf(seriesFamily().watch(SeriesCategory::Value(m_category))));
    else
        show(titlesOf(moviesFamily().watch(MovieCategory::Value(m_category))));
}
