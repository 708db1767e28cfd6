/*
 * Matches the tags in any case; both together give a 503 after the delay, and a question with
 * neither gives nullopt.
 */
#include "AssistantScenarios.h"

std::optional<AssistantScenario> AssistantScenario::forQuestion(const QString &question)
{
    const QString lower = question.toLower();
    AssistantScenario s;
    if (lower.contains(QLatin1String("#slow")))
        s.delayMs = kSlowMs;
    if (lower.contains(QLatin1String("#overloaded"))) {
        s.status = 503;
        s.message = kOverloadedMessage;
    }
    if (s.delayMs == 0 && s.status == 0)
        return std::nullopt;
    return s;
}
