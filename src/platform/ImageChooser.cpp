#include "platform/ImageChooser.h"

#include "base/Logging.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <algorithm>

namespace {

// The non-native dialog Qt Quick falls back to when the platform offers none. Qt 6.4 opens
// it even when it failed to load and then crashes on it, so it is loaded here first.
const QString kQuickDialogImplementation
    = QStringLiteral(":/qt-project.org/imports/QtQuick/Dialogs/quickimpl/qml/FileDialog.qml");

QQuickWindow *applicationWindow()
{
    if (auto *focused = qobject_cast<QQuickWindow *>(QGuiApplication::focusWindow()))
        return focused;
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (auto *quick = qobject_cast<QQuickWindow *>(window); quick && quick->isVisible())
            return quick;
    }
    return nullptr;
}

// False when the fallback dialog is present but cannot be built (a module it imports is
// missing, for one). A Qt that keeps it elsewhere is trusted.
bool quickDialogLoads(QQmlEngine *engine)
{
    if (!QFile::exists(kQuickDialogImplementation))
        return true;
    QQmlComponent implementation(engine, QUrl(QStringLiteral("qrc") + kQuickDialogImplementation));
    if (implementation.isReady())
        return true;
    qCWarning(lcUi).noquote() << "The image chooser cannot be loaded:" << implementation.errorString();
    return false;
}

// Where pictures are looked for first: the user's Pictures folder, else the home folder
// (never the folder the process happened to start in).
QUrl startFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QUrl::fromLocalFile(!pictures.isEmpty() && QDir(pictures).exists() ? pictures : QDir::homePath());
}

// The fallback dialog opens at its small implicit size (a few rows, the filter cut off): it
// gets most of the window instead, centred. A platform's own dialog has no such object.
void sizeFallbackDialog(const QQuickWindow *window)
{
    const int width = std::min(window->width() - 48, 900);
    const int height = std::min(window->height() - 48, 680);
    const auto parts = window->findChildren<QObject *>();
    for (QObject *part : parts) {
        if (!part->inherits("QQuickFileDialogImpl"))
            continue;
        part->setProperty("width", width);
        part->setProperty("height", height);
        part->setProperty("x", (window->width() - width) / 2);
        part->setProperty("y", (window->height() - height) / 2);
    }
}

} // namespace

void DialogImageChooser::chooseImage(QObject *context, std::function<void(const ImageChoice &)> done)
{
    QPointer<QObject> guard(context);
    auto finish = [guard, done = std::move(done)](const ImageChoice &choice) {
        if (guard)
            done(choice);
    };
    QQuickWindow *window = applicationWindow();
    if (!m_engine || !window) {
        qCWarning(lcUi) << "No window to show the image chooser over";
        finish(ImageChoice::unavailable());
        return;
    }
    QQmlComponent component(m_engine, QUrl(QStringLiteral("qrc:/Zentri/ui/ImageFileDialog.qml")));
    QObject *dialog
        = component.createWithInitialProperties({ { QStringLiteral("parentWindow"), QVariant::fromValue(window) },
            { QStringLiteral("currentFolder"), startFolder() } });
    if (!dialog) {
        qCWarning(lcUi).noquote() << "The image chooser could not be created:" << component.errorString();
        finish(ImageChoice::unavailable());
        return;
    }
    dialog->setParent(window);
    if (!quickDialogLoads(m_engine)) {
        dialog->deleteLater();
        finish(ImageChoice::unavailable());
        return;
    }
    auto *receiver = new ImageChoiceReceiver(std::move(finish), dialog);
    QObject::connect(dialog, SIGNAL(finishedChoosing(QString)), receiver, SLOT(receive(QString)));
    QMetaObject::invokeMethod(dialog, "open");
    // The fallback is built while it opens; it is sized once it is there.
    QTimer::singleShot(0, window, [window] { sizeFallbackDialog(window); });
}

void ImageChoiceReceiver::receive(const QString &path)
{
    if (m_done) {
        auto done = std::move(m_done);
        m_done = nullptr;
        done(path.isEmpty() ? ImageChoice::cancelled() : ImageChoice::chosen(path));
    }
    parent()->deleteLater();
}
