// The shipped calendar, weather and one-word templates: one name-day line for every day of a leap
// year, 374 forecast entries in date order, and no one-word template hidden behind another.
#include "fakes/QtPrinters.h"
#include "knowledge/KnowledgeLoader.h"
#include "core/RecordCodec.h"
#include "core/RecordFile.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace Core;
using namespace Knowledge;

namespace {

const QString kApp = QStringLiteral(DRMLIK_APP_DIR);

QStringList firstFields(const QString& relativePath)
{
    QFile file(kApp + relativePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList fields;
    std::int16_t key = 0;
    for (const QByteArray& line : splitLines(file.readAll()))
        fields << decodeField(line, ++key, 1);
    return fields;
}

// "DDMM" of every day from 1 January of a leap year on.
QString dayCode(int dayOfYear)
{
    const QDate date = QDate(2024, 1, 1).addDays(dayOfYear);
    return date.toString(u"ddMM"_s);
}

TEST(ShippedCalendar, NameDayForEveryDayOfALeapYear)
{
    const QStringList days = firstFields(u"/databaze/svatky.dbf"_s);
    if (days.isEmpty())
        GTEST_SKIP() << "the app folder has not been assembled";
    ASSERT_EQ(days.size(), 366);
    for (int i = 0; i < days.size(); ++i) {
        EXPECT_EQ(days[i].left(4), dayCode(i)) << "line " << i + 1;
        EXPECT_GT(days[i].size(), 4) << "line " << i + 1;
    }
    EXPECT_EQ(days[358].mid(4), u"Adam a Eva"_s);
}

TEST(ShippedCalendar, WeatherEntriesRunInDateOrder)
{
    if (!QFileInfo::exists(kApp + u"/databaze/pocasi.dbf"_s))
        GTEST_SKIP() << "the app folder has not been assembled";
    KnowledgeBase kb;
    SilentLoadProgress progress;
    loadKnowledge(kApp, kb, progress);
    ASSERT_EQ(kb.weather.size(), kWeatherEntryCapacity);
    for (int i = 0; i < kb.weather.size(); ++i) {
        EXPECT_EQ(kb.weather[i].size(), 9) << "entry " << i + 1;
        EXPECT_EQ(kb.weather[i].left(4), dayCode(i % 366)) << "entry " << i + 1;
    }
}

TEST(ShippedTemplates, NoOneWordTemplateShadowsAnother)
{
    if (!QFileInfo::exists(kApp + u"/inteligence/datjs.dbf"_s))
        GTEST_SKIP() << "the app folder has not been assembled";
    KnowledgeBase kb;
    SilentLoadProgress progress;
    loadKnowledge(kApp, kb, progress);
    for (const TemplateTable& table : kb.templates) {
        if (table.words != 1)
            continue;
        // A topic template only shadows one that waits for the same tag.
        QSet<QString> seen;
        for (const TemplateRecord& record : table.records) {
            const QString key =
                table.layout == TemplateLayout::Topic ? record[0] + u'|' + record[1] : record[0];
            EXPECT_FALSE(seen.contains(key)) << table.fileName.toStdString() << ": " << key.toStdString();
            seen.insert(key);
        }
    }
}

} // namespace

// Birthdays a review found on the wrong day, and the 2 November line that names no person.
TEST(ShippedCalendar, BirthdaysOnTheRightDay)
{
    QFile file(kApp + u"/databaze/narozeniny.dbf"_s);
    if (!file.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "the app folder has not been assembled";
    QHash<QString, QString> byDay;
    std::int16_t key = 0;
    for (const QByteArray& line : splitLines(file.readAll())) {
        const QStringList fields = decodeRecord(line, ++key, 2);
        byDay.insert(fields[0], fields[1]);
    }
    EXPECT_TRUE(byDay[u"1130"_s].contains(u"Woody Allen"_s));
    EXPECT_FALSE(byDay[u"1201"_s].contains(u"Woody Allen"_s));
    EXPECT_TRUE(byDay[u"0720"_s].contains(u"Mendel"_s));
    EXPECT_FALSE(byDay[u"0722"_s].contains(u"Mendel"_s));
    EXPECT_TRUE(byDay[u"0717"_s].contains(u"bývalá německá kancléřka"_s));
    // The code page has no è: an unaccented name, never a wrong accent.
    EXPECT_TRUE(byDay[u"0120"_s].contains(u"André-Marie Ampere"_s));
    EXPECT_TRUE(byDay[u"0731"_s].contains(u"Louis de Funes"_s));

    const QStringList days = firstFields(u"/databaze/svatky.dbf"_s);
    ASSERT_EQ(days.size(), 366);
    EXPECT_EQ(days[306], u"0211Památka zesnulých"_s);
}
