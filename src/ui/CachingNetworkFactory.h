#pragma once

#include <QQmlNetworkAccessManagerFactory>

// Network access for QML images: a disk cache in the cache folder so posters, profile
// pictures and logos are fetched once across runs.
class CachingNetworkFactory : public QQmlNetworkAccessManagerFactory
{
public:
    static constexpr qint64 kMaxCacheBytes = 200 * 1024 * 1024;
    QNetworkAccessManager *create(QObject *parent) override;
};
