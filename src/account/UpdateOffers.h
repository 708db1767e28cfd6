#pragma once

#include <QObject>
#include <QString>

// Application-wide word that the start-up check offered an update, for listeners that
// outlive the splash screen whose dialog offers it (the desktop notifications).
class UpdateOffers : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void announce(const QString &version) { emit offered(version); }

signals:
    void offered(const QString &version);
};
