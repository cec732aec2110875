/*
 * Tests the basic-sentence skill in two ways. First, answerBasicSentence runs alone on a
 * StageHarness whose state is filled by hand. Second, whole turns run through ScriptedHarness,
 * which drives the clock, random draws, the platform fake and the session knowledge. Within a
 * scripted test each say builds on the turns before it, as when a confirmation question is
 * followed by "ano". Free-space answers and the roundDecimals helper are checked here too.
 */
#include "fakes/ScriptedHarness.h"
#include "fakes/StageHarness.h"

#include "skills/BasicSentences.h"
#include "skills/FreeSpace.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

struct BasicSentences : ::testing::Test
{
    ScriptedHarness h;
    BasicSentences()
    {
        h.at(2026, 12, 24, 7, 30);
        // Three jokes, so a joke request draws from a range of 3, and the drawn number picks the
        // joke by its 1-based position: a draw of 2 gives "Druhý vtip.".
        h.session.knowledge.jokes = QStringList{u"První vtip."_s, u"Druhý vtip."_s, u"Třetí vtip."_s};
    }
};

// The stage alone, on a hand-built state: every row that answers settles the answer.
TEST(BasicSentencesStage, ClockDateAndNames)
{
    const struct
    {
        QString input;
        QString answer;
        QString tag;
    } rows[] = {
        {u"Kolik je hodin?"_s, u"Je přesně 7:30:00"_s, u"cas"_s},
        {u"kolik je?"_s, u"Je přesně 7:30:00"_s, u"cas"_s},
        {u"jaký je čas?"_s, u"Je 7:30:00"_s, u"cas"_s},
        {u"Kolikátého je?"_s, u"Dnes je 24.12.2026."_s, u"kolikatje"_s},
        {u"co je dnes za den?"_s, u"Dnes je čtvrtek."_s, u"cozaden"_s},
        {u"Jak se jmenuju?"_s, u"Ty jsi Josef. Ztratil jsi snad paměť?"_s, u"tyjsi"_s},
        {u"jak se jmenuješ?"_s, u"Já jsem Jan. Vždyť to víš, tak mě nezkoušej."_s, u"jazelko"_s},
        {u"jsi jan?"_s, u"Jo, to jsem já."_s, u"jsizelko"_s},
        {u"Honzo?"_s, u"Ano?"_s, u"zelko"_s},
        {u"go honzo"_s, u"OK, thanx, i will go for a while. :-D"_s, u"gozelko"_s},
        {u"Dobrý"_s, u"Že jo? Si myslím."_s, u"dobry"_s},
        {u"dobrý?"_s, u"Jo, dobrý."_s, u"dobryot"_s},
    };
    for (const auto& row : rows) {
        StageHarness h;
        h.sentence(row.input);
        // The stage takes the time, date and day name from these state fields rather than from a
        // clock, so each row sets them itself.
        h.s.currentTime = u"7:30:00"_s;
        h.s.currentDate = u"24.12.2026"_s;
        h.s.dayName = u"čtvrtek"_s;
        // Every row must settle the turn, which ends it at this stage.
        EXPECT_EQ(Skills::answerBasicSentence(h.turn), Core::Outcome::Settled) << row.input.toStdString();
        EXPECT_EQ(h.s.answer, row.answer) << row.input.toStdString();
        EXPECT_EQ(h.s.answerTag, row.tag) << row.input.toStdString();
    }
}

TEST(BasicSentencesStage, ASentenceOfNoRowPassesOn)
{
    StageHarness h;
    h.sentence(u"kolik je venku?"_s);
    // "kolik je?" alone asks the time, but with "venku" the sentence matches no row and the stage
    // returns Continue without answering.
    EXPECT_EQ(Skills::answerBasicSentence(h.turn), Core::Outcome::Continue);
    EXPECT_TRUE(h.s.answer.isEmpty());
}

TEST_F(BasicSentences, KolikJeVenkuIsNoTimeQuestion)
{
    h.say(u"kolik je venku?"_s);
    EXPECT_NE(h.tag(), u"cas"_s);
}

TEST_F(BasicSentences, HowTheBotFeelsFollowsTheMood)
{
    h.say(u"Jak se ti vede?"_s, {2});
    EXPECT_EQ(h.tag(), u"nalada"_s);
    EXPECT_EQ(h.answer(), u"Ale jo, jde to."_s); // the mood of a fresh start is "Průměrná"
    h.say(u"Jak se máš?"_s);
    // Only the first wording reaches the mood answer; "Jak se máš?" gets another tag.
    EXPECT_NE(h.tag(), u"nalada"_s);
}

TEST_F(BasicSentences, JokesComeFromTheJokeTable)
{
    h.say(u"Řekni vtip"_s, {2});
    EXPECT_EQ(h.answer(), u"Druhý vtip."_s);
    EXPECT_EQ(h.tag(), u"vtip"_s);
    EXPECT_EQ(h.draws.ranges.first(), 3);
    // With a question mark, "řekni vtip" is no joke request, while a bare "vtip?" is one.
    h.say(u"řekni vtip?"_s);
    EXPECT_NE(h.tag(), u"vtip"_s);
    h.say(u"vtip?"_s, {3});
    EXPECT_EQ(h.answer(), u"Třetí vtip."_s);
}

TEST_F(BasicSentences, RestartAndShutdownWaitForAYes)
{
    h.say(u"Resetuj počítač"_s);
    EXPECT_EQ(h.answer(), u"Já resetuju počítač. Mám to teda opravdu udělat, jo?"_s);
    EXPECT_EQ(h.tag(), u"reset"_s);
    EXPECT_TRUE(h.platform.calls.isEmpty());
    // The request itself calls nothing; the platform restart happens only when the next sentence
    // is "ano".
    h.say(u"ano"_s);
    EXPECT_EQ(h.platform.calls, QStringList{u"restart"_s});
    EXPECT_EQ(h.answer(), u"Tak jo, no."_s);

    h.platform.calls.clear();
    h.say(u"Vypni počítač"_s);
    EXPECT_EQ(h.tag(), u"vyp"_s);
    // After "ne" the pending question is dropped, so the following "ano" calls nothing.
    h.say(u"ne"_s);
    h.say(u"ano"_s);
    EXPECT_TRUE(h.platform.calls.isEmpty());
    // Clears the harness's repetition record before the shutdown request is said again, this time
    // without diacritics.
    h.forgetRepetitions();
    h.say(u"vypni pocitac"_s);
    h.say(u"ano"_s);
    EXPECT_EQ(h.platform.calls, QStringList{u"shutdown"_s});
}

TEST_F(BasicSentences, WhatWasSaidBefore)
{
    h.say(u"co na jsi ptal?"_s);
    EXPECT_EQ(h.answer(), u"Já jsem se na nic neptal."_s);
    h.say(u"Ty jsi debil"_s);
    ASSERT_EQ(h.tag(), u"nadavka"_s);
    // Right after an insult, the answer is chosen by the previous tag "nadavka". Asked a second
    // time, it quotes the previous question itself.
    h.say(u"co jsem říkal?"_s);
    EXPECT_EQ(h.answer(), u"Nadával's mi, šmejde."_s);
    h.say(u"co jsem říkal?"_s);
    EXPECT_EQ(h.answer(), u"Ptal ses 'co jsem říkal?'"_s);
    const QString before = h.state().previousAnswer;
    h.say(u"co jsi říkal?"_s);
    EXPECT_EQ(h.answer(), u"Říkal jsem '"_s + before + u"'"_s);

    // With the user's sex set to "Žena", the feminine "říkala" is recognised and the answer uses
    // "Říkala's".
    h.state().user.sex = u"Žena"_s;
    h.say(u"Pes je zvíře"_s);
    h.say(u"co jsem říkala?"_s);
    EXPECT_EQ(h.answer(), u"Říkala's 'Pes je zvíře'"_s);
}

TEST_F(BasicSentences, FreeSpaceIsCountedInSixtyFourBits)
{
    // 5 GiB plus 600 KiB is 5120 + 600/1024 ≈ 5120.586 MiB, which is written 5120.59. The value is
    // beyond the 32-bit signed range.
    h.platform.free = std::int64_t(5) * 1024 * 1024 * 1024 + 600 * 1024; // over 2 GiB
    h.say(u"kolik místa na disku c?"_s);
    EXPECT_EQ(h.answer(), u"Na céčku máš 5120.59MB volnýho místa."_s);
    EXPECT_EQ(h.tag(), u"misto"_s);
    EXPECT_EQ(h.platform.calls.last(), u"free C"_s);

    h.platform.free = 0;
    h.say(u"kolik místa na disketě?"_s);
    EXPECT_EQ(h.answer(), u"Na disketě máš 0MB volnýho místa."_s);
    // A floppy question maps to drive A and "disk e" to drive E, as the platform call log shows.
    EXPECT_EQ(h.platform.calls.last(), u"free A"_s);
    h.say(u"kolik místa na disku e?"_s);
    EXPECT_EQ(h.platform.calls.last(), u"free E"_s);
}

TEST(FreeSpace, WrittenDigitsAreRoundedHalfUp)
{
    // Rounding is half up to at most two places, with trailing zeros dropped: 9.999 becomes 10.00,
    // written "10", and 3906250.5 keeps its single digit.
    EXPECT_EQ(Skills::roundDecimals(2.345, 2), u"2.35"_s);
    EXPECT_EQ(Skills::roundDecimals(0.564, 2), u"0.56"_s);
    EXPECT_EQ(Skills::roundDecimals(1234.567, 2), u"1234.57"_s);
    EXPECT_EQ(Skills::roundDecimals(12, 2), u"12"_s);
    EXPECT_EQ(Skills::roundDecimals(9.999, 2), u"10"_s);
    EXPECT_EQ(Skills::roundDecimals(0.001, 2), u"0"_s);
    EXPECT_EQ(Skills::roundDecimals(3906250.5, 2), u"3906250.5"_s);
}

} // namespace
