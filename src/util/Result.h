#pragma once

#include <utility>
#include <variant>

// A value or the reason there is none. Used for every operation that can fail without it
// being a programming error: service calls (ApiResult), decryption, reading records.
template <typename T, typename E> class Result
{
public:
    Result(T value)
        : m_data(std::in_place_index<0>, std::move(value))
    { }
    Result(E error)
        : m_data(std::in_place_index<1>, std::move(error))
    { }

    bool ok() const { return m_data.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Only valid when ok() / !ok() respectively.
    const T &value() const & { return std::get<0>(m_data); }
    T &&value() && { return std::get<0>(std::move(m_data)); }
    const E &error() const & { return std::get<1>(m_data); }

    const T *operator->() const { return &value(); }
    const T &operator*() const & { return value(); }

private:
    std::variant<T, E> m_data;
};

// The value type of operations that answer with nothing of interest.
struct NoContent
{
};
