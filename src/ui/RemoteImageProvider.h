#pragma once

#include <QQuickAsyncImageProvider>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// Remote pictures (posters, banners, portraits, profile pictures) for every engine, served as
// image://remote/<address>. Each picture is one network reply tied to the request that asked
// for it, decoded at the size it is drawn, through a disk cache shared by all runs.
//
// Qt 6.4's own loader for http sources pipelines its requests and now and then hands a card
// another card's picture when many load at once; this path sends one request at a time per
// connection.
class RemoteImageProvider : public QQuickAsyncImageProvider
{
public:
    static constexpr auto kProviderId = "remote";
    static constexpr qint64 kMaxCacheBytes = 200 * 1024 * 1024;
    // A picture larger than this is not a poster: it fails (and shows the fallback).
    static constexpr qint64 kMaxPictureBytes = 16 * 1024 * 1024;

    QQuickImageResponse *requestImageResponse(const QString &id, const QSize &requestedSize) override;

    // image://remote/... for an http(s) address; anything else yields an empty source.
    static QUrl sourceFor(const QUrl &address);
    static QUrl addressOf(const QString &id);
};

// What QML uses to point an Image at a remote picture.
class RemoteImages : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE static QUrl source(const QUrl &address) { return RemoteImageProvider::sourceFor(address); }
};
