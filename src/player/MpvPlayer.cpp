/*
 * Drives one libmpv instance without blocking the GUI thread. Commands and settings go out
 * asynchronously, and mpv's wakeup callback queues drainEvents() on this object's thread, where
 * events update the cached state and emit the change signals. The setters for volume, mute, speed
 * and tracks therefore leave the members alone: those follow once mpv reports the new value.
 * open() clears the old title's state and loads the new one, or holds it until
 * setVideoOutputReady() when video has nowhere to go yet. Without a handle the setters do nothing
 * and open() reports an error.
 */
#include "player/MpvPlayer.h"

#include "base/Logging.h"
#include "player/TrackLabels.h"

#include <QThreadPool>
#include <algorithm>
#include <cmath>

namespace {

// Reply ids of observed properties.
enum ObservedProperty : uint64_t {
    // Passed to mpv when observing and handed back with each change, where handlePropertyChange()
    // switches on it. Starting at 1 keeps the ids apart from the 0 used for the async calls.
    TimePos = 1,
    Duration,
    Pause,
    EofReached,
    PausedForCache,
    Volume,
    Mute,
    TrackList,
    Speed,
};

// Looks up a key in an mpv map node. A missing key, a value that is not a string and a node that
// is not a map all give an empty string.
QString nodeString(const mpv_node &map, const char *key)
{
    if (map.format != MPV_FORMAT_NODE_MAP)
        return {};
    for (int i = 0; i < map.u.list->num; ++i) {
        if (qstrcmp(map.u.list->keys[i], key) != 0)
            continue;
        const mpv_node &value = map.u.list->values[i];
        if (value.format == MPV_FORMAT_STRING)
            return QString::fromUtf8(value.u.string);
    }
    return {};
}

// The node must be a map, which readTrackList() checks before calling. Flags are accepted as well
// and give 0 or 1, so "selected" can be read in the same way as "id".
std::optional<qint64> nodeInt(const mpv_node &map, const char *key)
{
    for (int i = 0; i < map.u.list->num; ++i) {
        if (qstrcmp(map.u.list->keys[i], key) != 0)
            continue;
        const mpv_node &value = map.u.list->values[i];
        if (value.format == MPV_FORMAT_INT64)
            return value.u.int64;
        if (value.format == MPV_FORMAT_FLAG)
            return value.u.flag;
    }
    return std::nullopt;
}

// A rejected option is logged and start-up goes on, so an mpv build lacking one of them still
// plays.
void setOption(mpv_handle *handle, const char *name, const char *value)
{
    if (mpv_set_option_string(handle, name, value) < 0)
        qCWarning(lcPlayer) << "mpv rejected option" << name;
}

} // namespace

// Options are set between creating and initialising the handle, because several of them, such as
// "config", take effect only there.
MpvPlayer::MpvPlayer(Output output, QObject *parent)
    : QObject(parent)
    , m_handle(Mpv::createHandle())
    , m_output(output)
{
    if (!m_handle) {
        qCWarning(lcPlayer) << "mpv_create failed";
        return;
    }
    mpv_handle *h = m_handle.get();
    // "libmpv" hands the frames to the application's own renderer; "null" discards them.
    setOption(h, "vo", output == Output::Video ? "libmpv" : "null");
    if (output == Output::None)
        setOption(h, "ao", "null");
    if (output == Output::Video)
        setOption(h, "hwdec", "auto-safe");
    setOption(h, "ytdl", "no");
    // Keeps mpv running with no file loaded, both before the first loadfile and after a stop.
    setOption(h, "idle", "yes");
    // Stay on the last frame at the end instead of unloading, so the position is kept.
    setOption(h, "keep-open", "yes");
    // From here to "config", mpv's own key handling, on-screen controls, scripts and configuration
    // files are turned off, so a user's mpv setup does not leak into this player.
    setOption(h, "input-default-bindings", "no");
    setOption(h, "input-vo-keyboard", "no");
    setOption(h, "osc", "no");
    setOption(h, "terminal", "no");
    setOption(h, "load-scripts", "no");
    setOption(h, "config", "no");
    // Subtitles: white on a translucent black box, centred near the bottom.
    setOption(h, "sub-visibility", "yes");
    setOption(h, "sub-color", "#FFFFFFFF");
    // A dark box behind the lines by default (subtitleBackground); without it, a dark outline.
    setOption(h, "sub-back-color", "#AA000000");
    setOption(h, "sub-border-color", "#FF000000");
    // No outline while the box is shown; applySubtitleStyle() swaps the two.
    setOption(h, "sub-border-size", "0");
    setOption(h, "sub-shadow-offset", "0");
    // Burmese lines in the face made for them; other scripts fall back as usual.
    setOption(h, "sub-font", "Noto Sans Myanmar");
    setOption(h, "sub-font-size", "32");
    setOption(h, "sub-bold", "no");
    setOption(h, "sub-align-x", "center");
    setOption(h, "sub-margin-y", "24");
    setOption(h, "sub-margin-x", "16");
    // Sizes follow the drawn picture, not the surface around it; lines may sit in the black
    // bars, so their position is a share of the whole surface (setSubtitleBottomInset).
    setOption(h, "sub-scale-with-window", "no");
    setOption(h, "sub-use-margins", "yes");

    if (const int rc = mpv_initialize(h); rc < 0) {
        qCWarning(lcPlayer) << "mpv_initialize failed:" << mpv_error_string(rc);
        // Leaves the object in the same state as a failed mpv_create, so the null checks elsewhere
        // cover both cases.
        m_handle.reset();
        return;
    }
    // Only errors are requested; handleEvent() keeps the latest as the reason for a failed file.
    mpv_request_log_messages(h, "error");
    mpv_observe_property(h, TimePos, "time-pos", MPV_FORMAT_DOUBLE);
    mpv_observe_property(h, Duration, "duration", MPV_FORMAT_DOUBLE);
    mpv_observe_property(h, Pause, "pause", MPV_FORMAT_FLAG);
    mpv_observe_property(h, EofReached, "eof-reached", MPV_FORMAT_FLAG);
    mpv_observe_property(h, PausedForCache, "paused-for-cache", MPV_FORMAT_FLAG);
    mpv_observe_property(h, Volume, "volume", MPV_FORMAT_DOUBLE);
    mpv_observe_property(h, Mute, "mute", MPV_FORMAT_FLAG);
    mpv_observe_property(h, TrackList, "track-list", MPV_FORMAT_NODE);
    mpv_observe_property(h, Speed, "speed", MPV_FORMAT_DOUBLE);
    // Installed once the handle is ready; the callback gets a bare pointer to this object, so the
    // destructor has to remove it first.
    mpv_set_wakeup_callback(h, &MpvPlayer::onWakeup, this);
}

MpvPlayer::~MpvPlayer()
{
    if (!m_handle)
        return;
    // After this returns mpv never calls back into this object.
    mpv_set_wakeup_callback(m_handle.get(), nullptr, nullptr);
    // Ends playback even if the renderer keeps the handle alive for a while longer.
    commandAsync({ "stop" });
    // Shutting mpv down joins its threads (and may wait for a stalled network read):
    // never on the GUI thread. The video renderer may still hold the handle, in which
    // case the last reference goes on the render thread.
    QThreadPool::globalInstance()->start([handle = std::move(m_handle)]() mutable { handle.reset(); });
}

// exchange() returns the old value, so the first wakeup queues a drain and further ones before it
// runs add nothing: five wakeups in a row give one drainEvents().
void MpvPlayer::onWakeup(void *context)
{
    auto *self = static_cast<MpvPlayer *>(context);
    // Called on an mpv thread: only queue one drain at a time.
    if (!self->m_drainQueued.exchange(true))
        QMetaObject::invokeMethod(self, &MpvPlayer::drainEvents, Qt::QueuedConnection);
}

void MpvPlayer::drainEvents()
{
    // Cleared before the loop, not after it: an event that arrives while draining can then queue
    // another drain. Clearing it afterwards could drop that wakeup and leave the event lying.
    m_drainQueued = false;
    while (m_handle) {
        // A timeout of 0 makes this return at once, with MPV_EVENT_NONE when the queue is empty.
        // The event's data is valid only until the next call, so it is handled right away.
        const mpv_event *event = mpv_wait_event(m_handle.get(), 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        handleEvent(*event);
    }
}

void MpvPlayer::handleEvent(const mpv_event &event)
{
    switch (event.event_id) {
    case MPV_EVENT_PROPERTY_CHANGE:
        handlePropertyChange(event.reply_userdata, *static_cast<mpv_event_property *>(event.data));
        break;
    case MPV_EVENT_START_FILE:
        // Remembered so that an END_FILE for another playlist entry can be told apart and ignored.
        m_currentEntry = static_cast<mpv_event_start_file *>(event.data)->playlist_entry_id;
        // From here time and duration reports belong to the new file; resetMediaState() had shut
        // them out.
        m_acceptMediaEvents = true;
        // An error logged for the previous file must not be given as the reason for this one's
        // failure.
        m_lastLogError.clear();
        break;
    case MPV_EVENT_FILE_LOADED:
        if (!m_loaded) {
            m_loaded = true;
            emit loadedChanged();
            updatePlaying();
        }
        break;
    case MPV_EVENT_PLAYBACK_RESTART:
        // Comes after a seek, and also when a file starts playing.
        emit playbackRestarted();
        break;
    case MPV_EVENT_END_FILE: {
        const auto *end = static_cast<mpv_event_end_file *>(event.data);
        if (end->playlist_entry_id != m_currentEntry)
            break; // a file that was replaced earlier
        if (m_loaded) {
            m_loaded = false;
            emit loadedChanged();
            updatePlaying();
        }
        if (end->reason == MPV_END_FILE_REASON_ERROR) {
            // The last logged error usually says more than mpv's general error text, which is the
            // fallback.
            m_errorText = m_lastLogError.isEmpty() ? QString::fromUtf8(mpv_error_string(end->error)) : m_lastLogError;
            qCInfo(lcPlayer) << "playback failed:" << m_errorText;
            emit errorOccurred(m_errorText);
        } else if (end->reason == MPV_END_FILE_REASON_EOF && !m_eof) {
            // Reached only if eof-reached has not already reported the end, so one end is not
            // announced twice.
            emit endReached();
        }
        break;
    }
    case MPV_EVENT_LOG_MESSAGE: {
        const auto *message = static_cast<mpv_event_log_message *>(event.data);
        m_lastLogError = QString::fromUtf8(message->text).trimmed();
        qCDebug(lcPlayer) << message->prefix << m_lastLogError;
        break;
    }
    default:
        break;
    }
}

void MpvPlayer::handlePropertyChange(uint64_t id, const mpv_event_property &property)
{
    // mpv sends a property without data when it has no value. Duration then reads as 0 and flags
    // as false, while position, volume and speed keep their last value.
    const bool present = property.format != MPV_FORMAT_NONE && property.data;
    const auto asDouble = [&] { return present ? *static_cast<double *>(property.data) : 0.0; };
    const auto asFlag = [&] { return present && *static_cast<int *>(property.data) != 0; };

    switch (static_cast<ObservedProperty>(id)) {
    case TimePos: {
        if (!m_acceptMediaEvents)
            break;
        const double value = asDouble();
        if (present && value != m_position) {
            m_position = value;
            emit positionChanged();
        }
        break;
    }
    case Duration: {
        if (!m_acceptMediaEvents)
            break;
        const double value = asDouble();
        if (value != m_duration) {
            m_duration = value;
            emit durationChanged();
        }
        break;
    }
    case Pause:
        // load() has already set m_paused to the requested state, so mpv's confirmation of it
        // causes no second signal.
        if (asFlag() != m_paused) {
            m_paused = asFlag();
            emit pausedChanged();
            updatePlaying();
        }
        break;
    case EofReached: {
        // With keep-open the file stays loaded at its end: this flag is the end.
        const bool reached = asFlag() && m_acceptMediaEvents;
        // Only the step from false to true counts. After a seek away from the end the flag drops,
        // and the end can be announced again.
        const bool ended = reached && !m_eof;
        m_eof = reached;
        // Comes before endReached, so a slot that reads the playing state there already sees
        // false.
        updatePlaying();
        if (ended)
            emit endReached();
        break;
    }
    case PausedForCache:
        if (asFlag() != m_buffering) {
            m_buffering = asFlag();
            emit bufferingChanged();
        }
        break;
    case Volume:
        if (present && asDouble() != m_volume) {
            m_volume = asDouble();
            emit volumeChanged();
        }
        break;
    case Mute:
        if (asFlag() != m_muted) {
            m_muted = asFlag();
            emit mutedChanged();
        }
        break;
    case TrackList:
        if (property.format == MPV_FORMAT_NODE)
            readTrackList(*static_cast<mpv_node *>(property.data));
        break;
    case Speed:
        if (present && asDouble() != m_speed) {
            m_speed = asDouble();
            emit speedChanged();
        }
        break;
    }
}

// Rebuilds both track lists from mpv's full list, since each report carries all tracks. A selected
// id of 0 stands for none, as mpv numbers tracks from 1 within each type. Entries of other types,
// such as video, are passed over.
void MpvPlayer::readTrackList(const mpv_node &list)
{
    QList<PlayerTrack> audio;
    QList<PlayerTrack> subtitles;
    int selectedAudio = 0;
    int selectedSubtitle = 0;
    QString selectedAudioLanguage;
    QString selectedSubtitleLanguage;
    if (list.format == MPV_FORMAT_NODE_ARRAY) {
        for (int i = 0; i < list.u.list->num; ++i) {
            const mpv_node &track = list.u.list->values[i];
            if (track.format != MPV_FORMAT_NODE_MAP)
                continue;
            const QString type = nodeString(track, "type");
            const int id = int(nodeInt(track, "id").value_or(0));
            const bool selected = nodeInt(track, "selected").value_or(0) != 0;
            const QString language = nodeString(track, "lang");
            const PlayerTrack entry { id, TrackLabels::label(nodeString(track, "title"), language, id), language };
            if (type == QLatin1String("audio")) {
                audio.append(entry);
                if (selected) {
                    selectedAudio = id;
                    selectedAudioLanguage = language;
                }
            } else if (type == QLatin1String("sub")) {
                subtitles.append(entry);
                if (selected) {
                    selectedSubtitle = id;
                    selectedSubtitleLanguage = language;
                }
            }
        }
    }
    // Repeated labels told apart for the menus.
    const auto toMenu = [](QList<PlayerTrack> tracks) {
        QStringList labels;
        for (const PlayerTrack &track : tracks)
            labels << track.title;
        labels = TrackLabels::distinct(labels);
        for (qsizetype i = 0; i < tracks.size(); ++i)
            tracks[i].title = labels[i];
        return tracks;
    };
    m_audioTracks = toMenu(audio);
    m_subtitleTracks = toMenu(subtitles);
    m_audioTrack = selectedAudio;
    m_subtitleTrack = selectedSubtitle;
    // Not overwritten when subtitles are turned off, so toggleSubtitles() can bring the same track
    // back.
    if (selectedSubtitle > 0)
        m_lastSubtitleTrack = selectedSubtitle;
    emit tracksChanged();
    // Set by the track setters, the cycling calls and addSubtitleFile(). mpv's own selection on
    // loading a file therefore emits tracksChanged but not tracksChosen. The last argument is true
    // when no subtitle track is selected.
    if (m_choicePending) {
        m_choicePending = false;
        emit tracksChosen(selectedAudioLanguage, selectedSubtitleLanguage, selectedSubtitle == 0);
    }
}

// The single place where the playing flag is derived. A loaded, unpaused file held on its last
// frame counts as not playing; waiting for the cache does not change the flag.
void MpvPlayer::updatePlaying()
{
    const bool playing = m_loaded && !m_paused && !m_eof;
    if (playing != m_playing) {
        m_playing = playing;
        emit playingChanged();
    }
}

void MpvPlayer::resetMediaState()
{
    // Drops a request still waiting for the video output, so open() followed by stop() does not
    // start it later.
    m_pending.reset();
    m_eof = false;
    // Position and duration reports of the previous file may still be queued.
    m_acceptMediaEvents = false;
    if (m_position != 0) {
        m_position = 0;
        emit positionChanged();
    }
    if (m_duration != 0) {
        m_duration = 0;
        emit durationChanged();
    }
    if (m_loaded) {
        m_loaded = false;
        emit loadedChanged();
    }
    m_errorText.clear();
    m_audioTracks.clear();
    m_subtitleTracks.clear();
    m_audioTrack = m_subtitleTrack = 0;
    m_choicePending = false;
    emit tracksChanged();
    // Last, so that it sees both the cleared loaded flag and the cleared end flag. m_paused is
    // left as it is; load() sets it.
    updatePlaying();
}

void MpvPlayer::open(const MediaRequest &request)
{
    resetMediaState();
    if (!m_handle) {
        m_errorText = QStringLiteral("the media player could not start");
        // Queued so that open() returns before the error is emitted, as with errors that come from
        // mpv.
        QMetaObject::invokeMethod(
            this, [this] { emit errorOccurred(m_errorText); }, Qt::QueuedConnection);
        return;
    }
    if (m_output == Output::Video && !m_videoReady) {
        // A second open() before the output is ready replaces the waiting request.
        m_pending = request;
        return;
    }
    load(request);
}

void MpvPlayer::load(const MediaRequest &request)
{
    // Requests run in the order they are issued, so these settings apply to the load.
    setPropertyAsync("user-agent", request.userAgent.toUtf8());
    // The brackets keep the comma-separated protocols together as one value; without them mpv
    // would take each comma as the start of another option. For other links the empty value clears
    // the list left by an earlier load.
    setPropertyAsync("demuxer-lavf-o",
        request.networkOnly() ? QByteArrayLiteral("protocol_whitelist=[") + MediaRequest::kNetworkProtocols + ']'
                              : QByteArray());
    setFlagAsync("pause", request.startPaused);
    setPropertyAsync("alang", request.audioLanguage.toUtf8());
    setPropertyAsync("slang", request.subtitleLanguage.toUtf8());
    // "auto" has to be sent explicitly, because a "no" from the previous title would otherwise
    // stay in force.
    setPropertyAsync("sid", request.subtitlesOff ? QByteArrayLiteral("no") : QByteArrayLiteral("auto"));
    // Reflect the requested state at once: the playing flag must not flicker.
    if (m_paused != request.startPaused) {
        m_paused = request.startPaused;
        emit pausedChanged();
    }
    commandAsync({ "loadfile", request.url.toString(QUrl::FullyEncoded).toUtf8(), "replace" });
}

// Starts the waiting request, if there is one. A change to false does not touch what is playing;
// it makes later open() calls wait.
void MpvPlayer::setVideoOutputReady(bool ready)
{
    m_videoReady = ready;
    if (ready && m_pending) {
        // Copied out before the reset, as load() takes a reference and m_pending is emptied first.
        const MediaRequest request = *m_pending;
        m_pending.reset();
        load(request);
    }
}

void MpvPlayer::stop()
{
    resetMediaState();
    commandAsync({ "stop" });
}

void MpvPlayer::play()
{
    // At the end there is nothing left to play, so playback starts over from 0. The seek is issued
    // first and so runs before the unpause.
    if (m_eof)
        seek(0);
    setFlagAsync("pause", false);
}

void MpvPlayer::pause()
{
    setFlagAsync("pause", true);
}

void MpvPlayer::togglePause()
{
    // keep-open also pauses mpv on the last frame, so toggling there goes through play() and
    // restarts the title.
    m_paused ? play() : pause();
}

void MpvPlayer::seek(double seconds)
{
    if (!std::isfinite(seconds))
        return;
    // Milliseconds with a decimal point in any locale: 83.4567 is sent as "83.457", and -5 becomes
    // "0.000".
    commandAsync({ "seek", QByteArray::number(std::max(0.0, seconds), 'f', 3), "absolute" });
}

void MpvPlayer::seekRelative(double seconds)
{
    if (std::isfinite(seconds))
        commandAsync({ "seek", QByteArray::number(seconds, 'f', 3), "relative" });
}

void MpvPlayer::setVolume(double volume)
{
    setDoubleAsync("volume", std::clamp(volume, 0.0, 100.0));
}

void MpvPlayer::setMuted(bool muted)
{
    setFlagAsync("mute", muted);
}

void MpvPlayer::setAudioTrack(int id)
{
    m_choicePending = true;
    // An id of 0 or below turns audio off. tracksChosen follows with the next track list.
    setPropertyAsync("aid", id > 0 ? QByteArray::number(id) : QByteArrayLiteral("no"));
}

void MpvPlayer::setSubtitleTrack(int id)
{
    m_choicePending = true;
    setPropertyAsync("sid", id > 0 ? QByteArray::number(id) : QByteArrayLiteral("no"));
}

void MpvPlayer::cycleAudioTrack()
{
    m_choicePending = true;
    // mpv steps to the next track and, past the last one, to none.
    commandAsync({ "cycle", "audio" });
}

void MpvPlayer::cycleSubtitleTrack()
{
    m_choicePending = true;
    commandAsync({ "cycle", "sub" });
}

// With track 2 showing, the first call turns subtitles off and the second selects 2 again. If that
// id is no longer listed, the first track is taken; with no tracks nothing happens.
void MpvPlayer::toggleSubtitles()
{
    if (m_subtitleTrack > 0) {
        setSubtitleTrack(0);
        return;
    }
    const bool lastStillThere = std::any_of(m_subtitleTracks.cbegin(), m_subtitleTracks.cend(),
        [this](const PlayerTrack &track) { return track.id == m_lastSubtitleTrack; });
    if (lastStillThere)
        setSubtitleTrack(m_lastSubtitleTrack);
    else if (!m_subtitleTracks.isEmpty())
        setSubtitleTrack(m_subtitleTracks.constFirst().id);
}

bool MpvPlayer::addSubtitleFile(const QUrl &file)
{
    // Only a file the user picked on this computer; mpv would also fetch a link.
    if (!file.isLocalFile() || file.toLocalFile().isEmpty())
        return false;
    m_choicePending = true;
    commandAsync({ "sub-add", file.toLocalFile().toUtf8(), "select" });
    // True means the file was handed to mpv, not that it was read; the new track shows up in a
    // later track list.
    return true;
}

void MpvPlayer::setSubtitleScale(double scale)
{
    if (!std::isfinite(scale))
        return;
    // Tenths: repeated steps of the menu must not drift.
    scale = std::round(std::clamp(scale, kMinSubtitleScale, kMaxSubtitleScale) * 10) / 10;
    if (scale == m_subtitleScale)
        return;
    m_subtitleScale = scale;
    applySubtitleStyle();
    emit subtitleStyleChanged();
}

void MpvPlayer::setSubtitleBackground(bool shown)
{
    if (shown == m_subtitleBackground)
        return;
    m_subtitleBackground = shown;
    applySubtitleStyle();
    emit subtitleStyleChanged();
}

// Sends all three values whichever one changed. Without the box the background is fully
// transparent (alpha 00) and an outline of 2.5 keeps the text readable.
void MpvPlayer::applySubtitleStyle()
{
    setDoubleAsync("sub-scale", m_subtitleScale);
    setPropertyAsync(
        "sub-back-color", m_subtitleBackground ? QByteArrayLiteral("#AA000000") : QByteArrayLiteral("#00000000"));
    setPropertyAsync("sub-border-size", m_subtitleBackground ? QByteArrayLiteral("0") : QByteArrayLiteral("2.5"));
}

void MpvPlayer::setSpeed(double speed)
{
    // Also turns away NaN, for which the comparison is false.
    if (speed > 0)
        setDoubleAsync("speed", speed);
}

void MpvPlayer::setSubtitleBottomInset(double share)
{
    // mpv counts sub-pos in percent from the top, 100 being the bottom: a share of 0.15 gives 85.
    // The clamp at 0.9 keeps the result at 10 or more.
    const int position = int(std::lround(100 * (1 - std::clamp(share, 0.0, 0.9))));
    if (position == m_subtitlePosition)
        return;
    m_subtitlePosition = position;
    setPropertyAsync("sub-pos", QByteArray::number(position));
    emit subtitlePositionChanged();
}

void MpvPlayer::setStretch(bool stretch)
{
    // Inverted: stretching means that mpv stops keeping the aspect ratio.
    setFlagAsync("keepaspect", !stretch);
}

void MpvPlayer::setPropertyAsync(const char *name, const QByteArray &value)
{
    if (!m_handle)
        return;
    const char *data = value.constData();
    // For the string format mpv expects the address of the char pointer. It copies the data before
    // returning, so the caller's temporary may go.
    mpv_set_property_async(m_handle.get(), 0, name, MPV_FORMAT_STRING, &data);
}

void MpvPlayer::setFlagAsync(const char *name, bool value)
{
    if (!m_handle)
        return;
    int flag = value ? 1 : 0;
    mpv_set_property_async(m_handle.get(), 0, name, MPV_FORMAT_FLAG, &flag);
}

void MpvPlayer::setDoubleAsync(const char *name, double value)
{
    if (!m_handle)
        return;
    mpv_set_property_async(m_handle.get(), 0, name, MPV_FORMAT_DOUBLE, &value);
}

void MpvPlayer::commandAsync(std::initializer_list<QByteArray> arguments)
{
    if (!m_handle)
        return;
    std::vector<const char *> argv;
    // One more than the arguments, for the null pointer that ends the list. The pointers refer to
    // the caller's byte arrays, which live until this call returns; mpv has copied them by then.
    argv.reserve(arguments.size() + 1);
    for (const QByteArray &argument : arguments)
        argv.push_back(argument.constData());
    argv.push_back(nullptr);
    mpv_command_async(m_handle.get(), 0, argv.data());
}
