#pragma once

#include "assistant/ChatModel.h"
#include "util/ApiError.h"

#include <QPointer>
#include <QVariantList>

class ApiService;
class TokenStore;
struct RecommendationResponse;

// The kind of title a question asks for, sent by name ("all", "movies", "series").
namespace RecommendationType {
Q_NAMESPACE
QML_ELEMENT
enum Type { All, Movies, Series };
Q_ENUM_NS(Type)
QString name(Type type);
} // namespace RecommendationType

// The "Ask AI" conversation of one screen: it starts with the greeting, and each question
// adds the question and its own waiting mark, which its answer (or its apology) replaces in
// place. Several questions may be on their way at once; each answer lands on its own
// question's mark whatever the order the answers arrive in, and the order of the questions
// stays as asked. Dies with its screen, which drops every answer still on its way.
//
// Extra roles: `movies` and `series`, the answer's titles as TitleView values (empty lists
// for questions, waiting marks and answers without titles).
// `type` is the kind of title chosen for the next question; the choice outlives the screen
// for the rest of the run.
class AskAiChat : public ChatModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RecommendationType::Type type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(int pending READ pending NOTIFY entriesChanged)

public:
    enum OwnRole { MoviesRole = FirstOwnRole, SeriesRole };

    static inline const QString kGreeting
        = QStringLiteral("မင်္ဂလာပါ၊ ဘာများသိချင်ပါသလဲ။ ဥပမာ - 'အက်ရှင်ကားကောင်းကောင်းလေး ညွှန်းပါ' ဆိုပြီး မေးမြန်းနိုင်ပါတယ်ခင်ဗျာ။");
    static inline const QString kOverloaded
        = QStringLiteral("တောင်းပန်ပါတယ်၊ Gemini ဆီမှာ မေးခွန်းတွေအရမ်းများနေလို့ ခဏနေရင်ပြန်မေးကြည့်ပေးပါခင်ဗျာ။");
    static inline const QString kFailure = QStringLiteral("တောင်းပန်ပါတယ်၊ အမှားအယွင်းတစ်ခုဖြစ်ပေါ်နေပါသည်။");

    explicit AskAiChat(QObject *parent = nullptr);
    AskAiChat(ApiService &api, TokenStore &tokens, QObject *parent);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    RecommendationType::Type type() const;
    void setType(RecommendationType::Type type);
    // Questions whose answer is still on its way.
    int pending() const { return pendingQuestions(); }

    // Asks `text` as typed, for titles of `type`.
    Q_INVOKABLE void sendMessage(const QString &text, RecommendationType::Type type);

    // True when a failure says the assistant is overloaded: the failure's text or, for an
    // answer with an error status, the message its body carries (any letter case).
    static bool isOverloaded(const ApiError &error);

signals:
    void typeChanged();

protected:
    void ask(const QString &text) override;
    AnswerPages *pagesAt(int row) override;

private:
    struct Entry
    {
        Kind kind = Answer;
        int question = 0; // the question a question, waiting mark or answer belongs to (0: greeting)
        AnswerPages pages; // the question as typed, or the answer's Markdown
        QVariantList movies;
        QVariantList series;
    };

    void append(Entry entry);
    void answer(int question, const ApiResult<RecommendationResponse> &result);

    QPointer<ApiService> m_api;
    QPointer<TokenStore> m_tokens;
    QList<Entry> m_entries;
};
