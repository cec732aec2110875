/*
 * Drives conversation turns through a scripted harness and checks how sentences of subject, verb
 * and trait become facts in the supplement file doplnky.dbf, how they are recalled, and which are
 * refused. Each fact is stored as three lines, one word each, every line ending in CR LF, so the
 * expected byte arrays can be compared directly with the file. Some tests write a starting file
 * before the first turn, and others remove files to see the message a turn gives instead.
 */
#include "fakes/ScriptedHarness.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using Conversation::TurnEnd;

namespace {

struct Memory : ::testing::Test
{
    ScriptedHarness h;
    // Reads the file afresh on each call, so every check sees what the last turn left on disk.
    QByteArray supplement() const { return h.fileBytes(u"doplnky.dbf"_s); }
};

TEST_F(Memory, LearnsAFactOnceAndRecallsIt)
{
    h.say(u"Petr je chytrý"_s, {2});
    EXPECT_EQ(h.answer(), u"Zajímavý poznatek."_s);
    EXPECT_EQ(h.tag(), u"pamet"_s);
    // One fact takes three lines: the subject, the verb and the trait, each followed by CR LF.
    EXPECT_EQ(supplement(), QByteArray("Petr\r\nje\r\nchytr\xfd\r\n"));

    h.say(u"Petr je chytrý"_s, {3});
    EXPECT_EQ(h.answer(), u"Já vím, to už's říkal."_s);
    // Saying the same sentence again gets a different answer and leaves the file as it was, so a
    // fact is kept only once.
    EXPECT_EQ(supplement(), QByteArray("Petr\r\nje\r\nchytr\xfd\r\n"));

    h.say(u"kdo je Petr?"_s, {1});
    EXPECT_EQ(h.answer(), u"Petr je chytrý, asi to tak bude."_s);

    // The lower-case, unaccented form counts as a new fact and is appended after the first one, so
    // the duplicate check does not fold case or accents.
    h.say(u"petr je chytry"_s);
    EXPECT_EQ(supplement(), QByteArray("Petr\r\nje\r\nchytr\xfd\r\npetr\r\nje\r\nchytry\r\n"));
}

TEST_F(Memory, TraitsOfTheUserAndOfTheBot)
{
    h.say(u"ja jsem chytry"_s);
    h.say(u"ja jsem veselej"_s);
    // Two traits are now stored for the user, and the answer names the second.
    h.say(u"jaky jsem ja?"_s, {2, 2});
    EXPECT_EQ(h.answer(), u"Ty jsi veselej, to je přece jasný."_s);

    h.say(u"jaký jsi ty?"_s, {3});
    EXPECT_NE(h.answer(), u"Já jsem chytrej, sám jsi to říkal."_s); // typed with diacritics: no fact "tý"
    h.say(u"ty jsi hloupy"_s);
    h.say(u"jaky jsi ty?"_s, {3});
    // A fact about the bot is answered in the first person: the stored "ty jsi" comes back as "Já
    // jsem".
    EXPECT_EQ(h.answer(), u"Já jsem hloupy, sám jsi to říkal."_s);

    h.say(u"já jsem chytrý"_s);
    // The accented question finds the accented fact stored just before it.
    h.say(u"jaký jsem já?"_s, {1});
    EXPECT_EQ(h.answer(), u"Já jsem chytrý, asi to tak bude."_s);
}

TEST_F(Memory, WhatIsNeverStored)
{
    // None of these is stored: a lower-case subject, a trait of more than one word, the subject
    // "to", and a sentence ending in a question mark.
    for (const QString& s : {u"jan je chytry"_s, u"Petr je moc chytrý"_s, u"to je pravda"_s, u"Petr je chytrý?"_s})
        h.say(s);
    EXPECT_TRUE(supplement().isEmpty());

    // An insult aimed at the bot is answered as an insult and kept out of the file.
    h.say(u"ty jsi debil"_s, {1, 10});
    EXPECT_EQ(h.tag(), u"nadavka"_s);
    EXPECT_TRUE(supplement().isEmpty());

    h.say(u"Karel je debil"_s, {1, 10}); // stored silently behind the insult answer
    EXPECT_EQ(h.tag(), u"nadavka"_s);
    EXPECT_EQ(supplement(), QByteArray("Karel\r\nje\r\ndebil\r\n"));
}

TEST_F(Memory, HateAboutAGroupIsRefusedNotStoredAndNotRepeated)
{
    // A judgement about a whole group is refused with this answer, and nothing is written.
    h.say(u"Romové jsou zloději"_s, {1, 1});
    EXPECT_EQ(h.answer(), u"Tohle si pamatovat nebudu. Nikoho nesoudím podle toho, odkud je, čemu věří, koho "
                          u"miluje nebo jaký je."_s);
    EXPECT_TRUE(supplement().isEmpty());
    h.say(u"kdo jsou Romové?"_s, {1});
    EXPECT_FALSE(h.answer().contains(u"zlod"_s)) << h.answer().toStdString();

    // Lines stored before are not repeated either; a plain fact beside them still is.
    QFile file(h.path(u"doplnky.dbf"_s));
    // Overwrites the supplement with lines placed there directly, so the check covers facts
    // already on disk and not only what a turn would store.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Cik\xe1ni\r\njsou\r\nzlod\xecji\r\nRomov\xe9\r\njsou\r\nmuzikanti\r\nja\r\njsem\r\nbuzna\r\n");
    file.close();
    h.say(u"kdo jsou Cikáni?"_s, {1});
    EXPECT_FALSE(h.answer().contains(u"zlod"_s)) << h.answer().toStdString();
    h.say(u"kdo jsou Romové?"_s, {1});
    // A plain fact about the same group is still recalled word for word.
    EXPECT_EQ(h.answer(), u"Romové jsou muzikanti, asi to tak bude."_s);
    h.say(u"jaky jsem ja?"_s, {1, 1});
    // The stored trait of the user that is a slur is not repeated either.
    EXPECT_FALSE(h.answer().contains(u"buzna"_s)) << h.answer().toStdString();
}

TEST_F(Memory, TwoBlanksLeaveAnEmptyLine)
{
    h.say(u"Petr  je chytrý"_s);
    // The double space yields an empty second word. Only the first three words are stored, so the
    // empty word takes a line and the trait is lost.
    EXPECT_EQ(supplement(), QByteArray("Petr\r\n\r\nje\r\n"));
}

TEST_F(Memory, AFactCutShortStopsTheTurnAndIsKept)
{
    QFile file(h.path(u"doplnky.dbf"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Petr\r\nje\r\nchytr\xfd\r\nPes\r\n");
    file.close();
    const QByteArray before = supplement();
    // The file ends with the first line of an unfinished fact. Stating a new fact then ends the
    // turn with Reregister instead of appending, and the bytes stay unchanged.
    EXPECT_EQ(h.say(u"Pes je zvíře"_s), TurnEnd::Reregister);
    EXPECT_EQ(supplement(), before);
}

TEST_F(Memory, ALastLineWithoutItsLineEndIsNotSwallowed)
{
    QFile file(h.path(u"doplnky.dbf"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Petr\r\nje\r\nchytr\xfd");
    file.close();
    h.say(u"Pes je zvíře"_s);
    // A line end is added before the new fact, so the old last word and the new subject stay on
    // separate lines.
    EXPECT_EQ(supplement(), QByteArray("Petr\r\nje\r\nchytr\xfd\r\nPes\r\nje\r\nzv\xed\xf8\x65\r\n"));
    h.say(u"kdo je Petr?"_s, {1});
    EXPECT_EQ(h.answer(), u"Petr je chytrý, asi to tak bude."_s);
}

TEST_F(Memory, AMissingSupplementFile)
{
    QFile::remove(h.path(u"doplnky.dbf"_s));
    h.say(u"kdo je Petr?"_s);
    // With no file, asking a question answers with the message naming the missing path inside the
    // harness folder.
    EXPECT_EQ(h.answer(), u"Nemohl být otevřen soubor:'"_s + h.dir.path() + u"/doplnky.dbf'. Ujistěte se, že existuje!!"_s);
    h.say(u"Petr je chytrý"_s, {1});
    EXPECT_EQ(h.answer(), u"To si musím zapamatovat."_s);
    // A stated fact creates the file anew, holding just that one fact.
    EXPECT_EQ(supplement(), QByteArray("Petr\r\nje\r\nchytr\xfd\r\n"));
}

TEST_F(Memory, AMissingSupplementFileIsNamedInTheUsersOwnFolder)
{
    QTemporaryDir own;
    // With userDir pointing to a folder of its own and userDirFor set to the app folder, the
    // missing file is named in the user's folder, not the harness folder.
    h.session.userDir = own.path();
    h.session.userDirFor = h.session.appDir;
    h.say(u"kdo je Petr?"_s);
    EXPECT_EQ(h.answer(), u"Nemohl být otevřen soubor:'"_s + own.path() + u"/doplnky.dbf'. Ujistěte se, že existuje!!"_s);
}

TEST_F(Memory, MissingNonWordFile)
{
    QFile::remove(h.path(u"databaze/neslova.dbf"_s));
    h.say(u"Petr je chytrý"_s);
    // Without the non-word list, a fact is neither stored nor confirmed, and the answer names that
    // list's missing path.
    EXPECT_TRUE(h.answer().endsWith(u"/databaze/neslova.dbf'. Ujistěte se, že existuje!!"_s));
    EXPECT_TRUE(supplement().isEmpty());
}

} // namespace
