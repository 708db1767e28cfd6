#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;

// One running copy per user. The first launch listens on a local socket; a later launch finds
// it, hands over its arguments and leaves, and the running copy announces the hand-over so
// that its window comes forward. A socket file left by a killed copy is taken over.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // The socket's name: `ZENTRI_INSTANCE_NAME` when set (tests run side by side with names of
    // their own), otherwise one per user of this machine.
    static QString defaultName();

    explicit SingleInstance(QString name, QObject *parent = nullptr);
    ~SingleInstance() override;

    enum class Claim {
        Running, // this process is the running copy and listens
        AnotherRunning, // another copy answered: hand over to it
        Unavailable, // the socket could not be served (`errorString` says why)
    };
    Claim claim();
    // A later launch: hands `arguments` to the running copy and waits until it has read them.
    bool handOver(const QStringList &arguments, int timeoutMs = 800);

    bool isPrimary() const { return m_server != nullptr; }
    QString errorString() const { return m_error; }

signals:
    // Another launch was started with these arguments (its own program name left out).
    void launchedAgain(const QStringList &arguments);

private:
    void serveConnection();

    QString m_name;
    QString m_error;
    QLocalServer *m_server = nullptr;
};
