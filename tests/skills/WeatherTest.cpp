/*
 * Runs weather questions through ScriptedHarness against a small forecast table in the session
 * knowledge, with one piece per date. The tests check "dnes" and "zítra" answers and how a bare
 * "počasí" picks its day. They also cover pieces too short for every field and dates with no
 * piece.
 */
#include "fakes/ScriptedHarness.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Weather : ::testing::Test
{
    ScriptedHarness h;
    Weather()
    {
        h.session.knowledge.weather =
            QStringList{u"140302151"_s, u"15030-5 1"_s, u"1603307 2"_s, u"1703423 3"_s, u"31121-121"_s, u"0101x15 9"_s};
    }
};

TEST_F(Weather, TodayAndTomorrowFromTheTable)
{
    h.at(2026, 3, 15, 9);
    h.say(u"Jaké bude počasí dnes?"_s);
    EXPECT_EQ(h.answer(), u"Dnes bude jasno, teplota okolo -5°C. Biopředpověď na stupni 1. To je mírná zátěž."_s);
    EXPECT_EQ(h.tag(), u"pocasidnes"_s);

    h.say(u"jaké bude počasí zítra?"_s);
    EXPECT_EQ(h.answer(),
              u"Zítra bude zataženo s přeháňkami, teplota okolo 7°C. Biopředpověď na stupni 2. To je střední zátěž."_s);
    EXPECT_EQ(h.tag(), u"pocasizitra"_s);

    h.at(2026, 3, 16, 9);
    h.forgetRepetitions();
    // A bare question follows the remembered day, "zítra", so after the clock moves to 16 March it
    // answers for the day after.
    h.say(u"Pocasi"_s); // the day of the last forecast asked
    EXPECT_EQ(h.answer(),
              u"Zítra bude zataženo s bouřkami, teplota okolo 23°C. Biopředpověď na stupni 3. To je těžká zátěž."_s);
    // After "jak bude dnes?" the remembered day becomes "dnes", and the next bare "pocasi?"
    // follows it.
    h.say(u"jak bude dnes?"_s);
    h.forgetRepetitions();
    h.say(u"pocasi?"_s);
    EXPECT_EQ(h.tag(), u"pocasidnes"_s);
}

TEST_F(Weather, FirstBarePocasiIsTomorrowAndOddCodesStandForThemselves)
{
    h.at(2026, 12, 31, 9);
    h.say(u"počasí"_s);
    EXPECT_EQ(h.answer(), u"Zítra bude x, teplota okolo 15°C. Biopředpověď na stupni 9."_s);
    // With nothing asked before, the bare question takes tomorrow and stores it in forecastDay.
    EXPECT_EQ(h.state().forecastDay, u"zitra"_s);
}

TEST_F(Weather, PositionsPastTheEndOfAShortPieceAreEmpty)
{
    h.session.knowledge.weather = QStringList{u"2006100 1"_s, u"2106"_s, u"2206x-7"_s};
    h.at(2026, 6, 20, 9);
    h.say(u"jaké bude počasí zítra?"_s);
    // Fields past a short piece's end come out empty in the sentence, and the bio level's
    // description is left off when the level is none of the known ones.
    EXPECT_EQ(h.answer(), u"Zítra bude , teplota okolo °C. Biopředpověď na stupni ."_s);
    h.at(2026, 6, 22, 9);
    h.say(u"jaké bude počasí dnes?"_s);
    EXPECT_EQ(h.answer(), u"Dnes bude x, teplota okolo °C. Biopředpověď na stupni ."_s);
}

TEST_F(Weather, ADateMissingFromTheTableGivesNoForecast)
{
    h.at(2026, 1, 1, 9); // the last entry: no tomorrow
    h.say(u"jaké bude počasí?"_s);
    // On 1 January the table has no following day, and on 1 July no piece matches today. In both
    // cases another stage gives the answer.
    EXPECT_NE(h.tag(), u"pocasizitra"_s);
    h.at(2026, 7, 1, 9);
    h.say(u"jaké bude počasí dnes?"_s);
    EXPECT_NE(h.tag(), u"pocasidnes"_s);
    EXPECT_FALSE(h.answer().isEmpty()); // the fallback answered
}

} // namespace
