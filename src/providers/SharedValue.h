#pragma once

#include "util/ApiError.h"
#include "util/RequestHandle.h"

#include <QObject>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

// One asynchronous value shared by every screen that watches its key (a title's detail, its
// related titles, its cast, a series' recent episodes): loading, then a value or an error.
// The loader runs a chain of requests and reports through succeed()/fail(); the requests it
// starts are tracked, so cancelRequests() (the family retiring the holder) and reload() end
// them and an answer that arrives afterwards is dropped.
class SharedValue : public QObject
{
    Q_OBJECT

public:
    using Loader = std::function<void(SharedValue &holder)>;

    // Starts loading at once.
    explicit SharedValue(Loader loader, QObject *parent = nullptr);

    bool loading() const { return m_loading; }
    bool hasValue() const { return m_value.has_value(); }
    QVariant value() const { return m_value.value_or(QVariant()); }
    const std::optional<ApiError> &error() const { return m_error; }

    // Forgets the value and loads again, ending what is in flight.
    void reload();
    void cancelRequests();

    // For loaders: keep a request of the chain alive for as long as this load.
    void track(RequestHandle request);
    void succeed(const QVariant &value);
    void fail(const ApiError &error);

signals:
    void changed();

private:
    Loader m_loader;
    std::vector<RequestHandle> m_requests;
    bool m_loading = false;
    std::optional<QVariant> m_value;
    std::optional<ApiError> m_error;
};
