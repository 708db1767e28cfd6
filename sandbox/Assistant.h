#pragma once

#include <QJsonObject>
#include <QString>

struct SandboxContext;

// The assistant endpoints: recommendations that really match the prompt against the
// catalogue, support replies in Markdown with a web link (the contact reply also has emoji,
// a mail link and a link of the app's own scheme), and title summaries. Tagged questions
// (slow, overloaded) are AssistantScenario's.
class Assistant
{
public:
    explicit Assistant(const SandboxContext &ctx);

    QJsonObject recommend(const QString &prompt, const QString &type) const;
    QJsonObject support(const QString &prompt) const;
    QJsonObject summary(const QString &prompt) const;

private:
    const SandboxContext &m_ctx;
};
