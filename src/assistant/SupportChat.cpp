/*
 * Runs a support chat whose answers appear step by step. sendMessage() appends a question and a
 * waiting row, and reply() swaps the waiting row for a fresh answer entry and wakes the shared
 * timer. Each tick, typeOneStep() moves every unfinished answer on by one step and stops the timer
 * once none is left. Progress is kept in each entry, so replies that arrive close together are
 * typed side by side.
 */
#include "assistant/SupportChat.h"

#include "base/AppContext.h"
#include "data/models/AssistantRecords.h"
#include "data/remote/ApiService.h"

SupportChat::SupportChat(QObject *parent)
    : SupportChat(*AppContext::instance().apiService(), parent)
{ }

SupportChat::SupportChat(ApiService &api, QObject *parent)
    : ChatModel(parent)
    , m_api(&api)
{
    m_typing.setInterval(kTypingIntervalMs);
    connect(&m_typing, &QTimer::timeout, this, &SupportChat::typeOneStep);
    m_entries.append(makeEntry(Answer, 0, kGreeting));
    m_typing.start();
}

int SupportChat::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

QVariant SupportChat::data(const QModelIndex &index, int role) const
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

SupportChat::Entry SupportChat::makeEntry(Kind kind, int question, const QString &text)
{
    Entry made { kind, question, AnswerPages(text), {} };
    // Built from the first page alone, so later pages revealed by showMore() never pass through
    // the typing.
    made.typed = TypedText(made.pages.page(0));
    return made;
}

AnswerPages *SupportChat::pagesAt(int row)
{
    return &m_entries[row].pages;
}

QHash<int, QByteArray> SupportChat::roleNames() const
{
    return roleNamesWith({ { TypingRole, "typing" } });
}

void SupportChat::ask(const QString &text)
{
    sendMessage(text);
}

void SupportChat::append(Entry entry)
{
    appendEntry([&] { m_entries.append(std::move(entry)); });
}

void SupportChat::sendMessage(const QString &text)
{
    const int question = nextQuestion();
    Entry asked = makeEntry(Question, question, text);
    asked.typed.showAll(); // the user's own words are not typed out
    append(std::move(asked));
    append(Entry { Waiting, question, {}, {} });
    // With the service gone, the apology takes the normal reply path and is typed out like an
    // answer.
    if (!m_api)
        return reply(question, kFailure);
    track(
        question, m_api->getSupportAssistantResponse(text, this, [this, question](ApiResult<SupportAiResponse> result) {
            // A reply with `success` false is still the assistant's own words.
            reply(question, result ? result->reply : kFailure);
        }));
}

void SupportChat::reply(int question, const QString &text)
{
    // Must come before the row lookup, so the request is forgotten even if no waiting row is
    // found.
    settle(question);
    const int row = waitingMarkOf(m_entries, question);
    if (row < 0)
        return;
    // The whole entry is replaced, which also starts its typing progress afresh.
    m_entries[row] = makeEntry(Answer, question, text);
    entryChanged(row);
    // Starting a running timer would restart its interval and delay the replies already being
    // typed.
    if (!m_typing.isActive())
        m_typing.start();
}

void SupportChat::typeOneStep()
{
    bool stillTyping = false;
    for (qsizetype row = 0; row < m_entries.size(); ++row) {
        Entry &entry = m_entries[row];
        // Question and waiting rows are skipped, as are answers that have nothing left to type.
        if (entry.kind != Answer || !entry.typed.advance())
            continue;
        const QModelIndex changed = index(static_cast<int>(row));
        emit dataChanged(changed, changed, { ShownRole, TypingRole });
        // An answer finished by this very step no longer counts. With one answer finishing and
        // another halfway, the timer goes on; if both finish, it stops on this tick.
        stillTyping = stillTyping || !entry.typed.isComplete();
    }
    if (!stillTyping)
        m_typing.stop();
}
