/*
 * Checks insulting statements through ScriptedHarness. The Insults fixture sets the mood level and
 * checks exactly one nature item, and each test scripts the draws before comparing answers, tags,
 * mood values and platform calls. Answers get ruder as repeated insults worsen the mood, pranks
 * need permission, and the icon prank is not repeated while icons stay hidden. Self-criticism has
 * its own tag, and the insult word file is read again on every turn, so edits and unreadable lines
 * take effect as soon as the reader reaches them.
 */
#include "fakes/ScriptedHarness.h"

#include "personality/MoodModel.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using Core::Decimal4;
using Conversation::TurnEnd;

namespace {

struct Insults : ::testing::Test
{
    ScriptedHarness h;
    void moodAt(int level, const QString& nature = u"Klidná"_s)
    {
        // Restores the mood from the level as text, then clears the nature menu so only one item
        // ends up checked.
        Personality::restoreMood(h.state(), QString::number(level));
        h.state().menus.nature.fill(false);
        // The checked index is the position of the nature within natureNames().
        h.state().menus.nature[std::distance(Core::natureNames().begin(),
                                             std::find(Core::natureNames().begin(), Core::natureNames().end(), nature))] =
            true;
    }
};

TEST_F(Insults, FixedPhrasesInStatementsOnly)
{
    moodAt(2);
    // In these tests the second draw picks the prank: 1 hides the icons, 2 forces a break, and 10
    // picks neither.
    h.say(u"Polib mi prdel."_s, {1, 10});
    EXPECT_EQ(h.answer(), u"Nebuď na mě zlej..."_s);
    EXPECT_EQ(h.tag(), u"nadavka"_s);
    // With the user set to Žena, the next answer uses feminine verb forms.
    h.state().user.sex = u"Žena"_s;
    moodAt(2);
    h.say(u"jdi do prdele"_s, {2, 10});
    EXPECT_EQ(h.answer(), u"Proč mi nadáváš, předtím jsi mi nenadávala."_s);
    // The same words asked as a question do not count as an insult.
    h.say(u"polib mi?"_s);
    EXPECT_NE(h.tag(), u"nadavka"_s);
}

TEST_F(Insults, AnswersGetRuderAsTheMoodWorsens)
{
    moodAt(3, u"Umírněná"_s);
    h.say(u"ty jsi debil"_s, {1, 10});
    EXPECT_EQ(h.answer(), u"Neštvi mě."_s);
    // Four more insults bring the mood value to 6.25, after which the sixth insult gets the ruder
    // answer and the mood label Hrozná.
    for (int i = 0; i < 4; ++i)
        h.say(u"ty jsi debil"_s, {1, 10});
    EXPECT_EQ(h.state().moodValue, Decimal4::fromDouble(6.25));
    h.say(u"ty jsi debil"_s, {1, 10});
    EXPECT_EQ(h.answer(), u"Už mě neser."_s);
    EXPECT_EQ(h.state().moodLabel, u"Hrozná"_s);
}

// Rude, but at the person in front of it: no answer may use a word that degrades a group of people.
TEST_F(Insults, RudeAnswersTargetNoGroup)
{
    // These are word stems, so a case-insensitive substring check also catches inflected forms.
    const QString slurs[] = {u"buzerant"_s, u"kurv"_s, u"kretén"_s, u"cigán"_s, u"negr"_s, u"teplouš"_s, u"retard"_s};
    QStringList answers;
    for (const QString& sex : {u"Muž"_s, u"Žena"_s}) {
        h.state().user.sex = sex;
        // Collects every answer draw from 1 to 10 at levels 1, 3 and 5 for both sexes, 60 answers
        // in all. The mood is reset and repetitions are cleared before each one, so the draw alone
        // picks the answer.
        for (int level : {1, 3, 5}) {
            for (int r = 1; r <= 10; ++r) {
                moodAt(level);
                h.forgetRepetitions();
                h.say(u"ty jsi debil"_s, {r, 10});
                answers << h.answer();
            }
        }
    }
    for (const QString& answer : answers)
        for (const QString& slur : slurs)
            EXPECT_FALSE(answer.contains(slur, Qt::CaseInsensitive)) << answer.toStdString();
    // These expected answers show that rude answers really were collected, so the slur check is
    // not passing over an empty list.
    EXPECT_TRUE(answers.contains(u"Skoč do záchodu a spláchni se, ty trubko."_s));
    EXPECT_TRUE(answers.contains(u"Už nenadávej, ty hnoji zasranej."_s));
    EXPECT_TRUE(answers.contains(u"Nebuzeruj, ty pako."_s));
    EXPECT_TRUE(answers.contains(u"Jestli nepřestaneš nadávat, tak ..."_s));
}

TEST_F(Insults, NoPranksWithoutPermission)
{
    moodAt(5);
    h.state().pranksAllowed = false;
    for (int p : {1, 2}) {
        // Without permission, the prank draw changes nothing and the platform is never called.
        h.say(u"ty jsi debil"_s, {1, p});
        EXPECT_EQ(h.answer(), u"Už mě neser."_s);
    }
    EXPECT_TRUE(h.platform.calls.isEmpty());
}

TEST_F(Insults, IconPrankOnceUntilAnApology)
{
    moodAt(5);
    h.state().pranksAllowed = true;
    h.say(u"ty jsi debil"_s, {1, 1});
    EXPECT_EQ(h.answer(), u"Už mě neser. A vůbec, ikonky na ploše už asi nepotřebuješ ... OMLUV SE!!!"_s);
    EXPECT_EQ(h.platform.calls, QStringList{u"hide icons"_s});
    EXPECT_TRUE(h.state().desktopIconsHidden);

    // With the icons already hidden, the same draws give the plain answer and make no second
    // platform call.
    h.say(u"ty jsi debil"_s, {1, 1});
    EXPECT_EQ(h.answer(), u"Už mě neser."_s);
    EXPECT_EQ(h.platform.calls.size(), 1);
}

TEST_F(Insults, MissingIconWindowStillCountsAsHidden)
{
    moodAt(5);
    h.state().pranksAllowed = true;
    // Even without the icon window, the prank is announced and the state records the icons as
    // hidden.
    h.platform.hasIconWindow = false;
    h.say(u"ty jsi debil"_s, {3, 1});
    EXPECT_TRUE(h.answer().endsWith(u"OMLUV SE!!!"_s));
    EXPECT_TRUE(h.state().desktopIconsHidden);
}

TEST_F(Insults, BreakPrankOfAStatementComesAfterTheAnswer)
{
    moodAt(5);
    h.state().pranksAllowed = true;
    h.say(u"ty jsi debil"_s, {4, 2});
    EXPECT_EQ(h.answer(), u"JDI DO HAJZLU - je ti to jasný? A vůbec, dej si na pár sekund oddech."_s);
    EXPECT_EQ(h.platform.calls, QStringList({u"block input"_s, u"unblock input"_s}));
    // The break pauses for 10 and sits between blocking and unblocking input.
    EXPECT_EQ(h.frontend.pauses, QList<double>{10});
    EXPECT_EQ(h.frontend.presented.size(), 1); // shown before the break
}

TEST_F(Insults, SelfCriticismIsNoInsult)
{
    h.say(u"jsem debil"_s, {1});
    EXPECT_EQ(h.answer(), u"Jak moudré."_s);
    EXPECT_EQ(h.tag(), u"sebekr"_s);

    // A sentence that contains both words counts as an insult aimed at the bot.
    h.say(u"jsem jsi debil"_s, {1, 10});
    EXPECT_EQ(h.tag(), u"nadavka"_s);

    // The sixth remark only for a bot in a very good mood.
    h.forgetRepetitions();
    h.say(u"jsem úplně blby"_s, {6});
    EXPECT_NE(h.tag(), u"sebekr"_s);
    moodAt(1);
    h.forgetRepetitions();
    h.say(u"jsem úplně blby"_s, {6});
    EXPECT_EQ(h.answer(), u"Přílišná sebekritika taky škodí, ale oceňuju to."_s);
}

TEST_F(Insults, MissingOrEmptyWordFile)
{
    // A missing word file is reported as the answer, and the conversation goes on.
    QFile::remove(h.path(u"databaze/datnad.dbf"_s));
    EXPECT_EQ(h.say(u"Pes je zvíře"_s), TurnEnd::Continue);
    EXPECT_EQ(h.answer(), u"Nemohl být otevřen soubor:'"_s + h.dir.path() + u"/databaze/datnad.dbf'. Ujistěte se, že existuje!!"_s);

    QFile(h.path(u"databaze/datnad.dbf"_s)).open(QIODevice::WriteOnly);
    // An empty word file ends the turn with Reregister and shows a box naming the file.
    EXPECT_EQ(h.say(u"jak?"_s), TurnEnd::Reregister);
    ASSERT_FALSE(h.frontend.boxes.isEmpty());
    EXPECT_TRUE(h.frontend.boxes.last().text.endsWith(u"/databaze/datnad.dbf'. Ujistěte se, že existuje!!"_s));
}

} // namespace

namespace {

TEST_F(Insults, TheWordFileIsReadAfreshEveryTurn)
{
    h.say(u"Pes je debil"_s, {1, 10});
    EXPECT_EQ(h.tag(), u"nadavka"_s);
    // Replacing debil with another word of the same length shows the file is read again: the next
    // sentence is no longer taken as an insult.
    h.writeRecordFile(u"databaze/datnad.dbf"_s, {u"|xxxxx|"_s, u"|blby|"_s}); // the same length
    h.say(u"Kocka je debil"_s, {1, 10});
    EXPECT_NE(h.tag(), u"nadavka"_s);

    // A line that cannot be read fails only when the reader gets to it.
    QFile file(h.path(u"databaze/datnad.dbf"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The first line is encoded with key 1; the second line is raw bytes that cannot be decoded.
    file.write(Core::encodeRecordLine(u"|debil|"_s, 1) + "\r\nbroken\r\n");
    file.close();
    h.say(u"Pes je debil"_s, {1, 10});
    EXPECT_EQ(h.tag(), u"nadavka"_s);
    const qsizetype boxes = h.frontend.boxes.size();
    // blby is not on the first line, so the reader reaches the broken line, and exactly one new
    // box appears.
    h.say(u"Kocka je blby"_s, {1, 10});
    EXPECT_EQ(h.frontend.boxes.size(), boxes + 1);
}

} // namespace
