/*
 * Tests the quick commands that a ScriptedHarness turn reaches before the other stages:
 * arithmetic, opening web addresses, launching programs and the input mask switch. A final group
 * tests reading and writing the comma-separated program list. Each case sends text through h.say
 * and then checks h.answer(), h.tag(), the calls recorded by the fake platform and the fake
 * frontend's state. The Launch fixture adds three list entries and a set of program paths that the
 * fake platform reports as existing.
 */
#include "fakes/ScriptedHarness.h"

#include "core/Arithmetic.h"
#include "core/ProgramListFile.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using Conversation::TurnEnd;

namespace {

// One sentence, the expected answer and the expected tag, where an empty tag means the answer
// carries none.
struct ArithmeticCase
{
    const char16_t* input;
    const char16_t* answer;
    const char16_t* tag;
};

class Arithmetic : public ::testing::TestWithParam<ArithmeticCase>
{
};

TEST_P(Arithmetic, AnswersLikeThePocketCalculator)
{
    ScriptedHarness h;
    const ArithmeticCase& c = GetParam();
    h.say(QString::fromUtf16(c.input));
    EXPECT_EQ(h.answer(), QString::fromUtf16(c.answer)) << QString::fromUtf16(c.input).toStdString();
    EXPECT_EQ(h.tag(), QString::fromUtf16(c.tag));
}

// Results are rounded to four decimals: 2/3 gives 0.6667, and 3/32 = 0.09375 gives 0.0938. A comma
// works as a decimal point. A negative result below one is printed without its leading zero
// ("-.5"). "+5" is a single signed number, but "-5+3" counts as two operators. The size limit lies
// between 922337203685476 and 922337203685477. Division by zero gives its answer with no tag.
INSTANTIATE_TEST_SUITE_P(
    QuickCommands, Arithmetic,
    ::testing::Values(ArithmeticCase{u"kolik je 7/2?", u"3.5", u"vysledek"},
                      ArithmeticCase{u"1/3", u"0.3333", u"vysledek"}, ArithmeticCase{u"2/3", u"0.6667", u"vysledek"},
                      ArithmeticCase{u"2,5*2", u"5", u"vysledek"}, ArithmeticCase{u"kolik je 5-8?", u"-3", u"vysledek"},
                      ArithmeticCase{u"kolik je 1-1.5?", u"-.5", u"vysledek"},
                      ArithmeticCase{u"1/32", u"0.0312", u"vysledek"}, // a half goes to the even digit
                      ArithmeticCase{u"3/32", u"0.0938", u"vysledek"}, ArithmeticCase{u"+5", u"5", u"vysledek"},
                      ArithmeticCase{u"1.2.3+1", u"2.2", u"vysledek"},
                      ArithmeticCase{u"10/0", u"Sorry, ale nulou dělit jaksi nejde.", u""},
                      ArithmeticCase{u"0-1/0", u"Sorry, ale nulou dělit jaksi nejde.", u""},
                      ArithmeticCase{u"1+2+3", u"Sorry, ale zvládám jen jeden operátor.", u"jenjedenop"},
                      ArithmeticCase{u"-5+3", u"Sorry, ale zvládám jen jeden operátor.", u"jenjedenop"},
                      ArithmeticCase{u"12", u"Neuškodilo by zadat dvě čísla.", u"dvemistojedn"},
                      ArithmeticCase{u"99999999999999999*99", u"Ne, s tak velkýma číslama nepočítám, tečka.", u"vysledek"},
                      ArithmeticCase{u"922337203685476+0", u"922337203685476", u"vysledek"},
                      ArithmeticCase{u"922337203685477+0", u"Ne, s tak velkýma číslama nepočítám, tečka.", u"vysledek"},
                      ArithmeticCase{u"-922337203685478.5", u"-922337203685478.5", u"vysledek"},
                      ArithmeticCase{u"999999999999999999999999999999999999999*999999999999999999999999999999999999999",
                                     u"Ne, s tak velkýma číslama nepočítám, tečka.", u"vysledek"}));

// The comma is replaced by a dot first, as the caller does before asking. Blanks inside the
// expression or letters in a number stop the text from being arithmetic.
TEST(QuickCommands, TextThatIsNoArithmeticIsLeftToTheOtherStages)
{
    for (const QString& text : {u"0+0"_s, u"kolik je 2 + 3?"_s, u"12a*3"_s}) {
        EXPECT_FALSE(Core::isArithmetic(QString(text).replace(u',', u'.'))) << text.toStdString();
    }
    ScriptedHarness h;
    h.say(u"kolik je 2 + 3?"_s);
    EXPECT_NE(h.tag(), u"vysledek"_s);
}

TEST(QuickCommands, WebAddressesGoToTheSystemAsWebAddressesOnly)
{
    ScriptedHarness h;
    h.say(u"www.seznam.cz"_s);
    h.say(u"http://example.com/index.htm"_s);
    h.say(u"http://example.com/dlouha/cesta"_s); // no dot near the end
    h.say(u"www.x.cz;rm -rf ~;.sh"_s);           // a host a shell would have split
    h.say(u"http://$(reboot).cz"_s);
    h.say(u"httpfile:///etc/passwd.sh"_s); // not a web address at all
    ASSERT_GE(h.platform.calls.size(), 2);
    EXPECT_EQ(h.platform.calls[0], u"open http://www.seznam.cz"_s);
    EXPECT_EQ(h.platform.calls[1], u"open http://example.com/index.htm"_s);
    for (const QString& call : h.platform.calls) {
        EXPECT_TRUE(call.startsWith(u"open http://"_s) || call.startsWith(u"open https://"_s)) << call.toStdString();
        EXPECT_FALSE(call.mid(5).contains(u' ')) << call.toStdString();
    }
}

// Entries are itemName, designation, programPath, windowStyle and closeFirst. "Poznámky" is the
// item name of the first entry and the designation of the second, and only "Hra" has closeFirst
// set.
struct Launch : ::testing::Test
{
    ScriptedHarness h;
    Launch()
    {
        auto& list = h.state().programs.entries;
        list << Core::ProgramEntry{u"Poznámky"_s, u"poz"_s, u"/usr/bin/notes"_s, 2, 0};
        list << Core::ProgramEntry{u"Editor"_s, u"poznámky"_s, u"/usr/bin/editor"_s, 3, 0};
        list << Core::ProgramEntry{u"Hra"_s, u"hra"_s, u"/usr/games/hra"_s, 1, 1};
        h.platform.existingPrograms << u"/usr/bin/notes"_s << u"/usr/bin/editor"_s << u"/usr/games/hra"_s
                                    << u"calc.exe"_s;
    }
};

// The name matches one entry by item name and another by designation, so both start in list order,
// each with its own window style. launchInProgress is cleared once the turn ends.
TEST_F(Launch, StartsEveryListEntryNamedOrDesignated)
{
    EXPECT_EQ(h.say(u"Spusť poznámky"_s), TurnEnd::Continue);
    EXPECT_EQ(h.platform.calls, QStringList({u"start /usr/bin/notes 2"_s, u"start /usr/bin/editor 3"_s}));
    EXPECT_FALSE(h.state().launchInProgress);
    EXPECT_EQ(h.answer(), u"Spouštím, jak si přeješ."_s);
    EXPECT_EQ(h.tag(), u"spusteno"_s);

    // Only a real start says so: a sentence that merely has the word starts nothing.
    for (const QString& sentence : {u"Tak to spusť"_s, u"spusť něco"_s}) {
        h.platform.calls.clear();
        h.say(sentence);
        EXPECT_TRUE(h.platform.calls.isEmpty());
        EXPECT_NE(h.answer(), u"Spouštím, jak si přeješ."_s) << sentence.toStdString();
    }
}

// An entry with closeFirst set ends the turn with EndAtOnce after starting it, and nothing is
// presented.
TEST_F(Launch, AnEntryThatClosesUsEndsTheProgramAtOnce)
{
    EXPECT_EQ(h.say(u"spusť hra"_s), TurnEnd::EndAtOnce);
    EXPECT_EQ(h.platform.calls, QStringList{u"start /usr/games/hra 1"_s});
    EXPECT_TRUE(h.frontend.presented.isEmpty());
}

// An unlisted name ending in .exe is started with window style 3. Without that ending it is
// refused with its own answer and tag.
TEST_F(Launch, AnUnlistedNameMustBeAnExeOrComFile)
{
    h.say(u"spusť calc.exe"_s);
    EXPECT_EQ(h.platform.calls, QStringList{u"start calc.exe 3"_s});
    EXPECT_EQ(h.answer(), u"Spuštěn."_s);

    h.say(u"spusť calc"_s);
    EXPECT_EQ(h.answer(), u"Soubor musí být typu exe nebo com."_s);
    EXPECT_EQ(h.tag(), u"musibytexe"_s);
}

// mid(6) drops "spusť " (six characters) and lower-cases the rest. The whole rest is one name, and
// since none of these exist in the fake, each gets the open-failure answer quoting it and the
// platform is never called.
TEST_F(Launch, TheWholeTypedTextIsOneProgramNameThatMayNotExist)
{
    const QStringList odd{u"spusť c:\\program files\\x.exe"_s, u"spusť \"a b\".exe"_s, u"spusť calc.exe; reboot; x.exe"_s,
                          u"spusť calc.exe | sh -c x.com"_s, u"spusť $(reboot).exe"_s};
    for (const QString& line : odd) {
        h.platform.calls.clear();
        h.say(line);
        const QString name = line.mid(6).toLower();
        EXPECT_EQ(h.answer(), u"Nemohl být otevřen soubor:'"_s + name + u"'. Ujistěte se, že existuje!!"_s);
        EXPECT_TRUE(h.platform.calls.isEmpty()) << h.platform.calls.join(u", ").toStdString();
        EXPECT_FALSE(h.state().launchInProgress);
    }
}

// The steps try to switch the mask off while it is off, switch it on in mixed case, switch it on
// again, and switch it off. Finally the on-command is sent with a leading blank, which is not
// recognised and leaves the mask off, so its answer is not checked.
TEST(QuickCommands, InputMaskSwitchesOnceEachWay)
{
    ScriptedHarness h;
    const struct
    {
        QString input;
        QString answer;
        QString tag;
        bool masked;
    } steps[] = {
        {u"zrcadlovyklicekmodrehobukne"_s, u"Cheat není zapnut."_s, u"cheatnelzedeact"_s, false},
        {u"ZrcadlovyKlicekModrehoBuk"_s, u"Cheat aktivován. Užij si to :-D"_s, u"cheatact"_s, true},
        {u"zrcadlovyklicekmodrehobuk"_s, u"Cheat už je zapnut."_s, u"cheatnelzeact"_s, true},
        {u"zrcadlovyklicekmodrehobukne"_s, u"Cheat deaktivován."_s, u"cheatdeact"_s, false},
        {u" zrcadlovyklicekmodrehobuk"_s, QString(), QString(), false},
    };
    for (const auto& step : steps) {
        h.say(step.input);
        if (!step.answer.isEmpty()) {
            EXPECT_EQ(h.answer(), step.answer);
            EXPECT_EQ(h.tag(), step.tag);
        }
        // The state and the frontend must agree after every step.
        EXPECT_EQ(h.state().inputMasked, step.masked);
        EXPECT_EQ(h.frontend.inputMasked, step.masked);
    }
    // history.first() is the last input, and it keeps its leading blank.
    EXPECT_EQ(h.frontend.history.first(), u" zrcadlovyklicekmodrehobuk"_s);
}

// Each command is said six times in a fresh harness. The turn continues, is never tagged as a
// repetition, and shows no box.
TEST(QuickCommands, AnswersNeverCountAsRepetitions)
{
    const QString commands[] = {u"zrcadlovyklicekmodrehobukne"_s, u"zrcadlovyklicekmodrehobuk"_s, u"1+2+3"_s, u"12"_s,
                                u"kolik je 7/2?"_s, u"spusť calc"_s, u"spusť neni.exe"_s, u"10/0"_s};
    for (const QString& command : commands) {
        ScriptedHarness h;
        h.say(command);
        const QString first = h.answer();
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(h.say(command), TurnEnd::Continue) << command.toStdString();
            EXPECT_NE(h.tag(), u"opakovani"_s) << command.toStdString();
        }
        // The two switch commands answer differently once the mask state has changed, so only the
        // other commands must keep their first answer.
        if (command != u"zrcadlovyklicekmodrehobuk"_s && command != u"zrcadlovyklicekmodrehobukne"_s) {
            EXPECT_EQ(h.answer(), first) << command.toStdString();
        }
        EXPECT_TRUE(h.frontend.boxes.isEmpty()) << command.toStdString();
    }
}

// Text fields are joined by commas and each number gets one leading space, with a CRLF after every
// line. "á" is stored as the single byte 0xE1. Reading the file back restores the strings and the
// numbers.
TEST(ProgramListFile, WritesAndReadsTheCommaSeparatedLines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"programy.dbf"_s);
    Core::ProgramList list;
    list.entries << Core::ProgramEntry{u"Poznámky"_s, u"poz"_s, u"C:\\WINDOWS\\NOTEPAD.EXE"_s, 2, 0};
    list.entries << Core::ProgramEntry{u"Hra"_s, u"h"_s, u"/usr/games/hra"_s, 3, 1};
    ASSERT_EQ(Core::saveProgramList(list, path), QString());

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("Pozn\xe1mky,poz,C:\\WINDOWS\\NOTEPAD.EXE, 2, 0\r\nHra,h,/usr/games/hra, 3, 1\r\n"));

    const Core::ProgramList back = Core::readProgramList(path);
    ASSERT_EQ(back.entries.size(), 2);
    EXPECT_EQ(back.entries[0].itemName, u"Poznámky"_s);
    EXPECT_EQ(back.entries[0].programPath, u"C:\\WINDOWS\\NOTEPAD.EXE"_s);
    EXPECT_EQ(back.entries[0].windowStyle, 2);
    EXPECT_EQ(back.entries[1].closeFirst, 1);
}

// A quoted name keeps its comma. The designation loses its leading blanks but keeps the trailing
// one. The blank line is skipped. A non-number gives 0. The final line without a break and with
// only two fields still becomes an entry, and a missing file gives an empty list.
TEST(ProgramListFile, OddContentIsReadWithoutLosingAnything)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"programy.dbf"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\"Hra, velka\",  hr ,/opt/hra, 1, 0\r\n\r\nA,b,c,x, 1\nCut,short");
    file.close();

    const Core::ProgramList list = Core::readProgramList(path);
    ASSERT_EQ(list.entries.size(), 3);
    EXPECT_EQ(list.entries[0].itemName, u"Hra, velka"_s);
    EXPECT_EQ(list.entries[0].designation, u"hr "_s);
    EXPECT_EQ(list.entries[1].windowStyle, 0); // not a number
    EXPECT_EQ(list.entries[1].closeFirst, 1);
    EXPECT_EQ(list.entries[2].itemName, u"Cut"_s);
    EXPECT_EQ(list.entries[2].designation, u"short"_s);

    EXPECT_TRUE(Core::readProgramList(dir.filePath(u"missing.dbf"_s)).entries.isEmpty());
}

// The first save writes the list that the later failures must leave untouched.
TEST(ProgramListFile, SavingKeepsTheOldListUntilTheNewOneIsComplete)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"programy.dbf"_s);
    Core::ProgramList list;
    list.entries << Core::ProgramEntry{u"A"_s, u"a"_s, u"/bin/a"_s, 1, 0};
    ASSERT_EQ(Core::saveProgramList(list, path), QString());
    const QByteArray before = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();

    // A name the file cannot hold: nothing is written, the stored list stays whole.
    Core::ProgramList bad = list;
    // These characters cannot be written to the file, so the save returns an error before
    // replacing the stored list.
    bad.entries << Core::ProgramEntry{u"日本"_s, u"j"_s, u"/bin/j"_s, 1, 0};
    EXPECT_FALSE(Core::saveProgramList(bad, path).isEmpty());
    // A folder that cannot be written: the error is reported.
    EXPECT_FALSE(Core::saveProgramList(list, dir.filePath(u"missing/programy.dbf"_s)).isEmpty());

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    // The failed saves leave no other file in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"programy.dbf"_s});
}

} // namespace
