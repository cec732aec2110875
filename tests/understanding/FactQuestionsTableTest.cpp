// Fact questions in everyday wording through whole turns on the shipped data: the share answered
// right has a floor, and a record named wrongly counts against it more than "I don't know".
#include "ShippedConversation.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

std::string text(const QString& s)
{
    return s.toStdString();
}

struct FactCase
{
    QString question;
    QStringList expected; // empty: only an honest "I don't know" is right
};

QList<FactCase> readCases()
{
    QFile file(QStringLiteral(DRMLIK_TEST_DATA "/knowledge/fact-questions-own.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<FactCase> cases;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList parts = line.split(u'\t');
        if (parts.size() != 2)
            continue;
        FactCase c{parts[0], {}};
        for (const QString& alternative : parts[1].split(u'|'))
            if (alternative != u"-")
                c.expected << alternative;
        if (parts[1].split(u'|').contains(u"-"_s))
            c.expected << QString(); // either the fact or "I don't know"
        cases << c;
    }
    return cases;
}

bool saysDontKnow(const QString& answer)
{
    return answer.contains(u"nevím"_s) || answer.contains(u"Nevím"_s);
}

TEST(FactQuestions, OwnQuestionFileAboveItsFloor)
{
    const QList<FactCase> cases = readCases();
    ASSERT_GE(cases.size(), 150);
    ShippedConversation chat;
    ASSERT_TRUE(chat.loaded);
    int right = 0;
    QStringList wrong;
    QStringList unanswered;
    for (const FactCase& c : cases) {
        chat.say(c.question);
        const QString& answer = chat.session.state.answer;
        const bool dontKnow = saysDontKnow(answer);
        bool ok = false;
        for (const QString& e : c.expected)
            ok = ok || (e.isEmpty() ? dontKnow : answer.contains(e));
        if (c.expected.isEmpty())
            ok = dontKnow;
        if (ok)
            ++right;
        else if (dontKnow)
            unanswered << c.question + u" → "_s + answer;
        else
            wrong << c.question + u" → "_s + answer;
    }
    const double share = static_cast<double>(right) / static_cast<double>(cases.size());
    EXPECT_GE(share, 0.97) << "right " << right << " of " << cases.size() << "\n"
                           << text(unanswered.join(u'\n')) << "\n--- wrong:\n" << text(wrong.join(u'\n'));
    EXPECT_TRUE(wrong.isEmpty()) << text(wrong.join(u'\n'));
}

// Questions about the bot or the user that share words with fact questions are not the search's.
TEST(FactQuestions, QuestionsAboutUsAreLeftToTheirStages)
{
    ShippedConversation chat;
    ASSERT_TRUE(chat.loaded);
    for (const QString& question : {u"Kde ses narodil?"_s, u"Na jaké řece leží město, kde bydlím?"_s,
                                    u"Kdo byl první, kdo tě naprogramoval?"_s, u"Byl jsem první v závodě."_s,
                                    u"Kde se narodila moje máma?"_s}) {
        chat.say(question);
        EXPECT_NE(chat.session.state.answerStage, u"facts"_s)
            << text(question) << " → " << text(chat.session.state.answer);
    }
}

// Without the layer, the stages answer as they always did: the search never speaks.
TEST(FactQuestions, LayerOffLeavesTheQuestionsToTheOldStages)
{
    ShippedConversation chat(false);
    ASSERT_TRUE(chat.loaded);
    for (const QString& question : {u"Kdo je americký prezident?"_s, u"Kdo napsal Babičku?"_s,
                                    u"kdy se narodil Karel Čapek?"_s, u"Kde leží Bolívie?"_s,
                                    u"Kdo byl první prezident USA?"_s, u"Kde se narodil Mozart?"_s,
                                    u"Na jaké řece leží Brno?"_s}) {
        chat.say(question);
        EXPECT_NE(chat.session.state.answerStage, u"facts"_s) << text(question);
    }
    chat.say(u"Kdo je americký prezident?"_s);
    EXPECT_TRUE(chat.session.state.answer.contains(u"Petr Pavel"_s)) << text(chat.session.state.answer);
}

} // namespace
