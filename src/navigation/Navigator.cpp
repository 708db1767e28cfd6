#include "navigation/Navigator.h"

#include "base/AppContext.h"
#include "base/Logging.h"

Navigator::Navigator(QObject *parent)
    : QObject(parent)
{
}

Navigator *Navigator::create(QQmlEngine *, QJSEngine *)
{
    return AppContext::exposeToQml(AppContext::instance().navigator());
}

const QHash<QString, QString> &Navigator::routeTable()
{
    static const QHash<QString, QString> table {
        { QStringLiteral("/splash"), QStringLiteral("SplashScreen") },
        { QStringLiteral("/login"), QStringLiteral("LoginScreen") },
        { QStringLiteral("/register"), QStringLiteral("RegisterScreen") },
        { QStringLiteral("/home"), QStringLiteral("HomeScreen") },
        { QStringLiteral("/profile"), QStringLiteral("ProfileScreen") },
        { QStringLiteral("/history"), QStringLiteral("HistoryScreen") },
        { QStringLiteral("/categories"), QStringLiteral("CategoriesScreen") },
        { QStringLiteral("/movies"), QStringLiteral("MoviesScreen") },
        { QStringLiteral("/actors"), QStringLiteral("ActorSearchScreen") },
        { QStringLiteral("/movies-search"), QStringLiteral("MovieSearchScreen") },
        { QStringLiteral("/series"), QStringLiteral("SeriesScreen") },
        { QStringLiteral("/series-search"), QStringLiteral("SeriesSearchScreen") },
        { QStringLiteral("/ask-ai"), QStringLiteral("AskAiScreen") },
        { QStringLiteral("/support-ai"), QStringLiteral("SupportAiScreen") },
        { QStringLiteral("/movie-request"), QStringLiteral("MovieRequestScreen") },
        { QStringLiteral("/download-manager"), QStringLiteral("DownloadManagerScreen") },
        { QStringLiteral("/series-detail"), QStringLiteral("SeriesDetailScreen") },
        { QStringLiteral("/tv-channels"), QStringLiteral("TvChannelScreen") },
        { QStringLiteral("/football-live"), QStringLiteral("FootballLiveScreen") },
        { QStringLiteral("/football-replay"), QStringLiteral("FootballReplayScreen") },
        { QStringLiteral("/football-highlight"), QStringLiteral("FootballHighlightScreen") },
        { QStringLiteral("/editor-choice"), QStringLiteral("EditorChoiceScreen") },
        { QStringLiteral("/mystery-box"), QStringLiteral("MysteryBoxScreen") },
    };
    return table;
}

namespace {

// An integer argument: a whole JSON/JS number or a decimal string of digits.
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

} // namespace

std::optional<ScreenRequest> Navigator::resolve(const QString &route, const QVariant &argument, QString *error)
{
    const auto it = routeTable().constFind(route);
    if (it == routeTable().cend()) {
        if (error)
            *error = QStringLiteral("Unknown route %1").arg(route);
        return std::nullopt;
    }
    ScreenRequest request { it.value(), {}, route };
    if (route == QLatin1String("/series-detail")) {
        const auto id = integerArgument(argument);
        if (!id) {
            if (error)
                *error = QStringLiteral("/series-detail needs an integer series id, got %1")
                             .arg(argument.isValid() ? argument.toString() : QStringLiteral("nothing"));
            return std::nullopt;
        }
        request.properties.insert(QStringLiteral("seriesId"), *id);
    }
    return request;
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
    apply(mode, *request);
    return true;
}

void Navigator::apply(Mode mode, const ScreenRequest &request)
{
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
    m_stack.removeLast();
    emit stackChanged();
    emit popRequested();
    return true;
}

void Navigator::screenFailed(const QString &screen, const QString &reason)
{
    qCWarning(lcUi).noquote() << "Screen" << screen << "could not be built:" << reason;
    if (!m_stack.isEmpty() && m_stack.constLast().screen == screen) {
        m_stack.removeLast();
        emit stackChanged();
    }
    emit routeFailed(screen, reason);
}
