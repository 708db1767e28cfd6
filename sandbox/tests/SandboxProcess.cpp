/*
 * Runs a real sandbox as a child process for the tests and talks HTTP to it. SandboxProcess builds
 * the arguments, waits for the ready line and takes the three origins from it, so start() must
 * succeed before they are used. TestHttp wraps the asynchronous network classes in calls that
 * block until the answer is there. startSignedIn joins the two: it starts the process, then logs
 * in with the demo account for a token.
 */
#include "SandboxProcess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QHttpMultiPart>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSettings>
#include <QTcpSocket>
#include <QUrlQuery>

// Relative paths are resolved against the test program's directory, not the working directory, so
// tests can be run from anywhere.
QString buildPath(const char *fromTestProgram)
{
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QString::fromUtf8(fromTestProgram));
}

// Port 0 lets the system pick free ports, so sandboxes can run side by side; the real numbers come
// back in the ready line. --persist is understood only here: it holds back --ephemeral and is then
// removed before the sandbox sees it.
SandboxProcess::SandboxProcess(QStringList extraArguments, QString dataDir)
{
    // A test that crashes or is killed must not leave its sandbox behind.
    m_arguments = QStringList { QStringLiteral("--data-dir"), dataDir, QStringLiteral("--port"), QStringLiteral("0"),
        QStringLiteral("--exit-with-parent") }
        + extraArguments;
    if (!m_arguments.contains(QStringLiteral("--persist")))
        m_arguments << QStringLiteral("--ephemeral");
    m_arguments.removeAll(QStringLiteral("--persist"));
}

SandboxProcess::~SandboxProcess()
{
    // terminate() sends SIGTERM, which the sandbox's main waits for. If 10 seconds are not enough
    // the process is killed, and the last wait collects it before the QProcess is destroyed.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool SandboxProcess::start()
{
    m_process.start(buildPath(SANDBOX_EXECUTABLE), m_arguments);
    if (!m_process.waitForStarted(10000))
        return false;
    static const QRegularExpression ready(
        QStringLiteral("ZENTRI_SANDBOX_READY service=(\\d+) replay=(\\d+) tmdb=(\\d+)"));
    // Output may arrive in pieces, so it is gathered and the whole of it is matched again after
    // each read.
    QByteArray out;
    const QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        // At least 1 ms is passed, because a negative time would mean waiting without limit. A
        // false result, from the time running out or the process ending, gives up at once.
        if (!m_process.waitForReadyRead(static_cast<int>(std::max<qint64>(1, deadline.remainingTime()))))
            break;
        out += m_process.readAllStandardOutput();
        const auto m = ready.match(QString::fromUtf8(out));
        if (m.hasMatch()) {
            m_service = QStringLiteral("http://127.0.0.1:") + m.captured(1);
            m_replay = QStringLiteral("http://127.0.0.1:") + m.captured(2);
            m_tmdb = QStringLiteral("http://127.0.0.1:") + m.captured(3);
            return true;
        }
    }
    return false;
}

// Reading empties the buffer, so a second call returns only what was written since.
QByteArray SandboxProcess::errorOutput()
{
    return m_process.readAllStandardError();
}

// Turns a reply into a plain result and takes over the reply, which callers must not use
// afterwards. The status is 0 if no HTTP answer came.
HttpResult TestHttp::finish(QNetworkReply *reply)
{
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that has already finished will not emit the signal again, and the loop would never
    // end.
    if (!reply->isFinished())
        loop.exec();
    HttpResult r;
    r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    r.error = reply->error();
    r.body = reply->readAll();
    r.contentRange = reply->rawHeader("Content-Range");
    // Without the header, contentLength keeps its initial value, so a missing length is not
    // reported as a parsed 0.
    if (reply->hasRawHeader("Content-Length"))
        r.contentLength = reply->rawHeader("Content-Length").toLongLong();
    reply->deleteLater();
    return r;
}

// The range is given without its unit: "0-99" is sent as "bytes=0-99". An empty token or range
// leaves its header out.
HttpResult TestHttp::get(const QString &url, const QByteArray &token, const QByteArray &range)
{
    QNetworkRequest req { QUrl(url) };
    if (!token.isEmpty())
        req.setRawHeader("Authorization", "Bearer " + token);
    if (!range.isEmpty())
        req.setRawHeader("Range", "bytes=" + range);
    return finish(m_nam.get(req));
}

HttpResult TestHttp::postForm(const QString &url, const QList<QPair<QString, QString>> &fields, const QByteArray &token)
{
    QNetworkRequest req { QUrl(url) };
    req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    if (!token.isEmpty())
        req.setRawHeader("Authorization", "Bearer " + token);
    QUrlQuery form;
    // Encoded before adding, because QUrlQuery leaves a plus sign as it is and a form decoder
    // reads that as a space: "a+b" must travel as "a%2Bb".
    for (const auto &[k, v] : fields)
        form.addQueryItem(
            QString::fromLatin1(QUrl::toPercentEncoding(k)), QString::fromLatin1(QUrl::toPercentEncoding(v)));
    return finish(m_nam.post(req, form.toString(QUrl::FullyEncoded).toUtf8()));
}

HttpResult TestHttp::postJson(const QString &url, const QJsonDocument &body, const QByteArray &token)
{
    QNetworkRequest req { QUrl(url) };
    req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    if (!token.isEmpty())
        req.setRawHeader("Authorization", "Bearer " + token);
    return finish(m_nam.post(req, body.toJson(QJsonDocument::Compact)));
}

HttpResult TestHttp::postMultipart(
    const QString &url, const QByteArray &part, const QString &fileName, const QByteArray &token)
{
    QNetworkRequest req { QUrl(url) };
    req.setRawHeader("Authorization", "Bearer " + token);
    auto *multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart file;
    file.setHeader(QNetworkRequest::ContentDispositionHeader,
        QStringLiteral("form-data; name=\"profile\"; filename=\"%1\"").arg(fileName));
    file.setBody(part);
    multi->append(file);
    QNetworkReply *reply = m_nam.post(req, multi);
    // The multipart object must live until the upload ends, so the reply becomes its owner and
    // both are deleted together.
    multi->setParent(reply);
    return finish(reply);
}

// Writes the request by hand on a socket to send a POST with neither body nor length, the case
// that postCommand in the sandbox handles. The time limit applies to connecting and to reading
// separately. If it runs out, the untouched result is returned.
HttpResult TestHttp::postWithoutBody(const QString &url, int timeoutMs)
{
    const QUrl target(url);
    QTcpSocket socket;
    socket.connectToHost(target.host(), static_cast<quint16>(target.port(80)));
    HttpResult r;
    if (!socket.waitForConnected(timeoutMs))
        return r;
    socket.write("POST " + target.path(QUrl::FullyEncoded).toLatin1()
        + " HTTP/1.1\r\nHost: " + target.authority().toLatin1() + "\r\nAccept: */*\r\n\r\n");
    QByteArray answer;
    const QDeadlineTimer deadline(timeoutMs);
    static const QRegularExpression lengthHeader(
        QStringLiteral("\r\ncontent-length:\\s*(\\d+)"), QRegularExpression::CaseInsensitiveOption);
    // The connection may stay open after the answer, so its end is worked out from the length.
    // With the blank line at index 80 and a length of 16, the body starts at 84 and 100 bytes are
    // needed. Without a length, the headers alone are enough.
    auto complete = [&answer] {
        const qsizetype headerEnd = answer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return false;
        const auto length = lengthHeader.match(QString::fromLatin1(answer.left(headerEnd)));
        return answer.size() - (headerEnd + 4) >= (length.hasMatch() ? length.captured(1).toLongLong() : 0);
    };
    while (!complete() && !deadline.hasExpired()
        && socket.waitForReadyRead(static_cast<int>(std::max<qint64>(1, deadline.remainingTime()))))
        answer += socket.readAll();
    if (!complete())
        return r;
    const qsizetype headerEnd = answer.indexOf("\r\n\r\n");
    // "HTTP/1.1 200 OK" splits at the spaces, and the second piece is the status.
    const QList<QByteArray> statusLine = answer.left(answer.indexOf("\r\n")).split(' ');
    r.status = statusLine.size() > 1 ? statusLine.at(1).toInt() : 0;
    r.body = answer.mid(headerEnd + 4);
    return r;
}

// Uses the demo account from the shared settings file. A failed login has no token in its JSON and
// gives an empty array.
QByteArray TestHttp::demoToken(const SandboxProcess &sandbox)
{
    QSettings ini(buildPath(SANDBOX_CONFIG_FILE), QSettings::IniFormat);
    const HttpResult r = postForm(sandbox.api() + QStringLiteral("/login"),
        { { QStringLiteral("email"), ini.value(QStringLiteral("sandbox/demoEmail")).toString() },
            { QStringLiteral("password"), ini.value(QStringLiteral("sandbox/demoPassword")).toString() } });
    return r.json().object().value(QStringLiteral("token")).toString().toUtf8();
}

// On failure, why says which step failed, with the sandbox's own error output if it did not start.
// On success it is empty.
bool TestHttp::startSignedIn(SandboxProcess &sandbox, QByteArray &token, QByteArray &why)
{
    if (!sandbox.start()) {
        why = "the sandbox did not start: " + sandbox.errorOutput();
        return false;
    }
    token = demoToken(sandbox);
    why = token.isEmpty() ? QByteArrayLiteral("the demo account could not sign in") : QByteArray();
    return !token.isEmpty();
}
