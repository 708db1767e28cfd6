#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>

// A path the build gives relative to the test program's folder (SANDBOX_EXECUTABLE,
// SANDBOX_TEST_DATA, SANDBOX_CONFIG_FILE), made absolute. Relative paths keep the clone's
// location out of the compiled tests, so clones in other folders share compiler-cache hits.
QString buildPath(const char *fromTestProgram);

// The real zentri-sandbox executable on free ports, against the media made by the
// sandbox_prepare_media fixture. Stopped (SIGTERM, then waited for) on destruction.
class SandboxProcess
{
public:
    explicit SandboxProcess(QStringList extraArguments = {}, QString dataDir = buildPath(SANDBOX_TEST_DATA));
    ~SandboxProcess();

    bool start(); // false when it did not print its ports in time
    QString api() const { return m_service + QStringLiteral("/api"); }
    QString service() const { return m_service; }
    QString replay() const { return m_replay; }
    QString tmdb() const { return m_tmdb; }
    QByteArray errorOutput();

private:
    QProcess m_process;
    QStringList m_arguments;
    QString m_service, m_replay, m_tmdb;
};

// A finished HTTP exchange.
struct HttpResult
{
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray body;
    QByteArray contentRange;
    qint64 contentLength = -1;
    QJsonDocument json() const { return QJsonDocument::fromJson(body); }
};

// Small blocking helpers over QNetworkAccessManager for tests (they spin an event loop).
class TestHttp
{
public:
    HttpResult get(const QString &url, const QByteArray &token = {}, const QByteArray &range = {});
    HttpResult postForm(const QString &url, const QList<QPair<QString, QString>> &fields, const QByteArray &token = {});
    HttpResult postJson(const QString &url, const QJsonDocument &body, const QByteArray &token = {});
    HttpResult postMultipart(
        const QString &url, const QByteArray &part, const QString &fileName, const QByteArray &token);
    // A POST with neither a body nor a Content-Length, as `curl -X POST` sends it (Qt always
    // sends a length); `status` is 0 when no answer came within `timeoutMs`.
    HttpResult postWithoutBody(const QString &url, int timeoutMs = 3000);
    // Logs in as the demo account; empty on failure.
    QByteArray demoToken(const SandboxProcess &sandbox);
    // Starts `sandbox` and signs in as the demo account; on failure `why` says what went wrong.
    bool startSignedIn(SandboxProcess &sandbox, QByteArray &token, QByteArray &why);

private:
    HttpResult finish(QNetworkReply *reply);
    QNetworkAccessManager m_nam;
};
