/*
 * Checks the size and nesting of raw JSON, and reads typed members out of a parsed object. The
 * limit check scans bytes and needs no parsed document, so it can run before parsing. The strict
 * readers first settle whether a member is there, then convert it by type, and report trouble by
 * throwing through one function. The lenient readers look the member up themselves and fall back
 * to false or no value instead of throwing.
 */
#include "util/JsonReader.h"

#include <QVariant>
#include <cmath>

namespace {

std::optional<qint64> numberToInt(const QJsonValue &v)
{
    if (!v.isDouble())
        return std::nullopt;
    // Integers are kept exactly by the parser; anything else is a double cut toward zero.
    const QVariant exact = v.toVariant();
    // Taking the integer from the variant avoids a trip through double, which cannot hold every
    // whole number above 2^53.
    if (exact.typeId() == QMetaType::LongLong)
        return exact.toLongLong();
    const double cut = std::trunc(v.toDouble());
    // Casting a double outside the qint64 range is undefined. The bound lies just under 2^63
    // (about 9.22e18), so 1e19 gives nothing, and the negated test also turns away NaN.
    if (!(cut >= -9.2e18 && cut <= 9.2e18))
        return std::nullopt;
    return static_cast<qint64>(cut);
}

} // namespace

QString JsonLimits::breach(const QByteArray &json)
{
    // Per open list or object: the commas seen in it, which count its items but one.
    qsizetype commas[kMaxDepth + 1] = {};
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : json) {
        // Brackets and commas inside a string are text and must not count. A backslash shields
        // just the next byte, so an escaped quote does not end the string. Comparing bytes is
        // enough for UTF-8, whose multi-byte characters never contain ASCII values.
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            // This test must come before the write below: depth 32 uses the last slot of the
            // array, and depth 33 returns first.
            if (++depth > kMaxDepth)
                return QStringLiteral("the answer nests lists and objects more than %1 levels deep").arg(kMaxDepth);
            // A sibling at the same depth reuses the slot, so the count starts again.
            commas[depth] = 0;
            break;
        case ']':
        case '}':
            // Surplus closing brackets in malformed input stop at 0, which keeps the index from
            // going negative.
            depth = std::max(depth - 1, 0);
            break;
        case ',':
            // Items are one more than commas: 9,999 commas make 10,000 items and pass, the next
            // comma is refused.
            if (depth > 0 && ++commas[depth] >= kMaxItems)
                return QStringLiteral("a list or object in the answer has more than %1 items").arg(kMaxItems);
            break;
        default:
            break;
        }
    }
    return {};
}

// The text is stored as UTF-8, which message() decodes again.
JsonReadError::JsonReadError(const QString &message)
    : std::runtime_error(message.toStdString())
{ }

// Never returns, and the callers rely on that: they use the value right after the check without an
// else branch.
void JsonFields::fail(const char *key, const QString &problem) const
{
    throw JsonReadError(QStringLiteral("%1.%2 %3").arg(QLatin1String(m_record), QString::fromUtf8(key), problem));
}

QJsonValue JsonFields::requiredValue(const char *key, const char *expected) const
{
    const QJsonValue v = m_object.value(QLatin1String(key));
    if (v.isUndefined())
        fail(key, QStringLiteral("is missing"));
    if (v.isNull())
        fail(key, QStringLiteral("is null, expected %1").arg(QLatin1String(expected)));
    return v;
}

std::optional<QJsonValue> JsonFields::presentValue(const char *key) const
{
    const QJsonValue v = m_object.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    return v;
}

qint64 JsonFields::intOf(const QJsonValue &v, const char *key) const
{
    const auto n = numberToInt(v);
    if (!n)
        fail(key, QStringLiteral("is not an integer number"));
    return *n;
}

QString JsonFields::textOf(const QJsonValue &v, const char *key) const
{
    if (!v.isString())
        fail(key, QStringLiteral("is not a string"));
    return v.toString();
}

bool JsonFields::boolOf(const QJsonValue &v, const char *key) const
{
    if (!v.isBool())
        fail(key, QStringLiteral("is not a boolean"));
    return v.toBool();
}

qint64 JsonFields::requiredInt(const char *key) const
{
    return intOf(requiredValue(key, "a number"), key);
}

std::optional<qint64> JsonFields::optionalInt(const char *key) const
{
    const auto v = presentValue(key);
    return v ? std::optional(intOf(*v, key)) : std::nullopt;
}

QString JsonFields::requiredText(const char *key) const
{
    return textOf(requiredValue(key, "a string"), key);
}

std::optional<QString> JsonFields::optionalText(const char *key) const
{
    const auto v = presentValue(key);
    return v ? std::optional(textOf(*v, key)) : std::nullopt;
}

bool JsonFields::requiredBool(const char *key) const
{
    return boolOf(requiredValue(key, "a boolean"), key);
}

std::optional<bool> JsonFields::optionalBool(const char *key) const
{
    const auto v = presentValue(key);
    return v ? std::optional(boolOf(*v, key)) : std::nullopt;
}

bool JsonFields::lenientFlag(const char *key) const
{
    const QJsonValue v = m_object.value(QLatin1String(key));
    if (v.isBool())
        return v.toBool();
    if (v.isDouble())
        return v.toDouble() == 1.0;
    return false;
}

std::optional<QString> JsonFields::textForm(const char *key) const
{
    const QJsonValue v = m_object.value(QLatin1String(key));
    if (v.isString())
        return v.toString();
    if (v.isDouble()) {
        // Whole numbers print without a fraction or exponent: 3.0 becomes "3". For 2.5 the cut
        // value 2 differs, so it goes on to the line below.
        if (const auto n = numberToInt(v); n && double(*n) == v.toDouble())
            return QString::number(*n);
        // Seventeen significant digits are enough to read the same double back.
        return QString::number(v.toDouble(), 'g', 17);
    }
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return std::nullopt;
}

std::optional<qint64> JsonFields::lenientInt(const char *key) const
{
    const QJsonValue v = m_object.value(QLatin1String(key));
    if (v.isDouble())
        return numberToInt(v);
    if (v.isString()) {
        bool ok = false;
        // The whole text must be an integer: " 12 " gives 12 but "12.7" gives nothing, although
        // the number 12.7 would be cut to 12.
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        return ok ? std::optional<qint64>(n) : std::nullopt;
    }
    return std::nullopt;
}
