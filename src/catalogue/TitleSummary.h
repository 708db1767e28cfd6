#pragma once

#include "util/RequestHandle.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

class ApiService;
class TokenStore;
class SnackbarBus;

// The AI summary of a title for the detail screen that declares it. fetchMovie / fetchSeries
// do nothing while a summary is on its way; the answer arrives as `ready` (Markdown, or the
// fixed "no information" text when the service had none), a failure as a bottom snackbar
// "Error fetching summary: ...". Everything dies with the screen.
class TitleSummary : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    static inline const QString kNoSummary = QStringLiteral("အချက်အလက်မရှိပါ။");

    explicit TitleSummary(QObject *parent = nullptr);
    TitleSummary(ApiService &api, TokenStore &tokens, SnackbarBus &snackbars, QObject *parent);

    bool busy() const { return m_busy; }

    Q_INVOKABLE void fetchMovie(const QString &title, const QString &year);
    Q_INVOKABLE void fetchSeries(const QString &title, const QString &year);
    // Drops the summary on its way (the screen is going away).
    Q_INVOKABLE void cancel();

    static QString moviePrompt(const QString &title, const QString &year);
    static QString seriesPrompt(const QString &title, const QString &year);

signals:
    // `hasSummary` false: `markdown` is the "no information" text.
    void ready(const QString &markdown, bool hasSummary);
    void busyChanged();

private:
    void fetch(const QString &prompt);
    void setBusy(bool busy);

    QPointer<ApiService> m_api;
    QPointer<TokenStore> m_tokens;
    QPointer<SnackbarBus> m_snackbars;
    RequestHandle m_request;
    bool m_busy = false;
};
