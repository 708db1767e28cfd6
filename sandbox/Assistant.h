#pragma once

#include <QJsonObject>
#include <QString>

struct SandboxContext;

// The assistant endpoints: recommendations that really match the prompt against the
// catalogue, support replies in Markdown with a link, and title summaries.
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
