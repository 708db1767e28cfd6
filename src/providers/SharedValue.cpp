#include "providers/SharedValue.h"

#include "base/UncaughtErrors.h"

SharedValue::SharedValue(Loader loader, QObject *parent)
    : QObject(parent)
    , m_loader(std::move(loader))
{
    reload();
}

void SharedValue::reload()
{
    cancelRequests();
    m_loading = true;
    m_value.reset();
    m_error.reset();
    emit changed();
    m_loader(*this);
}

void SharedValue::cancelRequests()
{
    // Moved out first: a request's cancel must not run while the list is being changed.
    std::vector<RequestHandle> requests = std::move(m_requests);
    m_requests.clear();
    requests.clear();
}

void SharedValue::track(RequestHandle request)
{
    m_requests.push_back(std::move(request));
}

void SharedValue::succeed(const QVariant &value)
{
    m_loading = false;
    m_value = value;
    m_error.reset();
    emit changed();
}

void SharedValue::fail(const ApiError &error)
{
    m_loading = false;
    m_value.reset();
    m_error = error;
    emit changed();
    // A failing entry is an error nobody caught: the screen shows it, the service hears of it.
    UncaughtErrors::report(error.toString(),
        QStringLiteral("failing state entry %1")
            .arg(objectName().isEmpty() ? QStringLiteral("SharedValue") : objectName()));
}
