#pragma once

#include "state/SharedValue.h"

#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <memory>

// A screen's view of one shared holder (see DetailFamilies.h), the base of TitleDetail,
// RelatedTitles, TitleCast and RecentEpisodes, which add their key and their typed value.
// The entry watches once QML has set it up and while `active`; screens showing the same key
// share one holder, and the last one to let go retires it.
//   loading, hasValue    the state of the shared holder
//   error                the failure as text ("" when none; show "Error: " + error)
//   errorMessage         the failure worded for the user
// reload() makes the shared holder load again: every screen watching that key sees it.
class SharedEntry : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY keyChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool hasValue READ hasValue NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)

public:
    ~SharedEntry() override;

    bool active() const { return m_active; }
    void setActive(bool active);
    bool loading() const { return m_holder && m_holder->loading(); }
    bool hasValue() const { return m_holder && m_holder->hasValue(); }
    QString error() const;
    QString errorMessage() const;

    Q_INVOKABLE void reload();

    // The id a QML number names: a whole number, else 0 (which no title has).
    static qint64 idOf(double number);

    void classBegin() override { m_complete = false; }
    void componentComplete() override;

signals:
    void keyChanged();
    void changed();

protected:
    explicit SharedEntry(QObject *parent);

    // For subclasses, after their key changed: watch the holder of the new key.
    void keyWasSet();
    // The holder's value, read as the type the subclass's family holds; null before it.
    template <typename T> const T *valueOf() const
    {
        const auto *holder = static_cast<const SharedValue<T> *>(m_holder.get());
        return holder ? holder->value() : nullptr;
    }

private:
    virtual std::shared_ptr<SharedValueBase> watchKey() const = 0;
    void rewatch();

    bool m_active = true;
    bool m_complete = true;
    std::shared_ptr<SharedValueBase> m_holder;
    QMetaObject::Connection m_connection;
};
