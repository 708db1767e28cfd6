#pragma once

#include "downloads/DownloadTask.h"

#include <QFile>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <chrono>

class QNetworkAccessManager;
class QNetworkReply;

// One HTTP transfer of one task into its ".part" file, continued from the partial file when
// the record allows it. The file becomes the final name only when the bytes written equal the
// size the server announced; a cut, a stall, a server error or a failed write ends it as
// failed with the partial file kept. Memory stays bounded: the reply buffers at most
// `readBufferSize` bytes and every chunk goes straight to disk.
class DownloadTransfer : public QObject
{
    Q_OBJECT

public:
    enum class Outcome { Complete, Failed, NotFound };
    Q_ENUM(Outcome)

    struct Options
    {
        std::chrono::milliseconds stallTimeout { 30000 };
        qint64 readBufferSize = 4 * 1024 * 1024;
    };

    DownloadTransfer(QNetworkAccessManager &network, DownloadRecord record, Options options, QObject *parent = nullptr);
    ~DownloadTransfer() override;

    void start();
    // Stops without a report; the partial file stays.
    void abort();

    const DownloadRecord &record() const { return m_record; }
    qint64 receivedBytes() const { return m_received; }

signals:
    void progressed(qint64 receivedBytes, qint64 expectedSize);
    // The size or the validators changed: the owner keeps the record for later runs.
    void recordChanged(const DownloadRecord &record);
    void finished(DownloadTransfer::Outcome outcome, const QString &message);

private:
    void request(qint64 offset);
    void readAvailable();
    void replyFinished();
    // Checks the answer's status and headers; false when the transfer was restarted or ended.
    bool acceptHeaders();
    void restartFromZero();
    bool truncatePart();
    void finalise();
    void finish(Outcome outcome, const QString &message);
    void dropReply();

    QNetworkAccessManager &m_network;
    DownloadRecord m_record;
    Options m_options;
    QFile m_part;
    QPointer<QNetworkReply> m_reply;
    QTimer m_stallTimer;
    qint64 m_offset = 0;
    qint64 m_received = 0;
    bool m_headersAccepted = false;
    bool m_restartedFromZero = false;
    bool m_done = false;
};
