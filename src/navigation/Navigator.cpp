#include "navigation/Navigator.h"

#include "base/AppContext.h"
#include "base/Logging.h"

#include <QJSValue>

Navigator::Navigator(QObject *parent)
    : QObject(parent)
{ }

Navigator *Navigator::create(QQmlEngine *, QJSEngine *)
{
    return AppContext::exposeToQml(AppContext::instance().navigator());
}

namespace {

// Turns a route's argument into the screen's initial properties, or fails with a reason.
using ArgumentReader = std::optional<QVariantMap> (*)(const QString &route, const QVariant &argument, QString *error);

struct Route
{
    QString screen;
    ArgumentReader readArgument;
};

bool isAbsent(const QVariant &argument)
{
    return !argument.isValid() || argument.isNull();
}

// QML hands a JavaScript value over wrapped; compare the plain variant it stands for.
QVariant plain(const QVariant &argument)
{
    if (argument.metaType() == QMetaType::fromType<QJSValue>())
        return argument.value<QJSValue>().toVariant();
    return argument;
}

QString describe(const QVariant &argument)
{
    if (isAbsent(argument))
        return QStringLiteral("nothing");
    const QString text = argument.toString();
    return text.isEmpty() ? QString::fromLatin1(argument.typeName()) : text;
}

std::optional<QVariantMap> fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return std::nullopt;
}

// An integer argument: a whole JSON/JS number; digit strings and fractions are refused.
std::optional<int> integerArgument(const QVariant &argument)
{
    switch (argument.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: {
        bool ok = false;
        const int value = argument.toInt(&ok);
        return ok ? std::optional<int>(value) : std::nullopt;
    }
    case QMetaType::Double: {
        const double d = argument.toDouble();
        if (d == double(int(d)))
            return int(d);
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

std::optional<QVariantMap> noArgument(const QString &route, const QVariant &argument, QString *error)
{
    if (isAbsent(argument))
        return QVariantMap {};
    return fail(error, QStringLiteral("%1 takes no argument, got %2").arg(route, describe(argument)));
}

std::optional<QVariantMap> seriesId(const QString &route, const QVariant &argument, QString *error)
{
    const auto id = integerArgument(argument);
    if (!id)
        return fail(error, QStringLiteral("%1 needs an integer series id, got %2").arg(route, describe(argument)));
    return QVariantMap { { QStringLiteral("seriesId"), *id } };
}

// The actor's name, a text that is not blank.
std::optional<QVariantMap> actorName(const QString &route, const QVariant &argument, QString *error)
{
    if (argument.typeId() != QMetaType::QString || argument.toString().trimmed().isEmpty())
        return fail(error, QStringLiteral("%1 needs an actor's name, got %2").arg(route, describe(argument)));
    return QVariantMap { { QStringLiteral("name"), argument.toString() } };
}

// Nothing, or the e-mail address a new account was just registered with.
std::optional<QVariantMap> optionalEmail(const QString &route, const QVariant &argument, QString *error)
{
    if (isAbsent(argument))
        return QVariantMap {};
    if (argument.typeId() != QMetaType::QString)
        return fail(error, QStringLiteral("%1 takes nothing or an e-mail text, got %2").arg(route, describe(argument)));
    return QVariantMap { { QStringLiteral("email"), argument.toString() } };
}

// Nothing (the manager only lists what is stored), or the link and file name of a new download.
std::optional<QVariantMap> downloadRequest(const QString &route, const QVariant &argument, QString *error)
{
    if (isAbsent(argument))
        return QVariantMap {};
    const QVariantMap map = argument.toMap();
    const QVariant url = map.value(QStringLiteral("url"));
    const QVariant fileName = map.value(QStringLiteral("filename"));
    const bool usable = (argument.typeId() == QMetaType::QVariantMap || argument.typeId() == QMetaType::QVariantHash)
        && url.typeId() == QMetaType::QString && fileName.typeId() == QMetaType::QString;
    if (!usable)
        return fail(error,
            QStringLiteral("%1 takes a map with the texts \"url\" and \"filename\", got %2")
                .arg(route, describe(argument)));
    return QVariantMap { { QStringLiteral("url"), url }, { QStringLiteral("filename"), fileName } };
}

const QHash<QString, Route> &routes()
{
    static const QHash<QString, Route> table {
        { QStringLiteral("/splash"), { QStringLiteral("SplashScreen"), noArgument } },
        { QStringLiteral("/login"), { QStringLiteral("LoginScreen"), optionalEmail } },
        { QStringLiteral("/register"), { QStringLiteral("RegisterScreen"), noArgument } },
        { QStringLiteral("/home"), { QStringLiteral("HomeScreen"), noArgument } },
        { QStringLiteral("/profile"), { QStringLiteral("ProfileScreen"), noArgument } },
        { QStringLiteral("/history"), { QStringLiteral("HistoryScreen"), noArgument } },
        { QStringLiteral("/categories"), { QStringLiteral("CategoriesScreen"), noArgument } },
        { QStringLiteral("/movies"), { QStringLiteral("MoviesScreen"), noArgument } },
        { QStringLiteral("/actors"), { QStringLiteral("ActorSearchScreen"), noArgument } },
        { QStringLiteral("/actor-movies"), { QStringLiteral("ActorMoviesScreen"), actorName } },
        { QStringLiteral("/movies-search"), { QStringLiteral("MovieSearchScreen"), noArgument } },
        { QStringLiteral("/series"), { QStringLiteral("SeriesScreen"), noArgument } },
        { QStringLiteral("/series-search"), { QStringLiteral("SeriesSearchScreen"), noArgument } },
        { QStringLiteral("/ask-ai"), { QStringLiteral("AskAiScreen"), noArgument } },
        { QStringLiteral("/support-ai"), { QStringLiteral("SupportAiScreen"), noArgument } },
        { QStringLiteral("/movie-request"), { QStringLiteral("MovieRequestScreen"), noArgument } },
        { QStringLiteral("/download-manager"), { QStringLiteral("DownloadManagerScreen"), downloadRequest } },
        { QStringLiteral("/series-detail"), { QStringLiteral("SeriesDetailScreen"), seriesId } },
        { QStringLiteral("/tv-channels"), { QStringLiteral("TvChannelScreen"), noArgument } },
        { QStringLiteral("/football-live"), { QStringLiteral("FootballLiveScreen"), noArgument } },
        { QStringLiteral("/football-replay"), { QStringLiteral("FootballReplayScreen"), noArgument } },
        { QStringLiteral("/football-highlight"), { QStringLiteral("FootballHighlightScreen"), noArgument } },
        { QStringLiteral("/editor-choice"), { QStringLiteral("EditorChoiceScreen"), noArgument } },
        { QStringLiteral("/mystery-box"), { QStringLiteral("MysteryBoxScreen"), noArgument } },
    };
    return table;
}

} // namespace

const QHash<QString, QString> &Navigator::routeTable()
{
    static const QHash<QString, QString> screens = [] {
        QHash<QString, QString> byRoute;
        for (auto it = routes().cbegin(); it != routes().cend(); ++it)
            byRoute.insert(it.key(), it.value().screen);
        return byRoute;
    }();
    return screens;
}

std::optional<ScreenRequest> Navigator::resolve(const QString &route, const QVariant &argument, QString *error)
{
    const auto it = routes().constFind(route);
    if (it == routes().cend()) {
        if (error)
            *error = QStringLiteral("Unknown route %1").arg(route);
        return std::nullopt;
    }
    const auto properties = it->readArgument(route, plain(argument), error);
    if (!properties)
        return std::nullopt;
    return ScreenRequest { it->screen, *properties, route };
}

QStringList Navigator::stack() const
{
    QStringList names;
    names.reserve(m_stack.size());
    for (const ScreenRequest &entry : m_stack)
        names << entry.screen;
    return names;
}

QString Navigator::currentScreen() const
{
    return m_stack.isEmpty() ? QString() : m_stack.constLast().screen;
}

bool Navigator::navigateNamed(Mode mode, const QString &route, const QVariant &argument)
{
    QString error;
    const auto request = resolve(route, argument, &error);
    if (!request) {
        qCWarning(lcUi).noquote() << "Navigation failed:" << error;
        emit routeFailed(route, error);
        return false;
    }
    return apply(mode, *request);
}

bool Navigator::apply(Mode mode, const ScreenRequest &request)
{
    m_pending = PendingRequest { request.screen, m_stack };
    switch (mode) {
    case Mode::Push:
        m_stack.append(request);
        emit stackChanged();
        emit pushRequested(request.screen, request.properties);
        break;
    case Mode::ReplaceAll:
        m_stack = { request };
        emit stackChanged();
        emit replaceAllRequested(request.screen, request.properties);
        break;
    case Mode::ReplaceCurrent:
        if (m_stack.isEmpty())
            m_stack.append(request);
        else
            m_stack.last() = request;
        emit stackChanged();
        emit replaceCurrentRequested(request.screen, request.properties);
        break;
    }
    // The host builds the screen while handling the request; a failure it reports there
    // has already put the stack back.
    return m_pending.has_value();
}

bool Navigator::pushNamed(const QString &route, const QVariant &argument)
{
    return navigateNamed(Mode::Push, route, argument);
}

bool Navigator::replaceAllNamed(const QString &route, const QVariant &argument)
{
    return navigateNamed(Mode::ReplaceAll, route, argument);
}

bool Navigator::replaceCurrentNamed(const QString &route, const QVariant &argument)
{
    return navigateNamed(Mode::ReplaceCurrent, route, argument);
}

void Navigator::pushScreen(const QString &screen, const QVariantMap &properties)
{
    apply(Mode::Push, { screen, properties, {} });
}

void Navigator::replaceCurrentScreen(const QString &screen, const QVariantMap &properties)
{
    apply(Mode::ReplaceCurrent, { screen, properties, {} });
}

bool Navigator::pop()
{
    if (m_stack.size() <= 1)
        return false;
    m_pending.reset();
    m_stack.removeLast();
    emit stackChanged();
    emit popRequested();
    return true;
}

void Navigator::screenFailed(const QString &screen, const QString &reason)
{
    qCWarning(lcUi).noquote() << "Screen" << screen << "could not be built:" << reason;
    if (m_pending && m_pending->screen == screen) {
        m_stack = m_pending->stackBefore;
        m_pending.reset();
        emit stackChanged();
    }
    emit routeFailed(screen, reason);
}
