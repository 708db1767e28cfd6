#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QString>

// The mystery box: what each account has won, and the daily limit of opens. Prizes are kept
// per account (by user id), newest first, in <data dir>/mystery_box.json unless ephemeral.
// Thread-safe: each call locks.
class MysteryBoxLedger
{
public:
    static constexpr int kDailyOpens = 3;
    static inline const QString kLimitMessage = QStringLiteral("ယနေ့အတွက် Mystery Box ဖွင့်ခွင့် ကုန်သွားပါပြီ။ မနက်ဖြန် ပြန်ဖွင့်ပါ။");

    explicit MysteryBoxLedger(QString file);

    // Opens the box for the account: the answer record (a prize, or the daily-limit refusal).
    QJsonObject open(const QString &userid, const QString &imageOrigin);
    // The account's prizes, newest first, and the opens left today.
    QJsonObject history(const QString &userid, const QString &imageOrigin) const;

    // The drawn picture of prize kind `kind` (1-based), or empty when there is none.
    QByteArray picture(int kind);

    void reset();

private:
    struct Win
    {
        int id = 0;
        int kind = 0; // index into the prize table, 1-based
        QDateTime at;
    };

    int opensLeftToday(const QList<Win> &wins) const;
    QJsonObject prizeJson(const Win &win, const QString &imageOrigin) const;
    void load();
    void save() const;

    QString m_file;
    mutable QMutex m_mutex;
    QHash<QString, QList<Win>> m_wins;
    int m_nextId = 1;
    QHash<int, QByteArray> m_pictures;
};
