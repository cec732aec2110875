#include "fakes/ScriptedHarness.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

TEST(Calendar, HolidaysNeedNoNameDayFile)
{
    ScriptedHarness h;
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
        {12, 26, 2026, u"Dnes je 2. Svátek vánoční, svátek slaví Štěpán"_s},
        {2, 29, 2028, u"Dnes je 29.2, svátek nemá nikdo (aspoň myslím)"_s},
    };
    for (const auto& d : days) {
        h.at(d.year, d.month, d.day, 9);
        h.say(u"Kdo má dnes svátek?"_s);
        EXPECT_EQ(h.answer(), d.answer);
        EXPECT_EQ(h.tag(), QString());
    }
}

TEST(Calendar, NameDaysFromTheFile)
{
    ScriptedHarness h;
    h.at(2026, 3, 15, 9);
    h.say(u"kdo slaví dneska svátek?"_s);
    EXPECT_EQ(h.answer(), u"Dnes slaví svátek Kristýna."_s);
    EXPECT_EQ(h.tag(), u"svatek"_s);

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
    h.say(u"kdo má narozeniny"_s);
    EXPECT_EQ(h.answer(), u"Nevím o nikom význačném, kdo by měl dnes narozeniny."_s);
    h.at(2026, 12, 13, 9);
    h.say(u"Kdo slaví narozeniny?"_s);
    EXPECT_EQ(h.answer(), u"Nevím o nikom význačném, kdo by měl dnes narozeniny."_s);
}

TEST(Calendar, FileFailuresNameTheFile)
{
    ScriptedHarness h;
    h.at(2026, 3, 16, 9);
    QFile::remove(h.path(u"databaze/svatky.dbf"_s));
    h.say(u"Kdo má dnes svátek?"_s);
    EXPECT_EQ(h.answer(), u"Nemohl být otevřen soubor:'"_s + h.dir.path() + u"/databaze/svatky.dbf'. Ujistěte se, že existuje!!"_s);

    QFile(h.path(u"databaze/narozeniny.dbf"_s)).open(QIODevice::WriteOnly | QIODevice::Truncate);
    EXPECT_EQ(h.say(u"Kdo má narozeniny?"_s), Conversation::TurnEnd::Reregister);
}

} // namespace
