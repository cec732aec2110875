/*
 * Tests the stage runner, which walks a table of named stages, each with a function and a RunsWhen
 * condition. The test stages are templates that log the running stage's name into the file-scope
 * list ran and return a fixed Outcome; the answering variant also sets an answer. The tables show
 * how each outcome and the presence of an answer skip later stages, how questions, statements and
 * the grammar check select stages, and which stage an answer is credited to. A last test pins the
 * order of the real answering table.
 */
#include "fakes/StageHarness.h"

#include "turn/Stages.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using Conversation::RunsWhen;
using Conversation::Stage;
using Core::Outcome;

namespace {

QStringList ran; // the stages of the table under test that ran, in order

template <Outcome result>
Outcome quiet(Core::Turn& turn)
{
    ran << turn.state.runningStage;
    return result;
}

template <Outcome result>
Outcome answering(Core::Turn& turn)
{
    ran << turn.state.runningStage;
    // The answer text carries the stage's name so a test can tell which stage wrote last.
    turn.state.setAnswer(u"odpověď "_s + turn.state.runningStage);
    return result;
}

// ran is cleared first so each call returns only the stages of its own table; runningStage is read
// from the turn while each stage runs.
QStringList run(StageHarness& h, std::initializer_list<Stage> table)
{
    ran.clear();
    const std::vector<Stage> stages(table);
    Conversation::runStages(h.turn, stages);
    return ran;
}

TEST(Stages, WhatAStageReturnsDecidesWhichOfTheLaterOnesRun)
{
    // Continue without an answer runs everything; an answer skips WhileUnanswered, Answered also
    // skips UntilAnswered, Settled also skips UntilSettled, and Done stops even the Always stages.
    const struct
    {
        const char* name;
        Outcome (*first)(Core::Turn&);
        QStringList expected;
    } rows[] = {
        {"nothing said", quiet<Outcome::Continue>, {u"a"_s, u"always"_s, u"unanswered"_s, u"untilSettled"_s,
                                                    u"untilAnswered"_s}},
        {"an answer, nothing said", answering<Outcome::Continue>,
         {u"a"_s, u"always"_s, u"untilSettled"_s, u"untilAnswered"_s}},
        {"answered", answering<Outcome::Answered>, {u"a"_s, u"always"_s, u"untilSettled"_s}},
        {"settled", answering<Outcome::Settled>, {u"a"_s, u"always"_s}},
        {"settled without an answer", quiet<Outcome::Settled>, {u"a"_s, u"always"_s, u"unanswered"_s}},
        {"done", answering<Outcome::Done>, {u"a"_s}},
    };
    for (const auto& row : rows) {
        StageHarness h;
        h.sentence(u"ahoj"_s);
        EXPECT_EQ(run(h, {{u"a"_s, row.first, RunsWhen::Always},
                          {u"always"_s, quiet<Outcome::Continue>, RunsWhen::Always},
                          {u"unanswered"_s, quiet<Outcome::Continue>, RunsWhen::WhileUnanswered},
                          {u"untilSettled"_s, quiet<Outcome::Continue>, RunsWhen::UntilSettled},
                          {u"untilAnswered"_s, quiet<Outcome::Continue>, RunsWhen::UntilAnswered}}),
                  row.expected)
            << row.name;
    }
}

TEST(Stages, QuestionsStatementsAndTheGrammarCheckPickTheirStages)
{
    const std::initializer_list<Stage> table{{u"q"_s, quiet<Outcome::Continue>, RunsWhen::ForQuestions},
                                             {u"s"_s, quiet<Outcome::Continue>, RunsWhen::ForStatements},
                                             {u"g"_s, quiet<Outcome::Continue>, RunsWhen::WithGrammarCheck}};
    StageHarness h;
    h.sentence(u"Kdo je to?"_s);
    // The question runs only q; the statement runs s, and g joins it once the grammar check is on.
    EXPECT_EQ(run(h, table), QStringList{u"q"_s});
    h.sentence(u"Je to on"_s);
    h.s.menus.grammarCheck = true;
    EXPECT_EQ(run(h, table), QStringList({u"s"_s, u"g"_s}));
}

TEST(Stages, TheAnswerIsNamedAfterTheStageThatWroteIt)
{
    StageHarness h;
    h.sentence(u"ahoj"_s);
    run(h, {{u"first"_s, answering<Outcome::Continue>, RunsWhen::Always},
            {u"second"_s, answering<Outcome::Continue>, RunsWhen::Always},
            {u"third"_s, quiet<Outcome::Continue>, RunsWhen::Always}});
    // The second answer replaces the first, and answerStage stays second even though third ran
    // afterwards; runningStage is cleared once the run ends.
    EXPECT_EQ(h.s.answer, u"odpověď second"_s);
    EXPECT_EQ(h.s.answerStage, u"second"_s);
    EXPECT_TRUE(h.s.runningStage.isEmpty());
}

TEST(Stages, TheTableOfTheTurn)
{
    QStringList names;
    // criticism appears twice in the expected list, so stage names in the real table need not be
    // unique.
    for (const Stage& stage : Conversation::answeringStages())
        names << stage.name;
    EXPECT_EQ(names, QStringList({u"quick"_s, u"preparation"_s, u"grammar"_s, u"laughter"_s, u"understanding"_s, u"facts"_s,
                                  u"basic"_s, u"insults"_s, u"greetings"_s, u"criticism"_s, u"criticism"_s,
                                  u"calendar"_s, u"rewrites"_s, u"encyclopedia"_s, u"templates"_s, u"memory"_s,
                                  u"recall"_s}));
}

} // namespace
