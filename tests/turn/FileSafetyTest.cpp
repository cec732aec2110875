/*
 * Tests that the settings store, the startup preparation, the transcript and the program list hold
 * up against interrupted writes, odd content and failing writes. Settings tests write through one
 * Core::QtSettingsStore and read back through a fresh one, so they check the file and not a cached
 * value. Transcript tests run turns through ScriptedHarness and inspect the bytes of pokec.txt. A
 * scoped FileSizeLimit makes a write fail in the middle of a turn.
 */
#include "fakes/FileSizeLimit.h"
#include "fakes/ScriptedHarness.h"

#include "core/ProgramListFile.h"
#include "core/SafeFiles.h"
#include "turn/Startup.h"
#include "core/Transcript.h"
#include "core/Windows1250.h"

#include <QSaveFile>
#include <QSysInfo>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// WriteOnly with Truncate replaces any earlier content. The ASSERT only leaves this helper.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The open result is not checked, so a file that cannot be opened reads as an empty array.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// There are three lock contents: empty, unparsable, and a well-formed owner whose process id names
// no running process on this host. In each case the write must succeed without error, and a fresh
// store must read 4.
TEST(FileSafety, ADeadLockNeverStallsTheSettings)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"x.ini"_s);
    writeFile(path, "[Values]\nNalada=2\n");
    // Left by a kill between creating the lock and writing the owner into it, or naming a dead owner.
    const QByteArray deadOwner = "999999999\ndrmlik\n" + QSysInfo::machineHostName().toUtf8() + "\n";
    for (const QByteArray& lock : {QByteArray(), QByteArray("garbage"), deadOwner}) {
        writeFile(path + u".lock"_s, lock);
        Core::QtSettingsStore store(path);
        store.write(u"Values"_s, u"Nalada"_s, u"4"_s);
        EXPECT_TRUE(store.lastError().isEmpty()) << store.lastError().toStdString();
        EXPECT_EQ(Core::QtSettingsStore(path).read(u"Values"_s, u"Nalada"_s), u"4"_s);
    }
}

// Writing the value already stored leaves every byte of the hand-written file as it was, including
// spacing, CRLF and the comment line. A changed value is written. A new key is written even when
// its value is empty.
TEST(FileSafety, OnlyAChangedValueRewritesTheSettingsFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"x.ini"_s);
    const QByteArray handWritten = "[Values]\r\nNalada = 3\r\n; the mood at the last close\r\n";
    writeFile(path, handWritten);
    Core::QtSettingsStore store(path);
    store.write(u"Values"_s, u"Nalada"_s, u"3"_s);
    EXPECT_EQ(readFile(path), handWritten);
    store.write(u"Values"_s, u"Nalada"_s, u"4"_s);
    EXPECT_TRUE(store.lastError().isEmpty()) << store.lastError().toStdString();
    EXPECT_EQ(Core::QtSettingsStore(path).read(u"Values"_s, u"Nalada"_s), u"4"_s);
    store.write(u"User"_s, u"Name"_s, QString()); // a new key, though empty, is saved
    EXPECT_TRUE(readFile(path).contains("Name="));
}

// Leftovers named like the ini or list file plus a six-character mixed-case suffix count as
// temporary copies and are deleted. ".keep" and ".old" do not match that pattern and are kept. An
// empty string from prepareWritableFiles means success.
TEST(FileSafety, TemporaryCopiesOfKilledWritesAreCleanedAtTheNextStart)
{
    TurnHarness h;
    QDir(h.dir.path()).mkdir(u"databaze"_s);
    const QString ini = h.dir.filePath(u"x.ini"_s);
    const QString list = h.dir.filePath(u"databaze/programy.dbf"_s);
    for (const QString& leftover : QStringList{ini + u".AbC123"_s, list + u".x9Y8z7"_s, ini + u".keep"_s, list + u".old"_s})
        writeFile(leftover, "half");
    Core::QtSettingsStore store(ini);
    EXPECT_TRUE(Conversation::Startup::prepareWritableFiles(h.session).isEmpty());
    EXPECT_FALSE(QFile::exists(ini + u".AbC123"_s));
    EXPECT_FALSE(QFile::exists(list + u".x9Y8z7"_s));
    EXPECT_TRUE(QFile::exists(ini + u".keep"_s)); // not a temporary copy
    EXPECT_TRUE(QFile::exists(list + u".old"_s));
}

// The three files have a byte order mark, an unclosed section header, or both. Each must still
// yield Name, must take a new value, and must be saved without the byte order mark.
TEST(FileSafety, IniWithByteOrderMarkOrBrokenHeaderIsReadAndRewritten)
{
    const QByteArray files[] = {
        "\xEF\xBB\xBF[User]\r\nName=Petr\r\n",
        "[User\nName=Petr\n",
        "\xEF\xBB\xBF[User \r\nName=Petr\r\n",
    };
    for (const QByteArray& content : files) {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"x.ini"_s);
        writeFile(path, content);
        Core::QtSettingsStore store(path);
        EXPECT_EQ(store.read(u"User"_s, u"Name"_s), u"Petr"_s) << content.toStdString();
        store.write(u"Values"_s, u"Nalada"_s, u"2"_s);
        EXPECT_TRUE(store.lastError().isEmpty()) << store.lastError().toStdString();
        Core::QtSettingsStore again(path);
        EXPECT_EQ(again.read(u"User"_s, u"Name"_s), u"Petr"_s);
        EXPECT_EQ(again.read(u"Values"_s, u"Nalada"_s), u"2"_s);
        EXPECT_FALSE(readFile(path).startsWith("\xEF\xBB\xBF"));
    }
}

// Speeds: an overlong number is capped at kMaxTypingDelay, "1e308" gives 1, and a negative value
// or text gives 0. Mood levels: overflowing, fractional and 6 all leave moodLevel at 0.
TEST(FileSafety, StoredNumbersOutOfAnyRangeAreBounded)
{
    const struct
    {
        QString speed;
        int delay;
    } speeds[] = {{u"15"_s, 15},
                  {u"99999999999999999999"_s, Core::kMaxTypingDelay},
                  {u"1e308"_s, 1},
                  {u"-5"_s, 0},
                  {u"abc"_s, 0}};
    for (const auto& c : speeds)
        EXPECT_EQ(Core::typingDelayFrom(c.speed), c.delay) << c.speed.toStdString();

    for (const QString& level : {u"99999999999"_s, u"-99999999999"_s, u"5.5"_s, u"6"_s}) {
        TurnHarness h;
        h.settings.write(u"Values"_s, u"Nalada"_s, level);
        Conversation::Startup::restoreMood(h.session, h.settings);
        EXPECT_EQ(h.session.state.moodLevel, 0) << level.toStdString();
    }
}

// The input holds ESC, NUL, CR and BEL. The stored line keeps the visible "[31m" and joins "a" and
// "b" once the CR is dropped. Across the whole file, no byte below 0x20 may appear except the CR
// that ends a line.
TEST(FileSafety, ControlCharactersNeverReachTheTranscript)
{
    ScriptedHarness h;
    ASSERT_TRUE(Core::toggleTranscript(h.session, u"9:00:00"_s, u"12.12.2026"_s).isEmpty());
    h.say(u"ahoj\u001b[31m\u0000 a\rb\u0007"_s);
    const QByteArray bytes = readFile(h.path(u"pokec.txt"_s));
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[3], QByteArray("Josef: \"ahoj[31m ab\"\r"));
    for (const QByteArray& line : lines)
        for (qsizetype i = 0; i < line.size(); ++i)
            EXPECT_FALSE(static_cast<unsigned char>(line[i]) < 0x20 && !(line[i] == '\r' && i + 1 == line.size()))
                << line.toStdString();
}

// The turn's line "Josef: \"ano\"\r\n" is 14 bytes, and only 4 more are allowed, so the write
// fails. The file must be back to its earlier bytes, with the size reason shown in a box.
TEST(FileSafety, AFailedTranscriptWriteIsUndone)
{
    ScriptedHarness h;
    ASSERT_TRUE(Core::toggleTranscript(h.session, u"9:00:00"_s, u"12.12.2026"_s).isEmpty());
    const QByteArray before = readFile(h.path(u"pokec.txt"_s));
    {
        const FileSizeLimit limit(before.size() + 4);
        h.say(u"ano"_s);
    }
    EXPECT_EQ(readFile(h.path(u"pokec.txt"_s)), before);
    ASSERT_FALSE(h.frontend.boxes.isEmpty());
    EXPECT_TRUE(h.frontend.boxes.last().text.endsWith(u"nelze zapisovat: soubor by přesáhl povolenou velikost."_s))
        << h.frontend.boxes.last().text.toStdString();
    // After the limit goes out of scope, the same turn is appended right after the earlier content
    // with nothing partial left between.
    h.say(u"ano"_s); // the next turn is written whole
    EXPECT_TRUE(readFile(h.path(u"pokec.txt"_s)).startsWith(QByteArray(before + "Josef: \"ano\"\r\n")));
}

// A neslova.dbf record with no closing bar must give exactly one box, carrying either of two Czech
// reasons depending on which check catches it first.
TEST(FileSafety, ReasonsInMessagesAreCzech)
{
    ScriptedHarness h;
    QFile file(h.path(u"databaze/neslova.dbf"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("|bez konce\r\n");
    file.close();
    h.say(u"Petr je chytrý"_s);
    ASSERT_EQ(h.frontend.boxes.size(), 1);
    const QString text = h.frontend.boxes[0].text;
    EXPECT_TRUE(text == u"Vyskytla se nepředpokládaná chyba,záznamu chybí uzavírací svislítko"_s ||
                text == u"Vyskytla se nepředpokládaná chyba,záznam obsahuje bajt mimo povolený rozsah"_s)
        << text.toStdString();

    // A program list that cannot be replaced names the file and the reason in Czech.
    QDir(h.dir.path()).mkpath(u"databaze/programy.dbf/x"_s);
    const QString error = Core::saveProgramList({}, h.path(u"databaze/programy.dbf"_s));
    EXPECT_TRUE(error.startsWith(u"Do souboru '"_s)) << error.toStdString();
    // Reasons for ENOSPC, for a Qt WriteError and for no code at all must each be non-empty and
    // free of the English word "error".
    for (const QString& reason : {Core::fileErrorReason(ENOSPC), Core::fileErrorReason(0, QFileDevice::WriteError),
                                  Core::fileErrorReason(0)}) {
        EXPECT_FALSE(reason.contains(u"error"_s, Qt::CaseInsensitive));
        EXPECT_FALSE(reason.isEmpty());
    }
}

} // namespace
