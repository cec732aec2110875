/*
 * Drives whole turns through ScriptedHarness to check name-day, holiday and birthday answers on
 * chosen dates. Each case sets the clock with at(), asks a question, and compares both the answer
 * and the tag. Holidays are answered even with the name-day file removed, Easter-based holidays
 * follow easterSunday for each year, and failing files are reported by their full path.
 */
#include "fakes/ScriptedHarness.h"
#include "personality/Calendar.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

TEST(Calendar, HolidaysNeedNoNameDayFile)
{
    ScriptedHarness h;
    // With the file removed, the three listed days can only be answered from the holiday rules,
    // and they carry an empty tag.
    QFile::remove(h.path(u"databaze/svatky.dbf"_s));
    const struct
    {
        int month;
        int day;
        int year;
        QString answer;
    } days[] = {
        {12, 24, 2026, u"Dnes je Štědrý den a svátek slaví Adam a Eva."_s},
        {1, 6, 2027, u"Dnes slaví svátek Tři králové.  :-)"_s},
        {12, 26, 2026, u"Dnes je 2. svátek vánoční, svátek slaví Štěpán"_s},
    };
    for (const auto& d : days) {
        // Sets 9 o'clock on the given date; the same question is then asked for each date.
        h.at(d.year, d.month, d.day, 9);
        h.say(u"Kdo má dnes svátek?"_s);
        EXPECT_EQ(h.answer(), d.answer);
        EXPECT_EQ(h.tag(), QString());
    }
}

TEST(Calendar, EasterSundayForAnyYear)
{
    // Covers the earliest possible Easter Sunday, 22 March, and the latest, 25 April, as well as
    // March and April dates from several centuries.
    const QDate easters[] = {QDate(1900, 4, 15), QDate(1961, 4, 2), QDate(2000, 4, 23), QDate(2008, 3, 23),
                             QDate(2011, 4, 24), QDate(2024, 3, 31), QDate(2025, 4, 20), QDate(2026, 4, 5),
                             QDate(2027, 3, 28), QDate(2038, 4, 25), QDate(2285, 3, 22)};
    for (const QDate& easter : easters)
        EXPECT_EQ(Personality::easterSunday(easter.year()), easter) << easter.year();
}

TEST(Calendar, HolidaysOfCzechLawWithTheirNameDays)
{
    ScriptedHarness h;
    // A file of only nine DDMM lines, so any date not listed has no name day; for example, 26
    // March 2027 gets only the holiday part of the answer.
    h.writeRecordFile(u"databaze/svatky.dbf"_s,
                      {u"|0304Richard|"_s, u"|0604Vendula|"_s, u"|2809Václav|"_s, u"|1711Mahulena|"_s,
                       u"|0211Památka zesnulých|"_s, u"|2803Soňa|"_s, u"|2902Horymír|"_s, u"|3103Kvido|"_s, u"|0805Den vítězství|"_s});
    const struct
    {
        int year;
        int month;
        int day;
        QString answer;
        QString tag;
    } days[] = {
        {2026, 9, 28, u"Je státní svátek - Den české státnosti a svátek slaví Václav."_s, {}},
        {2026, 11, 17, u"Je státní svátek - Den boje za svobodu a demokracii a svátek slaví Mahulena."_s, {}},
        {2026, 5, 8, u"Je státní svátek - Den vítězství"_s, {}},
        {2026, 11, 2, u"Dnes je Památka zesnulých, svátek nikdo neslaví."_s, {}},
        {2026, 4, 3, u"Dnes je Velký pátek a svátek slaví Richard."_s, {}},
        {2026, 4, 6, u"Dnes je Velikonoční pondělí a svátek slaví Vendula."_s, {}},
        {2027, 3, 26, u"Dnes je Velký pátek."_s, {}}, // no name day of that date in this file
        {2027, 3, 29, u"Dnes je Velikonoční pondělí."_s, {}},
        {2027, 4, 3, u"Dnes slaví svátek Richard."_s, u"svatek"_s}, // Easter moved away
        {2027, 3, 28, u"Dnes slaví svátek Soňa."_s, u"svatek"_s},   // Easter Sunday is no public holiday
        {2026, 12, 25, u"Dnes je 1. svátek vánoční."_s, {}},
        {2028, 2, 29, u"Dnes slaví svátek Horymír."_s, u"svatek"_s},
        {2027, 1, 1, u"Dneska nikdo svátek neslaví, je Nový rok a Den obnovy samostatného českého státu."_s, {}},
    };
    for (const auto& d : days) {
        h.at(d.year, d.month, d.day, 9);
        // Clears the memory of repeated questions, so the answer for each date is built afresh.
        h.forgetRepetitions();
        h.say(u"Kdo má dnes svátek?"_s);
        EXPECT_EQ(h.answer(), d.answer) << d.year << "-" << d.month << "-" << d.day;
        // The tag is "svatek" only when the answer comes from the name-day file alone; every
        // holiday answer leaves the tag empty.
        EXPECT_EQ(h.tag(), d.tag) << d.year << "-" << d.month << "-" << d.day;
    }
}

TEST(Calendar, NameDaysFromTheFile)
{
    ScriptedHarness h;
    // 15 March 2026 is no holiday, so the answer comes from the shipped name-day file.
    h.at(2026, 3, 15, 9);
    h.say(u"kdo slaví dneska svátek?"_s);
    EXPECT_EQ(h.answer(), u"Dnes slaví svátek Kristýna."_s);
    EXPECT_EQ(h.tag(), u"svatek"_s);

    // After the first answer, neither of these phrasings is answered with the name-day tag.
    for (const QString& other : {u"kdo má svátek?"_s, u"kdo má dnes svátek"_s}) {
        h.say(other);
        EXPECT_NE(h.tag(), u"svatek"_s) << other.toStdString();
    }
}

TEST(Calendar, Birthdays)
{
    ScriptedHarness h; // 12 December
    h.say(u"Kdo má narozeniny?"_s);
    EXPECT_EQ(h.answer(), u"Dnes má narozeniny například Frank Sinatra"_s);
    // Asking the same question again without the question mark gives the no-birthday answer
    // instead of repeating the first one.
    h.say(u"kdo má narozeniny"_s);
    EXPECT_EQ(h.answer(), u"Nevím o nikom význačném, kdo by měl dnes narozeniny."_s);
    // The next day has no shipped birthday for this question, so the no-one answer comes back.
    h.at(2026, 12, 13, 9);
    h.say(u"Kdo slaví narozeniny?"_s);
    EXPECT_EQ(h.answer(), u"Nevím o nikom význačném, kdo by měl dnes narozeniny."_s);
}

TEST(Calendar, FileFailuresNameTheFile)
{
    ScriptedHarness h;
    h.at(2026, 3, 16, 9);
    // A missing file becomes the answer text itself and quotes the file's full path.
    QFile::remove(h.path(u"databaze/svatky.dbf"_s));
    h.say(u"Kdo má dnes svátek?"_s);
    EXPECT_EQ(h.answer(), u"Nemohl být otevřen soubor:'"_s + h.dir.path() + u"/databaze/svatky.dbf'. Ujistěte se, že existuje!!"_s);

    // Truncating the birthday file to zero bytes makes the turn end with Reregister.
    QFile(h.path(u"databaze/narozeniny.dbf"_s)).open(QIODevice::WriteOnly | QIODevice::Truncate);
    EXPECT_EQ(h.say(u"Kdo má narozeniny?"_s), Conversation::TurnEnd::Reregister);

    // With the understanding layer an emptied data file is named for what it is, and the chat goes on.
    h.frontend.boxes.clear();
    // With understanding on, the same empty file produces exactly one message box naming the file,
    // and the turn continues.
    h.state().understanding = true;
    EXPECT_EQ(h.say(u"Kdo má narozeniny?"_s), Conversation::TurnEnd::Continue);
    ASSERT_EQ(h.frontend.boxes.size(), 1);
    EXPECT_EQ(h.frontend.boxes[0].text,
              u"Soubor '"_s + h.dir.path() + u"/databaze/narozeniny.dbf' je prázdný nebo končí dřív, než má."_s);
}

} // namespace
