#pragma once

#include "platform/SignedInApi.h"
#include "util/RequestHandle.h"

#include <QByteArray>
#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

class ApiService;

// The stream links of one live match, fetched when its card is tapped. One per card: `busy`
// is the card's busy state, and a tap while busy does nothing.
class FootballLiveLinks : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    explicit FootballLiveLinks(QObject *parent = nullptr);
    FootballLiveLinks(ApiService &api, TokenStore &tokens, QByteArray decryptKey, QObject *parent);

    bool busy() const { return m_busy; }

    Q_INVOKABLE void fetch(qint64 matchId);

signals:
    void busyChanged();
    // One server per link, in the answer's order: { key (index), title (the deciphered
    // quality), link (still enciphered: deciphered only once the player is picked) }.
    void serversReady(const QVariantList &servers);
    // No stream is open yet.
    void noServers();
    // "An error occurred: " and the friendly text of the failure.
    void failed(const QString &message);

private:
    void setBusy(bool busy);
    void fail(const ApiError &error);

    SignedInApi m_signedIn;
    QByteArray m_decryptKey;
    bool m_busy = false;
    RequestHandle m_fetch;
};
