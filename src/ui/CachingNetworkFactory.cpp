/*
 * Builds a network manager with a disk cache; the parent owns the manager and the manager owns the
 * cache, so they are freed together.
 */
#include "ui/CachingNetworkFactory.h"

#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QStandardPaths>

QNetworkAccessManager *CachingNetworkFactory::create(QObject *parent)
{
    auto *manager = new QNetworkAccessManager(parent);
    auto *cache = new QNetworkDiskCache(manager);
    cache->setCacheDirectory(
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/images"));
    cache->setMaximumCacheSize(kMaxCacheBytes);
    manager->setCache(cache);
    return manager;
}
