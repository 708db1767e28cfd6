#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

// The league icons of the football cards for QML.
class FootballLabels : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // A resource URL ("qrc:/assets/images/...").
    Q_INVOKABLE static QString leagueIcon(const QString &league, bool darkMode);
};
