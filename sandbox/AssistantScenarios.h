#pragma once

#include <QString>
#include <optional>

// Answers of the assistant that a test or a demo asks for by a tag in the question, so that
// they can be reached without setting a fault rule:
//   "#slow"        the answer comes after 3 s (a waiting mark to look at, or a second
//                  question that overtakes the first);
//   "#overloaded"  503 with the model's own message in the body, as the real service
//                  passes it on when its model is busy.
// The same answers are also reachable by fault rules on the assistant's paths
// (`latencyMs`, `status` with `message`).
struct AssistantScenario
{
    int delayMs = 0;
    int status = 0; // 0: answer normally (after the delay)
    QString message;

    static constexpr int kSlowMs = 3000;
    static inline const QString kOverloadedMessage = QStringLiteral("The model is overloaded. Please try again later.");

    static std::optional<AssistantScenario> forQuestion(const QString &question);
};
