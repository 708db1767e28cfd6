#pragma once

#include "util/ApiError.h"
#include "util/RequestHandle.h"

#include <QObject>
#include <functional>
#include <optional>
#include <vector>

// One asynchronous value shared by every screen that watches its key (a title's detail, its
// related titles, its cast, a series' recent episodes): loading, then a value or an error.
// The loader runs a chain of requests and reports through succeed()/fail(); the requests it
// starts are tracked, so cancelRequests() (the family retiring the holder) and reload() end
// them and an answer that arrives afterwards is dropped.
//
// SharedValueBase is what a watcher needs whatever the value's type (state, error, reload,
// the change signal); SharedValue<T> holds the value itself.
class SharedValueBase : public QObject
{
    Q_OBJECT

public:
    bool loading() const { return m_loading; }
    virtual bool hasValue() const = 0;
    const std::optional<ApiError> &error() const { return m_error; }

    // Forgets the value and loads again, ending what is in flight.
    void reload();
    void cancelRequests();

    // For loaders: keep a request of the chain alive for as long as this load.
    void track(RequestHandle request);
    void fail(const ApiError &error);

signals:
    void changed();

protected:
    using QObject::QObject;
    // After the subclass has stored a new value.
    void settled();

private:
    virtual void clearValue() = 0;
    virtual void load() = 0;

    std::vector<RequestHandle> m_requests;
    bool m_loading = false;
    std::optional<ApiError> m_error;
};

template <typename T> class SharedValue final : public SharedValueBase
{
public:
    using Loader = std::function<void(SharedValue &holder)>;

    // Starts loading at once.
    explicit SharedValue(Loader loader, QObject *parent = nullptr)
        : SharedValueBase(parent)
        , m_loader(std::move(loader))
    {
        reload();
    }

    bool hasValue() const override { return m_value.has_value(); }
    // The value once loaded; null while loading or failed.
    const T *value() const { return m_value ? &*m_value : nullptr; }

    void succeed(T value)
    {
        m_value = std::move(value);
        settled();
    }

private:
    void clearValue() override { m_value.reset(); }
    void load() override { m_loader(*this); }

    Loader m_loader;
    std::optional<T> m_value;
};
