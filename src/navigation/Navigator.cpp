/*
 * Turns route names and arguments into screen requests and keeps the stack of screens that the
 * host mirrors. Named navigation goes through resolve(), which looks up the route and checks its
 * argument, and then apply(), which changes the stack and signals the host. The host reports a
 * screen it could not build through screenFailed(), which restores the stack that apply() saved.
 * Screens pushed by name of the screen itself skip the lookup and the check.
 */
#include "navigation/Navigator.h"

#include "base/AppContext.h"
#include "base/Logging.h"

#include <QJSValue>
#include <cmath>
#include <functional>

Navigator::Navigator(QObject *parent)
    : QObject(parent)
{ }

// QML gets the navigator that AppContext holds, not one of its own, so C++ and QML act on the same
// stack.
Navigator *Navigator::create(QQmlEngine *, QJSEngine *)
{
    return AppContext::exposeToQml(AppContext::instance().navigator());
}

namespace {

// Turns a route's argument into the screen's initial properties, or fails with a reason.
using ArgumentReader
    = std::function<std::optional<QVariantMap>(const QString &route, const QVariant &argument, QString *error)>;

// What a route leads to: the screen's name and the reader that checks its argument.
struct Route
{
    QString screen;
    ArgumentReader readArgument;
};

// JavaScript's undefined arrives as an invalid variant and its null as a null one; both mean that
// no argument was given.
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

// Words an argument for an error text: 7 reads "7", while a map has no text form and is named by
// its type, "QVariantMap".
QString describe(const QVariant &argument)
{
    if (isAbsent(argument))
        return QStringLiteral("nothing");
    const QString text = argument.toString();
    return text.isEmpty() ? QString::fromLatin1(argument.typeName()) : text;
}

// Lets a reader store its reason and return the empty result in one statement; a null error
// pointer just discards the reason.
std::optional<QVariantMap> fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return std::nullopt;
}

// An id argument: a whole JSON/JS number above 0 (doubles only within their exact range);
// digit strings and fractions are refused.
std::optional<qint64> idArgument(const QVariant &argument)
{
    std::optional<qint64> id;
    switch (argument.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        id = argument.toLongLong();
        break;
    // JavaScript numbers beyond the 32-bit range come as doubles. 42.0 gives 42; 42.5 fails the
    // floor comparison, NaN and infinity fail isfinite(), and 9e15 lies just below 2^53, up to
    // which doubles hold every whole number.
    case QMetaType::Double: {
        const double d = argument.toDouble();
        if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 9e15)
            id = qint64(d);
        break;
    }
    default:
        break;
    }
    // Zero and negative numbers end here, as does a value of another type, for which id was never
    // set.
    return id && *id > 0 ? id : std::nullopt;
}

// The members a map argument must have, each of one kind; other members are refused, so a
// misspelt name fails here rather than leaving a screen property unset.
enum class Member { Id, Integer, Text, List };
using Members = QList<std::pair<QString, Member>>;

bool memberFits(const QVariant &value, Member kind)
{
    switch (kind) {
    case Member::Id:
        return idArgument(value).has_value();
    // Unlike an id, an integer may be 0 or negative. NaN fails because it never equals itself,
    // infinity fails the 2e9 bound, and that bound keeps the value within an int.
    case Member::Integer:
        return value.typeId() == QMetaType::Int
            || (value.typeId() == QMetaType::Double && value.toDouble() == std::floor(value.toDouble())
                && std::abs(value.toDouble()) < 2e9);
    case Member::Text: // a text, or nothing for an empty one
        return value.typeId() == QMetaType::QString || isAbsent(value);
    case Member::List:
        return value.typeId() == QMetaType::QVariantList;
    }
    return false;
}

// Lists the member names for an error text, such as "title, category".
QString describe(const Members &members)
{
    QStringList names;
    for (const auto &[name, kind] : members)
        names << name;
    return names.join(QStringLiteral(", "));
}

std::optional<QVariantMap> noArgument(const QString &route, const QVariant &argument, QString *error)
{
    if (isAbsent(argument))
        return QVariantMap {};
    return fail(error, QStringLiteral("%1 takes no argument, got %2").arg(route, describe(argument)));
}

// A route whose argument is one title id, handed to the screen as `property`.
ArgumentReader titleId(const QString &property)
{
    // The property name is captured by value because the reader lives on in the route table after
    // titleId() has returned.
    return [property](const QString &route, const QVariant &argument, QString *error) -> std::optional<QVariantMap> {
        const auto id = idArgument(argument);
        if (!id)
            return fail(error, QStringLiteral("%1 needs a whole id above 0, got %2").arg(route, describe(argument)));
        return QVariantMap { { property, *id } };
    };
}

// The movie's id; or a map of it and the step the screen takes once the movie is read,
// "watch" or "download", as a card's menu asks for it.
std::optional<QVariantMap> movieDetail(const QString &route, const QVariant &argument, QString *error)
{
    const QString idName = QStringLiteral("movieId");
    // Anything that is not a map is read as a bare id, with the same checks and error text as
    // other id routes: 42 becomes movieId 42 and no start property.
    if (argument.typeId() != QMetaType::QVariantMap && argument.typeId() != QMetaType::QVariantHash)
        return titleId(idName)(route, argument, error);
    const QVariantMap map = argument.toMap();
    const QVariant start = map.value(QStringLiteral("start"));
    const auto id = idArgument(map.value(idName));
    // With exactly two entries, and both "movieId" and "start" valid, there is no room for an
    // unknown member.
    const bool fits = map.size() == 2 && id && start.typeId() == QMetaType::QString
        && (start.toString() == QLatin1String("watch") || start.toString() == QLatin1String("download"));
    if (!fits)
        return fail(error,
            QStringLiteral("%1 takes an id, or a map of \"movieId\" and \"start\" (watch or download), got %2")
                .arg(route, describe(argument)));
    // The checked id goes on rather than the map's own value, so the screen receives a 64-bit
    // integer even when QML sent a double.
    return QVariantMap { { idName, *id }, { QStringLiteral("start"), start.toString() } };
}

// A route whose argument is a map with exactly `members`, handed to the screen as they are
// (ids as 64-bit integers).
ArgumentReader mapWith(const Members &members)
{
    return [members](const QString &route, const QVariant &argument, QString *error) -> std::optional<QVariantMap> {
        const bool isMap = argument.typeId() == QMetaType::QVariantMap || argument.typeId() == QMetaType::QVariantHash;
        const QVariantMap map = argument.toMap();
        // toMap() yields an empty map for other types, so the type has to be tested separately;
        // otherwise a plain number could pass where all members may be absent.
        bool fits = isMap;
        // Looks from the map towards the members and refuses unknown keys: "titel" in place of
        // "title" fails here.
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            fits = fits
                && std::any_of(members.cbegin(), members.cend(), [&](const auto &m) { return m.first == it.key(); });
        QVariantMap properties;
        for (const auto &[name, kind] : members) {
            // A member left out reads as an invalid variant. That fits a Text, which becomes an
            // empty string, and fails every other kind.
            const QVariant value = map.value(name);
            fits = fits && memberFits(value, kind);
            // The properties are filled in even when something does not fit, but they are returned
            // only if everything does, so the 0 standing in for a bad id never reaches a screen.
            if (kind == Member::Id)
                properties.insert(name, idArgument(value).value_or(0));
            else if (kind == Member::Text)
                properties.insert(name, value.toString());
            else
                properties.insert(name, value);
        }
        if (!fits)
            return fail(error,
                QStringLiteral("%1 takes a map of %2, got %3").arg(route, describe(members), describe(argument)));
        return properties;
    };
}

// The actor's name, a text that is not blank.
std::optional<QVariantMap> actorName(const QString &route, const QVariant &argument, QString *error)
{
    // Trimming serves the test only; the screen gets the name with any outer spaces it came with.
    if (argument.typeId() != QMetaType::QString || argument.toString().trimmed().isEmpty())
        return fail(error, QStringLiteral("%1 needs an actor's name, got %2").arg(route, describe(argument)));
    return QVariantMap { { QStringLiteral("name"), argument.toString() } };
}

// Nothing, or the e-mail address a new account was just registered with.
std::optional<QVariantMap> optionalEmail(const QString &route, const QVariant &argument, QString *error)
{
    if (isAbsent(argument))
        return QVariantMap {};
    // An empty text is accepted and handed on as an empty email property, whereas no argument
    // leaves the property unset.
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
    // Both texts must really be strings, so a missing one is refused, unlike a Text member of
    // mapWith(). Empty strings pass, and other keys are ignored and not handed on.
    const bool usable = (argument.typeId() == QMetaType::QVariantMap || argument.typeId() == QMetaType::QVariantHash)
        && url.typeId() == QMetaType::QString && fileName.typeId() == QMetaType::QString;
    if (!usable)
        return fail(error,
            QStringLiteral("%1 takes a map with the texts \"url\" and \"filename\", got %2")
                .arg(route, describe(argument)));
    return QVariantMap { { QStringLiteral("url"), url }, { QStringLiteral("filename"), fileName } };
}

// The one list of routes, built at the first call; resolve() and routeTable() both read it. A
// reader's property names must match those of the screen, and callers must send the same shape:
// "/web-view" takes a map with "url", which is what LinkOpener pushes.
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
        { QStringLiteral("/series-detail"),
            { QStringLiteral("SeriesDetailScreen"), titleId(QStringLiteral("seriesId")) } },
        { QStringLiteral("/movie-detail"), { QStringLiteral("MovieDetailScreen"), movieDetail } },
        { QStringLiteral("/movie-category"),
            { QStringLiteral("MovieCategoryScreen"),
                mapWith(
                    { { QStringLiteral("title"), Member::Text }, { QStringLiteral("category"), Member::Integer } }) } },
        { QStringLiteral("/series-category"),
            { QStringLiteral("SeriesCategoryScreen"),
                mapWith(
                    { { QStringLiteral("title"), Member::Text }, { QStringLiteral("category"), Member::Integer } }) } },
        { QStringLiteral("/trending-movies"), { QStringLiteral("TrendingMoviesScreen"), noArgument } },
        { QStringLiteral("/trending-series"), { QStringLiteral("TrendingSeriesScreen"), noArgument } },
        { QStringLiteral("/movie-request-wizard"), { QStringLiteral("MovieRequestWizard"), noArgument } },
        { QStringLiteral("/football-category"),
            { QStringLiteral("FootballCategoryScreen"),
                mapWith({ { QStringLiteral("title"), Member::Text }, { QStringLiteral("matches"), Member::List } }) } },
        { QStringLiteral("/football-player"),
            { QStringLiteral("FootballPlayerScreen"),
                mapWith({ { QStringLiteral("streamUrl"), Member::Text },
                    { QStringLiteral("streamTitle"), Member::Text } }) } },
        { QStringLiteral("/youtube-player"),
            { QStringLiteral("YoutubePlayerScreen"),
                mapWith({ { QStringLiteral("videoId"), Member::Text }, { QStringLiteral("title"), Member::Text } }) } },
        { QStringLiteral("/download-player"),
            { QStringLiteral("DownloadPlayerScreen"),
                mapWith({ { QStringLiteral("fileUrl"), Member::Text }, { QStringLiteral("fileName"), Member::Text },
                    { QStringLiteral("displayName"), Member::Text } }) } },
        { QStringLiteral("/web-view"),
            { QStringLiteral("WebViewScreen"), mapWith({ { QStringLiteral("url"), Member::Text } }) } },
        { QStringLiteral("/movie-player"),
            { QStringLiteral("MoviePlayerScreen"),
                mapWith({ { QStringLiteral("videoUrl"), Member::Text }, { QStringLiteral("movieTitle"), Member::Text },
                    { QStringLiteral("movieYear"), Member::Text }, { QStringLiteral("movieId"), Member::Id },
                    { QStringLiteral("posterUrl"), Member::Text } }) } },
        { QStringLiteral("/episode-player"),
            { QStringLiteral("EpisodePlayerScreen"),
                mapWith({ { QStringLiteral("videoUrl"), Member::Text }, { QStringLiteral("movieTitle"), Member::Text },
                    { QStringLiteral("movieYear"), Member::Text }, { QStringLiteral("episodeId"), Member::Id },
                    { QStringLiteral("seriesId"), Member::Id }, { QStringLiteral("posterUrl"), Member::Text } }) } },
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

// Derived from routes() once, without the argument readers, so the public table cannot drift from
// the one resolve() uses.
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

// Checks only: it changes no stack and emits nothing. The caller's error text is written on
// failure and left alone on success.
std::optional<ScreenRequest> Navigator::resolve(const QString &route, const QVariant &argument, QString *error)
{
    const auto it = routes().constFind(route);
    if (it == routes().cend()) {
        if (error)
            *error = QStringLiteral("Unknown route %1").arg(route);
        return std::nullopt;
    }
    // Unwrapping comes first because the readers compare type ids, and a value still wrapped as
    // QJSValue would match none of them.
    const auto properties = it->readArgument(route, plain(argument), error);
    if (!properties)
        return std::nullopt;
    // The route is kept beside the screen; requests made by screen name leave it empty.
    return ScreenRequest { it->screen, *properties, route };
}

// Names run from the bottom of the stack to the current screen, which is last.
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
    // An unknown route or a refused argument stops before apply(), so the stack stays as it was
    // and the host gets no request.
    if (!request) {
        qCWarning(lcUi).noquote() << "Navigation failed:" << error;
        emit routeFailed(route, error);
        return false;
    }
    return apply(mode, *request);
}

bool Navigator::apply(Mode mode, const ScreenRequest &request)
{
    // The snapshot must be taken before the stack changes. With HomeScreen on the stack, a push of
    // MovieDetailScreen that fails puts back HomeScreen alone and clears m_pending, so the result
    // is false. After a success it stays set until the next request or pop(), so a failure
    // reported late can still be undone.
    m_pending = PendingRequest { request.screen, m_stack };
    switch (mode) {
    case Mode::Push:
        // In every mode the stack changes before the host is asked. The other way round, a failure
        // reported during the request would restore the old stack first and the failed screen
        // would then be added after all.
        m_stack.append(request);
        emit stackChanged();
        emit pushRequested(request.screen, request.properties);
        break;
    case Mode::ReplaceAll:
        // The whole history goes, so pop() returns false until something is pushed again.
        m_stack = { request };
        emit stackChanged();
        emit replaceAllRequested(request.screen, request.properties);
        break;
    case Mode::ReplaceCurrent:
        // last() needs a non-empty list, so with no screen yet the request becomes the first
        // entry; the host still gets the replace signal.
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

// Every kind other than Series opens the movie page. The id passes through the same check as any
// route argument, so an id of 0 is refused with routeFailed.
bool Navigator::openTitle(const TitleView &title, bool replaceCurrent)
{
    const QString route
        = title.kind == TitleKind::Series ? QStringLiteral("/series-detail") : QStringLiteral("/movie-detail");
    return navigateNamed(replaceCurrent ? Mode::ReplaceCurrent : Mode::Push, route, title.id);
}

// Neither the screen name nor the properties are checked here, and the outcome is not returned; a
// screen that cannot be built shows up through routeFailed alone.
void Navigator::pushScreen(const QString &screen, const QVariantMap &properties)
{
    apply(Mode::Push, { screen, properties, {} });
}

void Navigator::replaceCurrentScreen(const QString &screen, const QVariantMap &properties)
{
    apply(Mode::ReplaceCurrent, { screen, properties, {} });
}

// The bottom screen cannot be popped: with one entry or none the call returns false and emits
// nothing.
bool Navigator::pop()
{
    if (m_stack.size() <= 1)
        return false;
    // The saved stack belongs to the state before this pop; if it were kept, a late failure report
    // could bring back screens that have been left.
    m_pending.reset();
    m_stack.removeLast();
    emit stackChanged();
    emit popRequested();
    return true;
}

void Navigator::screenFailed(const QString &screen, const QString &reason)
{
    qCWarning(lcUi).noquote() << "Screen" << screen << "could not be built:" << reason;
    // Only a failure of the latest request undoes the stack. A report for another screen, or one
    // arriving after pop(), is logged and signalled but changes nothing.
    if (m_pending && m_pending->screen == screen) {
        m_stack = m_pending->stackBefore;
        // Besides preventing a second rollback, the reset is what makes apply() return false when
        // the report comes while it is still emitting its request.
        m_pending.reset();
        emit stackChanged();
    }
    // The first value is a screen name here, whereas navigateNamed() sends the route under the
    // same signal.
    emit routeFailed(screen, reason);
}
