#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class DownloadEngine;

// Whether closing the window should ask first: quitting stops the transfers that are moving
// (they carry on at the next start). Once the user has chosen to quit it asks no more.
class DownloadQuitGuard : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int runningCount READ runningCount NOTIFY runningCountChanged)

public:
    // The app-wide engine (QML's instance).
    explicit DownloadQuitGuard(QObject *parent = nullptr);
    explicit DownloadQuitGuard(DownloadEngine &engine, QObject *parent = nullptr);

    int runningCount() const;
    Q_INVOKABLE bool mustAsk() const { return !m_quitAllowed && runningCount() > 0; }
    Q_INVOKABLE void allowQuit() { m_quitAllowed = true; }

signals:
    void runningCountChanged();

private:
    DownloadEngine &m_engine;
    int m_lastCount = 0;
    bool m_quitAllowed = false;
};
