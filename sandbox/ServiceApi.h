#pragma once

#include "Catalogue.h"

#include <QJsonObject>
#include <QString>
#include <httplib.h>

struct SandboxContext;
struct Account;
struct HistoryEntry;
class Assistant;

// The service's REST API under the base URL's path ("/api"): accounts, catalogue, links,
// personal library, football, TV, assistant and movie requests. The routes of each area
// live in their own file: ServiceAccounts, ServiceTitleLists, ServiceTitles (details,
// links, resume), ServiceLibrary and ServiceFeatures (actors, football, TV, assistant,
// requests); ServiceApi.cpp holds the shared routing and link helpers.
class ServiceApi
{
public:
    ServiceApi(SandboxContext &ctx, Assistant &assistant);
    void install(httplib::Server &server);

private:
    using Handler = std::function<void(const httplib::Request &, httplib::Response &)>;
    using AuthedHandler = std::function<void(const httplib::Request &, httplib::Response &, const QString &token)>;
    void get(httplib::Server &s, const char *path, Handler h);
    void post(httplib::Server &s, const char *path, Handler h);
    // Answers 401 unless the bearer token belongs to an account.
    Handler authed(AuthedHandler h);
    void postAuthed(httplib::Server &s, const char *path, AuthedHandler h);
    void getAuthed(httplib::Server &s, const char *path, AuthedHandler h);

    void installAccount(httplib::Server &s);
    void installTitleLists(httplib::Server &s, TitleKind kind);
    void installMovies(httplib::Server &s);
    void installSeries(httplib::Server &s);
    void installLibrary(httplib::Server &s);
    void installFeatures(httplib::Server &s);

    QJsonObject userJson(const Account &a) const;
    QJsonObject historyItemJson(const HistoryEntry &e) const;
    QString mediaUrl(const QString &path) const;
    // {"success": true} plus each member enciphered: a media path with `id` filled in.
    QJsonObject linkAnswer(const QList<std::pair<QString, QString>> &links, int id) const;
    QString downloadUrl(const QString &kind, const QString &fileName) const;

    SandboxContext &m_ctx;
    Assistant &m_assistant;
    std::string m_prefix;
};
