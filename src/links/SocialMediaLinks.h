#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

// The service's pages on Facebook, TikTok and Telegram (deployment settings); LinkOpener
// opens them.
class SocialMediaLinks : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString facebook READ facebook CONSTANT)
    Q_PROPERTY(QString tiktok READ tiktok CONSTANT)
    Q_PROPERTY(QString telegram READ telegram CONSTANT)

public:
    explicit SocialMediaLinks(QObject *parent = nullptr);

    QString facebook() const { return m_facebook; }
    QString tiktok() const { return m_tiktok; }
    QString telegram() const { return m_telegram; }

private:
    QString m_facebook;
    QString m_tiktok;
    QString m_telegram;
};
