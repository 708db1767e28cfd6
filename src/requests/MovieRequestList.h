#pragma once

#include "requests/MovieRequestStore.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>
#include <memory>

// The request screen's view of the shared request list: `MovieRequestList { }`. Each entry of
// `requests` is a map ready to draw: id, name ("Unknown" when absent), year and language ("-"
// when absent), status (as received, "" when absent), statusKey (MovieRequestLabels),
// statusText, created (the date as shown), reason ("No specific reason provided" when
// absent) and opensDetail (a finished request: status present and not pending).
class MovieRequestList : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QVariantList requests READ requests NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(bool newRequestAllowed READ newRequestAllowed NOTIFY changed)

public:
    static inline const QString kNoReason = QStringLiteral("No specific reason provided");

    explicit MovieRequestList(QObject *parent = nullptr);
    // Shows the given holder (tests).
    explicit MovieRequestList(std::shared_ptr<MovieRequestStore> holder, QObject *parent = nullptr);

    bool loading() const { return m_holder->isLoading(); }
    bool loaded() const { return m_holder->isAvailable(); }
    QString errorText() const { return m_holder->errorText(); }
    QVariantList requests() const { return m_rows; }
    int count() const { return int(m_rows.size()); }
    bool newRequestAllowed() const { return m_holder->newRequestAllowed(); }

    Q_INVOKABLE void reload() { m_holder->fetchRequests(); }

    static QVariantMap rowOf(const MovieRequest &request);

signals:
    void changed();

private:
    void rebuild();

    std::shared_ptr<MovieRequestStore> m_holder;
    QVariantList m_rows;
};
