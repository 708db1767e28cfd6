#pragma once

#include "player/MediaRequest.h"
#include "player/MpvHandle.h"
#include "player/PlayerTrack.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>
#include <atomic>
#include <optional>

// One libmpv player. Commands go out asynchronously; mpv's wake-up callback only queues
// a drain of its event queue on this object's thread, where observed properties are
// cached and published. Nothing here ever waits for mpv, so bindings never block, and
// an idle or paused player receives no events and costs no CPU.
//
// With Output::Video the player renders through MpvVideoItem, and a link is only loaded
// once the item's renderer has created its render context (mpv refuses to load a file
// with vo=libmpv before that). Output::None plays with vo=null, ao=null: for logic
// tests and measurements.
class MpvPlayer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by MpvVideoItem")
    Q_PROPERTY(double position READ position NOTIFY positionChanged)
    Q_PROPERTY(double duration READ duration NOTIFY durationChanged)
    Q_PROPERTY(bool paused READ paused NOTIFY pausedChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    Q_PROPERTY(bool buffering READ buffering NOTIFY bufferingChanged)
    Q_PROPERTY(double volume READ volume NOTIFY volumeChanged)
    Q_PROPERTY(bool muted READ muted NOTIFY mutedChanged)
    Q_PROPERTY(double speed READ speed NOTIFY speedChanged)
    Q_PROPERTY(QList<PlayerTrack> audioTracks READ audioTracks NOTIFY tracksChanged)
    Q_PROPERTY(QList<PlayerTrack> subtitleTracks READ subtitleTracks NOTIFY tracksChanged)
    Q_PROPERTY(int audioTrack READ audioTrack NOTIFY tracksChanged)
    Q_PROPERTY(int subtitleTrack READ subtitleTrack NOTIFY tracksChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorOccurred)
    // mpv's sub-pos: where the bottom subtitle line sits, in percent of the surface height.
    Q_PROPERTY(int subtitlePosition READ subtitlePosition NOTIFY subtitlePositionChanged)
    // Subtitle size as a factor of the normal size (0.5..2), and whether lines sit on a dark box
    // (else they get a dark outline).
    Q_PROPERTY(double subtitleScale READ subtitleScale WRITE setSubtitleScale NOTIFY subtitleStyleChanged)
    Q_PROPERTY(bool subtitleBackground READ subtitleBackground WRITE setSubtitleBackground NOTIFY subtitleStyleChanged)
    Q_PROPERTY(double minSubtitleScale READ minSubtitleScale CONSTANT)
    Q_PROPERTY(double maxSubtitleScale READ maxSubtitleScale CONSTANT)

public:
    enum class Output { None, Video };

    explicit MpvPlayer(Output output, QObject *parent = nullptr);
    ~MpvPlayer() override;

    // False when libmpv could not be created or initialised; every command is then a no-op
    // and open() reports an error.
    bool isValid() const { return bool(m_handle); }
    Mpv::SharedHandle handle() const { return m_handle; }

    double position() const { return m_position; }
    double duration() const { return m_duration; }
    bool paused() const { return m_paused; }
    bool playing() const { return m_playing; }
    bool loaded() const { return m_loaded; }
    bool buffering() const { return m_buffering; }
    double volume() const { return m_volume; }
    bool muted() const { return m_muted; }
    double speed() const { return m_speed; }
    QList<PlayerTrack> audioTracks() const { return m_audioTracks; }
    QList<PlayerTrack> subtitleTracks() const { return m_subtitleTracks; }
    int audioTrack() const { return m_audioTrack; }
    int subtitleTrack() const { return m_subtitleTrack; }
    QString errorText() const { return m_errorText; }
    int subtitlePosition() const { return m_subtitlePosition; }
    double subtitleScale() const { return m_subtitleScale; }
    bool subtitleBackground() const { return m_subtitleBackground; }
    void setSubtitleScale(double scale);
    void setSubtitleBackground(bool shown);
    static constexpr double kMinSubtitleScale = 0.5;
    static constexpr double kMaxSubtitleScale = 2.0;
    static double minSubtitleScale() { return kMinSubtitleScale; }
    static double maxSubtitleScale() { return kMaxSubtitleScale; }

    // Replaces whatever is playing. Cached state is reset at once.
    void open(const MediaRequest &request);
    // Stops playback and forgets the file; the player can open another one.
    Q_INVOKABLE void stop();

    Q_INVOKABLE void play();
    Q_INVOKABLE void pause();
    Q_INVOKABLE void togglePause();
    Q_INVOKABLE void seek(double seconds);
    Q_INVOKABLE void seekRelative(double seconds);
    Q_INVOKABLE void setVolume(double volume);
    Q_INVOKABLE void setMuted(bool muted);
    // Track ids as listed in audioTracks / subtitleTracks; 0 turns the kind off.
    Q_INVOKABLE void setAudioTrack(int id);
    Q_INVOKABLE void setSubtitleTrack(int id);
    // The next audio track; the next subtitle track, then off, then the first again.
    Q_INVOKABLE void cycleAudioTrack();
    Q_INVOKABLE void cycleSubtitleTrack();
    // Subtitles off, or back on with the track shown last (the first one when none was).
    Q_INVOKABLE void toggleSubtitles();
    // Adds a subtitle file from this computer (a local file URL) and shows it.
    Q_INVOKABLE bool addSubtitleFile(const QUrl &file);
    Q_INVOKABLE void setSpeed(double speed);
    // Keeps subtitles above the bottom `share` (0..0.9) of the surface, where controls lie.
    void setSubtitleBottomInset(double share);
    // Contain keeps the picture's aspect; stretch fills the surface.
    void setStretch(bool stretch);

    // Called by the video item once its render context exists (or is gone again).
    void setVideoOutputReady(bool ready);

signals:
    void positionChanged();
    void durationChanged();
    void pausedChanged();
    void playingChanged();
    void loadedChanged();
    void bufferingChanged();
    void volumeChanged();
    void mutedChanged();
    void speedChanged();
    void tracksChanged();
    void subtitlePositionChanged();
    // A file failed to open or broke off while playing (404, refused connection, bad data).
    void errorOccurred(const QString &message);
    // The first frame after a load or a seek is ready.
    void playbackRestarted();
    void endReached();
    // The user picked tracks (a menu, a key): the languages now chosen, "" for a track that
    // names none; `subtitlesOff` when subtitles were turned off.
    void tracksChosen(const QString &audioLanguage, const QString &subtitleLanguage, bool subtitlesOff);
    void subtitleStyleChanged();

private:
    static void onWakeup(void *context);
    void drainEvents();
    void handleEvent(const mpv_event &event);
    void handlePropertyChange(uint64_t id, const mpv_event_property &property);
    void readTrackList(const mpv_node &list);
    void load(const MediaRequest &request);
    void resetMediaState();
    void updatePlaying();
    void setPropertyAsync(const char *name, const QByteArray &value);
    void setFlagAsync(const char *name, bool value);
    void setDoubleAsync(const char *name, double value);
    void commandAsync(std::initializer_list<QByteArray> arguments);
    void applySubtitleStyle();

    Mpv::SharedHandle m_handle;
    Output m_output;
    bool m_videoReady = false;
    std::optional<MediaRequest> m_pending;
    std::atomic_bool m_drainQueued { false };
    qint64 m_currentEntry = -1;
    bool m_acceptMediaEvents = false;
    QString m_lastLogError;

    double m_position = 0;
    double m_duration = 0;
    bool m_paused = true;
    bool m_playing = false;
    bool m_loaded = false;
    bool m_eof = false;
    bool m_buffering = false;
    double m_volume = 100;
    bool m_muted = false;
    double m_speed = 1;
    QList<PlayerTrack> m_audioTracks;
    QList<PlayerTrack> m_subtitleTracks;
    int m_audioTrack = 0;
    int m_subtitleTrack = 0;
    int m_lastSubtitleTrack = 0;
    QString m_errorText;
    int m_subtitlePosition = 100;
    double m_subtitleScale = 1.0;
    bool m_subtitleBackground = true;
    // Set by a user's track change until mpv reports the new selection.
    bool m_choicePending = false;
};
