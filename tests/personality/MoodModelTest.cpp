/*
 * Checks the fixed-point Decimal4 numbers behind the mood, and the mood model that moves the bot's
 * mood from turn to turn. A turn calls startTurnMood, then settleMood with a seeded Core::Random,
 * then finishMood. Between start and settle, the stages of a turn may put pushes into moodImpulseA
 * and moodImpulseB. The value is taken from the two mood components, and the label and level are
 * taken from the value. restoreMood sets everything from the level text kept between runs, and the
 * nature decides how far a turn without pushes moves each component.
 */
#include "fakes/QtPrinters.h"
#include "core/ConversationState.h"
#include "core/Services.h"
#include "personality/MoodModel.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using Core::ConversationState;
using Core::Decimal4;

namespace {

// Test numbers are written as doubles; every expected value here is exact to four decimal places.
Decimal4 d(double v)
{
    return Decimal4::fromDouble(v);
}

// A turn in which no stage pushes: start, settle, finish.
void neutralTurn(ConversationState& s, Core::Random& random)
{
    Personality::startTurnMood(s);
    Personality::settleMood(s, random);
    Personality::finishMood(s);
    // Clears the pushes so that none left by this turn reaches the next one.
    s.moodImpulseA = {};
    s.moodImpulseB = {};
}

ConversationState withNature(const QString& nature, const QString& level = u"3"_s)
{
    ConversationState s;
    s.nature = nature;
    // The level is given as text, as read from the settings; RestoresFromTheStoredLevel covers
    // empty and out-of-range text.
    Personality::restoreMood(s, level);
    return s;
}

TEST(Decimal4, HalvesToFourPlacesWithTiesToEven)
{
    EXPECT_EQ(Decimal4::fromUnits(3).halved().units(), 2);  // 1.5 units -> 2
    EXPECT_EQ(Decimal4::fromUnits(5).halved().units(), 2);  // 2.5 units -> 2
    // Negative halves also round to even: -1.5 and -2.5 units both give -2.
    EXPECT_EQ(Decimal4::fromUnits(-3).halved().units(), -2);
    EXPECT_EQ(Decimal4::fromUnits(-5).halved().units(), -2);
    // floored rounds toward minus infinity, so -14.5 gives -15, not -14.
    EXPECT_EQ(d(13.5).floored(), d(13));
    EXPECT_EQ(d(-14.5).floored(), d(-15));
}

TEST(Decimal4, PrintsLikeThePlainNumberConversion)
{
    // A non-negative number gets a leading space where the sign would be. A fraction drops its
    // leading zero, as in -.5, and a whole number has no decimal point.
    EXPECT_EQ(d(1.25).toBasicText(), u" 1.25"_s);
    EXPECT_EQ(d(-0.5).toBasicText(), u"-.5"_s);
    EXPECT_EQ(d(0).toBasicText(), u" 0"_s);
    EXPECT_EQ(d(-7).toBasicText(), u"-7"_s);
}

TEST(Decimal4, MoodNumbersArePrintedAsEachNumberIs)
{
    // The unit values cover zero, single units, whole numbers, fractions and both ends of int64.
    // -INT64_MAX is used rather than INT64_MIN, so that -value stays representable.
    const std::int64_t units[] = {0,      1,      -1,      5,         500,       1000,      1234,   -9999,
                                  10000,  -10000, 10001,   -10500,    123456789, -70000,    99990,  -3,
                                  2500,   -250,   3000000, INT64_MAX, -INT64_MAX};
    for (std::int64_t value : units) {
        ConversationState s;
        s.moodValue = Decimal4::fromUnits(value);
        // The components are derived from the value only to give three different numbers in each
        // case.
        s.moodComponentA = Decimal4::fromUnits(-value / 3);
        s.moodComponentB = Decimal4::fromUnits(value % 10007);
        // The text must be the value, A and B, each printed by toBasicText and joined by bare
        // commas.
        EXPECT_EQ(s.moodNumbersText(), s.moodValue.toBasicText() + u',' + s.moodComponentA.toBasicText() + u',' +
                                           s.moodComponentB.toBasicText())
            << value;
    }
}

struct NatureCase
{
    const char* nature;
    // The distance each component moves in one turn without pushes, starting from level 3.
    double perTurn;
};

class NeutralTurn : public ::testing::TestWithParam<NatureCase>
{
};

TEST_P(NeutralTurn, MovesEachComponentByTheNaturesShare)
{
    Core::Random random(1);
    // After one neutral turn from level 3, each component equals exactly the nature's share.
    ConversationState s = withNature(QString::fromUtf8(GetParam().nature), u"3"_s);
    neutralTurn(s, random);
    EXPECT_EQ(s.moodComponentA, d(GetParam().perTurn));
    EXPECT_EQ(s.moodComponentB, d(GetParam().perTurn));
}

// A machine nature and an empty nature do not drift at all.
INSTANTIATE_TEST_SUITE_P(Natures, NeutralTurn,
                         ::testing::Values(NatureCase{"Veselá", -1}, NatureCase{"Klidná", -0.25},
                                           NatureCase{"Mrzutá", -0.25}, NatureCase{"Vzteklá", -0.5},
                                           NatureCase{"Nedůvěřivá - Výbušná", -0.25}, NatureCase{"Umírněná", -0.5},
                                           NatureCase{"Stroj", 0}, NatureCase{"", 0}));

TEST(MoodModel, ModerateNatureDriftsToGreatAndStaysShownAtMinusSeven)
{
    Core::Random random(1);
    ConversationState s = withNature(u"Umírněná"_s);
    // Ten turns at -0.5 each bring both components and the value to -5, which is labelled Dobrá.
    for (int turn = 1; turn <= 10; ++turn)
        neutralTurn(s, random);
    EXPECT_EQ(s.moodComponentA, d(-5));
    EXPECT_EQ(s.moodValue, d(-5));
    EXPECT_EQ(s.moodLabel, u"Dobrá"_s);
    EXPECT_EQ(s.moodNumbersText(), u"-5,-5,-5"_s);
    // Two more turns reach -6, the boundary for Skvělá and level 1.
    neutralTurn(s, random);
    neutralTurn(s, random);
    EXPECT_EQ(s.moodLabel, u"Skvělá"_s);
    EXPECT_EQ(s.moodLevel, 1);
    // After sixteen turns the component is past -7, but the value stops at -7.
    for (int turn = 13; turn <= 16; ++turn)
        neutralTurn(s, random);
    EXPECT_EQ(s.moodValue, d(-7));
    EXPECT_LT(s.moodComponentA, d(-7));
}

TEST(MoodModel, InsultTurnFollowsTheNature)
{
    Core::Random random(1);
    ConversationState s = withNature(u"Vzteklá"_s);
    Personality::startTurnMood(s);
    s.moodImpulseA = d(1);
    s.moodImpulseB = d(1.5);
    Personality::settleMood(s, random);
    Personality::finishMood(s);
    // For Vzteklá, pushes of 1 and 1.5 raise component A to 2 and B to 6, a bad mood. For
    // Umírněná, the same pushes settle to a value of only 1.25.
    EXPECT_EQ(s.moodComponentA, d(2));
    EXPECT_EQ(s.moodComponentB, d(6));
    EXPECT_EQ(s.moodLabel, u"Špatná"_s);

    ConversationState m = withNature(u"Umírněná"_s);
    Personality::startTurnMood(m);
    m.moodImpulseA = d(1);
    m.moodImpulseB = d(1.5);
    Personality::settleMood(m, random);
    EXPECT_EQ(m.moodValue, d(1.25));
}

TEST(MoodModel, LabelsAtTheBoundaries)
{
    const QString keep = u"keep"_s;
    // A value exactly on a boundary takes the stronger label: ±3 gives Dobrá or Špatná, and ±6
    // gives Skvělá or Hrozná.
    EXPECT_EQ(Personality::moodLabelFor(d(-3), keep, false), u"Dobrá"_s);
    EXPECT_EQ(Personality::moodLabelFor(d(3), keep, false), u"Špatná"_s);
    EXPECT_EQ(Personality::moodLabelFor(d(-6), keep, false), u"Skvělá"_s);
    EXPECT_EQ(Personality::moodLabelFor(d(6), keep, false), u"Hrozná"_s);
    // Beyond ±7 the current label is kept unless the third argument forces a new one; forced, 7.5
    // gives Hrozná.
    EXPECT_EQ(Personality::moodLabelFor(d(7.5), keep, false), keep);
    EXPECT_EQ(Personality::moodLabelFor(d(7.5), keep, true), u"Hrozná"_s);
    EXPECT_EQ(Personality::moodLabelFor(d(-7.5), keep, false), keep);
}

TEST(MoodModel, StartOfTurnFloorsTheSumBeforeHalving)
{
    ConversationState s;
    s.moodComponentA = d(7);
    s.moodComponentB = d(6.5);
    Personality::startTurnMood(s);
    // 7 + 6.5 = 13.5 is floored to 13 before halving, which gives 6.5; halving first would give
    // 6.75.
    EXPECT_EQ(s.moodValue, d(6.5));
    EXPECT_EQ(s.moodLabel, u"Hrozná"_s);
    EXPECT_EQ(s.moodLevel, 3); // a level of 0 starts as average
    EXPECT_EQ(s.moodImpulseA, d(-0.5));
}

TEST(MoodModel, RestoresFromTheStoredLevel)
{
    // Level 1 sets the value and component B to -7, the great mood.
    const ConversationState great = withNature(u"Stroj"_s, u"1"_s);
    EXPECT_EQ(great.moodValue, d(-7));
    EXPECT_EQ(great.moodComponentB, d(-7));
    EXPECT_EQ(great.moodLabel, u"Skvělá"_s);
    const ConversationState missing = withNature(u"Stroj"_s, QString());
    EXPECT_EQ(missing.moodLevel, 3);
    EXPECT_EQ(missing.moodLabel, u"Průměrná"_s);
    // A level outside the known ones becomes 0, with component A at zero, and is shown as average.
    const ConversationState odd = withNature(u"Stroj"_s, u"9"_s);
    EXPECT_EQ(odd.moodLevel, 0);
    EXPECT_EQ(odd.moodComponentA, d(0));
    EXPECT_EQ(odd.moodLabel, u"Průměrná"_s);
}

} // namespace
