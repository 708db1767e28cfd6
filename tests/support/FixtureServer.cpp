/*
 * Answers HTTP requests with canned replies through cpp-httplib and keeps a record of each request
 * for the test to inspect. One handler serves all five registered methods: it copies the request,
 * looks up the answer by path, then replies at once, after a silence or byte by byte. Answers and
 * records are shared between the server's threads and the test thread under m_mutex.
 */
#include "support/FixtureServer.h"

#include <QMutexLocker>
#include <chrono>
#include <httplib.h>

namespace {

QString fromStd(const std::string &s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

} // namespace

QUrlQuery FixtureServer::Request::form() const
{
    // Form bodies encode spaces as "+" or "%20"; QUrlQuery keeps "+" literal, so map it first.
    QByteArray normalised = body;
    // An encoded plus is untouched: "a+b%2Bc" becomes "a%20b%2Bc".
    normalised.replace('+', "%20");
    return QUrlQuery(QString::fromUtf8(normalised));
}

FixtureServer::FixtureServer()
    : m_server(std::make_unique<httplib::Server>())
{
    auto handler = [this](const httplib::Request &req, httplib::Response &res) {
        Request recorded;
        recorded.method = fromStd(req.method);
        recorded.path = fromStd(req.path);
        recorded.target = fromStd(req.target);
        // The answer is looked up by path alone, so "/a?x=1" gets the answer set for "/a"; the
        // query is only recorded.
        const auto queryStart = req.target.find('?');
        if (queryStart != std::string::npos)
            recorded.query = QUrlQuery(fromStd(req.target.substr(queryStart + 1)));
        // Names are stored in lower case, so tests must look them up that way.
        for (const auto &[name, value] : req.headers)
            recorded.headers.insert(fromStd(name).toLower(), fromStd(value));
        recorded.body = QByteArray(req.body.data(), qsizetype(req.body.size()));
        for (const auto &[name, file] : req.files) {
            recorded.parts.append({ fromStd(file.name), fromStd(file.filename), fromStd(file.content_type),
                QByteArray(file.content.data(), qsizetype(file.content.size())) });
        }

        Answer answer;
        {
            // Recorded before any silence, so a test can see a request that is still waiting. The
            // lock ends before the sleep, which would otherwise hold up other requests and the
            // setters.
            QMutexLocker lock(&m_mutex);
            answer = m_answers.value(recorded.path, m_fallback);
            m_requests.append(recorded);
        }
        // Silence in small steps, so a server that is being stopped does not hold its thread.
        for (int waited = 0; waited < answer.silenceMs && !m_stopping; waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        res.status = answer.status;
        for (const auto &[name, value] : answer.headers)
            res.set_header(name.toStdString(), value.toStdString());
        if (answer.trickleMs <= 0) {
            res.set_content(answer.body.toStdString(), answer.contentType.toStdString());
            return;
        }
        // With a length (Qt hands a chunked body over only once it is complete).
        res.set_content_provider(size_t(answer.body.size()), answer.contentType.toStdString(),
            [this, answer](size_t offset, size_t, httplib::DataSink &sink) {
                // The library calls this after the handler has returned, hence the captured copy
                // of `answer`, and again with a growing offset until the whole length is written.
                // At 20 ms a byte, 50 bytes take about a second. Returning false breaks off the
                // reply.
                if (m_stopping)
                    return false;
                std::this_thread::sleep_for(std::chrono::milliseconds(answer.trickleMs));
                sink.write(answer.body.constData() + offset, 1);
                return true;
            });
    };
    const std::string any = ".*";
    m_server->Get(any, handler);
    m_server->Post(any, handler);
    m_server->Put(any, handler);
    m_server->Delete(any, handler);
    m_server->Patch(any, handler);

    m_port = m_server->bind_to_any_port("127.0.0.1");
    // The socket already listens after bind, so requests queue until the loop starts.
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // stop() is a no-op until the loop runs, so a server destroyed right away would hang.
    while (!m_server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FixtureServer::~FixtureServer()
{
    // Set before stop(), so that silent and trickling replies give up early; the join would
    // otherwise wait for them to run their full time.
    m_stopping = true;
    m_server->stop();
    if (m_thread.joinable())
        m_thread.join();
}

QUrl FixtureServer::url(const QString &path) const
{
    // The port is filled in first, so percent escapes in `path` are not read as place markers.
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
}

void FixtureServer::answer(const QString &path, const QByteArray &body, int status, const QByteArray &contentType)
{
    answer(path, Answer { status, body, contentType });
}

void FixtureServer::answer(const QString &path, const Answer &answer)
{
    QMutexLocker lock(&m_mutex);
    m_answers.insert(path, answer);
}

void FixtureServer::answerOthers(const Answer &answer)
{
    QMutexLocker lock(&m_mutex);
    // Used for each path without an answer of its own.
    m_fallback = answer;
}

QList<FixtureServer::Request> FixtureServer::requests() const
{
    QMutexLocker lock(&m_mutex);
    // Returns a copy, which later requests do not change.
    return m_requests;
}

int FixtureServer::requestCount() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_requests.size());
}

FixtureServer::Request FixtureServer::lastRequest() const
{
    QMutexLocker lock(&m_mutex);
    // With nothing recorded yet, the caller gets a default Request.
    return m_requests.isEmpty() ? Request {} : m_requests.last();
}

void FixtureServer::clearRequests()
{
    QMutexLocker lock(&m_mutex);
    // Forgets the requests only; the answers stay set.
    m_requests.clear();
}
