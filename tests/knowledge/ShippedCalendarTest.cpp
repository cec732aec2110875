// The shipped calendar, weather and one-word templates: one name-day line for every day of a leap
// year, 374 forecast entries in date order, and no one-word template hidden behind another.
#include "fakes/QtPrinters.h"
#include "knowledge/KnowledgeLoader.h"
#include "core/RecordCodec.h"
#include "core/RecordFile.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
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
