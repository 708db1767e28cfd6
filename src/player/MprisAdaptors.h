/*
 * Declares what a desktop's media controls can read, set and call over D-Bus: the Q_PROPERTY
 * entries become interface properties, the public slots become methods and Seeked goes out as a
 * D-Bus signal. MprisService creates both adaptors as its children and exports them when it
 * registers its object. The properties have no NOTIFY signal, so clients learn of a change through
 * the PropertiesChanged message that MprisService builds itself; a new property that can change
 * needs a branch in its flushChanges() too.
 */
#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QGuiApplication>
#include <QStringList>
#include <QVariantMap>

class MprisService;

// The two MPRIS2 interfaces as Qt D-Bus adaptors: names and types as the desktop expects
// them, every value and call forwarded to MprisService.
class MprisRootAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ canQuit)
    Q_PROPERTY(bool CanRaise READ canRaise)
    Q_PROPERTY(bool HasTrackList READ hasTrackList)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ supportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ supportedMimeTypes)

public:
    static inline const QString kIdentity = QStringLiteral("Zentri Movie");

    explicit MprisRootAdaptor(MprisService *service);

    // False to match the empty Quit() slot: the interface requires the method, and this flag tells
    // clients not to offer it.
    bool canQuit() const { return false; }
    bool canRaise() const { return true; }
    bool hasTrackList() const { return false; }
    QString identity() const { return kIdentity; }
    // The installed .desktop file's name without ".desktop", as start-up gave it to Qt.
    QString desktopEntry() const { return QGuiApplication::desktopFileName(); }
    // Nothing can be opened from outside.
    QStringList supportedUriSchemes() const { return {}; }
    QStringList supportedMimeTypes() const { return {}; }

public slots:
    void Raise();
    void Quit() { }

private:
    // Also the parent, which deletes this adaptor; the pointer owns nothing.
    MprisService *m_service;
};

class MprisPlayerAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(double Rate READ rate WRITE setRate)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Volume READ volume WRITE setVolume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(double MinimumRate READ minimumRate)
    Q_PROPERTY(double MaximumRate READ maximumRate)
    Q_PROPERTY(bool CanGoNext READ canGoNext)
    Q_PROPERTY(bool CanGoPrevious READ canGoPrevious)
    Q_PROPERTY(bool CanPlay READ canPlay)
    Q_PROPERTY(bool CanPause READ canPause)
    Q_PROPERTY(bool CanSeek READ canSeek)
    Q_PROPERTY(bool CanControl READ canControl)

public:
    explicit MprisPlayerAdaptor(MprisService *service);

    QString playbackStatus() const;
    double rate() const;
    void setRate(double rate);
    QVariantMap metadata() const;
    double volume() const;
    void setVolume(double volume);
    qlonglong position() const;
    double minimumRate() const;
    double maximumRate() const;
    bool canGoNext() const;
    // Paired with the empty Previous() slot in the same way as canQuit() with Quit().
    bool canGoPrevious() const { return false; }
    bool canPlay() const;
    // Both rest on a loaded title, so MprisService announces CanPlay and CanPause together, with
    // the same value.
    bool canPause() const { return canPlay(); }
    bool canSeek() const;
    bool canControl() const { return true; }

public slots:
    void Next();
    void Previous() { }
    void Pause();
    void PlayPause();
    void Stop();
    void Play();
    // A relative distance in microseconds, negative for backwards; SetPosition takes an absolute
    // one.
    void Seek(qlonglong Offset);
    void SetPosition(const QDBusObjectPath &TrackId, qlonglong Position);
    void OpenUri(const QString &) { }

signals:
    void Seeked(qlonglong Position);

private:
    MprisService *m_service;
};
