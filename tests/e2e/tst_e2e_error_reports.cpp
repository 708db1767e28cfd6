#include "SandboxApp.h"
#include "account/CurrentUser.h"
#include "app/CrashReports.h"
#include "app/ErrorReport.h"
#include "app/ErrorReporter.h"
#include "app/ReportingApplication.h"
#include "base/UncaughtErrors.h"
#include "data/remote/ApiService.h"
#include "data/remote/HttpClient.h"
#include "state/SharedValue.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QQmlComponent>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>
#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <unistd.h>

Q_IMPORT_QML_PLUGIN(ZentriPlugin)

// Errors nobody caught, in the real application against the real zentri-sandbox: each kind
// reaches the service as exactly one report (read back through the sandbox's admin path), a
// storm of one error stays one report, the program goes on, and a crash's report is sent by
// the next start.
namespace {

constexpr char kCrashChild[] = "ZENTRI_TEST_CRASH_REPORT_PATH";

// stderr captured into a file while alive.
class CapturedStderr
{
public:
    explicit CapturedStderr(const QString &path)
    {
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        m_file = std::fopen(path.toLocal8Bit().constData(), "w");
        ::dup2(::fileno(m_file), STDERR_FILENO);
    }
    ~CapturedStderr()
    {
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        std::fclose(m_file);
    }

private:
    int m_saved = -1;
    FILE *m_file = nullptr;
};

} // namespace

class TestE2eErrorReports : public QObject
{
    Q_OBJECT

    SandboxApp m_app;
    TestHttp m_http;
    QTemporaryDir m_dir;

    QJsonObject inbox()
    {
        const auto result = m_http.get(m_app.sandbox->service() + QStringLiteral("/__admin/error-reports"));
        return result.json().object();
    }
    int reportCount() { return inbox().value(QStringLiteral("count")).toInt(); }
    QJsonObject lastReport()
    {
        const QJsonArray recent = inbox().value(QStringLiteral("recent")).toArray();
        return recent.isEmpty() ? QJsonObject() : recent.last().toObject();
    }
    // Waits until `count` reports arrived, then a little longer to see that no more come.
    void expectReports(int count)
    {
        QTRY_COMPARE_WITH_TIMEOUT(reportCount(), count, 10000);
        QTest::qWait(300);
        QCOMPARE(reportCount(), count);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString why = m_app.startSandbox();
        QVERIFY2(why.isEmpty(), qPrintable(why));
        const QString launched = m_app.launch(QSize(800, 600));
        QVERIFY2(launched.isEmpty(), qPrintable(launched));
        Startup::startErrorReporting(*m_app.context, m_dir.filePath(QStringLiteral("crash-report.txt")));
        // Whatever start-up raised is not this test's business.
        QTest::qWait(500);
        QVERIFY(m_http.postWithoutBody(m_app.sandbox->service() + QStringLiteral("/__admin/reset")).status == 200);
    }
    void cleanupTestCase() { m_app.stop(); }

    // The engine's error becomes a report of the seven members; the same error raised again
    // and again (as on every frame) stays that one report.
    void qmlErrorIsReportedOnceEvenWhenRepeated()
    {
        const int before = reportCount();
        QQmlComponent component(m_app.engine.get());
        component.setData("import QtQuick\nItem { Component.onCompleted: zentriUndefinedHandler() }", QUrl());
        for (int i = 0; i < 25; ++i)
            delete component.create();
        expectReports(before + 1);

        const QJsonObject report = lastReport();
        const QStringList members { "error_message", "stack_trace", "user_info", "device_info", "app_version",
            "platform", "timestamp" };
        QCOMPARE(report.keys().size(), members.size());
        for (const QString &member : members)
            QVERIFY2(report.contains(member), qPrintable(member));
        QVERIFY(report.value("error_message").toString().contains("zentriUndefinedHandler"));
        QCOMPARE(report.value("user_info").toString(), QStringLiteral("Guest"));
        QCOMPARE(report.value("device_info").toObject(), QJsonObject({ { "platform", "unknown" } }));
        QCOMPARE(report.value("platform").toString(), QStringLiteral("linux"));
        QCOMPARE(report.value("app_version").toString(),
            QStringLiteral("%1 (%2)").arg(QCoreApplication::applicationVersion(), ZENTRI_BUILD_NUMBER));
        QVERIFY(QRegularExpression(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}(\d{3})?$)")
                    .match(report.value("timestamp").toString())
                    .hasMatch());
    }

    // An exception thrown out of a queued call is reported and the event loop carries on.
    void exceptionEscapingAHandlerIsReported()
    {
        const int before = reportCount();
        bool nextRan = false;
        QTimer::singleShot(0, qApp, [] { throw std::runtime_error("handler exploded"); });
        QTimer::singleShot(50, qApp, [&nextRan] { nextRan = true; });
        expectReports(before + 1);
        QVERIFY(nextRan);
        QCOMPARE(lastReport().value("error_message").toString(), QStringLiteral("handler exploded"));
        QVERIFY(lastReport().value("stack_trace").toString().contains("while delivering"));
    }

    // Distinct errors at once: a few are sent, the rest are dropped until those are answered.
    void burstOfDistinctErrorsIsCapped()
    {
        const int before = reportCount();
        for (int i = 0; i < 10; ++i)
            UncaughtErrors::report(QStringLiteral("distinct error %1").arg(i), QStringLiteral("burst"));
        expectReports(before + ErrorReporter::kMaxInFlight);
        UncaughtErrors::report(QStringLiteral("after the burst"), QStringLiteral("burst"));
        expectReports(before + ErrorReporter::kMaxInFlight + 1);
    }

    void reportTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        User user;
        user.id = 4021;
        user.email = QStringLiteral("mya@example.com");
        const QDateTime local(QDate(2026, 3, 1), QTime(0, 5, 9, 7));
        QTest::newRow("guest") << ErrorReport::userInfo(std::nullopt) << "Guest";
        QTest::newRow("signed in") << ErrorReport::userInfo(user) << "ID: 4021, Email: mya@example.com";
        QTest::newRow("whole milliseconds") << ErrorReport::timestamp(local, 0) << "2026-03-01T00:05:09.007";
        QTest::newRow("microseconds") << ErrorReport::timestamp(local, 45) << "2026-03-01T00:05:09.007045";
    }
    void reportTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }

    void failingStateEntryIsReported()
    {
        const int before = reportCount();
        SharedValue<int> entry(
            [](SharedValue<int> &self) { self.fail(ApiError::caller(QStringLiteral("Invalid Movie ID"))); });
        expectReports(before + 1);
        QVERIFY(lastReport().value("error_message").toString().contains("Invalid Movie ID"));
    }

    // With the service down one console line tells of it, nothing loops (even with a message
    // hook that feeds every warning back to the reporting), and the program goes on.
    void serviceDownLeavesOneConsoleLine()
    {
        HttpClient client(QUrl(QStringLiteral("http://127.0.0.1:9/api")));
        ApiService api(client, QUrl());
        CurrentUser user(nullptr);
        ErrorReporter reporter(api, user);
        reporter.install();
        static QtMessageHandler previous = nullptr;
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
            if (type != QtDebugMsg && type != QtInfoMsg)
                UncaughtErrors::report(text, QStringLiteral("message hook"));
            previous(type, context, text);
        });
        QSignalSpy settled(&reporter, &ErrorReporter::reportSettled);
        const QString logPath = m_dir.filePath(QStringLiteral("stderr.txt"));
        {
            CapturedStderr captured(logPath);
            UncaughtErrors::report(QStringLiteral("nobody listens"), QStringLiteral("here"));
            QTRY_COMPARE_WITH_TIMEOUT(settled.size(), 1, 10000);
            QTest::qWait(500);
        }
        qInstallMessageHandler(previous);
        m_app.context->errorReporter()->install();

        QCOMPARE(settled.size(), 1);
        QCOMPARE(settled.first().first().toBool(), false);
        QFile log(logPath);
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = log.readAll().trimmed().split('\n');
        const int failures = int(std::count_if(lines.cbegin(), lines.cend(),
            [](const QByteArray &line) { return line.startsWith("Failed to send error log to server: "); }));
        QCOMPARE(failures, 1);
    }

    // A crashed run leaves its report on disk; the next start sends it once and removes it.
    // Its stack names each frame by file name and offset, never by the folder it was run from.
    void crashReportIsSentByTheNextStart()
    {
        const QString path = m_dir.filePath(QStringLiteral("crashed-run.txt"));
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(kCrashChild), path);
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QVERIFY(QFile::exists(path));

        const int before = reportCount();
        Startup::startErrorReporting(*m_app.context, path);
        expectReports(before + 1);
        QCOMPARE(lastReport().value("error_message").toString(), QStringLiteral("Fatal signal 11 (SIGSEGV)"));
        QCOMPARE(lastReport().value("user_info").toString(), QStringLiteral("Guest"));
        const QString stack = lastReport().value("stack_trace").toString();
        const QString executable = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        QVERIFY2(
            QRegularExpression(
                QStringLiteral("(^|\\n)%1\\([^)]*\\+0x[0-9a-f]+\\)(\\n|$)").arg(QRegularExpression::escape(executable)))
                .match(stack)
                .hasMatch(),
            qPrintable(stack));
        QVERIFY2(!stack.contains(QLatin1Char('/')), qPrintable(stack));
        QVERIFY2(!stack.contains(QStringLiteral("[0x")), qPrintable(stack));
        QVERIFY(!QFile::exists(path));
        Startup::startErrorReporting(*m_app.context, path);
        expectReports(before + 1);
    }
};

int main(int argc, char **argv)
{
    // The child of the crash test: installs the handler and dies of a fatal signal.
    if (qEnvironmentVariableIsSet(kCrashChild)) {
        QCoreApplication app(argc, argv);
        CrashReports::install(qEnvironmentVariable(kCrashChild));
        std::raise(SIGSEGV);
        return 0;
    }
    ReportingApplication app(argc, argv);
    TestE2eErrorReports test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_e2e_error_reports.moc"
