/*
 * Presents a shared WatchHistory as rows for QML. watch() picks the holder for the kind and
 * connects its stateChanged to sync(), which compares the holder's entries with a local copy and
 * announces removed or inserted rows. data() reads that copy, not the holder, so the rows a view
 * sees change only between the begin and end calls. Loading, paging and error values come straight
 * from the holder, with defaults while none is watched.
 */
#include "library/HistoryList.h"

#include "util/HistoryDates.h"

HistoryList::HistoryList(QObject *parent)
    : QAbstractListModel(parent)
{ }

HistoryList::HistoryList(Kind kind, QObject *parent)
    : QAbstractListModel(parent)
    , m_kind(kind)
{
    watch();
}

HistoryList::~HistoryList()
{
    // Other watchers can keep the holder alive after this model, and sync() must not run once the
    // members are being destroyed.
    QObject::disconnect(m_connection);
}

void HistoryList::setKind(Kind kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    // Between classBegin() and componentComplete() the kind is only stored, so an initial value
    // from QML doesn't load the default list first.
    if (m_complete)
        watch();
    emit kindChanged();
}

void HistoryList::componentComplete()
{
    m_complete = true;
    watch();
}

void HistoryList::watch()
{
    QObject::disconnect(m_connection);
    if (!m_items.isEmpty()) {
        beginRemoveRows({}, 0, int(m_items.size()) - 1);
        m_items.clear();
        m_headers.clear();
        endRemoveRows();
        emit countChanged();
    }
    m_holder = (m_kind == Streams ? streamHistoryFamily() : downloadHistoryFamily()).watch({});
    m_connection = connect(m_holder.get(), &WatchHistory::stateChanged, this, &HistoryList::sync);
    // A holder that others already watch may have pages loaded; without this call they would stay
    // unseen until its next change.
    sync();
}

void HistoryList::sync()
{
    const QList<HistoryItem> &next = m_holder->state().items;
    // Only the lengths are compared, which relies on the history growing at its end or starting
    // over. With 20 rows shown, an emptied history removes rows 0 to 19, while one grown to 40
    // inserts rows 20 to 39.
    if (next.size() < m_items.size()) {
        // Started again (a refresh): the old rows go before the fresh pages arrive.
        beginRemoveRows({}, 0, int(m_items.size()) - 1);
        m_items.clear();
        m_headers.clear();
        endRemoveRows();
        emit countChanged();
    }
    if (next.size() > m_items.size()) {
        beginInsertRows({}, int(m_items.size()), int(next.size()) - 1);
        m_items = next;
        // Headings are worked out over the whole list, because a row's heading depends on the row
        // before it, which may belong to an earlier page.
        QList<QString> dates;
        dates.reserve(m_items.size());
        for (const HistoryItem &item : std::as_const(m_items))
            dates.append(item.date);
        m_headers = HistoryDates::headers(dates, QDate::currentDate());
        endInsertRows();
        emit countChanged();
    }
    // Sent even when no row changed, since loading, error or total may have.
    emit stateChanged();
}

bool HistoryList::loading() const
{
    return m_holder && m_holder->state().isLoading;
}

bool HistoryList::hasMore() const
{
    return m_holder && m_holder->state().hasMore;
}

bool HistoryList::initialized() const
{
    return m_holder && m_holder->state().initialized;
}

qint64 HistoryList::total() const
{
    return m_holder ? m_holder->state().total : 0;
}

QString HistoryList::error() const
{
    return m_holder ? m_holder->state().error : QString();
}

void HistoryList::loadMore()
{
    if (m_holder)
        m_holder->loadMore();
}

void HistoryList::refresh()
{
    if (m_holder)
        m_holder->refresh();
}

int HistoryList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant HistoryList::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.parent().isValid() || index.row() < 0 || index.row() >= m_items.size())
        return {};
    const HistoryItem &item = m_items.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case TitleRole:
        return item.title;
    case TypeRole:
        return item.type;
    case QualityRole:
        return item.quality.value_or(QString());
    case ContentQualityRole:
        return item.contentQuality.value_or(QString());
    case ImageRole:
        return item.image.value_or(QString());
    case EpisodeRole:
        return item.episode.value_or(QString());
    case TitleIdRole:
        return item.id.value_or(-1);
    case SeasonRole:
        return item.season.value_or(-1);
    case HeaderRole:
        return m_headers.value(index.row());
    case TimeLabelRole:
        return HistoryDates::timeLabel(item.date);
    case RecordRole:
        return item.toJson().toVariantMap();
    default:
        return {};
    }
}

QHash<int, QByteArray> HistoryList::roleNames() const
{
    return {
        { TitleRole, "title" },
        { TypeRole, "type" },
        { QualityRole, "quality" },
        { ContentQualityRole, "contentQuality" },
        { ImageRole, "image" },
        { EpisodeRole, "episode" },
        { TitleIdRole, "titleId" },
        { SeasonRole, "season" },
        { HeaderRole, "header" },
        { TimeLabelRole, "timeLabel" },
        { RecordRole, "record" },
    };
}
