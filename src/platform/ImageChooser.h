#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QQmlEngine;

// What came of one request to pick an image file.
struct ImageChoice
{
    enum class Outcome { Chosen, Cancelled, Unavailable };
    Outcome outcome = Outcome::Cancelled;
    QString path; // the local file, when chosen

    static ImageChoice chosen(const QString &path) { return { Outcome::Chosen, path }; }
    static ImageChoice cancelled() { return {}; }
    static ImageChoice unavailable() { return { Outcome::Unavailable, {} }; }
};

// Lets the user pick one image file. `done` runs once, only while `context` is alive: with
// the path, a cancellation, or word that no chooser could be shown.
class ImageChooser
{
public:
    virtual ~ImageChooser() = default;
    virtual void chooseImage(QObject *context, std::function<void(const ImageChoice &)> done) = 0;
};

// Hands the QML dialog's one answer to the waiting callback, then goes with the dialog.
class ImageChoiceReceiver : public QObject
{
    Q_OBJECT

public:
    ImageChoiceReceiver(std::function<void(const ImageChoice &)> done, QObject *parent)
        : QObject(parent)
        , m_done(std::move(done))
    { }

public slots:
    void receive(const QString &path);

private:
    std::function<void(const ImageChoice &)> m_done;
};

// The Qt Quick file dialog (ImageFileDialog.qml) over the application's window. Needs the
// QML engine that shows the window. A dialog whose implementation cannot be loaded is never
// opened (Qt 6.4 crashes on it); the choice is then reported unavailable.
class DialogImageChooser : public ImageChooser
{
public:
    void setEngine(QQmlEngine *engine) { m_engine = engine; }
    void chooseImage(QObject *context, std::function<void(const ImageChoice &)> done) override;

private:
    QPointer<QQmlEngine> m_engine;
};
