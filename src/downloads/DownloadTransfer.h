#pragma once

#include "downloads/DownloadTask.h"

#include <QFile>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <chrono>

class QNetworkAccessManager;
class QNetworkReply;

// One HTTP transfer of one task into its partial file, continued from that file when the
// record allows it. The file takes its final name only when the bytes written equal the size
// of the file: the one the server announced, or, for an answer without a length, the total a
// range request for what would follow reports (Qt reports some cut chunked answers as
// complete). A cut, a stall, a server error or a failed write ends it as failed with the
// partial file kept. Memory stays bounded: the reply buffers at most `readBufferSize` bytes and
// every chunk goes straight to disk.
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
    bool acceptPart();
    bool acceptWhole();
    bool acceptRangeNotSatisfiable();
    // Whether a 206 carries the validator the request sent, and no other validator differs.
    bool sameVersion() const;
    void confirmEnd();
    void restartFromZero();
    QString writeFailure(const QString &errorText, int error) const;
    bool truncatePart();
    void finalise();
    void finish(Outcome outcome, const QString &message);
    void dropReply();

    QNetworkAccessManager &m_network;
    DownloadRecord m_record;
    Options m_options;
    QFile m_part;
    qint64 m_recordedSize = -1; // the size the owner's copy of the record holds
    QPointer<QNetworkReply> m_reply;
    QTimer m_stallTimer;
    qint64 m_offset = 0;
    qint64 m_received = 0;
    bool m_headersAccepted = false;
    bool m_restartedFromZero = false;
    bool m_confirming = false; // the request asks what follows an answer that gave no length
    bool m_done = false;
};
