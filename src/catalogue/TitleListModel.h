#pragma once

#include "catalogue/TitleFamilies.h"
#include "data/views/TitleView.h"

#include <QAbstractListModel>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <memory>

// A list holder of either kind as the rows see it: where its paging stands and its titles as
// views. titlesOf() makes one over a TitleListHolder<Movie> or <Series>.
class TitleSource
{
public:
    virtual ~TitleSource() = default;
    virtual const TitleListSignals &holder() const = 0;
    virtual qsizetype size() const = 0;
    virtual qint64 idAt(qsizetype index) const = 0;
    virtual TitleView viewAt(qsizetype index) const = 0;
    virtual bool isLoading() const = 0;
    virtual bool hasMore() const = 0;
    virtual qint64 total() const = 0;
    virtual const std::optional<QString> &error() const = 0;
    virtual const std::optional<ApiError> &lastError() const = 0;
    virtual int lastPageCount() const = 0;
    virtual void fetchNext() = 0;
    virtual void reload() = 0;
};

template <typename Item> class HeldTitles : public TitleSource
{
public:
    explicit HeldTitles(std::shared_ptr<TitleListHolder<Item>> holder)
        : m_holder(std::move(holder))
    { }
    const TitleListSignals &holder() const override { return *m_holder; }
    qsizetype size() const override { return m_holder->state().items.size(); }
    qint64 idAt(qsizetype index) const override { return m_holder->state().items.at(index).id; }
    TitleView viewAt(qsizetype index) const override { return TitleView::of(m_holder->state().items.at(index)); }
    bool isLoading() const override { return m_holder->state().isLoading; }
    bool hasMore() const override { return m_holder->state().hasMore; }
    qint64 total() const override { return m_holder->state().total; }
    const std::optional<QString> &error() const override { return m_holder->state().error; }
    const std::optional<ApiError> &lastError() const override { return m_holder->lastError(); }
    int lastPageCount() const override { return m_holder->lastPageCount(); }
    void fetchNext() override { m_holder->fetchNext(); }
    void reload() override { m_holder->reload(); }

private:
    std::shared_ptr<TitleListHolder<Item>> m_holder;
};

// The titles of `holder`, or none for a null holder.
template <typename Item> std::unique_ptr<TitleSource> titlesOf(std::shared_ptr<TitleListHolder<Item>> holder)
{
    if (!holder)
        return nullptr;
    return std::make_unique<HeldTitles<Item>>(std::move(holder));
}

// A paged title list as a QML model. It watches one shared list holder while it is active
// and shows its items; each page appends rows (rowsInserted), never a reset. Switching to
// another list (a new category, or active going false) removes the rows and lets go of the
// old holder, which is retired when no other view watches it.
//
// Properties every list offers (all follow the holder's state):
//   count         rows loaded
//   loading       a page request is in flight
//   hasMore       the server reported further pages
//   total         the item count the server reported with the last page
//   error         the text form of the last failure, "" after a success (show "Error: " + error)
//   errorMessage  the same failure worded for the user (friendlyApiError), "" when none
//   canAutoFill   a view may ask for the next page without the user's scroll: true only after
//                 a page that succeeded and added items, with more to come and nothing in
//                 flight. After a failure it stays false until the user scrolls or retries,
//                 so a view that fills itself never repeats a failing request.
//   active        (default true) false lets go of the list, e.g. for a tab out of view
// fetchMore() asks for the next page; it does nothing while one is in flight or when the list
// is complete, so it is safe to call on every scroll step. reload() starts the shown list again
// from page 1 (the user asked for fresh content), for every view that shares it.
//
// Roles, the same for every title list of either kind: titleId, and title (a TitleView).
class TitleListModel : public QAbstractListModel, public QQmlParserStatus
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY stateChanged)
    Q_PROPERTY(qint64 total READ total NOTIFY stateChanged)
    Q_PROPERTY(QString error READ error NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(bool canAutoFill READ canAutoFill NOTIFY stateChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)

public:
    enum Role { TitleIdRole = Qt::UserRole + 1, TitleRole };
    Q_ENUM(Role)

    explicit TitleListModel(QObject *parent = nullptr);
    ~TitleListModel() override;

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    // The title of `row` (which must exist).
    const TitleView &titleAt(int row) const { return m_rows.at(row); }

    int count() const { return rowCount(); }
    virtual bool loading() const { return m_source && m_source->isLoading(); }
    bool hasMore() const { return m_source && m_source->hasMore(); }
    qint64 total() const { return m_source ? m_source->total() : 0; }
    QString error() const { return m_source ? m_source->error().value_or(QString()) : QString(); }
    QString errorMessage() const;
    bool canAutoFill() const;
    bool active() const { return m_active; }
    void setActive(bool active);

    using QAbstractListModel::fetchMore;
    Q_INVOKABLE void fetchMore();
    Q_INVOKABLE void reload();

    void classBegin() override { m_complete = false; }
    void componentComplete() override;

signals:
    void countChanged();
    void stateChanged();
    void activeChanged();

protected:
    // Watches the list the properties name now, or none while inactive or still being built.
    void rewatch();
    virtual void watchCurrent() = 0;
    void unwatch() { show(nullptr); }
    bool shouldWatch() const { return m_active && m_complete; }
    bool watching() const { return bool(m_source); }

    // Shows `source`'s titles (null: none). The same holder again changes nothing.
    void show(std::unique_ptr<TitleSource> source);

private:
    void sync();
    bool removeRowsMissingFromSource();

    bool m_active = true;
    bool m_complete = true; // a C++ caller builds it whole; QML says so in componentComplete()
    std::unique_ptr<TitleSource> m_source;
    QList<TitleView> m_rows;
    QMetaObject::Connection m_connection;
};

// A catalogue category of either kind as a model:
//   TitleList { category: MovieCategory.Action }
//   TitleList { kind: TitleKind.Series; category: SeriesCategory.Variety }
// Screens showing the same kind and category share one list (moviesFamily / seriesFamily).
class TitleList : public TitleListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TitleKind::Value kind READ kind WRITE setKind NOTIFY kindChanged)
    Q_PROPERTY(int category READ category WRITE setCategory NOTIFY categoryChanged)

public:
    // QML: watches once the component is complete, with the kind and category it was given.
    explicit TitleList(QObject *parent = nullptr);
    // C++: watches the category at once.
    TitleList(MovieCategory::Value category, QObject *parent);
    TitleList(SeriesCategory::Value category, QObject *parent);

    TitleKind::Value kind() const { return m_kind; }
    void setKind(TitleKind::Value kind);
    int category() const { return m_category; }
    void setCategory(int category);

signals:
    void kindChanged();
    void categoryChanged();

protected:
    void watchCurrent() override;

private:
    TitleKind::Value m_kind = TitleKind::Movie;
    int m_category = 0;
};
