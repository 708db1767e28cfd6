#pragma once

#include "providers/SharedValue.h"
#include "providers/TitleView.h"

#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <memory>

// A title screen's view of one shared entry (see DetailFamilies.h):
//
//   TitleEntry { id: detail; kind: TitleEntry.MovieDetail; key: root.movieId }
//
// `key` is the title id (an integer; anything else is treated as 0, which fails with the
// invalid-id message), a genre text for RelatedMovies (reduced to its first genre) or
// { title, year } for the casts. The entry is watched once QML has set it and while `active`;
// screens showing the same key share one holder, and the last one to let go retires it.
//   loading, hasValue, value      the state of the shared holder
//   error                         the failure as text ("" when none; show "Error: " + error)
//   errorMessage                  the failure worded for the user
//   leaveOut                      a title id a related list never shows (the screen's own
//                                 title, which the service lists among its relatives)
// reload() makes the shared holder load again: every screen watching that key sees it.
class TitleEntry : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(Kind kind READ kind WRITE setKind NOTIFY keyChanged)
    Q_PROPERTY(QVariant key READ key WRITE setKey NOTIFY keyChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY keyChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool hasValue READ hasValue NOTIFY changed)
    Q_PROPERTY(QVariant value READ value NOTIFY changed)
    Q_PROPERTY(TitleDetailView detail READ detail NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
    Q_PROPERTY(QVariant leaveOut READ leaveOut WRITE setLeaveOut NOTIFY changed)

public:
    enum Kind { MovieDetail, SeriesDetail, RelatedMovies, RelatedSeries, MovieCast, SeriesCast, RecentEpisodes };
    Q_ENUM(Kind)

    explicit TitleEntry(QObject *parent = nullptr);
    ~TitleEntry() override;

    Kind kind() const { return m_kind; }
    void setKind(Kind kind);
    QVariant key() const { return m_key; }
    void setKey(const QVariant &key);
    bool active() const { return m_active; }
    void setActive(bool active);
    QVariant leaveOut() const { return m_leaveOut; }
    void setLeaveOut(const QVariant &id); // read like a key: anything but a whole number is none

    bool loading() const { return m_holder && m_holder->loading(); }
    bool hasValue() const { return m_holder && m_holder->hasValue(); }
    QVariant value() const;
    // The value of a MovieDetail or SeriesDetail entry; an empty view before it (or for the
    // other kinds).
    TitleDetailView detail() const;
    QString error() const;
    QString errorMessage() const;

    Q_INVOKABLE void reload();

    // The integer a key names, or 0 when it is not a whole number.
    static qint64 idOf(const QVariant &key);

    void classBegin() override { m_complete = false; }
    void componentComplete() override;

signals:
    void keyChanged();
    void changed();

private:
    void rewatch();
    std::shared_ptr<SharedValue> watchCurrent() const;

    Kind m_kind = MovieDetail;
    QVariant m_key;
    bool m_active = true;
    qint64 m_leaveOut = 0;
    bool m_complete = true;
    std::shared_ptr<SharedValue> m_holder;
    QMetaObject::Connection m_connection;
};
