#pragma once

#include "data/models/AccountRecords.h"
#include "platform/SignedInApi.h"
#include "state/RequestController.h"

#include <QVariantList>

class ApiService;
class DeviceInfo;
class SnackbarBus;
class TokenStore;

// The account's signed-in devices, shared by every view that shows them, and signing one
// of them out. Lives for the whole run.
class DevicesController : public RequestController
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // True once a list has arrived (done with an answer rather than with nothing).
    Q_PROPERTY(bool hasAnswer READ hasAnswer NOTIFY stateChanged)
    // One map per entry, in the service's order: id (or null), type, name, model, userid,
    // androidid (empty texts where missing), isEmpty for a null entry and isThisDevice for
    // the entry this computer registered.
    Q_PROPERTY(QVariantList devices READ devices NOTIFY stateChanged)
    // The date of the last device sign-out as sent, or empty when the answer has none.
    Q_PROPERTY(QString bind READ bind NOTIFY stateChanged)
    Q_PROPERTY(int nonEmptyCount READ nonEmptyCount NOTIFY stateChanged)

public:
    // `thisComputer` tells which entry is the computer in use; without it none is marked.
    DevicesController(ApiService &api, TokenStore &tokens, SnackbarBus &snackbars,
        const DeviceInfo *thisComputer = nullptr, QObject *parent = nullptr);

    bool hasAnswer() const { return m_answer.has_value(); }
    const std::optional<DeviceListResponse> &answer() const { return m_answer; }
    QVariantList devices() const;
    QString bind() const { return m_answer && m_answer->bind ? *m_answer->bind : QString(); }
    int nonEmptyCount() const;

    static bool isEmptyEntry(const Device &device);

    Q_INVOKABLE void fetchDevices();
    Q_INVOKABLE void removeDevice(qint64 id);

    static DevicesController *create(QQmlEngine *engine, QJSEngine *);

signals:
    // After every fetchDevices, whatever its outcome.
    void fetchFinished();
    // After every removeDevice, whatever its outcome (the reload it starts is not awaited).
    void removeFinished(qint64 id);

private:
    QString thisDeviceId() const;

    SignedInApi m_signedIn;
    SnackbarBus &m_snackbars;
    std::optional<DeviceListResponse> m_answer;
    const DeviceInfo *m_thisComputer = nullptr;
    mutable std::optional<QString> m_thisDeviceId; // read once, when a list first needs it
    RequestHandle m_fetch; // two views may ask at once: only the newest fetch runs
};
