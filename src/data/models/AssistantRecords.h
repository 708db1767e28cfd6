#pragma once

#include "data/models/TitleRecords.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// Answers of the service's AI assistant. Reading rules as in TitleRecords.h.

// Title summary of the detail screens.
struct GeminiSummaryResponse
{
    std::optional<QString> summary;

    static GeminiSummaryResponse fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

// Every member required.
struct RecommendationResponse
{
    bool success = false;
    QString summary; // Markdown
    QList<Movie> movies;
    QList<Series> series;

    static RecommendationResponse fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

struct SupportAiResponse
{
    bool success = false;
    QString reply; // Markdown

    static SupportAiResponse fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};
