#pragma once

#include "util/ApiError.h"

#include <QObject>
#include <QQmlEngine>

// The three states of a controller that runs one request: done (with its value or, before
// the first run, nothing), loading, or failed with an error.
namespace RequestState {
Q_NAMESPACE
QML_ELEMENT
enum Status { Done, Loading, Failed };
Q_ENUM_NS(Status)
} // namespace RequestState

// Base of the request-running controllers: the state and, when failed, the error as the
// user reads it (friendlyApiError) and as the console prints it.
class RequestController : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(RequestState::Status status READ status NOTIFY stateChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    Q_PROPERTY(QString errorDetail READ errorDetail NOTIFY stateChanged)

public:
    using QObject::QObject;

    RequestState::Status status() const { return m_status; }
    bool isLoading() const { return m_status == RequestState::Loading; }
    const std::optional<ApiError> &error() const { return m_error; }
    QString errorText() const { return m_error ? friendlyApiError(*m_error) : QString(); }
    QString errorDetail() const { return m_error ? m_error->toString() : QString(); }

signals:
    void stateChanged();

protected:
    void setLoading()
    {
        m_status = RequestState::Loading;
        m_error.reset();
        emit stateChanged();
    }
    // Subclasses store their value first, then call this.
    void setDone()
    {
        m_status = RequestState::Done;
        m_error.reset();
        emit stateChanged();
    }
    void setFailed(const ApiError &error)
    {
        m_status = RequestState::Failed;
        m_error = error;
        emit stateChanged();
    }

private:
    RequestState::Status m_status = RequestState::Done;
    std::optional<ApiError> m_error;
};
