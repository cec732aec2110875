// Every writer of the program against a failing disk: each call that reaches the disk (open,
// write, sync, rename) is failed in turn with ENOSPC and with EIO, and the file size limit is hit.
// After each failure the old content is whole, a Czech reason was given, and nothing is left
// behind that the next start would have to mend.
#include "fakes/FileSizeLimit.h"
#include "fakes/ScriptedHarness.h"

#include "core/HistoryFile.h"
#include "core/ProgramListFile.h"
#include "core/SafeFiles.h"
#include "core/SettingsStore.h"
#include "core/Transcript.h"
#include "teaching/TeachingConsole.h"
#include "turn/Registration.h"
#include "turn/Startup.h"
#include "understanding/PersonalFacts.h"

#include <QDirIterator>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

// A full profile with every section and a mood of its own, so a failed mood save must keep many
// lines that the save never meant to change.
const QByteArray kProfile = "[User]\nName=Josef\nSex=Muž\nBirthDate=01.05\nSalutation=Josefe\n\n[Options]\n"
                            "MyName=Jan\nMySalutation=Honzo\nShities=Off\nScreen=1\nFont=Dark\nSaveTalk=0\n"
                            "Transparency=1\nNature=Stroj\nGrammar=Ano\nSpeedText=15\nTypeItNow=0\nKnowledge=4\n\n"
                            "[MsgBoxes]\nColors=Yes\n\n[Values]\nNalada=2\n";

// No lock is ever waited for in earnest here.
Core::LockWaiting noWaiting()
{
    // The first function is the clock and the second the pause; the clock stays at zero and the
    // pause returns at once, so a lock wait never sleeps in real time.
    return {[] { return qint64(0); }, [](int) {}};
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    // Some savers keep their file in a subfolder, such as databaze/programy.dbf, so the folders
    // are made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // An ASSERT here leaves only this helper, not the calling test, but its failure is still
    // recorded for the test.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// One writer: `prepare` puts the old content in place, `save` writes and returns every message it
// gave (empty when it saved), `watched` are the files that must keep their old content.
struct Saver
{
    const char* name;
    std::function<void(ScriptedHarness&)> prepare;
    std::function<QString(ScriptedHarness&)> save;
    QStringList watched;
};

// Savers that write as a side effect of a turn report trouble only as message boxes, so their
// texts joined by newlines serve as the save's message, and no boxes gives an empty string, which
// counts as saved.
QString boxesOf(const ScriptedHarness& h)
{
    QStringList texts;
    for (const auto& box : h.frontend.boxes)
        texts << box.text;
    return texts.join(u'\n');
}

// Every field a classic statement template needs, with each further answer filled, so the save
// writes a full record.
Teaching::TeachingFields taughtTemplate()
{
    Teaching::TeachingFields fields;
    fields.keywords[0] = u"okurka"_s;
    fields.answer = u"Okurky jsou zelené."_s;
    fields.moreAnswers.fill(u"Zelené."_s);
    fields.tag = u"zelenina"_s;
    return fields;
}

// Built once and shared by both tests; each entry names a writer, puts its old file in place,
// saves through the program's own code and lists the files that must survive a failure. There are
// eight writers.
const QList<Saver>& savers()
{
    static const QList<Saver> all{
        {"settings: the mood at the end",
         [](ScriptedHarness& h) { writeFile(h.path(u"s.ini"_s), kProfile); },
         [](ScriptedHarness& h) {
             // The store's write gives no result of its own, so its last error is the save's
             // message.
             Core::QtSettingsStore store(h.path(u"s.ini"_s), noWaiting());
             store.write(u"Values"_s, u"Nalada"_s, u"4"_s);
             return store.lastError();
         },
         {u"s.ini"_s}},
        {"settings: the questionnaire",
         [](ScriptedHarness& h) { writeFile(h.path(u"s.ini"_s), "[Values]\nNalada=3\n"); },
         [](ScriptedHarness& h) {
             Core::QtSettingsStore store(h.path(u"s.ini"_s), noWaiting());
             // The questionnaire writes several values in one save and returns its own message.
             return Conversation::writeRegistration({u"Petr"_s, u"02.03"_s, u"Petře"_s, u"Muž"_s, u"Jan"_s, u"Honzo"_s},
                                                    store);
         },
         {u"s.ini"_s}},
        {"personal facts",
         [](ScriptedHarness& h) { writeFile(h.path(u"osobni.txt"_s), "jmeno\tJosef\nzvire\tpes Rex\n"); },
         [](ScriptedHarness& h) {
             // A read, a change and a write, so the old facts are on disk before the failing write
             // begins.
             Understanding::PersonalFacts facts = Understanding::PersonalFacts::read(h.path(u"osobni.txt"_s));
             facts.set(u"jmeno"_s, u"Pepa Novák"_s);
             return facts.write(h.path(u"osobni.txt"_s));
         },
         {u"osobni.txt"_s}},
        {"program list",
         [](ScriptedHarness& h) { writeFile(h.path(u"databaze/programy.dbf"_s), "Hra,hra,/usr/bin/hra, 1, 0\r\n"); },
         [](ScriptedHarness& h) {
             // The list is read from the old file and grows by one entry, so the saved file must
             // differ from the old one.
             Core::ProgramList list = Core::readProgramList(h.path(u"databaze/programy.dbf"_s));
             list.entries << Core::ProgramEntry{u"Kalkulačka"_s, u"kalk"_s, u"/usr/bin/kalk"_s, 1, 0};
             return Core::saveProgramList(list, h.path(u"databaze/programy.dbf"_s));
         },
         {u"databaze/programy.dbf"_s}},
        {"supplement",
         [](ScriptedHarness& h) { writeFile(h.path(u"doplnky.dbf"_s), "Petr\r\nje\r\nchytr\xfd\r\n"); },
         [](ScriptedHarness& h) {
             // Saying this sentence makes the turn write the supplement file; a failure can only
             // surface as a box.
             h.say(u"Pes je zvíře"_s);
             return boxesOf(h);
         },
         {u"doplnky.dbf"_s}},
        {"transcript",
         [](ScriptedHarness& h) {
             // Recording is switched on before the save, and an empty result means it started.
             ASSERT_TRUE(Core::toggleTranscript(h.session, u"9:00:00"_s, u"12.12.2026"_s).isEmpty());
         },
         [](ScriptedHarness& h) {
             // Each said line is appended to the transcript, so this turn is the save.
             h.say(u"ano"_s);
             return boxesOf(h);
         },
         {u"pokec.txt"_s}},
        {"taught template",
         [](ScriptedHarness& h) { h.writeRecordFile(u"inteligence/datjs.dbf"_s, {u"|auto||Auta jezdí.|"_s}); },
         [](ScriptedHarness& h) {
             // saveTemplate returns a result whose message is empty on success.
             return Teaching::saveTemplate(h.dir.path(), Teaching::TemplateButton::StatementClassic, taughtTemplate())
                 .message;
         },
         {u"inteligence/datjs.dbf"_s}},
        {"terminal history",
         [](ScriptedHarness& h) { writeFile(h.path(u"historie"_s), "ahoj\nkolik je hodin\n"); },
         [](ScriptedHarness& h) { return Core::saveHistoryLine(h.path(u"historie"_s), "jak se máš", 500); },
         {u"historie"_s}},
    };
    // Returned by reference, so each test walks the same eight savers in the same order.
    return all;
}

// The bytes of each watched file, keyed by its relative name, so the state before a save compares
// with the state after it in one check.
QMap<QString, QByteArray> contents(const ScriptedHarness& h, const QStringList& files)
{
    QMap<QString, QByteArray> out;
    for (const QString& file : files)
        out.insert(file, h.fileBytes(file));
    return out;
}

// Temporary copies and locks a save could leave; the next start would have to clear them.
QStringList leftovers(const ScriptedHarness& h)
{
    // A dot and exactly six letters or digits at the end of a path, the shape of a temporary copy,
    // or a .lock ending. The whole tree is searched, hidden files too.
    static const QRegularExpression copy(u"\\.[A-Za-z0-9]{6}$|\\.lock$"_s);
    QStringList found;
    for (QDirIterator it(h.dir.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        if (const QString name = it.next(); copy.match(name).hasMatch())
            found << name;
    return found;
}

// The disk calls a save makes when nothing fails.
int callsOf(const Saver& saver)
{
    // Counts the disk calls of one undisturbed save; the loop in the first test then fails each of
    // them in turn.
    ScriptedHarness h;
    saver.prepare(h);
    int calls = 0;
    // This hook fails nothing and only counts. The empty hook set right after the save turns
    // counting off again.
    Core::setFileFaults([&calls](Core::FileCall) {
        ++calls;
        return 0;
    });
    const QString message = saver.save(h);
    Core::setFileFaults({});
    // A save that failed with no fault set would make every later check meaningless.
    EXPECT_EQ(message, QString()) << saver.name;
    // Compared against a freshly prepared harness, because h now holds the new content; a save
    // that changed nothing would keep its old content under any fault and prove nothing.
    EXPECT_NE(contents(h, saver.watched), [&] {
        ScriptedHarness fresh;
        saver.prepare(fresh);
        return contents(fresh, saver.watched);
    }()) << saver.name << ": the save changed nothing";
    return calls;
}

// The failAt-th call, counted from 1, gets the error and every other call gets 0. With failAt 3,
// calls 1 and 2 pass, call 3 fails and calls 4 on pass again.
struct FailingCall
{
    int failAt;
    int error;
    int calls = 0;
    int operator()(Core::FileCall)
    {
        return ++calls == failAt ? error : 0;
    }
};

TEST(FaultInjection, EveryFailingDiskCallOfEverySaverKeepsTheOldContent)
{
    for (const Saver& saver : savers()) {
        const int calls = callsOf(saver);
        EXPECT_GE(calls, 1) << saver.name;
        for (const int error : {ENOSPC, EIO}) {
            // This relies on the failing save making its calls in the same order as the counted
            // run, so each index hits a different call.
            for (int failAt = 1; failAt <= calls; ++failAt) {
                const std::string where =
                    std::string(saver.name) + ", call " + std::to_string(failAt) + ", error " + std::to_string(error);
                ScriptedHarness h;
                saver.prepare(h);
                const QMap<QString, QByteArray> before = contents(h, saver.watched);
                // A shared pointer, so each copy that std::function makes of the lambda counts on
                // the same FailingCall.
                auto failing = std::make_shared<FailingCall>(FailingCall{failAt, error});
                Core::setFileFaults([failing](Core::FileCall call) { return (*failing)(call); });
                const QString message = saver.save(h);
                Core::setFileFaults({});
                // The Czech reason for the very error injected must reach the message.
                EXPECT_TRUE(message.contains(Core::fileErrorReason(error))) << where << ": " << message.toStdString();
                EXPECT_EQ(contents(h, saver.watched), before) << where;
                // Neither a temporary copy nor a lock may remain after any failure.
                EXPECT_EQ(leftovers(h), QStringList()) << where;
                // Once the disk works again, the same save goes through.
                h.frontend.boxes.clear();
                EXPECT_EQ(saver.save(h), QString()) << where;
            }
        }
    }
}

TEST(FaultInjection, TheFileSizeLimitKeepsTheOldContentOfEverySaver)
{
    for (const Saver& saver : savers()) {
        ScriptedHarness old;
        saver.prepare(old);
        // The size of the largest watched file, which sets the second limit. With a largest file
        // of 40 bytes, the limits are 1 and 39.
        rlim_t largest = 0;
        for (const QByteArray& bytes : contents(old, saver.watched))
            largest = std::max(largest, static_cast<rlim_t>(bytes.size()));
        // Too small for even the lock, and too small for the new content.
        for (const rlim_t bytes : {rlim_t(1), largest - 1}) {
            ScriptedHarness h;
            saver.prepare(h);
            const QMap<QString, QByteArray> before = contents(h, saver.watched);
            QString message;
            {
                // The inner braces end the limit's lifetime before the files are read for the
                // checks.
                const FileSizeLimit limit(bytes);
                message = saver.save(h);
            }
            // EFBIG is the error a write over the size limit gets, and its Czech reason must be in
            // the message.
            EXPECT_TRUE(message.contains(Core::fileErrorReason(EFBIG))) << saver.name << ": " << message.toStdString();
            EXPECT_EQ(contents(h, saver.watched), before) << saver.name;
            EXPECT_EQ(leftovers(h), QStringList()) << saver.name;
        }
    }
}

TEST(FaultInjection, AFailedSettingsSaveLeavesAStoreTheNextStartTakesAsItWas)
{
    // Each of the first five disk calls of the questionnaire save fails once, with no space left.
    for (const int failAt : {1, 2, 3, 4, 5}) {
        ScriptedHarness h;
        writeFile(h.path(u"s.ini"_s), "[Values]\nNalada=3\n");
        {
            // The store lives in its own block, so it is gone before the next store reads the file
            // as a new start would.
            Core::QtSettingsStore store(h.path(u"s.ini"_s), noWaiting());
            auto failing = std::make_shared<FailingCall>(FailingCall{failAt, ENOSPC});
            Core::setFileFaults([failing](Core::FileCall call) { return (*failing)(call); });
            Conversation::writeRegistration({u"Petr"_s, u"02.03"_s, u"Petře"_s, u"Muž"_s, u"Jan"_s, u"Honzo"_s}, store);
            Core::setFileFaults({});
            // Besides the reason, the message tells the user that the old settings stayed.
            EXPECT_TRUE(store.lastError().endsWith(u" Nastavení zůstalo uložené, jak bylo."_s))
                << store.lastError().toStdString();
        }
        // The questionnaire is asked again, never half of it kept.
        const Core::QtSettingsStore next(h.path(u"s.ini"_s));
        // The file must read as it was before, not as damaged.
        EXPECT_FALSE(next.unreadable());
        EXPECT_EQ(next.lastError(), QString());
        EXPECT_EQ(next.read(u"User"_s, u"Name"_s), QString()) << failAt;
        EXPECT_EQ(next.read(u"Options"_s, u"MySalutation"_s), QString()) << failAt;
        // With no name and no salutation, the settings count as incomplete.
        EXPECT_FALSE(Core::settingsComplete(next));
        // The mood that was on disk before the failed save is still there.
        EXPECT_EQ(next.read(u"Values"_s, u"Nalada"_s), u"3"_s);
    }
}

} // namespace
