#include "state/SharedValue.h"

#include "base/UncaughtErrors.h"

void SharedValueBase::reload()
{
    cancelRequests();
    m_loading = true;
    clearValue();
    m_error.reset();
    emit changed();
    load();
}

void SharedValueBase::cancelRequests()
{
    // Moved out first: a request's cancel must not run while the list is being changed.
    std::vector<RequestHandle> requests = std::move(m_requests);
    m_requests.clear();
    requests.clear();
}

void SharedValueBase::track(RequestHandle request)
{
    m_requests.push_back(std::move(request));
}

void SharedValueBase::settled()
{
    m_loading = false;
    m_error.reset();
    emit changed();
}

void SharedValueBase::fail(const ApiError &error)
{
    m_loading = false;
    clearValue();
    m_error = error;
    emit changed();
    // A failing entry is an error nobody caught: the screen shows it, the service hears of it.
    UncaughtErrors::report(error.toString(),
        QStringLiteral("failing state entry %1")
            .arg(objectName().isEmpty() ? QStringLiteral("SharedValue") : objectName()));
}
