/*
 * Decides over a local socket which process is the running copy and carries a later launch's
 * arguments to it. `claim` probes the name first and listens only when nobody answers; on
 * `AnotherRunning` the caller goes on to `handOver`. The message is a 32-bit size followed by the
 * argument list, answered by one byte, and both ends must agree on this layout.
 */
#include "app/SingleInstance.h"

#include "base/Logging.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

constexpr int kConnectTimeoutMs = 300;
// An acknowledgement written back once the running copy has the arguments.
constexpr char kAcknowledge = '!';
// A hand-over longer than this is not one of ours.
constexpr quint32 kMaxMessageBytes = 1 << 20;

QString userKey()
{
#ifdef Q_OS_UNIX
    return QString::number(::getuid());
#else
    return qEnvironmentVariable("USERNAME", QDir::homePath());
#endif
}
}

QString SingleInstance::defaultName()
{
    const QString overridden = qEnvironmentVariable("ZENTRI_INSTANCE_NAME");
    if (!overridden.isEmpty())
        return overridden;
    // Hashed so that a user name never shapes a path.
    const QByteArray user = QCryptographicHash::hash(userKey().toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("zentri-movie-") + QString::fromLatin1(user);
}

SingleInstance::SingleInstance(QString name, QObject *parent)
    : QObject(parent)
    , m_name(std::move(name))
{ }

SingleInstance::~SingleInstance() = default;

SingleInstance::Claim SingleInstance::claim()
{
    // A repeated call must not probe, or it would find this process's own server.
    if (m_server)
        return Claim::Running;
    {
        // The probe sends nothing and closes at the end of this block; the running copy sees a
        // connection that merely disconnects.
        QLocalSocket probe;
        probe.connectToServer(m_name);
        if (probe.waitForConnected(kConnectTimeoutMs))
            return Claim::AnotherRunning;
    }
    // Nobody answered: whatever socket file is there was left by a copy that died.
    QLocalServer::removeServer(m_name);
    auto *server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(m_name)) {
        m_error = server->errorString();
        delete server;
        return Claim::Unavailable;
    }
    // Set only once listening has worked, since `isPrimary` reads it.
    m_server = server;
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (m_server->hasPendingConnections())
            serveConnection();
    });
    return Claim::Running;
}

void SingleInstance::serveConnection()
{
    QLocalSocket *socket = m_server->nextPendingConnection();
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        QDataStream in(socket);
        // The message may arrive in pieces. An incomplete read is rolled back, and the next
        // `readyRead` starts again from the size.
        in.startTransaction();
        quint32 size = 0;
        in >> size;
        if (size > kMaxMessageBytes) {
            qCWarning(lcApp) << "ignored an oversized message on the instance socket";
            socket->abort();
            return;
        }
        QStringList arguments;
        in >> arguments;
        if (!in.commitTransaction())
            return; // the rest is still on its way
        // Answered before the signal, so slow slots do not keep the other launch waiting.
        socket->write(&kAcknowledge, 1);
        socket->flush();
        qCInfo(lcApp) << "another launch handed over" << arguments.size() << "arguments";
        emit launchedAgain(arguments);
    });
}

bool SingleInstance::handOver(const QStringList &arguments, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(timeoutMs)) {
        m_error = socket.errorString();
        return false;
    }
    QByteArray message;
    {
        QDataStream out(&message, QIODevice::WriteOnly);
        // The size is unknown until the list is written, so a zero holds its place and is
        // overwritten. It does not count itself: an empty list takes 4 bytes, the message is 8
        // long and the size says 4.
        out << quint32(0) << arguments;
        out.device()->seek(0);
        out << quint32(message.size() - sizeof(quint32));
    }
    socket.write(message);
    socket.flush();
    // The timeout applies anew to this wait, so with 800 ms the connection and the answer together
    // may take up to about 1600.
    if (!socket.waitForReadyRead(timeoutMs) || socket.read(1) != QByteArray(1, kAcknowledge)) {
        m_error = QStringLiteral("the running copy did not answer");
        return false;
    }
    return true;
}
