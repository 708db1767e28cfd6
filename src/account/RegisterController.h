/*
 * Declares the registration screen's controller, whose three properties share the inherited
 * stateChanged() signal, so their fields must be written before the state moves.
 */
#pragma once

#include "state/RequestController.h"
#include "util/RequestHandle.h"

class ApiService;

// Creates an account. Done carries the service's answer whatever its `success`; the new
// account is not signed in.
class RegisterController : public RequestController
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasAnswer READ hasAnswer NOTIFY stateChanged)
    Q_PROPERTY(bool succeeded READ succeeded NOTIFY stateChanged)
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)

public:
    explicit RegisterController(QObject *parent = nullptr);
    // The service is held by reference and must outlive the controller.
    explicit RegisterController(ApiService &api, QObject *parent = nullptr);

    // False until an answer arrives and again during a new attempt; read the other two properties
    // only when it is true.
    bool hasAnswer() const { return m_hasAnswer; }
    bool succeeded() const { return m_succeeded; }
    QString message() const { return m_message; }

    Q_INVOKABLE void registerAccount(const QString &name, const QString &email, const QString &password);

private:
    ApiService &m_api;
    bool m_hasAnswer = false;
    bool m_succeeded = false;
    QString m_message;
    RequestHandle m_request;
};
