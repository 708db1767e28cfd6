#pragma once

#include "assistant/ChatModel.h"
#include "util/ApiError.h"
#include "util/TypedText.h"

#include <QPointer>
#include <QTimer>

class ApiService;
struct SupportAiResponse;

// The "AI Support" conversation of one screen: the greeting, then each question with its own
// waiting mark, which its reply (or the apology) replaces in place. Needs no sign-in.
//
// Replies are typed out one character every 30 ms. A character is a grapheme cluster, so an
// emoji or a Burmese letter with its marks appears whole. The progress belongs to the entry,
// not to the bubble that draws it: a bubble scrolled out and back, or laid out anew, shows the
// reply as far as it has got and never starts again. One timer serves every reply still being
// typed and stops when none is, so a finished chat costs nothing. Only the first page of a
// long reply is typed out (`shown`, the part typed so far); the user shows the others.
//
// Extra role: `typing` (true until the first page is whole).
class SupportChat : public ChatModel
{
    Q_OBJECT
    QML_ELEMENT

public:
    enum OwnRole { TypingRole = FirstOwnRole };

    static constexpr int kTypingIntervalMs = 30;
    static inline const QString kGreeting
        = QStringLiteral("မင်္ဂလာပါ Zentri Movie ရဲ့ AI Support မှကြိုဆိုပါတယ်။ Zentri Movie နဲ့ ပတ်သက်တာ "
                         "တစ်ခုခု သိချင်တာရှိရင် မေးမြန်းနိုင်ပါတယ်ခင်ဗျာ။");
    static inline const QString kFailure
        = QStringLiteral("တောင်းပန်ပါတယ်၊ အမှားအယွင်းတစ်ခုဖြစ်ပေါ်နေပါသည်။ ကျေးဇူးပြုပြီး Support Team သို့ ဆက်သွယ်ပေးပါ။");

    explicit SupportChat(QObject *parent = nullptr);
    explicit SupportChat(ApiService &api, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE void sendMessage(const QString &text);

    // For tests: one tick of the typing timer.
    void typeOneStep();
    bool isTyping() const { return m_typing.isActive(); }

protected:
    void ask(const QString &text) override;
    AnswerPages *pagesAt(int row) override;

private:
    struct Entry
    {
        Kind kind = Answer;
        int question = 0;
        AnswerPages pages; // the question as typed, or the reply
        TypedText typed; // the first page and how far it is shown
    };
    static Entry makeEntry(Kind kind, int question, const QString &text);

    void append(Entry entry);
    void reply(int question, const QString &text);

    QPointer<ApiService> m_api;
    QList<Entry> m_entries;
    QTimer m_typing;
};
