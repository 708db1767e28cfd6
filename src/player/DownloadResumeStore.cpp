/*
 * Keeps all positions in a single preferences map, from which each call picks the entry of the
 * current file name. Without preferences or a file name, a fetch answers with nothing and a save
 * stores nothing, but the callback is still posted.
 */
#include "player/DownloadResumeStore.h"

#include "base/AppContext.h"
#include "platform/Preferences.h"

#include <QPointer>
#include <QTimer>
#include <QVariantMap>

DownloadResumeStore::DownloadResumeStore(QObject *parent)
    : DownloadResumeStore(AppContext::exists() ? &AppContext::instance().preferences() : nullptr, parent)
{ }

DownloadResumeStore::DownloadResumeStore(Preferences *preferences, QObject *parent)
    : ResumeStore(parent)
    , m_preferences(preferences)
{ }

void DownloadResumeStore::setFileName(const QString &fileName)
{
    if (fileName == m_fileName)
        return;
    m_fileName = fileName;
    emit fileNameChanged();
}

void DownloadResumeStore::fetchResumeMinutes(
    Kind, qint64, QObject *context, std::function<void(std::optional<Answer>)> done)
{
    std::optional<Answer> answer;
    if (m_preferences && !m_fileName.isEmpty()) {
        const QVariantMap positions = m_preferences->value(kKey).toMap();
        // A stored 0 is an answer, unlike a missing entry. Negative values are raised to 0, and a
        // value that is not a number also reads as 0.
        if (positions.contains(m_fileName))
            answer = Answer { true, qMax(0, positions.value(m_fileName).toInt()) };
    }
    // Answered on the next turn, as every store does, and only while the context lives.
    QTimer::singleShot(0, context, [done = std::move(done), answer] { done(answer); });
}

void DownloadResumeStore::saveResumeMinutes(Kind, qint64, int minutes, QObject *context, std::function<void()> done)
{
    if (m_preferences && !m_fileName.isEmpty()) {
        // The map is written back whole, so it is read afresh first to keep the positions of other
        // files.
        QVariantMap positions = m_preferences->value(kKey).toMap();
        positions.insert(m_fileName, minutes);
        m_preferences->setValue(kKey, positions);
    }
    QTimer::singleShot(0, context, [done = std::move(done)] { done(); });
}
