#pragma once

#include <QString>
#include <httplib.h>

struct SandboxContext;

// Routes outside the API paths: sample media (with Range), drawn pictures, the small web
// pages that links open, and the admin path that sets faults and resets state.
class SharedRoutes
{
public:
    explicit SharedRoutes(SandboxContext &ctx);

    void installMedia(httplib::Server &server);
    void installImages(httplib::Server &server);
    void installPages(httplib::Server &server);
    void installAdmin(httplib::Server &server);
    void installNotFound(httplib::Server &server);

private:
    SandboxContext &m_ctx;
};
