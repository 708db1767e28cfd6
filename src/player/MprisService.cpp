/*
 * Links the player's signals to the session bus and carries bus calls back to the player. Player
 * and NowPlaying signals name a changed property through changed(), which collects the names until
 * flushChanges() sends their current values in one message. Nothing is sent unless publish() has
 * succeeded, and withdraw() ends it again. The player can come and go while the service lives, so
 * each getter and call asks NowPlaying for it anew and copes with null.
 */
#include "player/MprisService.h"

#include "base/Logging.h"
#include "player/MprisAdaptors.h"
#include "player/MpvPlayer.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace {
constexpr double kMicroseconds = 1'000'000;

// Rounds to the nearest microsecond instead of cutting off: 1.5 s gives 1500000. The published
// length and the upper bound in setPosition() both come from here, so they agree exactly.
qlonglong toMicroseconds(double seconds)
{
    return qlonglong(std::llround(seconds * kMicroseconds));
}

// A missing bus or a taken name is told once per run, not at every player screen.
void warnOnce(const QString &why)
{
    static bool told = false;
    if (!told)
        qCWarning(lcPlayer) << "media keys unavailable:" << why;
    told = true;
}
}

MprisService::MprisService(NowPlaying *source)
    : QObject(nullptr)
    , m_source(source)
{
    // Children of this object, which deletes them; ExportAdaptors in publish() finds them through
    // that parentage, so they have to exist before it runs.
    new MprisRootAdaptor(this);
    new MprisPlayerAdaptor(this);
    connect(source, &NowPlaying::metadataChanged, this, [this] { changed(QStringLiteral("Metadata")); });
    connect(source, &NowPlaying::canGoNextChanged, this, [this] { changed(QStringLiteral("CanGoNext")); });
    connect(source, &NowPlaying::playerChanged, this, &MprisService::watchPlayer);
    // The source may already have a player, for which no playerChanged would arrive.
    watchPlayer();
}

MprisService::~MprisService()
{
    withdraw();
}

// Returns true when the service is on the bus, also when it already was. After a failure
// m_registered stays false, so a later call tries again from the start.
bool MprisService::publish()
{
    if (m_registered)
        return true;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        warnOnce(QStringLiteral("no session bus"));
        return false;
    }
    // The object goes up before the name: a client that reacts to the name appearing finds the
    // object in place.
    if (!bus.registerObject(kObjectPath, this, QDBusConnection::ExportAdaptors)) {
        warnOnce(QStringLiteral("the object path is in use"));
        return false;
    }
    if (!bus.registerService(kServiceName)) {
        // Undoes the first half, or the next attempt would find the path already in use.
        bus.unregisterObject(kObjectPath);
        warnOnce(kServiceName + QStringLiteral(" is held by another program"));
        return false;
    }
    m_registered = true;
    return true;
}

void MprisService::withdraw()
{
    if (!m_registered)
        return;
    // Cleared first, so that changed() and an already queued flushChanges() do nothing from here
    // on. Calling withdraw() twice is harmless, and the destructor relies on that.
    m_registered = false;
    m_pendingChanges.clear();
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterService(kServiceName);
    bus.unregisterObject(kObjectPath);
}

// Moves the subscriptions to the current player. The old connections are cut by handle, since they
// are mostly lambdas that could not be named in a disconnect; without that, a replaced player that
// still lives would go on reporting.
void MprisService::watchPlayer()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_playerConnections))
        disconnect(connection);
    m_playerConnections.clear();
    MpvPlayer *player = m_source->player();
    if (!player)
        return;
    // These four depend on the same loaded, paused and playing state, so they are announced as a
    // group; flushChanges() reads the real values later.
    const auto status = [this] {
        changed(QStringLiteral("PlaybackStatus"));
        changed(QStringLiteral("CanPlay"));
        changed(QStringLiteral("CanPause"));
        changed(QStringLiteral("CanSeek"));
    };
    m_playerConnections = {
        connect(player, &MpvPlayer::playingChanged, this, status),
        connect(player, &MpvPlayer::pausedChanged, this, status),
        connect(player, &MpvPlayer::loadedChanged, this, status),
        connect(player, &MpvPlayer::durationChanged, this,
            [this] {
                changed(QStringLiteral("Metadata"));
                changed(QStringLiteral("CanSeek"));
            }),
        connect(player, &MpvPlayer::speedChanged, this, [this] { changed(QStringLiteral("Rate")); }),
        connect(player, &MpvPlayer::volumeChanged, this, [this] { changed(QStringLiteral("Volume")); }),
        connect(player, &MpvPlayer::mutedChanged, this, [this] { changed(QStringLiteral("Volume")); }),
        connect(player, &MpvPlayer::playbackRestarted, this, &MprisService::onPlaybackRestarted),
        connect(player, &MpvPlayer::positionChanged, this,
            [this] {
                // The position after a seek is known only with the first frame's time.
                if (!m_seekPending)
                    return;
                // Cleared before the signal, so one restart yields one Seeked and ordinary
                // position updates yield none.
                m_seekPending = false;
                if (m_registered)
                    emit seeked(positionMicroseconds());
            }),
    };
    // A new player may differ from the last one without having emitted anything yet.
    status();
}

QString MprisService::playbackStatus() const
{
    const MpvPlayer *player = m_source->player();
    if (!player || !player->loaded())
        return QStringLiteral("Stopped");
    return player->playing() ? QStringLiteral("Playing") : QStringLiteral("Paused");
}

QDBusObjectPath MprisService::trackPath() const
{
    // The id is held at 0 or above because a minus sign is not allowed in a D-Bus object path: -1
    // becomes ".../Title/0".
    return QDBusObjectPath(QStringLiteral("/org/zentri/Movie/Title/%1").arg(qMax(qint64(0), m_source->trackId())));
}

QVariantMap MprisService::metadata() const
{
    // Track id and title are always present; the other entries are left out when empty or not
    // known. The id is wrapped as QDBusObjectPath so that it travels as an object path, not as a
    // string.
    QVariantMap map { { QStringLiteral("mpris:trackid"), QVariant::fromValue(trackPath()) },
        { QStringLiteral("xesam:title"), m_source->title() } };
    if (!m_source->album().isEmpty())
        map.insert(QStringLiteral("xesam:album"), m_source->album());
    if (m_source->trackNumber() > 0)
        map.insert(QStringLiteral("xesam:trackNumber"), m_source->trackNumber());
    if (!m_source->artUrl().isEmpty())
        map.insert(QStringLiteral("mpris:artUrl"), m_source->artUrl());
    if (const MpvPlayer *player = m_source->player(); player && player->duration() > 0)
        map.insert(QStringLiteral("mpris:length"), toMicroseconds(player->duration()));
    return map;
}

qlonglong MprisService::positionMicroseconds() const
{
    const MpvPlayer *player = m_source->player();
    return player ? toMicroseconds(player->position()) : 0;
}

double MprisService::rate() const
{
    const MpvPlayer *player = m_source->player();
    return player ? player->speed() : 1.0;
}

double MprisService::volume() const
{
    const MpvPlayer *player = m_source->player();
    if (!player || player->muted())
        return 0;
    // mpv's percentage becomes the MPRIS fraction, 80 to 0.8. Muted is reported as 0, which is why
    // mutedChanged announces Volume too.
    return player->volume() / 100.0;
}

bool MprisService::canPlay() const
{
    const MpvPlayer *player = m_source->player();
    return player && player->loaded();
}

bool MprisService::canSeek() const
{
    const MpvPlayer *player = m_source->player();
    return player && player->loaded() && player->duration() > 0;
}

void MprisService::next()
{
    // The request goes out through NowPlaying, whose listeners do the switching; without a next
    // title the call has no effect.
    if (m_source->canGoNext())
        emit m_source->nextRequested();
}

void MprisService::play()
{
    if (MpvPlayer *player = m_source->player())
        player->play();
}

void MprisService::pause()
{
    if (MpvPlayer *player = m_source->player())
        player->pause();
}

void MprisService::playPause()
{
    if (MpvPlayer *player = m_source->player())
        player->togglePause();
}

void MprisService::seekBy(qlonglong microseconds)
{
    // The sign is kept: -10000000 becomes a seek of -10 seconds.
    if (MpvPlayer *player = m_source->player(); player && canSeek())
        player->seekRelative(double(microseconds) / kMicroseconds);
}

void MprisService::setPosition(const QDBusObjectPath &track, qlonglong microseconds)
{
    MpvPlayer *player = m_source->player();
    // Stale track ids and positions outside the title are ignored, as the desktop expects.
    if (!player || !canSeek() || track != trackPath() || microseconds < 0
        || microseconds > toMicroseconds(player->duration()))
        return;
    player->seek(double(microseconds) / kMicroseconds);
}

void MprisService::setRate(double rate)
{
    // A rate of 0 would mean pause; anything outside the menu's range is refused.
    if (rate < kMinimumRate || rate > kMaximumRate)
        return;
    emit m_source->rateRequested(rate);
}

// Clamps to 0..1 and scales to percent, so 1.4 sets 100. Any volume above 0 also unmutes, as
// volume() would otherwise go on reporting 0; setting 0 leaves the mute state alone.
void MprisService::setVolume(double volume)
{
    MpvPlayer *player = m_source->player();
    if (!player)
        return;
    const double clamped = std::clamp(volume, 0.0, 1.0);
    if (clamped > 0 && player->muted())
        player->setMuted(false);
    player->setVolume(clamped * 100.0);
}

// Only marks the jump: mpv reports a restart before the new position is known here, and the next
// positionChanged sends Seeked.
void MprisService::onPlaybackRestarted()
{
    m_seekPending = true;
}

// Collects names in a set, so a property that changes three times in one turn of the event loop is
// sent once. The zero timer runs after the current handlers, when the player's state has settled.
void MprisService::changed(const QString &property)
{
    if (!m_registered)
        return;
    m_pendingChanges.insert(property);
    if (m_flushQueued)
        return;
    m_flushQueued = true;
    QTimer::singleShot(0, this, &MprisService::flushChanges);
}

void MprisService::flushChanges()
{
    // Reset ahead of the early return; left set, it would keep changed() from queueing a flush
    // again.
    m_flushQueued = false;
    if (!m_registered || m_pendingChanges.isEmpty())
        return;
    QVariantMap values;
    for (const QString &property : std::as_const(m_pendingChanges)) {
        if (property == QLatin1String("PlaybackStatus"))
            values.insert(property, playbackStatus());
        else if (property == QLatin1String("Metadata"))
            values.insert(property, metadata());
        else if (property == QLatin1String("Rate"))
            values.insert(property, rate());
        else if (property == QLatin1String("Volume"))
            values.insert(property, volume());
        else if (property == QLatin1String("CanGoNext"))
            values.insert(property, canGoNext());
        else if (property == QLatin1String("CanSeek"))
            values.insert(property, canSeek());
        else
            values.insert(property, canPlay()); // CanPlay, CanPause
    }
    m_pendingChanges.clear();
    QDBusMessage signal = QDBusMessage::createSignal(
        kObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"));
    // The standard argument order: interface, changed values, then the names of invalidated
    // properties, which stay empty because the values are sent along.
    signal << kPlayerInterface << values << QStringList();
    QDBusConnection::sessionBus().send(signal);
}
