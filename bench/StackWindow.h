#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QThreadPool>

// The window the player benchmarks push their screens onto, and the wait between rounds.
namespace StackWindow {

// A window holding one ScreenStack ("stack") with an empty first page ("benchHome").
inline constexpr const char *kQml = R"(
import QtQuick
import QtQuick.Controls
import Zentri
ApplicationWindow {
    width: 960
    height: 600
    visible: true
    ScreenStack {
        objectName: "stack"
        anchors.fill: parent
        initialItem: Page { objectName: "benchHome" }
    }
}
)";

// Lets queued deletions and the player's background shutdown finish.
inline void settle()
{
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThreadPool::globalInstance()->waitForDone(200);
    }
}

} // namespace StackWindow
