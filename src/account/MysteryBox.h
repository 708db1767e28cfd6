#pragma once

#include "data/models/LibraryRecords.h"
#include "platform/SignedInApi.h"
#include "util/RequestHandle.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>
#include <QVariantMap>

class ApiService;

// The mystery box screen's state: opening the box and the account's prizes. open() does
// nothing while an opening runs, so a second click sends nothing. A prize is announced by
// `won` and put first in the history; a refusal (the day's opens are used up) by `refused`
// with the service's text; a failure by `failed` with the text the user reads.
// A prize as QML sees it: { id, name, image, description, wonAt } (wonAt as shown,
// "dd-MM-yyyy hh:mm" local time, or the text as received).
class MysteryBox : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool opening READ opening NOTIFY openingChanged)
    Q_PROPERTY(QVariantMap prize READ prize NOTIFY prizeChanged)
    Q_PROPERTY(QString refusal READ refusal NOTIFY prizeChanged)
    // Opens left today; -1 until the service has said.
    Q_PROPERTY(int remaining READ remaining NOTIFY remainingChanged)
    Q_PROPERTY(QVariantList history READ history NOTIFY historyChanged)
    Q_PROPERTY(bool historyLoading READ historyLoading NOTIFY historyChanged)
    Q_PROPERTY(bool historyLoaded READ historyLoaded NOTIFY historyChanged)
    Q_PROPERTY(QString historyError READ historyError NOTIFY historyChanged)

public:
    explicit MysteryBox(QObject *parent = nullptr);
    // Loads the history at once.
    MysteryBox(ApiService &api, TokenStore &tokens, QObject *parent = nullptr);

    bool opening() const { return m_opening; }
    QVariantMap prize() const { return m_prize; }
    QString refusal() const { return m_refusal; }
    int remaining() const { return m_remaining; }
    QVariantList history() const { return m_history; }
    bool historyLoading() const { return m_historyLoading; }
    bool historyLoaded() const { return m_historyLoaded; }
    QString historyError() const { return m_historyError; }

    Q_INVOKABLE void open();
    Q_INVOKABLE void reloadHistory();

    static QVariantMap prizeMap(const MysteryBoxPrize &prize);

signals:
    void openingChanged();
    void prizeChanged();
    void remainingChanged();
    void historyChanged();
    void won(const QVariantMap &prize);
    void refused(const QString &message);
    void failed(const QString &message);

private:
    void setOpening(bool opening);
    void setRemaining(qint64 remaining);
    void opened(const MysteryBoxItem &answer);

    SignedInApi m_signedIn;
    bool m_opening = false;
    QVariantMap m_prize;
    QString m_refusal;
    int m_remaining = -1;
    QVariantList m_history;
    bool m_historyLoading = false;
    bool m_historyLoaded = false;
    QString m_historyError;
    RequestHandle m_open;
    RequestHandle m_historyFetch;
};
