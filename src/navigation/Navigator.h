#pragma once

#include "data/views/TitleView.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>
#include <optional>

// One navigation request: which screen to build and with which initial properties.
struct ScreenRequest
{
    QString screen; // QML type name in module Zentri, e.g. "LoginScreen"
    QVariantMap properties; // set on the screen when it is created
    QString route; // the route name it came from, empty for direct pushes
};

// Named-route navigation, testable without a window. Owns the route table and a mirror of
// the screen stack; the QML StackView host carries the requests out. A route takes only its
// own arguments, checked in one table (Navigator.cpp): "/movie-detail" and "/series-detail" a
// whole id above 0 (the movie's also a map of "movieId" and "start", "watch" or "download"),
// "/download-manager" optionally a map of the strings "url" and "filename", "/login"
// optionally an e-mail text, the players and grids a map of exactly their members; the others
// none.
class Navigator : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList stack READ stack NOTIFY stackChanged)
    Q_PROPERTY(int depth READ depth NOTIFY stackChanged)
    Q_PROPERTY(QString currentScreen READ currentScreen NOTIFY stackChanged)
    Q_PROPERTY(QString initialRoute READ initialRoute CONSTANT)

public:
    static inline const QString kInitialRoute = QStringLiteral("/splash");

    // No default constructor: QML must take the instance AppContext owns (create()).
    explicit Navigator(QObject *parent);

    // Route name → screen type name, for every route the application knows.
    static const QHash<QString, QString> &routeTable();
    // Builds the request for a route, or fails with a reason (unknown route, bad argument).
    // No argument is an invalid QVariant or null (undefined and null from QML).
    static std::optional<ScreenRequest> resolve(const QString &route, const QVariant &argument, QString *error);

    QString initialRoute() const { return kInitialRoute; }
    QStringList stack() const;
    int depth() const { return int(m_stack.size()); }
    QString currentScreen() const;

    // Named routes. Each returns false (and emits routeFailed) when the route cannot be
    // resolved or its screen cannot be built; the stack then stays as it was.
    Q_INVOKABLE bool pushNamed(const QString &route, const QVariant &argument = {});
    Q_INVOKABLE bool replaceAllNamed(const QString &route, const QVariant &argument = {});
    Q_INVOKABLE bool replaceCurrentNamed(const QString &route, const QVariant &argument = {});
    // A title's detail screen ("/movie-detail" or "/series-detail" with its id), for cards
    // and tiles; `replaceCurrent` swaps it for the screen on top (a detail screen's relatives).
    Q_INVOKABLE bool openTitle(const TitleView &title, bool replaceCurrent = false);
    // A screen by its type name, outside the route table: only for tests of how the host
    // handles a screen it cannot build. The application opens every screen through a route.
    Q_INVOKABLE void pushScreen(const QString &screen, const QVariantMap &properties = {});
    Q_INVOKABLE void replaceCurrentScreen(const QString &screen, const QVariantMap &properties = {});
    // Goes back one step; the last screen is never popped.
    Q_INVOKABLE bool pop();

    // Called by the host when the screen of the latest request could not be built (for
    // example a missing file or a QML error). The host leaves its stack as it was, so the
    // mirror goes back to what it was before that request.
    Q_INVOKABLE void screenFailed(const QString &screen, const QString &reason);

    static Navigator *create(QQmlEngine *, QJSEngine *);

signals:
    void pushRequested(const QString &screen, const QVariantMap &properties);
    void replaceAllRequested(const QString &screen, const QVariantMap &properties);
    void replaceCurrentRequested(const QString &screen, const QVariantMap &properties);
    void popRequested();
    void routeFailed(const QString &route, const QString &reason);
    void stackChanged();

private:
    enum class Mode { Push, ReplaceAll, ReplaceCurrent };
    bool navigateNamed(Mode mode, const QString &route, const QVariant &argument);
    // False when the host reported at once that it could not build the screen.
    bool apply(Mode mode, const ScreenRequest &request);

    // The latest request the host has not built yet, with the stack from before it.
    struct PendingRequest
    {
        QString screen;
        QList<ScreenRequest> stackBefore;
    };

    QList<ScreenRequest> m_stack;
    std::optional<PendingRequest> m_pending;
};
