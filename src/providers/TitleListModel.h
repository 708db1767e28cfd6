#pragma once

#include "providers/TitleFamilies.h"

#include <QAbstractListModel>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <memory>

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
    explicit TitleListModel(QObject *parent = nullptr);

    int count() const { return rowCount(); }
    virtual bool loading() const = 0;
    virtual bool hasMore() const = 0;
    virtual qint64 total() const = 0;
    virtual QString error() const = 0;
    virtual QString errorMessage() const = 0;
    virtual bool canAutoFill() const = 0;
    bool active() const { return m_active; }
    void setActive(bool active);

    using QAbstractListModel::fetchMore;
    Q_INVOKABLE virtual void fetchMore() = 0;
    Q_INVOKABLE virtual void reload() = 0;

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
    virtual void unwatch() = 0;
    bool shouldWatch() const { return m_active && m_complete; }

private:
    bool m_active = true;
    bool m_complete = true; // a C++ caller builds it whole; QML says so in componentComplete()
};

// The part shared by movie and series lists: rows from one TitleListHolder<Item>.
template <typename Item> class TitleListModelOf : public TitleListModel
{
public:
    using ItemType = Item;
    using Holder = TitleListHolder<Item>;
    using TitleListModel::TitleListModel;
    ~TitleListModelOf() override { QObject::disconnect(m_connection); }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_items.size()); }
    bool loading() const override { return m_holder && m_holder->state().isLoading; }
    bool hasMore() const override { return m_holder && m_holder->state().hasMore; }
    qint64 total() const override { return m_holder ? m_holder->state().total : 0; }
    QString error() const override { return m_holder ? m_holder->state().error.value_or(QString()) : QString(); }
    QString errorMessage() const override
    {
        return m_holder && m_holder->lastError() ? friendlyApiError(*m_holder->lastError()) : QString();
    }
    bool canAutoFill() const override
    {
        if (!m_holder)
            return false;
        const auto &state = m_holder->state();
        return !state.isLoading && state.hasMore && !state.error && m_holder->lastPageCount() > 0;
    }
    void fetchMore() override
    {
        if (m_holder)
            m_holder->fetchNext();
    }
    void reload() override
    {
        if (m_holder)
            m_holder->reload();
    }

    const Holder *holder() const { return m_holder.get(); }

protected:
    const Item &itemAt(int row) const { return m_items.at(row); }
    bool hasRow(const QModelIndex &index) const
    {
        return index.isValid() && !index.parent().isValid() && index.row() >= 0 && index.row() < m_items.size();
    }

    // Shows `holder`'s list (null: none).
    void show(std::shared_ptr<Holder> holder)
    {
        if (holder == m_holder)
            return;
        QObject::disconnect(m_connection);
        if (!m_items.isEmpty()) {
            beginRemoveRows({}, 0, int(m_items.size()) - 1);
            m_items.clear();
            endRemoveRows();
            emit countChanged();
        }
        m_holder = std::move(holder);
        if (m_holder)
            m_connection = QObject::connect(m_holder.get(), &TitleListSignals::stateChanged, this, [this] { sync(); });
        sync();
    }
    void unwatch() override { show(nullptr); }

private:
    void sync()
    {
        const QList<Item> next = m_holder ? m_holder->state().items : QList<Item>();
        if (!next.isEmpty() && next.size() < m_items.size() && removeRowsMissingFrom(next)) {
            emit countChanged();
        } else if (next.size() < m_items.size()) {
            // The list started again (a reload): its rows go before the new pages arrive.
            beginRemoveRows({}, 0, int(m_items.size()) - 1);
            m_items.clear();
            endRemoveRows();
            emit countChanged();
        }
        if (next.size() > m_items.size()) {
            beginInsertRows({}, int(m_items.size()), int(next.size()) - 1);
            m_items = next;
            endInsertRows();
            emit countChanged();
        }
        emit stateChanged();
    }

    // When `next` is the shown list with some titles taken out (a removal), removes just those
    // rows, so the view keeps its place; false, changing nothing, for any other list.
    bool removeRowsMissingFrom(const QList<Item> &next)
    {
        QList<int> gone;
        qsizetype kept = 0;
        for (int row = 0; row < m_items.size(); ++row) {
            if (kept < next.size() && next.at(kept).id == m_items.at(row).id)
                ++kept;
            else
                gone.append(row);
        }
        if (kept != next.size())
            return false;
        for (auto row = gone.crbegin(); row != gone.crend(); ++row) {
            beginRemoveRows({}, *row, *row);
            m_items.removeAt(*row);
            endRemoveRows();
        }
        return true;
    }

    std::shared_ptr<Holder> m_holder;
    QList<Item> m_items;
    QMetaObject::Connection m_connection;
};

// The rows of a movie list: every movie list (a category, the favourites) offers these roles.
// Roles: titleId, title (movietitle), year, image, imdb, quality, language, availableHq (bool),
// hqName, oscarReason, and record (the whole Movie under the service's JSON keys). Optional
// members that are missing read as "".
class MovieRows : public TitleListModelOf<Movie>
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role {
        TitleIdRole = Qt::UserRole + 1,
        TitleRole,
        YearRole,
        ImageRole,
        ImdbRole,
        QualityRole,
        LanguageRole,
        AvailableHqRole,
        HqNameRole,
        OscarReasonRole,
        RecordRole
    };
    Q_ENUM(Role)

    using TitleListModelOf::TitleListModelOf;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

// The rows of a series list. Roles: titleId, title (seriestitle), year, image, quality,
// language, translate, seasonNumber and episodeNumber (-1 when missing), record (the whole
// Series under the service's JSON keys). Optional texts that are missing read as "".
class SeriesRows : public TitleListModelOf<Series>
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role {
        TitleIdRole = Qt::UserRole + 1,
        TitleRole,
        YearRole,
        ImageRole,
        QualityRole,
        LanguageRole,
        TranslateRole,
        SeasonNumberRole,
        EpisodeNumberRole,
        RecordRole
    };
    Q_ENUM(Role)

    using TitleListModelOf::TitleListModelOf;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

// The part shared by the category lists: the category property's rules over a family.
template <typename Rows, typename Category> class CategoryListModel : public Rows
{
public:
    using Family = KeyedFamily<Category, TitleListHolder<typename Rows::ItemType>>;

    Category category() const { return m_category; }

protected:
    CategoryListModel(Family &(*family)(), Category category, QObject *parent)
        : Rows(parent)
        , m_family(family)
        , m_category(category)
    { }

    // Watches `category` (again, when nothing is watched yet); true when the value changed.
    bool changeCategory(Category category)
    {
        if (category == m_category && (this->holder() || !this->shouldWatch()))
            return false;
        const bool changed = category != m_category;
        m_category = category;
        this->rewatch();
        return changed;
    }
    void watchCurrent() override { this->show(m_family().watch(m_category)); }

private:
    Family &(*m_family)();
    Category m_category;
};

// A movie category as a model: `MovieList { category: MovieCategory.Action }`, with the
// roles of MovieRows.
class MovieList : public CategoryListModel<MovieRows, MovieCategory::Value>
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MovieCategory::Value category READ category WRITE setCategory NOTIFY categoryChanged)

public:
    // QML: watches once the component is complete, with the category it was given.
    explicit MovieList(QObject *parent = nullptr);
    // C++: watches `category` at once.
    MovieList(MovieCategory::Value category, QObject *parent);

    void setCategory(MovieCategory::Value category)
    {
        if (changeCategory(category))
            emit categoryChanged();
    }

signals:
    void categoryChanged();
};

// A series category as a model: `SeriesList { category: SeriesCategory.Variety }`, with the
// roles of SeriesRows.
class SeriesList : public CategoryListModel<SeriesRows, SeriesCategory::Value>
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SeriesCategory::Value category READ category WRITE setCategory NOTIFY categoryChanged)

public:
    explicit SeriesList(QObject *parent = nullptr);
    SeriesList(SeriesCategory::Value category, QObject *parent);

    void setCategory(SeriesCategory::Value category)
    {
        if (changeCategory(category))
            emit categoryChanged();
    }

signals:
    void categoryChanged();
};
