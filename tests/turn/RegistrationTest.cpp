/*
 * Tests the registration side of the conversation code: deriving a Czech vocative from a name,
 * capitalising names, checking and normalising a registration form, writing it into a settings
 * store, and making a program shortcut on the desktop. The vocative tests are parameterised rows
 * of name, bot flag and expected fifth case. A further test reads the built-in vocative table and
 * checks every entry against deriveVocative, so the table and the rules must agree. The form check
 * is driven through a notice callback whose return value answers each notice, and the test records
 * the notice titles in the order they come. Store and shortcut tests use MemorySettingsStore and
 * FakePlatform, with only a temporary directory touched on disk.
 */
#include "fakes/FakePlatform.h"

#include "turn/Registration.h"
#include "knowledge/VocativeTable.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// One parameter row: the name as typed, whether it names the bot, and the vocative that
// deriveVocative must return for that pair.
struct VocativeCase
{
    const char16_t* name;
    // Passed as the second argument of deriveVocative; the Bůh rows show it changes the result,
    // Bože with the flag and Bůhi without it.
    bool bot;
    const char16_t* vocative;
};

class VocativeTest : public testing::TestWithParam<VocativeCase>
{
};

// Only the vocative member is compared here; the remark that comes with it is checked in a
// separate test.
TEST_P(VocativeTest, ProposesTheFifthCase)
{
    const VocativeCase& c = GetParam();
    EXPECT_EQ(Conversation::deriveVocative(QString::fromUtf16(c.name), c.bot).vocative, QString::fromUtf16(c.vocative));
}

// The rows show that the result depends on more than the last letter: Petr and Peter both give
// Petře, while Petr-like Igor gives Igore and Marek drops its e to give Marku.
INSTANTIATE_TEST_SUITE_P(
    Endings, VocativeTest,
    testing::Values(VocativeCase{u"Ingrid", false, u"Ingrid"}, VocativeCase{u"Zdeněk", false, u"Zdeňku"},
                    VocativeCase{u"Daniel", false, u"Danieli"}, VocativeCase{u"Michael", false, u"Michaeli"},
                    VocativeCase{u"Uel", false, u"ueli"}, VocativeCase{u"Vůl", false, u"Vole"},
                    VocativeCase{u"Bůh", true, u"Bože"}, VocativeCase{u"Bůh", false, u"Bůhi"},
                    VocativeCase{u"Vojtěch", false, u"Vojtěchu"}, VocativeCase{u"Petr", false, u"Petře"},
                    VocativeCase{u"Marek", false, u"Marku"}, VocativeCase{u"Pavel", false, u"Pavle"},
                    VocativeCase{u"Peter", false, u"Petře"}, VocativeCase{u"Alexandr", false, u"Alexandře"},
                    VocativeCase{u"Němec", false, u"Němče"}, VocativeCase{u"Amos", false, u"Amos"},
                    VocativeCase{u"Judith", false, u"Judith"}, VocativeCase{u"Marcus", false, u"Marce"},
                    VocativeCase{u"Jana", false, u"Jano"}, VocativeCase{u"Ivo", false, u"Ivo"},
                    VocativeCase{u"Jan", true, u"Jane"}, VocativeCase{u"Igor", false, u"Igore"},
                    VocativeCase{u"Josef", false, u"Josefe"}, VocativeCase{u"Oleg", false, u"Olegu"},
                    VocativeCase{u"Lukáš", false, u"Lukáši"}, VocativeCase{u"Ondřej", false, u"Ondřeji"},
                    VocativeCase{u"Dominik", false, u"Dominiku"}, VocativeCase{u"Řehoř", false, u"Řehoři"},
                    VocativeCase{u"Jiří", false, u"Jiří"}, VocativeCase{u"Max", false, u"Maxi"}));

// Names that the ending rules alone got wrong, names from the table of frequent names, and unlisted
// names that the mended rules decline.
INSTANTIATE_TEST_SUITE_P(
    CzechNames, VocativeTest,
    testing::Values(
        VocativeCase{u"Jiří", true, u"Jiří"}, VocativeCase{u"Jakub", false, u"Jakube"},
        VocativeCase{u"Filip", false, u"Filipe"}, VocativeCase{u"Marcel", false, u"Marceli"},
        VocativeCase{u"Dagmar", false, u"Dagmar"}, VocativeCase{u"Nikol", false, u"Nikol"},
        VocativeCase{u"Ignác", false, u"Ignáci"}, VocativeCase{u"Vincenc", false, u"Vincenci"},
        VocativeCase{u"Luděk", false, u"Luďku"}, VocativeCase{u"Lev", false, u"Lve"},
        VocativeCase{u"Karel", false, u"Karle"}, VocativeCase{u"Oliver", false, u"Olivere"},
        VocativeCase{u"Ester", false, u"Ester"}, VocativeCase{u"Miriam", false, u"Miriam"},
        VocativeCase{u"Iva", false, u"Ivo"}, VocativeCase{u"Vavřinec", false, u"Vavřinče"},
        VocativeCase{u"Julius", false, u"Julie"}, VocativeCase{u"Klaus", false, u"Klausi"},
        VocativeCase{u"René", false, u"René"}, VocativeCase{u"Honza", true, u"Honzo"},
        VocativeCase{u"Alois", false, u"Aloisi"}, VocativeCase{u"Tomáš", false, u"Tomáši"},
        VocativeCase{u"Lucie", false, u"Lucie"}, VocativeCase{u"Kateřina", false, u"Kateřino"},
        // not in the table: the rules decide
        VocativeCase{u"Chrudoš", false, u"Chrudoši"}, VocativeCase{u"Kolomba", false, u"Kolombo"},
        VocativeCase{u"Ladomír", false, u"Ladomíre"}, VocativeCase{u"Kub", false, u"Kube"},
        VocativeCase{u"Kilián", false, u"Kiliáne"}, VocativeCase{u"Walter", false, u"Waltere"},
        VocativeCase{u"Moric", false, u"Morici"}, VocativeCase{u"Bonác", false, u"Bonáci"},
        VocativeCase{u"Budětěk", false, u"Buděťku"}, VocativeCase{u"Sváťa", false, u"Sváťo"},
        VocativeCase{u"Jenoš", false, u"Jenoši"}, VocativeCase{u"Zoltán", false, u"Zoltáne"},
        VocativeCase{u"Ruprecht", false, u"Ruprechte"}));

// The table is data: every line must be a name and its vocative, both capitalised, each name once.
TEST(Registration, VocativeTableIsWellFormed)
{
    // The table source is decoded as UTF-8 and split on newlines; blank lines and lines starting
    // with # are comments and are skipped.
    const QStringList lines = QString::fromUtf8(Knowledge::vocativeTableSource()).split(u'\n');
    QSet<QString> names;
    int entries = 0;
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        // The split is on a single space, so an entry with an extra or trailing space yields more
        // than two parts and the ASSERT stops the test at that entry.
        const QStringList pair = line.split(u' ');
        ASSERT_EQ(pair.size(), 2) << line.toStdString();
        // Only the first character of each part is checked for upper case.
        EXPECT_TRUE(pair[0][0].isUpper() && pair[1][0].isUpper()) << line.toStdString();
        EXPECT_FALSE(names.contains(pair[0])) << "twice: " << line.toStdString();
        names.insert(pair[0]);
        // Every table entry must come out of deriveVocative unchanged with the bot flag off, which
        // ties the table to the function that reads it.
        EXPECT_EQ(Conversation::deriveVocative(pair[0], false).vocative, pair[1]);
        ++entries;
    }
    // The lower bound catches a table that is cut short yet still well formed line by line.
    EXPECT_GE(entries, 300);
}

TEST(Registration, BotRuleAddsItsRemarkAndNamesAreCapitalised)
{
    // The bot flag on Bůh produces a non-empty remark, and the same name without the flag produces
    // none.
    EXPECT_FALSE(Conversation::deriveVocative(u"Bůh"_s, true).remark.isEmpty());
    EXPECT_TRUE(Conversation::deriveVocative(u"Bůh"_s, false).remark.isEmpty());
    // capitaliseName lowers the rest of the name and raises the first letter, which also works for
    // a letter with a caron: čeněk becomes Čeněk.
    EXPECT_EQ(Conversation::capitaliseName(u"PETR"_s), u"Petr"_s);
    EXPECT_EQ(Conversation::capitaliseName(u"čeněk"_s), u"Čeněk"_s);
}

struct CheckCase
{
    const char* label;
    Conversation::RegistrationForm form;
    // The value the notice callback returns for every notice in this case; it decides whether the
    // odd date 31.02 is kept or sent back.
    bool dateCancel;
    // Expected notice titles in order; an empty-string entry means exactly one notice whose title
    // is empty.
    QStringList messages;
    bool passes;
};

TEST(Registration, ChecksRunInOrderAndStopAtTheFirstRefusal)
{
    // This baseline form passes every check without a single notice; each case below changes one
    // field of a copy of it.
    const Conversation::RegistrationForm good{u"Josef"_s, u"1.5"_s, u"Josefe"_s, u"Muž"_s, u"Jan"_s, u"Honzo"_s};
    // The helper copies the baseline, applies the change to the copy and returns it, so the
    // baseline stays untouched for the next case.
    const auto with = [&good](auto change) {
        Conversation::RegistrationForm f = good;
        change(f);
        return f;
    };
    // Each failing case yields at most one notice, which is what shows the checks stop at the
    // first refusal; 12 letters pass but 13 do not, Tunkol gets a notice yet passes, and a
    // lowercase sex value is refused.
    const CheckCase cases[] = {
        {"good", good, false, {}, true},
        {"no name", with([](auto& f) { f.name.clear(); }), false, {u"Vážná chyba ;-)"_s}, false},
        {"letter in date", with([](auto& f) { f.birthDate = u"1a.05"_s; }), false, {u"Chyba uživatele"_s}, false},
        {"13 letters", with([](auto& f) { f.name = u"Abcdefghijklm"_s; }), false, {u""_s}, false},
        {"12 letters", with([](auto& f) { f.name = u"Abcdefghijkl"_s; }), false, {}, true},
        {"betatester", with([](auto& f) { f.name = u"Tunkol"_s; }), false, {u""_s}, true},
        {"31.02 back", with([](auto& f) { f.birthDate = u"31.02"_s; }), false, {u""_s}, false},
        {"31.02 kept", with([](auto& f) { f.birthDate = u"31.02"_s; }), true, {u""_s}, true},
        {"no sex", with([](auto& f) { f.sex = u"muž"_s; }), false, {u""_s}, false},
    };
    for (const CheckCase& c : cases) {
        Conversation::RegistrationForm form = c.form;
        QStringList titles;
        // A fresh copy of the form is passed because checkRegistration may rewrite it; the
        // callback logs each title and returns the case's answer.
        const bool passed = Conversation::checkRegistration(form, [&](const Conversation::RegistrationNotice& notice) {
            titles << notice.title;
            return c.dateCancel;
        });
        EXPECT_EQ(passed, c.passes) << c.label;
        EXPECT_EQ(titles, c.messages) << c.label;
    }
    // Run on the baseline again: its birth date 1.5 comes back as 01.05, so the check writes the
    // normalised date into the form.
    Conversation::RegistrationForm form = good;
    Conversation::checkRegistration(form, [](const auto&) { return true; });
    EXPECT_EQ(form.birthDate, u"01.05"_s);
    // Day and month are padded to two digits, 29.2 is accepted as a date, and day 32 gives an
    // empty string.
    EXPECT_EQ(Conversation::normalisedBirthDate(u"29.2"_s), u"29.02"_s);
    EXPECT_TRUE(Conversation::normalisedBirthDate(u"32.1"_s).isEmpty());
}

TEST(Registration, WritesTheProfileAndOnlyMissingOptions)
{
    Core::MemorySettingsStore store;
    store.write(u"Options"_s, u"Knowledge"_s, u"2"_s);
    store.write(u"Options"_s, u"Screen"_s, u"louka.jpg"_s);
    store.write(u"Options"_s, u"MyName"_s, u"Karel"_s);
    // The store already holds three options but is not yet complete.
    ASSERT_FALSE(Core::settingsComplete(store));
    const Conversation::RegistrationForm form{u"Jana"_s, u"02.03"_s, u"Jano"_s, u"Žena"_s, u"Jan"_s, u"Honzo"_s};
    // An empty return means the write succeeded.
    EXPECT_TRUE(Conversation::writeRegistration(form, store).isEmpty());
    EXPECT_TRUE(Core::settingsComplete(store));
    // Knowledge and Screen keep their existing values, MyName is replaced by the bot name from the
    // form, and the missing SpeedText and Colors get 15 and Yes.
    EXPECT_EQ(store.read(u"Options"_s, u"Knowledge"_s), u"2"_s);
    EXPECT_EQ(store.read(u"Options"_s, u"Screen"_s), u"louka.jpg"_s);
    EXPECT_EQ(store.read(u"Options"_s, u"MyName"_s), u"Jan"_s);
    EXPECT_EQ(store.read(u"Options"_s, u"SpeedText"_s), u"15"_s);
    EXPECT_EQ(store.read(u"MsgBoxes"_s, u"Colors"_s), u"Yes"_s);
    EXPECT_EQ(store.read(u"User"_s, u"Sex"_s), u"Žena"_s);
    // storedRegistration reads the form back out of the store.
    EXPECT_EQ(Conversation::storedRegistration(store).name, u"Jana"_s);
}

TEST(Registration, ShortcutIsMadeOnceAndAnExistingOneLeftAlone)
{
    QTemporaryDir desktop;
    FakePlatform platform;
    // The temporary directory stands in as the desktop, so the shortcut's file name can be checked
    // there.
    platform.desktop = desktop.path();
    EXPECT_EQ(Conversation::createProgramShortcut(platform, u"/opt/drmlik"_s), Conversation::ShortcutResult::Created);
    // The first call makes exactly one platform call, and its text carries the shortcut title.
    ASSERT_EQ(platform.calls.size(), 1);
    EXPECT_TRUE(platform.calls[0].contains(u"Drmlik verze 1.15"_s)) << platform.calls[0].toStdString();

    // A file with the shortcut's name is written by hand; the next call must see it, report
    // AlreadyExists and make no further platform call.
    QFile existing(QDir(desktop.path()).filePath(u"Drmlik verze 1.15.desktop"_s));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("mine");
    existing.close();
    EXPECT_EQ(Conversation::createProgramShortcut(platform, u"/opt/drmlik"_s), Conversation::ShortcutResult::AlreadyExists);
    EXPECT_EQ(platform.calls.size(), 1);
}

} // namespace
