#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <concepts>
#include <optional>
#include <stdexcept>

// Reading and writing of the wire records. Every record's fromJson() goes through
// JsonFields, so the rules live here once:
//   - required: present, not null, of the stated type, else the read fails;
//   - optional: missing or null gives no value; a present value of another type fails;
//   - int: any JSON number, a fraction cut toward zero (stored as qint64);
//   - lists: must be arrays whose elements are objects, read in order by the element's reader.
// A failed read throws JsonReadError; the message names the record and member, never a value.
// Callers that do not want exceptions use readJson<T>() below.

// What a reader takes from the service at most. An answer beyond these is refused before it is
// parsed: a list of hundreds of thousands of records took the application past a gigabyte,
// and no answer of the service comes near them.
namespace JsonLimits {
inline constexpr qsizetype kMaxItems = 10'000; // in any one list or object
inline constexpr int kMaxDepth = 32; // lists and objects inside one another

// The first limit `json` goes beyond, worded for the console; empty when it keeps them. One
// pass over the bytes without building anything, so a refusal costs next to nothing.
QString breach(const QByteArray &json);
} // namespace JsonLimits

class JsonReadError : public std::runtime_error
{
public:
    explicit JsonReadError(const QString &message);
    QString message() const { return QString::fromUtf8(what()); }
};

template <typename T>
concept JsonReadable = requires(const QJsonObject &o)
{
    {
        T::fromJson(o)
        } -> std::same_as<T>;
};
template <typename T>
concept JsonWritable = requires(const T &t)
{
    {
        t.toJson()
        } -> std::same_as<QJsonObject>;
};

class JsonFields
{
public:
    // `record` names the record in error messages ("Movie").
    JsonFields(const QJsonObject &object, const char *record)
        : m_object(object)
        , m_record(record)
    { }

    qint64 requiredInt(const char *key) const;
    std::optional<qint64> optionalInt(const char *key) const;
    QString requiredText(const char *key) const;
    std::optional<QString> optionalText(const char *key) const;
    bool requiredBool(const char *key) const;
    std::optional<bool> optionalBool(const char *key) const;

    // Lenient flag: a number is true only when it equals 1, a bool is taken as is, anything
    // else (missing, null, text, ...) is false.
    bool lenientFlag(const char *key) const;
    // Lenient readers that never fail: any scalar through its text form (numbers in
    // decimal), and an integer from a number (cut toward zero) or from a text that parses.
    std::optional<QString> textForm(const char *key) const;
    std::optional<qint64> lenientInt(const char *key) const;

    template <JsonReadable T> T requiredObject(const char *key) const
    {
        return readNested<T>(requiredValue(key, "an object"), key);
    }
    template <JsonReadable T> std::optional<T> optionalObject(const char *key) const
    {
        const auto v = presentValue(key);
        return v ? std::optional(readNested<T>(*v, key)) : std::nullopt;
    }
    template <JsonReadable T> QList<T> requiredList(const char *key) const
    {
        return readList<T>(requiredValue(key, "an array"), key, false);
    }
    template <JsonReadable T> std::optional<QList<T>> optionalList(const char *key) const
    {
        const auto v = presentValue(key);
        return v ? std::optional(readList<T>(*v, key, false)) : std::nullopt;
    }
    // As requiredList, but a null element becomes a default-constructed (empty) entry.
    template <JsonReadable T> QList<T> requiredListWithEmptyForNull(const char *key) const
    {
        return readList<T>(requiredValue(key, "an array"), key, true);
    }

    [[noreturn]] void fail(const char *key, const QString &problem) const;

private:
    QJsonValue requiredValue(const char *key, const char *expected) const;
    std::optional<QJsonValue> presentValue(const char *key) const; // nothing when missing or null
    qint64 intOf(const QJsonValue &v, const char *key) const;
    QString textOf(const QJsonValue &v, const char *key) const;
    bool boolOf(const QJsonValue &v, const char *key) const;
    template <JsonReadable T> T readNested(const QJsonValue &v, const QString &where) const
    {
        if (!v.isObject())
            fail(where.toUtf8().constData(), QStringLiteral("is not an object"));
        try {
            return T::fromJson(v.toObject());
        } catch (const JsonReadError &e) {
            throw JsonReadError(QStringLiteral("%1.%2 > %3").arg(QLatin1String(m_record), where, e.message()));
        }
    }
    template <JsonReadable T> QList<T> readList(const QJsonValue &v, const char *key, bool nullIsEmpty) const
    {
        if (!v.isArray())
            fail(key, QStringLiteral("is not an array"));
        const QJsonArray array = v.toArray();
        QList<T> out;
        out.reserve(array.size());
        for (qsizetype i = 0; i < array.size(); ++i) {
            const QJsonValue element = array.at(i);
            if (nullIsEmpty && element.isNull())
                out.append(T {});
            else
                out.append(readNested<T>(element, QStringLiteral("%1[%2]").arg(QLatin1String(key)).arg(i)));
        }
        return out;
    }

    const QJsonObject &m_object;
    const char *m_record;
};

// Builds a record's JSON with the same keys its reader takes; absent optionals become null.
class JsonBuilder
{
public:
    JsonBuilder &put(const char *key, qint64 v) { return set(key, QJsonValue(v)); }
    JsonBuilder &put(const char *key, int v) { return set(key, QJsonValue(qint64(v))); }
    JsonBuilder &put(const char *key, bool v) { return set(key, QJsonValue(v)); }
    JsonBuilder &put(const char *key, const QString &v) { return set(key, QJsonValue(v)); }
    template <JsonWritable T> JsonBuilder &put(const char *key, const T &record) { return set(key, record.toJson()); }
    template <JsonWritable T> JsonBuilder &put(const char *key, const QList<T> &records)
    {
        QJsonArray array;
        for (const T &r : records)
            array.append(r.toJson());
        return set(key, array);
    }
    template <typename T> JsonBuilder &put(const char *key, const std::optional<T> &v)
    {
        if (v)
            return put(key, *v);
        return set(key, QJsonValue(QJsonValue::Null));
    }
    QJsonObject build() const { return m_object; }

private:
    JsonBuilder &set(const char *key, const QJsonValue &v)
    {
        m_object.insert(QLatin1String(key), v);
        return *this;
    }
    QJsonObject m_object;
};

// Reads a record without exceptions: the record, or the reader's message.
template <JsonReadable T> std::optional<T> readJson(const QJsonObject &object, QString *error = nullptr)
{
    try {
        return T::fromJson(object);
    } catch (const JsonReadError &e) {
        if (error)
            *error = e.message();
        return std::nullopt;
    }
}
