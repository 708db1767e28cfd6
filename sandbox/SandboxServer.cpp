/*
 * Runs three HTTP servers in one process on the loopback address. The constructor sets limits and
 * registers routes, bind() claims the ports, and start() gives each server a thread. Binding and
 * listening are separate steps so that the real port numbers are known, and can be put into the
 * shared context, before the first request arrives.
 */
#include "SandboxServer.h"

#include "Assistant.h"
#include "HttpHelpers.h"
#include "MovieDatabaseApi.h"
#include "ReplayApi.h"
#include "SandboxContext.h"
#include "ServiceApi.h"
#include "SharedRoutes.h"

namespace {

const char kHost[] = "127.0.0.1";

int bindOne(httplib::Server &server, int port)
{
    // A requested 0 returns the port the system picked. Failure is -1 in both branches, so callers
    // need only test for a positive number.
    if (port == 0)
        return server.bind_to_any_port(kHost);
    return server.bind_to_port(kHost, port) ? port : -1;
}

void configure(httplib::Server &server)
{
    // The library holds one worker per open connection, so each server handles up to 32
    // connections at once and further ones wait.
    server.new_task_queue = [] { return new httplib::ThreadPool(32); };
    server.set_tcp_nodelay(true); // headers and body go out in separate writes
    server.set_keep_alive_max_count(1000);
    server.set_keep_alive_timeout(5);
    server.set_payload_max_length(8 * 1024 * 1024);
}

} // namespace

SandboxServer::SandboxServer(SandboxContext &ctx)
    : m_ctx(ctx)
    , m_assistant(std::make_unique<Assistant>(ctx))
{
    for (httplib::Server *s : { &m_service, &m_replay, &m_tmdb })
        configure(*s);
    http::installFaultHooks(m_service, ctx, QStringLiteral("service"));
    http::installFaultHooks(m_replay, ctx, QStringLiteral("replay"));
    http::installFaultHooks(m_tmdb, ctx, QStringLiteral("tmdb"));

    m_shared = std::make_unique<SharedRoutes>(ctx);
    m_serviceApi = std::make_unique<ServiceApi>(ctx, *m_assistant);
    m_replayApi = std::make_unique<ReplayApi>(ctx);
    m_movieDatabaseApi = std::make_unique<MovieDatabaseApi>(ctx);
    // The library tries handlers in the order of registration, so the API's own routes are matched
    // before the shared ones.
    m_serviceApi->install(m_service);
    m_shared->installMedia(m_service);
    m_shared->installImages(m_service);
    m_shared->installPages(m_service);
    m_shared->installAdmin(m_service);
    m_replayApi->install(m_replay);
    m_shared->installMedia(m_replay);
    m_shared->installImages(m_replay);
    m_movieDatabaseApi->install(m_tmdb);
    for (httplib::Server *s : { &m_service, &m_replay, &m_tmdb })
        m_shared->installNotFound(*s);
}

SandboxServer::~SandboxServer()
{
    stop();
}

bool SandboxServer::bind(int servicePort, int replayPort, int tmdbPort, QString *error)
{
    // error is written without a null check, so the caller must pass a valid string.
    const auto one = [&](httplib::Server &s, int port, int &bound, const char *what) {
        bound = bindOne(s, port);
        if (bound > 0)
            return true;
        *error = QStringLiteral("could not listen on 127.0.0.1:%1 for the %2 (in use?)")
                     .arg(port)
                     .arg(QLatin1String(what));
        return false;
    };
    // The chain stops at the first failure, so error describes that port and later servers are not
    // bound.
    return one(m_service, servicePort, m_servicePort, "service API")
        && one(m_replay, replayPort, m_replayPort, "replay host")
        && one(m_tmdb, tmdbPort, m_tmdbPort, "movie database");
}

void SandboxServer::start()
{
    m_serviceThread = std::thread([this] { m_service.listen_after_bind(); });
    m_replayThread = std::thread([this] { m_replay.listen_after_bind(); });
    m_tmdbThread = std::thread([this] { m_tmdb.listen_after_bind(); });
}

void SandboxServer::stopListening()
{
    for (httplib::Server *s : { &m_service, &m_replay, &m_tmdb })
        s->stop();
}

void SandboxServer::stop()
{
    stopListening();
    // The joinable test lets stop() run before start() or twice, as when the destructor follows an
    // explicit call. A request handler must not call it: the join would wait for that same
    // handler.
    for (std::thread *t : { &m_serviceThread, &m_replayThread, &m_tmdbThread })
        if (t->joinable())
            t->join();
}
