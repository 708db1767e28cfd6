/*
 * Maps the raw name, model and type of a device to a picture, an icon name and display texts,
 * using fixed tables and substring tests. deviceTitle() picks the first usable value among the
 * name, resolvedModel() and typeName(); deviceDetails() works out that title again and lists only
 * what it left out. The picture lookup needs the exact type string, whereas the icon is chosen
 * from lower-cased fragments.
 */
#include "util/DevicePresentation.h"

#include "util/DeviceModelNames.h"

#include <QHash>

namespace {

bool isUnknown(const QString &text)
{
    return text.compare(QLatin1String("unknown"), Qt::CaseInsensitive) == 0;
}

// The search is case-sensitive, so the words must be lower-case to match the lower-cased text
// deviceIcon() passes in.
bool containsAny(const QString &text, std::initializer_list<const char *> words)
{
    for (const char *word : words) {
        if (text.contains(QLatin1String(word)))
            return true;
    }
    return false;
}

} // namespace

QString DevicePresentation::getDeviceImage(const QString &type)
{
    static const QHash<QString, QString> pictures {
        { QStringLiteral("Mac"), QStringLiteral("mac.png") },
        { QStringLiteral("Window"), QStringLiteral("window.png") },
        { QStringLiteral("Phone"), QStringLiteral("phone.png") },
        { QStringLiteral("iOS"), QStringLiteral("ios.png") },
        { QStringLiteral("tvOS"), QStringLiteral("tvOS.png") },
        { QStringLiteral("TV"), QStringLiteral("tv_device.png") },
        { QStringLiteral("Tablet"), QStringLiteral("tablet.png") },
        { QStringLiteral("Tizen"), QStringLiteral("tizen.png") },
        { QStringLiteral("Web"), QStringLiteral("lg.png") },
        { QStringLiteral("NextGen Tv"), QStringLiteral("nextgen_tv.png") },
    };
    // The type is not trimmed here, so one with surrounding spaces misses the table and gets
    // tv.png.
    return QStringLiteral("qrc:/assets/images/") + pictures.value(type, QStringLiteral("tv.png"));
}

QString DevicePresentation::deviceIcon(const QString &type, const QString &model)
{
    const QString text = (type.trimmed() + QLatin1Char(' ') + model.trimmed()).toLower();
    // Television words come first because "webos" contains "web", which would otherwise select the
    // computer icon.
    if (containsAny(text, { "tv", "tizen", "webos" }))
        return QStringLiteral("tv");
    // Tested before the phone words, so "tablet android" gives the tablet icon and not the
    // smartphone.
    if (containsAny(text, { "tablet", "ipad" }))
        return QStringLiteral("tablet_mac");
    if (containsAny(text, { "mac", "window", "web" }))
        return QStringLiteral("computer");
    if (containsAny(text, { "phone", "ios", "android" }))
        return QStringLiteral("smartphone");
    return QStringLiteral("devices");
}

QString DevicePresentation::resolvedModel(const QString &model)
{
    const QString trimmed = model.trimmed();
    if (trimmed.startsWith(QLatin1String("iPhone")) || trimmed.startsWith(QLatin1String("iPad")))
        return getDeviceModelName(trimmed);
    if (isUnknown(trimmed))
        return {};
    return trimmed;
}

QString DevicePresentation::typeName(const QString &type)
{
    static const QHash<QString, QString> names {
        { QStringLiteral("Window"), QStringLiteral("Windows") },
        { QStringLiteral("tvOS"), QStringLiteral("Apple TV") },
        { QStringLiteral("Tizen"), QStringLiteral("Samsung TV") },
        { QStringLiteral("Web"), QStringLiteral("Web browser") },
        { QStringLiteral("NextGen Tv"), QStringLiteral("NextGen TV") },
    };
    const QString trimmed = type.trimmed();
    // A type without an entry, such as "Mac", is returned trimmed. An empty one stays empty, which
    // is how deviceTitle() gets to "Unknown device".
    return names.value(trimmed, trimmed);
}

QString DevicePresentation::deviceTitle(const QString &name, const QString &model, const QString &type)
{
    const QString trimmedName = name.trimmed();
    if (!trimmedName.isEmpty() && !isUnknown(trimmedName))
        return trimmedName;
    const QString resolved = resolvedModel(model);
    if (!resolved.isEmpty())
        return resolved;
    const QString named = typeName(type);
    if (!named.isEmpty())
        return named;
    return QStringLiteral("Unknown device");
}

QString DevicePresentation::deviceDetails(const QString &name, const QString &model, const QString &type)
{
    const QString title = deviceTitle(name, model, type);
    const QString resolved = resolvedModel(model);
    const QString named = typeName(type);
    QStringList parts;
    if (!resolved.isEmpty() && resolved != title)
        parts << resolved;
    // With no name, model "iPhone14,5" and type "Phone", the title is already "iPhone 13", so the
    // model is skipped and the details are just "Phone".
    if (!named.isEmpty() && named != title && named != resolved)
        parts << named;
    return parts.join(QLatin1String(" | "));
}
