#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QString>

// The quality, season and language label tables for QML.
class TitleLabels : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static QColor getColor(const QString &quality);
    Q_INVOKABLE static QColor getSeasonColor(const QString &label);
    Q_INVOKABLE static QString getSeriesSeason(qint64 seasonNumber);
    Q_INVOKABLE static QString getFlag(const QString &language);
    // The flag of a language as emoji symbols; empty for an empty language.
    Q_INVOKABLE static QString flagSymbol(const QString &language);
};
