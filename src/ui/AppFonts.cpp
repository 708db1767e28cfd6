/*
 * Registers the .ttf files of the resource folder, then sets the default font; a file that fails
 * is logged and skipped.
 */
#include "ui/AppFonts.h"

#include "base/Logging.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

void AppFonts::load()
{
    const QDir fonts(QStringLiteral(":/assets/fonts"));
    for (const QString &file : fonts.entryList({ QStringLiteral("*.ttf") }, QDir::Files)) {
        if (QFontDatabase::addApplicationFont(fonts.filePath(file)) < 0)
            qCWarning(lcUi) << "Could not load font" << file;
    }
    // Built after the loop, so the family can resolve to a face just registered.
    QFont body(QStringLiteral("Noto Sans Myanmar"));
    body.setPointSize(11);
    QGuiApplication::setFont(body);
}
