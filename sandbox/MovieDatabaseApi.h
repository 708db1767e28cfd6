#pragma once

#include <httplib.h>

struct SandboxContext;

// The movie database's v3 subset (popular people, person/movie/TV search, credits) under
// "/3", every request checked for the api_key; its image server answers under "/t/p/".
class MovieDatabaseApi
{
public:
    explicit MovieDatabaseApi(SandboxContext &ctx);
    void install(httplib::Server &server);

private:
    bool keyAccepted(const httplib::Request &req, httplib::Response &res) const;

    SandboxContext &m_ctx;
};
