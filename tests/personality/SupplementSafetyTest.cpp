/*
 * Checks three things about the supplement file. A fact that cannot be appended leaves doplnky.dbf
 * unchanged and is reported in a Czech message box. Start-up trims a trailing partial fact. A path
 * that exists but cannot be written is named as such. FileSizeLimit caps how large a written file
 * may grow while it lives, and Startup::prepareWritableFiles returns an empty string on success
 * and the message otherwise.
 */
#include "fakes/FileSizeLimit.h"
#include "fakes/ScriptedHarness.h"

#include "turn/Startup.h"
#include "personality/SupplementFile.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using Conversation::TurnEnd;

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Truncate drops any earlier content, so the file holds exactly these bytes; an ASSERT in a
    // void helper returns only from the helper.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

TEST(SupplementSafety, AFailedAppendLeavesTheFileAsItWasAndSaysWhyInCzech)
{
    ScriptedHarness h;
    const QByteArray before("Petr\r\nje\r\nchytr\xfd\r\n");
    writeFile(h.path(u"doplnky.dbf"_s), before);
    {
        const FileSizeLimit limit(before.size() + 6); // room for "Pes\r\nj" only
        h.say(u"Pes je zvíře"_s);
    }
    // The six bytes that fit are not left behind: the file is byte for byte as before.
    EXPECT_EQ(h.fileBytes(u"doplnky.dbf"_s), before);
    ASSERT_EQ(h.frontend.boxes.size(), 1);
    const QString text = h.frontend.boxes[0].text;
    EXPECT_TRUE(text.contains(u"Fakt „Pes je zvíře“ se nepodařilo uložit"_s)) << text.toStdString();
    EXPECT_TRUE(text.endsWith(u": soubor by přesáhl povolenou velikost."_s)) << text.toStdString();

    // Every later turn still works, and the fact can be saved once there is room.
    EXPECT_EQ(h.say(u"kdo je Petr?"_s, {1}), TurnEnd::Continue);
    EXPECT_EQ(h.answer(), u"Petr je chytrý, asi to tak bude."_s);
    // The limit ended with its block, so the same sentence now appends the whole fact.
    h.say(u"Pes je zvíře"_s);
    EXPECT_EQ(h.fileBytes(u"doplnky.dbf"_s), before + "Pes\r\nje\r\nzv\xed\xf8\x65\r\n");
}

TEST(SupplementSafety, StartUpDropsATrailingPartialFactAndKeepsEveryWholeOne)
{
    const QByteArray whole("Petr\r\nje\r\nchytr\xfd\r\n");
    // Facts are three lines each. Start-up keeps every whole fact and drops any lines after the
    // last one, and a bare LF also ends a line, so four LF lines keep the first three.
    const struct
    {
        QByteArray stored;
        QByteArray kept;
    } cases[] = {
        {"", ""},
        {whole, whole},
        {"Petr\r\nje\r\n", ""},
        {whole + "Pes\r\n", whole},
        {whole + "Pes\r\nje\r\nzv", whole + "Pes\r\nje\r\nzv"}, // three lines: whole, the last without its end
        {whole + "Pes\r\nje", whole},
        {"a\nb\nc\nd\n", "a\nb\nc\n"},
    };
    for (const auto& c : cases) {
        TurnHarness h;
        QDir(h.dir.path()).mkdir(u"databaze"_s);
        writeFile(h.dir.filePath(u"doplnky.dbf"_s), c.stored);
        // Start-up succeeds in every case and returns no message.
        EXPECT_TRUE(Conversation::Startup::prepareWritableFiles(h.session).isEmpty());
        QFile file(h.dir.filePath(u"doplnky.dbf"_s));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), c.kept) << c.stored.toStdString();
    }
}

TEST(SupplementSafety, AFileThatExistsButCannotBeWrittenIsCalledSo)
{
    ScriptedHarness h;
    QFile::remove(h.path(u"doplnky.dbf"_s));
    QDir(h.dir.path()).mkdir(u"doplnky.dbf"_s); // exists, and no file can be written there
    h.say(u"Petr je chytrý"_s);
    ASSERT_EQ(h.frontend.boxes.size(), 1);
    const QString text = h.frontend.boxes[0].text;
    EXPECT_TRUE(text.contains(u"Do souboru '"_s + h.path(u"doplnky.dbf"_s) + u"' nelze zapisovat: "_s))
        << text.toStdString();
    // The message is about writing, not the wording used for a missing file.
    EXPECT_FALSE(text.contains(u"Ujistěte se, že existuje"_s));

    // Start-up reports the same condition with the same opening words.
    EXPECT_TRUE(Conversation::Startup::prepareWritableFiles(h.session).startsWith(u"Do souboru '"_s));
}

} // namespace
