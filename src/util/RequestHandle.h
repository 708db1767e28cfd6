#pragma once

#include <functional>
#include <utility>

// Owns one running request (an HTTP exchange, or a token read followed by one). Destroying
// the handle, assigning another request to it, or calling cancel() ends the request at once
// and its callback never runs; so "the newest request wins" is one member:
//
//   m_fetch = api.getDevices(authorization, this, ...); // the previous fetch, if any, ends here
//
// A request that should run to its end on its own (a save as a screen closes) is release()d.
// Move-only; a default-constructed handle holds nothing.
class [[nodiscard]] RequestHandle
{
public:
    RequestHandle() = default;
    // `cancel` ends the request; it is called at most once, and never after release().
    explicit RequestHandle(std::function<void()> cancel)
        : m_cancel(std::move(cancel))
    { }
    RequestHandle(RequestHandle &&other) noexcept
        : m_cancel(std::exchange(other.m_cancel, {}))
    { }
    RequestHandle &operator=(RequestHandle &&other) noexcept
    {
        if (this != &other) {
            cancel();
            m_cancel = std::exchange(other.m_cancel, {});
        }
        return *this;
    }
    RequestHandle(const RequestHandle &) = delete;
    RequestHandle &operator=(const RequestHandle &) = delete;
    ~RequestHandle() { cancel(); }

    void cancel()
    {
        if (auto cancelRequest = std::exchange(m_cancel, {}))
            cancelRequest();
    }
    // Lets the request finish without this handle; its callback still runs only while its
    // context lives.
    void release() { m_cancel = {}; }

private:
    std::function<void()> m_cancel;
};
