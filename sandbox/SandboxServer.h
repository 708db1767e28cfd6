#pragma once

#include <QString>
#include <httplib.h>
#include <memory>
#include <thread>

struct SandboxContext;
class Assistant;
class ServiceApi;
class ReplayApi;
class MovieDatabaseApi;
class SharedRoutes;

// The three HTTP servers (service API, replay host, movie database), bound to 127.0.0.1 and
// each served from its own thread with a pool large enough for players and downloads that
// keep several connections open.
class SandboxServer
{
public:
    explicit SandboxServer(SandboxContext &ctx);
    ~SandboxServer();

    // Binds the three ports (0: any free port); false with a message on failure.
    bool bind(int servicePort, int replayPort, int tmdbPort, QString *error);
    void start();
    void stopListening(); // closes the listening sockets, returns at once
    void stop(); // also waits for the server threads

    int servicePort() const { return m_servicePort; }
    int replayPort() const { return m_replayPort; }
    int tmdbPort() const { return m_tmdbPort; }

private:
    SandboxContext &m_ctx;
    // The route objects own what their handlers capture, so they live as long as the servers.
    std::unique_ptr<Assistant> m_assistant;
    std::unique_ptr<SharedRoutes> m_shared;
    std::unique_ptr<ServiceApi> m_serviceApi;
    std::unique_ptr<ReplayApi> m_replayApi;
    std::unique_ptr<MovieDatabaseApi> m_movieDatabaseApi;
    httplib::Server m_service, m_replay, m_tmdb;
    std::thread m_serviceThread, m_replayThread, m_tmdbThread;
    int m_servicePort = 0, m_replayPort = 0, m_tmdbPort = 0;
};
