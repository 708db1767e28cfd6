/*
 * Carries the facts of a fatal signal over to a later run: the handler writes a small text file,
 * and takePending() turns it into an error report and removes it. A handler must not allocate or
 * take locks, so install() and setUserInfo() fill fixed buffers beforehand and the handler sticks
 * to low-level calls. The file's layout is a contract between onFatalSignal() and takePending(): a
 * first line that identifies it, one line for each field, then the stack up to the end. A change
 * on one side needs the same change on the other.
 */
#include "app/CrashReports.h"

#include "app/ErrorReport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>
#if defined(__GLIBC__)
#include <execinfo.h>
#endif

namespace {

// Opens every report and tells takePending() that the rest can be parsed. It ends in a newline, so
// the fields start on the next line.
constexpr char kMagic[] = "zentri-crash 1\n";
// The signals that install() hooks; one added here should also get a name in signalName().
constexpr int kSignals[] = { SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT };

// Filled before a crash; the handler only reads them.
char g_path[4096];
char g_version[128];
char g_user[512];

// Newlines become spaces because each field takes one line in the report. Text that does not fit
// is cut to leave room for the terminator: the version buffer of 128 holds 127 bytes.
void copyInto(char *buffer, size_t size, const QString &text)
{
    QByteArray bytes = text.toUtf8();
    bytes.replace('\n', ' ');
    const size_t length = std::min(size - 1, size_t(bytes.size()));
    std::memcpy(buffer, bytes.constData(), length);
    buffer[length] = '\0';
}

// write() may accept only part of the text, so the loop goes on with the remainder. An error ends
// it, as the handler has no one to report to.
void writeText(int fd, const char *text)
{
    size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t written = ::write(fd, text, left);
        if (written <= 0)
            return;
        text += written;
        left -= size_t(written);
    }
}

// Formats by hand from the end of the buffer, since printf-style functions are not allowed in a
// signal handler. For -45 it stores 5, then 4, then the minus sign, and writes from there.
void writeNumber(int fd, long long value)
{
    char digits[24];
    int i = sizeof digits - 1;
    digits[i] = '\0';
    const bool negative = value < 0;
    // Subtracting as unsigned also works for the smallest long long, whose positive counterpart
    // does not fit in the signed type.
    unsigned long long rest = negative ? 0ULL - (unsigned long long)value : (unsigned long long)value;
    // A do loop, so that zero still yields one digit. The bound on i keeps a place free for the
    // sign.
    do {
        digits[--i] = char('0' + rest % 10);
        rest /= 10;
    } while (rest > 0 && i > 1);
    if (negative)
        digits[--i] = '-';
    writeText(fd, digits + i);
}

void onFatalSignal(int signal)
{
    // Truncation makes a new crash replace a report that was not yet taken. The mode lets only the
    // owner read the file, which holds user information.
    const int fd = ::open(g_path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
        writeText(fd, kMagic);
        writeText(fd, "signal ");
        writeNumber(fd, signal);
        writeText(fd, "\ntime ");
        writeNumber(fd, (long long)std::time(nullptr));
        writeText(fd, "\nversion ");
        writeText(fd, g_version);
        writeText(fd, "\nuser ");
        writeText(fd, g_user);
        writeText(fd, "\nstack\n");
#if defined(__GLIBC__)
        void *frames[64];
        const int count = backtrace(frames, 64);
        // Writes straight to the descriptor, unlike backtrace_symbols(), which allocates its
        // result.
        backtrace_symbols_fd(frames, count, fd);
#endif
        ::close(fd);
    }
    // The handler was installed with SA_RESETHAND: raising again ends the process as the
    // signal would have (exit status, core dump).
    ::raise(signal);
}

// backtrace_symbols_fd() writes "/install/dir/zentri(+0x1c2f)[0x55d0c1a2bc2f]": the folder
// says where (and as whom) the user installed the program, and the absolute address changes
// with every run. A frame keeps its file name and its offset (or symbol and offset) only.
QString frameWithoutPath(const QByteArray &line)
{
    QByteArray frame = line.trimmed();
    const qsizetype address = frame.lastIndexOf("[0x");
    // A line that starts with the address has nothing in front of it to keep, so it is left as it
    // is.
    if (address > 0)
        frame.truncate(address);
    const qsizetype open = frame.indexOf('(');
    // The search runs backwards from the parenthesis, so a slash inside it is not taken for a
    // folder. In the example above the last slash before it is at index 12, and removing 13
    // characters leaves zentri(+0x1c2f).
    const qsizetype slash = frame.lastIndexOf('/', open >= 0 ? open : frame.size() - 1);
    if (slash >= 0)
        frame.remove(0, slash + 1);
    return QString::fromUtf8(frame.trimmed());
}

QString signalName(int signal)
{
    switch (signal) {
    case SIGSEGV:
        return QStringLiteral("SIGSEGV");
    case SIGBUS:
        return QStringLiteral("SIGBUS");
    case SIGFPE:
        return QStringLiteral("SIGFPE");
    case SIGILL:
        return QStringLiteral("SIGILL");
    case SIGABRT:
        return QStringLiteral("SIGABRT");
    // Reached when a report file holds a number other than the five hooked signals.
    default:
        return QStringLiteral("signal %1").arg(signal);
    }
}
}

QString CrashReports::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/crash-report.txt");
}

// Everything the handler reads is put in place before the handlers are registered at the end,
// because a signal may arrive right after that.
void CrashReports::install(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    copyInto(g_path, sizeof g_path, path);
    copyInto(g_version, sizeof g_version, ErrorReport::appVersion());
    // User information set before install() is kept; the default only fills an empty buffer.
    if (g_user[0] == '\0')
        setUserInfo(ErrorReport::userInfo(std::nullopt));
#if defined(__GLIBC__)
    // The first call loads the unwinder; that must not happen inside the handler.
    void *frame[1];
    backtrace(frame, 1);
#endif
    // Its own stack, so that a stack overflow can still be reported.
    static char alternateStack[64 * 1024];
    // The stack is static because it must stay valid after this function returns. sigaltstack()
    // applies to the calling thread alone.
    stack_t stack {};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    sigaltstack(&stack, nullptr);

    struct sigaction action
    {
    };
    action.sa_handler = onFatalSignal;
    // SA_ONSTACK selects the alternate stack; SA_RESETHAND restores the default action on entry,
    // so a second fault of the same kind inside the handler ends the process instead of looping.
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int signal : kSignals)
        sigaction(signal, &action, nullptr);
}

void CrashReports::setUserInfo(const QString &text)
{
    copyInto(g_user, sizeof g_user, text);
}

std::optional<QJsonObject> CrashReports::takePending(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Reads at most 1 MiB, whatever the size of the file.
    const QByteArray content = file.read(1 << 20);
    file.close();
    // Removed before parsing, so a damaged file is not met again at every start. The returned
    // object is then the only copy of the report.
    QFile::remove(path);
    if (!content.startsWith(kMagic))
        return std::nullopt;

    int signal = 0;
    qint64 time = 0;
    QString version;
    QString user;
    QString stack;
    // sizeof counts the terminating zero, hence the minus one: parsing starts right after the
    // identifying line.
    const QList<QByteArray> lines = content.mid(int(sizeof kMagic) - 1).split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray &line = lines.at(i);
        if (line.startsWith("signal "))
            signal = line.mid(7).toInt();
        else if (line.startsWith("time "))
            time = line.mid(5).toLongLong();
        else if (line.startsWith("version "))
            version = QString::fromUtf8(line.mid(8));
        else if (line.startsWith("user "))
            user = QString::fromUtf8(line.mid(5));
        else if (line == "stack") {
            // Everything after this line is a frame, so the outer loop ends here and a frame that
            // happens to begin like a field is not read as one.
            QStringList frames;
            for (qsizetype frame = i + 1; frame < lines.size(); ++frame) {
                if (!lines.at(frame).trimmed().isEmpty())
                    frames << frameWithoutPath(lines.at(frame));
            }
            stack = frames.join(QLatin1Char('\n'));
            break;
        }
    }
    // Still zero when the signal line is missing or unreadable, as in a file cut off after its
    // first line; there is nothing to report then.
    if (signal <= 0)
        return std::nullopt;
    // On Linux a segmentation fault reads Fatal signal 11 (SIGSEGV). The user and version recorded
    // at the crash take precedence over the current ones, since the program may have been updated
    // in between.
    return ErrorReport::build(QStringLiteral("Fatal signal %1 (%2)").arg(signal).arg(signalName(signal)), stack,
        user.isEmpty() ? ErrorReport::userInfo(std::nullopt) : user,
        ErrorReport::timestamp(QDateTime::fromSecsSinceEpoch(time), 0),
        version.isEmpty() ? ErrorReport::appVersion() : version);
}
