/*
 * Turns D-Bus property reads, property writes and method calls into calls on MprisService, which
 * each adaptor holds both as its parent and as a plain pointer. Nothing is cached here, so a read
 * is answered with the service's value of that moment. One signal travels the other way, Seeked,
 * wired up in the player adaptor's constructor.
 */
#include "player/MprisAdaptors.h"

#include "player/MprisService.h"

MprisRootAdaptor::MprisRootAdaptor(MprisService *service)
    : QDBusAbstractAdaptor(service)
    , m_service(service)
{ }

void MprisRootAdaptor::Raise()
{
    m_service->raise();
}

MprisPlayerAdaptor::MprisPlayerAdaptor(MprisService *service)
    : QDBusAbstractAdaptor(service)
    , m_service(service)
{
    // Signal to signal: the service's microsecond value goes out unchanged as the interface's own
    // Seeked.
    connect(service, &MprisService::seeked, this, &MprisPlayerAdaptor::Seeked);
}

QString MprisPlayerAdaptor::playbackStatus() const
{
    return m_service->playbackStatus();
}
double MprisPlayerAdaptor::rate() const
{
    return m_service->rate();
}
void MprisPlayerAdaptor::setRate(double rate)
{
    m_service->setRate(rate);
}
QVariantMap MprisPlayerAdaptor::metadata() const
{
    return m_service->metadata();
}
double MprisPlayerAdaptor::volume() const
{
    return m_service->volume();
}
void MprisPlayerAdaptor::setVolume(double volume)
{
    m_service->setVolume(volume);
}
// In microseconds, the unit MPRIS uses for times; the player itself counts in seconds.
qlonglong MprisPlayerAdaptor::position() const
{
    return m_service->positionMicroseconds();
}
double MprisPlayerAdaptor::minimumRate() const
{
    return MprisService::kMinimumRate;
}
double MprisPlayerAdaptor::maximumRate() const
{
    return MprisService::kMaximumRate;
}
bool MprisPlayerAdaptor::canGoNext() const
{
    return m_service->canGoNext();
}
bool MprisPlayerAdaptor::canPlay() const
{
    return m_service->canPlay();
}
bool MprisPlayerAdaptor::canSeek() const
{
    return m_service->canSeek();
}

void MprisPlayerAdaptor::Next()
{
    m_service->next();
}
void MprisPlayerAdaptor::Pause()
{
    m_service->pause();
}
void MprisPlayerAdaptor::PlayPause()
{
    m_service->playPause();
}
void MprisPlayerAdaptor::Stop()
{
    m_service->stop();
}
void MprisPlayerAdaptor::Play()
{
    m_service->play();
}
void MprisPlayerAdaptor::Seek(qlonglong Offset)
{
    m_service->seekBy(Offset);
}
void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath &TrackId, qlonglong Position)
{
    m_service->setPosition(TrackId, Position);
}
