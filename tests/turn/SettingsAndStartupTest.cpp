/*
 * Tests the settings helpers and the startup and shutdown steps of a session. writeCompleteProfile
 * fills a store with the keys settingsComplete accepts, using values chosen so that each
 * conversion restoreProfile performs can be checked. The settings tests cover completeness,
 * reading numbers from leading digits, round-tripping Czech text and commas through an INI file,
 * and reporting a failed write. The startup tests run against a TurnHarness and check that stored
 * strings become the right state fields, that prepareWritableFiles leaves existing files alone,
 * and that closing the window saves the mood and shows hidden icons again.
 */
#include "fakes/TurnHarness.h"

#include "turn/Startup.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The values are picked so restoreProfile's conversions show: SpeedText 22.6 becomes a typing
// delay of 23, Knowledge 04 reads as 4, and the nature text maps to a menu index.
void writeCompleteProfile(Core::SettingsStore& store)
{
    const QList<std::array<QString, 3>> keys{
        {u"User"_s, u"Name"_s, u"Josef"_s},          {u"User"_s, u"Sex"_s, u"Muž"_s},
        {u"User"_s, u"BirthDate"_s, u"01.05"_s},     {u"User"_s, u"Salutation"_s, u"Josefe"_s},
        {u"Options"_s, u"MyName"_s, u"Jan"_s},       {u"Options"_s, u"MySalutation"_s, u"Honzo"_s},
        {u"Options"_s, u"Shities"_s, u"On"_s},       {u"Options"_s, u"Screen"_s, u"1"_s},
        {u"Options"_s, u"Font"_s, u"Dark"_s},        {u"Options"_s, u"SaveTalk"_s, u"0"_s},
        {u"Options"_s, u"Transparency"_s, u"1"_s},   {u"Options"_s, u"Nature"_s, u"Nedůvěřivá - Výbušná"_s},
        {u"Options"_s, u"Grammar"_s, u"Ne"_s},       {u"Options"_s, u"SpeedText"_s, u"22.6"_s},
        {u"Options"_s, u"TypeItNow"_s, u"1"_s},      {u"Options"_s, u"Knowledge"_s, u"04"_s},
        {u"MsgBoxes"_s, u"Colors"_s, u"Yes"_s},
    };
    for (const auto& [section, key, value] : keys)
        store.write(section, key, value);
}

TEST(Settings, CompleteOnlyWithEveryRequiredKey)
{
    Core::MemorySettingsStore store;
    EXPECT_FALSE(Core::settingsComplete(store));
    writeCompleteProfile(store);
    EXPECT_TRUE(Core::settingsComplete(store));
    // Writing an empty string counts as the key being missing.
    store.write(u"MsgBoxes"_s, u"Colors"_s, QString());
    EXPECT_FALSE(Core::settingsComplete(store));
}

TEST(Settings, NumbersAreReadFromTheLeadingDigits)
{
    // readNumber skips leading blanks, reads digits up to the first other character, keeps a
    // decimal fraction such as 2.5, and gives 0 when there are no digits.
    EXPECT_EQ(Core::readNumber(u"04"_s), 4);
    EXPECT_EQ(Core::readNumber(u" 15ms"_s), 15);
    EXPECT_EQ(Core::readNumber(u"abc"_s), 0);
    EXPECT_EQ(Core::readNumber(QString()), 0);
    EXPECT_DOUBLE_EQ(Core::readNumber(u"2.5"_s), 2.5);
}

TEST(Settings, IniFileKeepsCzechTextAndCommas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"s.ini"_s);
    {
        // The store lives in its own block so it is gone before the file is reopened and read
        // back.
        Core::QtSettingsStore store(path);
        store.write(u"Options"_s, u"Nature"_s, u"Nedůvěřivá - Výbušná"_s);
        store.write(u"User"_s, u"Salutation"_s, u"Zdeňku, příteli"_s);
        EXPECT_TRUE(store.lastError().isEmpty());
    }
    Core::QtSettingsStore again(path);
    EXPECT_EQ(again.read(u"Options"_s, u"Nature"_s), u"Nedůvěřivá - Výbušná"_s);
    EXPECT_EQ(again.read(u"User"_s, u"Salutation"_s), u"Zdeňku, příteli"_s);
    // A key that was never written reads back as an empty QString.
    EXPECT_EQ(again.read(u"Values"_s, u"Nalada"_s), QString());
}

TEST(Settings, ReadOnlyStoreReportsTheFailedWrite)
{
    // Permission bits do not stop root, so the write would succeed and the check would be
    // meaningless.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes anywhere";
    QTemporaryDir dir;
    const QString path = dir.filePath(u"s.ini"_s);
    QFile(path).open(QIODevice::WriteOnly);
    // The file is made read-only and its directory non-writable so the store cannot save, and
    // lastError must say so.
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    Core::QtSettingsStore store(path);
    store.write(u"Values"_s, u"Nalada"_s, u"2"_s);
    EXPECT_FALSE(store.lastError().isEmpty());
    // Write permission is given back so QTemporaryDir can remove the directory.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(Startup, RestoresProfileAndOptions)
{
    TurnHarness h;
    writeCompleteProfile(h.settings);
    // State is reset first so every value checked below can only have come from the store.
    h.session.state = {};
    Conversation::Startup::restoreProfile(h.session, h.settings);
    const auto& s = h.session.state;
    EXPECT_EQ(s.user.salutation, u"Josefe"_s);
    EXPECT_EQ(s.bot.mySalutation, u"Honzo"_s);
    // SpeedText 22.6 is rounded to a delay of 23.
    EXPECT_EQ(s.typingDelay, 23);
    EXPECT_TRUE(s.menus.knowledge == Core::KnowledgeItem::Genius);
    EXPECT_FALSE(s.databasesOff);
    // Nature index 7 is the one the stored nature text maps to, Grammar Ne turns the grammar check
    // off, SaveTalk 0 leaves the transcript off, and Shities On allows pranks.
    EXPECT_TRUE(s.menus.nature[7]);
    EXPECT_TRUE(s.menus.fastWrite);
    EXPECT_FALSE(s.menus.grammarCheck);
    EXPECT_FALSE(s.menus.transcript);
    EXPECT_TRUE(s.pranksAllowed);

    // An unknown nature falls back to index 0, and Knowledge 0 turns the databases off.
    h.settings.write(u"Options"_s, u"Nature"_s, u"Neznámá"_s);
    h.settings.write(u"Options"_s, u"Knowledge"_s, u"0"_s);
    Conversation::Startup::restoreProfile(h.session, h.settings);
    EXPECT_TRUE(h.session.state.menus.nature[0]);
    EXPECT_TRUE(h.session.state.databasesOff);
}

TEST(Startup, CreatesTheWritableFilesWithoutTouchingExistingOnes)
{
    TurnHarness h;
    QDir(h.dir.path()).mkdir(u"databaze"_s);
    QFile supplement(h.dir.filePath(u"doplnky.dbf"_s));
    supplement.open(QIODevice::WriteOnly);
    // Three CRLF lines of 6, 4 and 8 bytes make the 18 bytes checked below, proving the file was
    // not rewritten.
    supplement.write("Petr\r\nje\r\nchytry\r\n");
    supplement.close();
    EXPECT_TRUE(Conversation::Startup::prepareWritableFiles(h.session).isEmpty());
    EXPECT_TRUE(QFile::exists(h.dir.filePath(u"databaze/programy.dbf"_s)));
    EXPECT_EQ(QFileInfo(supplement).size(), 18);
}

TEST(Startup, ClosingTheWindowSavesTheMoodAndGivesIconsBack)
{
    TurnHarness h;
    h.session.state.moodLevel = 5;
    h.session.state.desktopIconsHidden = true;
    // An empty return means the window closed without error; moodLevel 5 goes to Values/Nalada,
    // and because icons were hidden the platform gets show icons.
    EXPECT_TRUE(Conversation::closeMainWindow(h.session, h.services).isEmpty());
    EXPECT_EQ(h.settings.read(u"Values"_s, u"Nalada"_s), u"5"_s);
    EXPECT_TRUE(h.platform.calls.contains(u"show icons"_s));

    TurnHarness restart;
    // A fresh harness reads the first one's store, and restoreMood turns the saved level 5 into
    // the label Hrozná.
    Conversation::Startup::restoreMood(restart.session, h.settings);
    EXPECT_EQ(restart.session.state.moodLabel, u"Hrozná"_s);
}

} // namespace

TEST(Startup, UnderstandingIsOnUnlessTheStoreSaysZero)
{
    TurnHarness h;
    writeCompleteProfile(h.settings);
    const auto restored = [&h](const QString& value) {
        h.settings.write(u"Options"_s, u"Understanding"_s, value);
        // The field is first set to the opposite of the expected result, so a restore that left it
        // untouched would fail.
        h.session.state.understanding = value == u"0"; // the opposite of what must come out
        Conversation::Startup::restoreProfile(h.session, h.settings);
        return h.session.state.understanding;
    };
    // Only the string 0 turns understanding off; an empty value and 1 both leave it on.
    EXPECT_TRUE(restored(QString())); // a store written before the option existed
    EXPECT_TRUE(restored(u"1"_s));
    EXPECT_FALSE(restored(u"0"_s));
    // The profile stays complete with Understanding empty, so that key is not required.
    EXPECT_TRUE(Core::settingsComplete(h.settings));
}
