/*
 * Checks how a failure during a turn reaches the user. `fileMessage` builds the file message from
 * a path. `reportFailure` sends each `FailureKind` either to a message box or into the answer, and
 * its result says whether the questionnaire should be asked. `runReportingFailures` catches what a
 * stage throws and reports it the same way. The fixtures record boxes through the fake front end,
 * so each test reads back what was shown, alongside the answer fields of the conversation state.
 */
#include "fakes/StageHarness.h"
#include "fakes/QtPrinters.h"

#include "core/TurnFailure.h"


#include <gtest/gtest.h>

#include <new>

using namespace Qt::Literals::StringLiterals;
using Core::FailureKind;

namespace {

// Points the current data file at a path relative to the app folder, so tests can tell the stored
// path from the full one.
struct Failing : StageHarness
{
    Failing()
    {
        s.understanding = false; // the rules as first written; the layer's own below
        s.currentDataFile = u"/databaze/datnad.dbf"_s;
    }
    QString message() const { return Core::fileMessage(dir.path() + u"/databaze/datnad.dbf"_s); }
};

TEST(TurnFailure, TheFileMessageNamesThePath)
{
    EXPECT_EQ(Core::fileMessage(u"/x/y.dbf"_s), u"Nemohl být otevřen soubor:'/x/y.dbf'. Ujistěte se, že existuje!!"_s);
}

TEST(TurnFailure, EachKindIsReportedInItsOwnWay)
{
    // One row per case: the kind, whether a launch was running, the expected return of
    // `reportFailure`, and where the file message should appear.
    const struct
    {
        FailureKind kind;
        bool launch;
        bool questionnaire;
        bool inTheBox;     // the file message in a message box
        bool asTheAnswer;  // the file message as the answer
    } rows[] = {
        {FailureKind::DivisionByZero, false, false, false, false},
        {FailureKind::BadFileName, false, false, true, false},
        {FailureKind::FileNotFound, false, false, false, true},
        {FailureKind::PastEndOfFile, false, true, true, false},
        {FailureKind::PastEndOfFile, true, false, true, false},
        {FailureKind::PathNotFound, false, false, true, false},
    };
    // A fresh fixture for each row keeps boxes and answers from one row out of the next. Of all
    // the rows, only PastEndOfFile outside a launch expects true.
    for (const auto& row : rows) {
        Failing f;
        f.s.launchInProgress = row.launch;
        const QString message = row.launch ? Core::fileMessage(f.s.currentDataFile) : f.message();
        // Streaming the kind as a number names the failing row in the test output.
        EXPECT_EQ(Core::reportFailure(f.turn, Core::TurnFailure(row.kind)), row.questionnaire) << int(row.kind);
        EXPECT_EQ(f.frontend.boxes.size(), row.inTheBox ? 1 : 0) << int(row.kind);
        // The guard keeps `boxes[0]` from being read when the count check above has already failed
        // with an empty list.
        if (row.inTheBox && !f.frontend.boxes.isEmpty()) {
            EXPECT_EQ(f.frontend.boxes[0].text, message);
        }
        EXPECT_EQ(f.s.answer, row.asTheAnswer ? message : QString()) << int(row.kind);
        // Every row expects the launch flag cleared, whichever kind was reported.
        EXPECT_FALSE(f.s.launchInProgress);
    }
}

// With understanding on, PastEndOfFile shows its own message naming the file, and it returns false
// rather than asking for the questionnaire.
TEST(TurnFailure, WithUnderstandingAnEmptiedFileIsNamedAndTheQuestionnaireIsNotAskedAgain)
{
    Failing f;
    f.s.understanding = true;
    EXPECT_FALSE(Core::reportFailure(f.turn, Core::TurnFailure(FailureKind::PastEndOfFile)));
    ASSERT_EQ(f.frontend.boxes.size(), 1);
    EXPECT_EQ(f.frontend.boxes[0].text,
              u"Soubor '"_s + f.dir.path() + u"/databaze/datnad.dbf' je prázdný nebo končí dřív, než má."_s);
}

// The same FileNotFound gives a FileError answer in a normal turn, but a QuickCommand answer while
// a launch is in progress.
TEST(TurnFailure, AFileMessageAnswerIsKnownByItsKind)
{
    Failing f;
    Core::reportFailure(f.turn, Core::TurnFailure(FailureKind::FileNotFound));
    EXPECT_EQ(f.s.answerKind, Core::AnswerKind::FileError);
    // A program that a launch did not find is the quick command's answer.
    Failing launch;
    launch.s.launchInProgress = true;
    Core::reportFailure(launch.turn, Core::TurnFailure(FailureKind::FileNotFound));
    EXPECT_EQ(launch.s.answerKind, Core::AnswerKind::QuickCommand);
}

// A thrown TurnFailure of kind Other and a `std::bad_alloc` each show one box with the
// unexpected-error prefix. A stage that throws nothing shows none. Only the PastEndOfFile throw
// makes `runReportingFailures` return true.
TEST(TurnFailure, WhatAStageThrowsIsReportedAndTheRunGoesOn)
{
    Failing f;
    EXPECT_FALSE(Core::runReportingFailures(f.turn, [] { throw Core::TurnFailure(FailureKind::Other, u"Chyba X"_s); }));
    EXPECT_FALSE(Core::runReportingFailures(f.turn, [] { throw std::bad_alloc(); }));
    EXPECT_FALSE(Core::runReportingFailures(f.turn, [] {}));
    ASSERT_EQ(f.frontend.boxes.size(), 2);
    EXPECT_EQ(f.frontend.boxes[0].text, u"Vyskytla se nepředpokládaná chyba,Chyba X"_s);
    EXPECT_EQ(f.frontend.boxes[1].text, u"Vyskytla se nepředpokládaná chyba,nedostatek paměti"_s);
    EXPECT_TRUE(Core::runReportingFailures(f.turn, [] { throw Core::TurnFailure(FailureKind::PastEndOfFile); }));
}

// `setAnswer` stamps the kind and the running stage, and its kind defaults to Specific. Empty text
// gives None whatever kind is passed. Appending to `answer` directly changes neither field.
TEST(AnswerKind, TheAnswerCarriesTheKindAndStageItWasWrittenWith)
{
    Core::ConversationState s;
    s.runningStage = u"encyclopedia"_s;
    s.setAnswer(u"To nemám páru, sorry."_s, Core::AnswerKind::DontKnow);
    EXPECT_EQ(s.answerKind, Core::AnswerKind::DontKnow);
    EXPECT_EQ(s.answerStage, u"encyclopedia"_s);
    s.answer += u" A dost."_s; // a decoration keeps the kind
    EXPECT_EQ(s.answerKind, Core::AnswerKind::DontKnow);
    s.runningStage = u"memory"_s;
    s.setAnswer(u"Já vím."_s);
    EXPECT_EQ(s.answerKind, Core::AnswerKind::Specific);
    EXPECT_EQ(s.answerStage, u"memory"_s);
    s.setAnswer({}, Core::AnswerKind::Specific);
    EXPECT_EQ(s.answerKind, Core::AnswerKind::None);
}

// `ageFiles` moves the millisecond count forward by at least the given amount, while `now()` keeps
// returning the fixed moment.
TEST(FixedClock, FilesAgeWithoutTheConversationsTime)
{
    Core::FixedClock clock(QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
    const qint64 before = clock.msecsSinceEpoch();
    clock.ageFiles(60'000);
    EXPECT_GE(clock.msecsSinceEpoch() - before, 60'000);
    EXPECT_EQ(clock.now(), QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
}

} // namespace
