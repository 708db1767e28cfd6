/*
 * Asks the AI service for a summary of one movie or series and reports the outcome by signal or
 * snackbar. Both public fetch methods build a prompt and pass it to fetch(), which lets one
 * request run at a time, guarded by m_busy. The callback clears that flag on success and on
 * failure, and cancel() clears it when the request is dropped.
 */
#include "catalogue/TitleSummary.h"

#include "base/AppContext.h"
#include "data/remote/ApiService.h"
#include "platform/SignedInApi.h"
#include "platform/TokenStore.h"
#include "state/SnackbarBus.h"

#include <QJsonObject>

TitleSummary::TitleSummary(QObject *parent)
    : TitleSummary(*AppContext::instance().apiService(), *AppContext::instance().tokenStore(),
        *AppContext::instance().snackbarBus(), parent)
{ }

TitleSummary::TitleSummary(ApiService &api, TokenStore &tokens, SnackbarBus &snackbars, QObject *parent)
    : QObject(parent)
    , m_api(&api)
    , m_tokens(&tokens)
    , m_snackbars(&snackbars)
{ }

QString TitleSummary::moviePrompt(const QString &title, const QString &year)
{
    // The title and year go in as given: "Up" and "2009" start the prompt with "Up (2009) Movie".
    // An empty year still leaves the pair of brackets.
    return title + QStringLiteral(" (") + year
        + QStringLiteral(") Movie ကို ဇာတ်ကားအမျိုးအစား ဇာတ်လမ်းအကျဉ်းရယ် ပါဝင်တဲ့မင်းသားမင်းသမီးနာမည်တွေရယ် "
                         "ဇာတ်ကားကြာမြင့်ချိန် ကြည့်ဖူးသူတွေရဲ့စကားသံ ဒါတွေပြောပြပါ။ Do not add any extra text, "
                         "greetings, or introductory sentences.");
}

QString TitleSummary::seriesPrompt(const QString &title, const QString &year)
{
    return title + QStringLiteral(" (") + year
        + QStringLiteral(") Series ကို ဇာတ်လမ်းအမျိုးအစား ဇာတ်လမ်းအကျဉ်းရယ် ပါဝင်တဲ့မင်းသားမင်းသမီးနာမည်တွေရယ် "
                         "ကြည့်ဖူးသူတွေရဲ့စကားသံ ဒါတွေပြောပြပါ။ Do not add any extra text, greetings, or "
                         "introductory sentences.");
}

void TitleSummary::fetchMovie(const QString &title, const QString &year)
{
    fetch(moviePrompt(title, year));
}

void TitleSummary::fetchSeries(const QString &title, const QString &year)
{
    fetch(seriesPrompt(title, year));
}

void TitleSummary::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

void TitleSummary::fetch(const QString &prompt)
{
    // The service and the token store are held by QPointer, which turns null once the object is
    // destroyed, so a late call ends here without becoming busy.
    if (m_busy || !m_api || !m_tokens)
        return;
    // Set before the request starts, so that a callback clearing the flag always comes after this.
    setBusy(true);
    const auto failed = [this](const ApiError &error) {
        setBusy(false);
        if (m_snackbars)
            m_snackbars->showBottom(QString(), QStringLiteral("Error fetching summary: ") + friendlyApiError(error));
    };
    m_request = SignedInApi(*m_api, *m_tokens)
                    .getGeminiMovieSummary(QJsonObject { { QStringLiteral("prompt"), prompt } }, this,
                        [this, failed](ApiResult<GeminiSummaryResponse> result) {
                            if (!result)
                                return failed(result.error());
                            // Cleared before ready is emitted, so a handler of that signal can
                            // start the next fetch straight away.
                            setBusy(false);
                            const QString summary = result->summary.value_or(QString());
                            // A missing summary and one of blanks or line breaks alone are treated
                            // alike. Trimming is just for this test; a real summary is passed on
                            // with its whitespace intact.
                            if (summary.trimmed().isEmpty())
                                emit ready(kNoSummary, false);
                            else
                                emit ready(summary, true);
                        });
}

void TitleSummary::cancel()
{
    m_request.cancel();
    setBusy(false);
}
