/*
 * Walks the user through the steps of a movie request and checks each one before moving on. next()
 * either advances, or emits a signal and stays on the step, leaving the screen to show a message
 * or ask a question. After the last step the screen asks for the conditions and calls agree(),
 * which hands the texts to the sender. The sender's answer comes back as finished.
 */
#include "requests/RequestWizard.h"

#include "account/CurrentUser.h"
#include "base/AppContext.h"
#include "requests/MovieRequestController.h"
#include "requests/MovieRequestStore.h"

namespace {

std::unique_ptr<MovieRequestController> applicationSender()
{
    AppContext &context = AppContext::instance();
    return std::make_unique<MovieRequestController>(
        *context.apiService(), *context.tokenStore(), *context.currentUser(), [] {
            // find() creates nothing: with no screen watching the list there is nothing to reload,
            // and the next watch loads a fresh one.
            if (auto list = movieRequestStores().find({}))
                list->fetchRequests();
        });
}

} // namespace

// Delegates with a null sender, so the other constructor makes no connection; the own sender is
// then created and connected once here.
RequestWizard::RequestWizard(QObject *parent)
    : RequestWizard(
        *AppContext::instance().currentUser(), nullptr, [] { return QDate::currentDate(); }, parent)
{
    m_ownSender = applicationSender();
    m_sender = m_ownSender.get();
    connect(m_sender, &MovieRequestController::sendingChanged, this, &RequestWizard::sendingChanged);
}

RequestWizard::RequestWizard(const CurrentUser &user, MovieRequestController *sender, Today today, QObject *parent)
    : QObject(parent)
    , m_user(user)
    , m_sender(sender)
    , m_today(std::move(today))
{
    if (m_sender)
        connect(m_sender, &MovieRequestController::sendingChanged, this, &RequestWizard::sendingChanged);
}

// Defined here because the header only declares MovieRequestController, and the unique_ptr needs
// the complete type to delete it.
RequestWizard::~RequestWizard() = default;

bool RequestWizard::sending() const
{
    return m_sender && m_sender->isSending();
}

void RequestWizard::selectKind(const QString &kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    emit kindChanged();
}

void RequestWizard::advance()
{
    // With four steps the last index is 3, so step 3 never moves on; it ends in submit().
    if (m_step >= stepCount() - 1)
        return;
    ++m_step;
    emit currentStepChanged();
}

bool RequestWizard::back()
{
    if (m_step == 0)
        return false;
    --m_step;
    emit currentStepChanged();
    return true;
}

void RequestWizard::next()
{
    switch (m_step) {
    case 0:
        if (m_kind.isEmpty())
            return emit problem(kChooseKind);
        // The match is exact; another non-empty kind goes on as a movie. The step stays at 0 on
        // refusal, so the user can choose again.
        if (m_kind == QLatin1String("Series"))
            return emit seriesRefused();
        return advance();
    case 1:
        // A blank name would reach the service as an empty request.
        if (m_name.trimmed().isEmpty())
            return emit problem(kNameMissing);
        return advance();
    case 2: {
        const QString year = m_year.trimmed();
        if (year.isEmpty())
            return emit problem(kYearMissing);
        bool isNumber = false;
        // Text that is not a whole number skips the notice. If today is in 2025, "2025" and "2031"
        // ask first, while "2024" and "unknown" go straight on.
        const int value = year.toInt(&isNumber);
        // Titles of this year and later are often not out in a good copy yet: ask first.
        if (isNumber && value >= m_today().year())
            return emit yearNotice();
        return advance();
    }
    default:
        return submit();
    }
}

void RequestWizard::continueAfterYearNotice()
{
    // An answer given after the user has left the year step must not skip another step's check.
    if (m_step == 2)
        advance();
}

void RequestWizard::submit()
{
    if (m_language.trimmed().isEmpty())
        return emit problem(kLanguageMissing);
    emit conditionsRequested();
}

void RequestWizard::agree()
{
    // Checked before the sender is used, so a signed-out user gets a problem message and not a
    // finished signal.
    if (!m_user.isSignedIn())
        return emit problem(kSignInFirst);
    if (!m_sender || m_sender->isSending())
        return;
    m_sender->saveRequest(m_name.trimmed(), m_year.trimmed(), m_language.trimmed(),
        [this](const SimpleResponse &answer) { emit finished(answer.success, answer.message); });
}
