#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QQmlEngine;

// Lets the user pick one image file. `done` gets the local path, or an empty text when the
// user cancels; it runs only while `context` is alive.
class ImageChooser
{
public:
    virtual ~ImageChooser() = default;
    virtual void chooseImage(QObject *context, std::function<void(const QString &path)> done) = 0;
};

// Hands the QML dialog's one answer to the waiting callback, then goes with the dialog.
class ImageChoiceReceiver : public QObject
{
    Q_OBJECT

public:
    ImageChoiceReceiver(std::function<void(const QString &)> done, QObject *parent)
        : QObject(parent), m_done(std::move(done)) { }

public slots:
    void receive(const QString &path);

private:
    std::function<void(const QString &)> m_done;
};

// The Qt Quick file dialog (ImageFileDialog.qml) over the application's window. Needs the
// QML engine that shows the window; without one every choice counts as cancelled.
class DialogImageChooser : public ImageChooser
{
public:
    void setEngine(QQmlEngine *engine) { m_engine = engine; }
    void chooseImage(QObject *context, std::function<void(const QString &path)> done) override;

private:
    QPointer<QQmlEngine> m_engine;
};
