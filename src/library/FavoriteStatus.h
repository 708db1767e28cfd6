#pragma once

#include "library/FavoriteFamilies.h"

#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <memory>

// The favourite flag of one title as QML sees it: `FavoriteStatus { titleId: 42; series: false }`.
// It watches the title's shared holder while `active` (default true) and its id is set, so every
// screen that shows the title shares one check and one toggle; the holder is retired when the
// last element lets go. Without a title (id 0, inactive) it reads not loading, not a favourite.
//   isFavorite, isLoading   the holder's state
//   error                   the last failure, "" when none; show it once, then clearError()
//   toggle()                switches the flag on the service (ignored while isLoading)
class FavoriteStatus : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // QML numbers are doubles: whole ids stay exact up to 2^53 (and qmllint of Qt 6.4 knows no
    // 64-bit integer type).
    Q_PROPERTY(double titleId READ titleIdNumber WRITE setTitleIdNumber NOTIFY titleIdChanged)
    Q_PROPERTY(bool series READ series WRITE setSeries NOTIFY seriesChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(bool isFavorite READ isFavorite NOTIFY statusChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY statusChanged)
    Q_PROPERTY(QString error READ error NOTIFY statusChanged)

public:
    // QML: watches once the component is complete.
    explicit FavoriteStatus(QObject *parent = nullptr);
    // C++: watches the title at once.
    FavoriteStatus(qint64 titleId, bool series, QObject *parent);
    ~FavoriteStatus() override;

    qint64 titleId() const { return m_titleId; }

    double titleIdNumber() const { return double(m_titleId); }

    void setTitleIdNumber(double id) { setTitleId(qint64(id)); }
    void setTitleId(qint64 titleId);
    bool series() const { return m_series; }
    void setSeries(bool series);
    bool active() const { return m_active; }
    void setActive(bool active);

    bool isFavorite() const { return m_holder && m_holder->state().isFavorite; }
    bool isLoading() const { return m_holder && m_holder->state().isLoading; }
    QString error() const { return m_holder ? m_holder->state().error.value_or(QString()) : QString(); }

    Q_INVOKABLE void toggle();
    Q_INVOKABLE void clearError();

    void classBegin() override { m_complete = false; }
    void componentComplete() override;

signals:
    void titleIdChanged();
    void seriesChanged();
    void activeChanged();
    void statusChanged();

private:
    void rewatch();

    qint64 m_titleId = 0;
    bool m_series = false;
    bool m_active = true;
    bool m_complete = true; // a C++ caller builds it whole; QML says so in componentComplete()
    std::shared_ptr<FavoriteFlag> m_holder;
    QMetaObject::Connection m_connection;
};
