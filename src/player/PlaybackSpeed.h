#pragma once

#include <QList>
#include <QObject>
#include <QQmlEngine>

// The playback speed the user chose, kept for the rest of the run: every player screen and
// every episode starts at it. Steps run from 0.5× to 2×; `[` and `]` move one step.
class PlaybackSpeed : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double speed READ speed WRITE setSpeed NOTIFY speedChanged)
    Q_PROPERTY(QList<double> steps READ steps CONSTANT)
    // "1.25×"
    Q_PROPERTY(QString label READ label NOTIFY speedChanged)

public:
    using QObject::QObject;

    double speed() const { return m_speed; }
    // Takes the nearest step.
    void setSpeed(double speed);
    static QList<double> steps() { return { 0.5, 0.75, 1.0, 1.25, 1.5, 1.75, 2.0 }; }
    QString label() const { return labelOf(m_speed); }

    Q_INVOKABLE void slower();
    Q_INVOKABLE void faster();
    Q_INVOKABLE static QString labelOf(double speed);

signals:
    void speedChanged();

private:
    void moveBy(int steps);

    double m_speed = 1.0;
};
