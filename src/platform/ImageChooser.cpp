#include "platform/ImageChooser.h"

#include "base/Logging.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QUrl>

namespace {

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

} // namespace

void DialogImageChooser::chooseImage(QObject *context, std::function<void(const QString &)> done)
{
    QPointer<QObject> guard(context);
    auto finish = [guard, done = std::move(done)](const QString &path) {
        if (guard)
            done(path);
    };
    QQuickWindow *window = applicationWindow();
    if (!m_engine || !window) {
        qCWarning(lcUi) << "No window to show the image chooser over";
        finish({});
        return;
    }
    QQmlComponent component(m_engine, QUrl(QStringLiteral("qrc:/Zentri/ui/ImageFileDialog.qml")));
    QObject *dialog = component.createWithInitialProperties({ { QStringLiteral("parentWindow"), QVariant::fromValue(window) } });
    if (!dialog) {
        qCWarning(lcUi).noquote() << "The image chooser could not be created:" << component.errorString();
        finish({});
        return;
    }
    dialog->setParent(window);
    auto *receiver = new ImageChoiceReceiver(std::move(finish), dialog);
    QObject::connect(dialog, SIGNAL(finishedChoosing(QString)), receiver, SLOT(receive(QString)));
    QMetaObject::invokeMethod(dialog, "open");
}

void ImageChoiceReceiver::receive(const QString &path)
{
    if (m_done) {
        auto done = std::move(m_done);
        m_done = nullptr;
        done(path);
    }
    parent()->deleteLater();
}
