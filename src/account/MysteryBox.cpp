/*
 * Opens the box and keeps the prize history, with one request handle for each. An opening ends as
 * a prize, a refusal or a failure, and the flag is lowered before any of them is announced. Both
 * kinds of answer carry the remaining opens, so the count follows whichever arrived last.
 */
#include "account/MysteryBox.h"

#include "base/AppContext.h"
#include "data/remote/ApiService.h"

#include <QDateTime>

MysteryBox::MysteryBox(QObject *parent)
    : MysteryBox(*AppContext::instance().apiService(), *AppContext::instance().tokenStore(), parent)
{ }

MysteryBox::MysteryBox(ApiService &api, TokenStore &tokens, QObject *parent)
    : QObject(parent)
    , m_signedIn(api, tokens)
{
    // Nobody can be connected during construction, so a screen learns of this first load by
    // reading historyLoading.
    reloadHistory();
}

QVariantMap MysteryBox::prizeMap(const MysteryBoxPrize &prize)
{
    // A time that cannot be parsed is shown as received. Otherwise it is converted to local time:
    // 10:20 UTC reads 16:50 on a computer at UTC+6:30.
    const QDateTime at = QDateTime::fromString(prize.wonAt, Qt::ISODateWithMs);
    return QVariantMap {
        { QStringLiteral("id"), prize.id },
        { QStringLiteral("name"), prize.name },
        { QStringLiteral("image"), prize.image },
        { QStringLiteral("description"), prize.description.value_or(QString()) },
        { QStringLiteral("wonAt"),
            at.isValid() ? at.toLocalTime().toString(QStringLiteral("dd-MM-yyyy hh:mm")) : prize.wonAt },
    };
}

void MysteryBox::setOpening(bool opening)
{
    if (opening == m_opening)
        return;
    m_opening = opening;
    emit openingChanged();
}

void MysteryBox::setRemaining(qint64 remaining)
{
    if (remaining == m_remaining)
        return;
    m_remaining = int(remaining);
    emit remainingChanged();
}

void MysteryBox::open()
{
    if (m_opening)
        return;
    setOpening(true);
    const auto fail = [this](const ApiError &error) {
        setOpening(false);
        emit failed(friendlyApiError(error));
    };
    m_open = m_signedIn.getMysteryBoxPrize(this, [this, fail](ApiResult<MysteryBoxItem> result) {
        if (!result)
            return fail(result.error());
        setOpening(false);
        opened(*result);
    });
}

void MysteryBox::opened(const MysteryBoxItem &answer)
{
    setRemaining(answer.remaining);
    if (!answer.success) {
        // Prize and refusal exclude each other and share prizeChanged, so both are updated before
        // it is emitted.
        m_prize.clear();
        m_refusal = answer.message;
        emit prizeChanged();
        emit refused(answer.message);
        return;
    }
    m_prize = prizeMap(*answer.prize);
    m_refusal.clear();
    emit prizeChanged();
    // A history answer on its way may predate this prize: ask again rather than guess.
    if (m_historyLoading || !m_historyLoaded) {
        reloadHistory();
    } else {
        // The loaded history is current apart from this prize, so putting it first saves a
        // request.
        m_history.prepend(m_prize);
        emit historyChanged();
    }
    emit won(m_prize);
}

void MysteryBox::reloadHistory()
{
    m_historyLoading = true;
    // Only the error is reset: the old entries stay visible during the reload, and also after it
    // if it fails.
    m_historyError.clear();
    emit historyChanged();
    const auto fail = [this](const ApiError &error) {
        m_historyLoading = false;
        m_historyError = friendlyApiError(error);
        emit historyChanged();
    };
    m_historyFetch = m_signedIn.getMysteryBoxHistory(this, [this, fail](ApiResult<MysteryBoxHistoryResponse> result) {
        if (!result)
            return fail(result.error());
        m_history.clear();
        for (const MysteryBoxPrize &prize : result->data)
            m_history.append(prizeMap(prize));
        m_historyLoading = false;
        m_historyLoaded = true;
        // This also replaces the initial -1 before the box has been opened.
        setRemaining(result->remaining);
        emit historyChanged();
    });
}
