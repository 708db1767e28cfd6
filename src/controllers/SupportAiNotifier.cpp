/*
 * Runs the support chat as a flat list of entries. Sending a text appends the question and a
 * waiting mark that share a question number, and the reply later replaces that mark in place. One
 * timer serves all answers: each tick types every unfinished one a step further, and the timer
 * stops when none has text left.
 */
#include "controllers/SupportAiNotifier.h"

#include "base/AppContext.h"
#include "data/models/AssistantRecords.h"
#include "data/remote/ApiService.h"

SupportAiNotifier::SupportAiNotifier(QObject *parent)
    : SupportAiNotifier(*AppContext::instance().apiService(), parent)
{ }

SupportAiNotifier::SupportAiNotifier(ApiService &api, QObject *parent)
    : ChatModel(parent)
    , m_api(&api)
{
    m_typing.setInterval(kTypingIntervalMs);
    connect(&m_typing, &QTimer::timeout, this, &SupportAiNotifier::typeOneStep);
    // The greeting is an ordinary answer with question number 0, so it is typed out too and the
    // timer must start at once.
    m_entries.append(makeEntry(Answer, 0, kGreeting));
    m_typing.start();
}

int SupportAiNotifier::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

QVariant SupportAiNotifier::data(const QModelIndex &index, int role) const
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
        return entry.typed.shown();
    case TypingRole:
        return !entry.typed.isComplete();
    default:
        return pagesRole(entry.pages, role);
    }
}

// Only page 0 of the text is given to the typing effect; the entry's pages keep the whole text.
SupportAiNotifier::Entry SupportAiNotifier::makeEntry(Kind kind, int question, const QString &text)
{
    Entry made { kind, question, AnswerPages(text), {} };
    made.typed = TypedText(made.pages.page(0));
    return made;
}

AnswerPages *SupportAiNotifier::pagesAt(int row)
{
    return &m_entries[row].pages;
}

QHash<int, QByteArray> SupportAiNotifier::roleNames() const
{
    return roleNamesWith({ { TypingRole, "typing" } });
}

void SupportAiNotifier::ask(const QString &text)
{
    sendMessage(text);
}

void SupportAiNotifier::append(Entry entry)
{
    appendEntry([&] { m_entries.append(std::move(entry)); });
}

void SupportAiNotifier::sendMessage(const QString &text)
{
    const int question = nextQuestion();
    Entry asked = makeEntry(Question, question, text);
    asked.typed.showAll(); // the user's own words are not typed out
    append(std::move(asked));
    append(Entry { Waiting, question, {}, {} });
    // Without a service the waiting mark turns into the failure text straight away.
    if (!m_api)
        return reply(question, kFailure);
    track(
        question, m_api->getSupportAssistantResponse(text, this, [this, question](ApiResult<SupportAiResponse> result) {
            // A reply with `success` false is still the assistant's own words.
            reply(question, result ? result->reply : kFailure);
        }));
}

// The row is looked up by question number, since replies may arrive out of order. With the
// greeting in row 0 and two questions sent, the marks sit in rows 2 and 4; if the second reply
// comes first, it fills row 4 and row 2 goes on waiting. A reply whose mark is gone is dropped.
void SupportAiNotifier::reply(int question, const QString &text)
{
    settle(question);
    const int row = waitingMarkOf(m_entries, question);
    if (row < 0)
        return;
    m_entries[row] = makeEntry(Answer, question, text);
    entryChanged(row);
    // Starting a running timer would restart its interval and delay the answers already being
    // typed.
    if (!m_typing.isActive())
        m_typing.start();
}

void SupportAiNotifier::typeOneStep()
{
    bool stillTyping = false;
    for (qsizetype row = 0; row < m_entries.size(); ++row) {
        Entry &entry = m_entries[row];
        // The kind is tested first, so advance() is called on answers alone.
        if (entry.kind != Answer || !entry.typed.advance())
            continue;
        const QModelIndex changed = index(static_cast<int>(row));
        emit dataChanged(changed, changed, { ShownRole, TypingRole });
        // An answer that finishes on this tick no longer counts, so the timer stops on the tick
        // that completes the last one.
        stillTyping = stillTyping || !entry.typed.isComplete();
    }
    if (!stillTyping)
        m_typing.stop();
}
