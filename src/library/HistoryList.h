#pragma once

#include "library/LibraryFamilies.h"

#include <QAbstractListModel>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <memory>

// One history tab as a QML model: `HistoryList { kind: HistoryList.Streams }`. It watches the
// shared history of its kind; pages append rows, a refresh removes them first.
//
// Properties: count, loading, hasMore, initialized (a first answer or failure has arrived),
// total (every entry on the service), error (worded for the user, "" when none). loadMore()
// is safe on every scroll step; refresh() starts again from page 1.
// Roles: title, type, quality, contentQuality, image, episode (texts, "" when missing), titleId
// and season (-1 when missing), header (the date heading above the row, "" where the row
// continues the group of the row before it), timeLabel, record (the entry under its JSON keys).
class HistoryList : public QAbstractListModel, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(Kind kind READ kind WRITE setKind NOTIFY kindChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY stateChanged)
    Q_PROPERTY(bool initialized READ initialized NOTIFY stateChanged)
    Q_PROPERTY(qint64 total READ total NOTIFY stateChanged)
    Q_PROPERTY(QString error READ error NOTIFY stateChanged)

public:
    enum Kind { Streams, Downloads };
    Q_ENUM(Kind)
    enum Role {
        TitleRole = Qt::UserRole + 1,
        TypeRole,
        QualityRole,
        ContentQualityRole,
        ImageRole,
        EpisodeRole,
        TitleIdRole,
        SeasonRole,
        HeaderRole,
        TimeLabelRole,
        RecordRole
    };
    Q_ENUM(Role)

    explicit HistoryList(QObject *parent = nullptr);
    // C++: watches `kind` at once.
    HistoryList(Kind kind, QObject *parent);
    ~HistoryList() override;

    Kind kind() const { return m_kind; }
    void setKind(Kind kind);
    int count() const { return rowCount(); }
    bool loading() const;
    bool hasMore() const;
    bool initialized() const;
    qint64 total() const;
    QString error() const;

    Q_INVOKABLE void loadMore();
    Q_INVOKABLE void refresh();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void classBegin() override { m_complete = false; }
    void componentComplete() override;

signals:
    void kindChanged();
    void countChanged();
    void stateChanged();

private:
    void watch();
    void sync();

    Kind m_kind = Streams;
    bool m_complete = true;
    std::shared_ptr<WatchHistory> m_holder;
    QMetaObject::Connection m_connection;
    QList<HistoryItem> m_items;
    QList<QString> m_headers;
};
