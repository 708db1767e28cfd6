#pragma once

#include <httplib.h>

struct SandboxContext;

// The replay host: finished matches and highlights (paths spelt "hightlight", as the service
// spells them), their streams enciphered with the football key.
class ReplayApi
{
public:
    explicit ReplayApi(SandboxContext &ctx);
    void install(httplib::Server &server);

private:
    SandboxContext &m_ctx;
};
