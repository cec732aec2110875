/*
 * Checks questions that contain insults. Calling the bot a name gets a denial with the nadavka
 * tag, while calling oneself a name gets the sebekr tag and leaves both mood components unchanged.
 * A break prank is carried out before the answer.
 */
#include "fakes/ScriptedHarness.h"

#include "personality/MoodModel.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

TEST(Criticism, QuestionsCallingTheBotNamesAreDenied)
{
    ScriptedHarness h;
    Personality::restoreMood(h.state(), u"1"_s);
    h.say(u"jsi debil?"_s, {4, 10});
    EXPECT_EQ(h.answer(), u"Proč? Nejsem."_s);
    EXPECT_EQ(h.tag(), u"nadavka"_s);
    // The recorded ranges show the first two draws were taken from ranges of 5 and 10.
    EXPECT_EQ(h.draws.ranges.mid(0, 2), QList<int>({5, 10}));
}

TEST(Criticism, QuestionsCallingTheUserNamesLeaveTheMoodAlone)
{
    ScriptedHarness h;
    h.say(u"jsem debil?"_s, {6});
    EXPECT_EQ(h.answer(), u"Myslíš, že řeknu, že ne? Tak to jseš na omylu."_s);
    EXPECT_EQ(h.tag(), u"sebekr"_s);

    // A fresh harness asked a neutral question gives the mood the self-insult must leave
    // unchanged.
    ScriptedHarness plain;
    plain.say(u"jak?"_s);
    EXPECT_EQ(h.state().moodComponentA, plain.state().moodComponentA);
    EXPECT_EQ(h.state().moodComponentB, plain.state().moodComponentB);

    // A bare insult word with no subject gets neither tag.
    h.say(u"debil?"_s);
    EXPECT_NE(h.tag(), u"sebekr"_s);
    EXPECT_NE(h.tag(), u"nadavka"_s);
}

TEST(Criticism, TheBreakOfAQuestionComesBeforeTheAnswer)
{
    ScriptedHarness h;
    Personality::restoreMood(h.state(), u"5"_s);
    h.state().pranksAllowed = true;
    h.say(u"jsi debil?"_s, {1, 2});
    EXPECT_EQ(h.answer(), u"Už mě neser. A vůbec, dej si na pár sekund oddech."_s);
    EXPECT_EQ(h.platform.calls, QStringList({u"block input"_s, u"unblock input"_s}));
    EXPECT_EQ(h.frontend.pauses, QList<double>{10});
}

} // namespace
