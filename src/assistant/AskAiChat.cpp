/*
 * Runs a recommendation chat as a list model whose rows are appended or changed in place, never
 * removed. Text from submit() reaches ask(), which adds the chosen type and calls sendMessage().
 * That appends a question row and a waiting row under one number and tracks the request under the
 * same number. answer() later releases the request, finds the waiting row by its number and turns
 * it into the answer. The chosen type is shared by all instances, while entries and requests
 * belong to one.
 */
#include "assistant/AskAiChat.h"

#include "base/AppContext.h"
#include "data/models/AssistantRecords.h"
#include "data/remote/ApiService.h"
#include "data/views/TitleView.h"
#include "platform/SignedInApi.h"
#include "platform/TokenStore.h"

#include <QJsonDocument>
#include <QJsonObject>

QString RecommendationType::name(Type type)
{
    switch (type) {
    case Movies:
        return QStringLiteral("movies");
    case Series:
        return QStringLiteral("series");
    case All:
        break;
    }
    return QStringLiteral("all");
}

namespace {

// The kind of title chosen last, for the whole run: a screen opened again starts with it.
RecommendationType::Type &chosenRecommendationType()
{
    static RecommendationType::Type chosen = RecommendationType::All;
    return chosen;
}

template <typename Record> QVariantList titleViewsOf(const QList<Record> &records)
{
    QVariantList list;
    list.reserve(records.size());
    for (const Record &record : records)
        list << QVariant::fromValue(TitleView::of(record));
    return list;
}

// The message an error answer's body carries: `message`, or `error.message` / `error` as
// model services word it, else the body itself when it is not JSON.
QString bodyMessage(const QByteArray &body)
{
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    // JSON that is not an object, such as an array, is also returned as raw text. Only the first
    // 4096 bytes are decoded, which bounds the work for a large body.
    if (!doc.isObject())
        return QString::fromUtf8(body.left(4096));
    const QJsonObject object = doc.object();
    const QJsonValue error = object.value(QLatin1String("error"));
    // An absent field gives an empty string, so {"error": {"message": "Overloaded"}} yields "
    // Overloaded". The extra blank does not matter to isOverloaded(), which only looks for a word
    // inside.
    return QStringList { object.value(QLatin1String("message")).toString(),
        error.isObject() ? error.toObject().value(QLatin1String("message")).toString() : error.toString() }
        .join(QLatin1Char(' '));
}

} // namespace

AskAiChat::AskAiChat(QObject *parent)
    : AskAiChat(*AppContext::instance().apiService(), *AppContext::instance().tokenStore(), parent)
{ }

AskAiChat::AskAiChat(ApiService &api, TokenStore &tokens, QObject *parent)
    : ChatModel(parent)
    , m_api(&api)
    , m_tokens(&tokens)
{
    // The greeting takes number 0, which no question can share because nextQuestion() starts at 1.
    m_entries.append(Entry { Answer, 0, AnswerPages(kGreeting), {}, {} });
}

int AskAiChat::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

QVariant AskAiChat::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Entry &entry = m_entries.at(index.row());
    switch (role) {
    case KindRole:
        return entry.kind;
    case TextRole:
        return entry.pages.text();
    case ShownRole:
        return entry.pages.page(0);
    case MoviesRole:
        return entry.movies;
    case SeriesRole:
        return entry.series;
    default:
        return pagesRole(entry.pages, role);
    }
}

AnswerPages *AskAiChat::pagesAt(int row)
{
    // The row is not checked here; showMore() does that first. The pointer is good only until the
    // list next changes.
    return &m_entries[row].pages;
}

QHash<int, QByteArray> AskAiChat::roleNames() const
{
    return roleNamesWith({ { MoviesRole, "movies" }, { SeriesRole, "series" } });
}

RecommendationType::Type AskAiChat::type() const
{
    return chosenRecommendationType();
}

void AskAiChat::setType(RecommendationType::Type type)
{
    if (type == chosenRecommendationType())
        return;
    chosenRecommendationType() = type;
    emit typeChanged();
}

void AskAiChat::ask(const QString &text)
{
    sendMessage(text, type());
}

void AskAiChat::append(Entry entry)
{
    // The entry is moved out inside the callback, so appendEntry() must run it exactly once.
    appendEntry([&] { m_entries.append(std::move(entry)); });
}

void AskAiChat::sendMessage(const QString &text, RecommendationType::Type type)
{
    // Both rows must be in place before the request starts, because answer() drops a result whose
    // waiting row it cannot find.
    const int question = nextQuestion();
    append(Entry { Question, question, AnswerPages(text), {}, {} });
    append(Entry { Waiting, question, {}, {}, {} });
    // The guarded pointers turn null if a service is destroyed before the chat. The failure then
    // goes through answer() like any other, and settle() simply finds no request to forget.
    if (!m_api || !m_tokens)
        return answer(question, ApiError::caller(QStringLiteral("The service is not available.")));
    // The service answers guests too: signed out, the question still goes.
    track(question,
        SignedInApi(*m_api, *m_tokens)
            .getRecommendations(text, RecommendationType::name(type), this,
                [this, question](ApiResult<RecommendationResponse> result) { answer(question, result); }));
}

void AskAiChat::answer(int question, const ApiResult<RecommendationResponse> &result)
{
    // Done before entryChanged(), whose signal makes bindings read `pending` again; the count must
    // already exclude this question.
    settle(question);
    const int row = waitingMarkOf(m_entries, question);
    if (row < 0)
        return;
    Entry &mark = m_entries[row];
    mark.kind = Answer;
    if (!result) {
        mark.pages = AnswerPages(isOverloaded(result.error()) ? kOverloaded : kFailure);
    } else {
        mark.pages = AnswerPages(result->summary);
        // An unsuccessful result still shows its summary, but its titles are left out.
        if (result->success) {
            mark.movies = titleViewsOf(result->movies);
            mark.series = titleViewsOf(result->series);
        }
    }
    entryChanged(row);
}

bool AskAiChat::isOverloaded(const ApiError &error)
{
    static const QLatin1String word("overloaded");
    if (error.toString().contains(word, Qt::CaseInsensitive) || error.message.contains(word, Qt::CaseInsensitive))
        return true;
    // The body is parsed only for a bad response, and only after the two cheaper text checks have
    // found nothing.
    return error.kind == ApiError::Kind::BadResponse && bodyMessage(error.body).contains(word, Qt::CaseInsensitive);
}
