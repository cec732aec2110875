/*
 * Drives loadKnowledge against a temporary app folder that SetUp fills with the minimal fixture,
 * then overwrites single files to check what lands in the KnowledgeBase and which LoadFailure
 * number ends a bad load. RecordingProgress flattens the status, percent and mark callbacks into
 * one list of strings, so a test can compare the whole reporting order at once. failure() runs a
 * load that must throw and checks that nothing was kept. The last test covers taught templates,
 * read either through a separate folder and reader or from a naucene folder inside the app folder.
 */
#include "KnowledgeFixture.h"

#include "knowledge/KnowledgeLoader.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace Core;
using namespace Knowledge;
using namespace KnowledgeFixture;

namespace {

struct RecordingProgress final : LoadProgress
{
    void status(const QString& text) override { events << u"status "_s + text; }
    // Only the label is kept, so a percentage appears in the list as text such as 45%.
    void percent(const ProgressView& view) override { events << view.label; }
    // Marks are recorded by name, looked up in loadMarkNames by the enum's value.
    void mark(LoadMark mark) override { events << u"OK "_s + loadMarkNames()[static_cast<size_t>(mark)]; }
    QStringList events;
};

class Loader : public ::testing::Test
{
public:
    void SetUp() override { writeMinimalAppDir(dir.path()); }

    void write(const QString& relative, const QList<QStringList>& records) { writeRecords(dir.path(), relative, records); }
    void writeRaw(const QString& relative, const QByteArray& bytes) { writeBytes(dir.path() + u'/' + relative, bytes); }
    void load() { loadKnowledge(dir.path(), kb, progress); }
    // The failure of a load that must fail, with the knowledge left untouched.
    LoadFailure failure()
    {
        try {
            load();
        } catch (const LoadFailure& failure) {
            // Persons is checked as a sample table: a failed load must not leave partly filled
            // knowledge behind.
            EXPECT_TRUE(kb.persons.isEmpty());
            return failure;
        }
        ADD_FAILURE() << "the load succeeded";
        // Number 0 matches no expected failure number, so the caller's own check fails as well.
        return LoadFailure(0, {});
    }

    QTemporaryDir dir;
    KnowledgeBase kb;
    RecordingProgress progress;
};

// Rows of eight fields, each with a distinct first word and level 3, used to reach and pass the
// state limit.
QList<QStringList> states(int count)
{
    QList<QStringList> rows;
    for (int i = 1; i <= count; ++i)
        rows << QStringList{u"stat"_s + QString::number(i), QString(), u"1 km2"_s, u"2"_s, u"Město"_s, u"Stát"_s,
                            u"v Evropě"_s, u"3"_s};
    return rows;
}

} // namespace

TEST_F(Loader, ReportsStatusesPercentagesAndMarksInLoadOrder)
{
    load();
    // The order is fixed: each status comes before its percentage, marks follow the step they
    // close and 100% comes last. The percentages from 70 to 98 are reported while the template
    // tables load.
    const QStringList expected{
        u"1%"_s, u"status Deklarace proměnných ..."_s, u"5%"_s,
        u"status Načítání osob z databáze ..."_s, u"40%"_s, u"OK Osoby"_s,
        u"status Načítání států z databáze ..."_s, u"45%"_s,
        u"status Načítání hor z databáze ..."_s, u"50%"_s,
        u"status Načítání dalších zeměpisných údajů z databáze ..."_s, u"55%"_s, u"OK Zeměpis"_s,
        u"status Načítání seznamu věcí z databáze ..."_s, u"58%"_s,
        u"status Načítání dat pro počasí z databáze ..."_s, u"63%"_s,
        u"status Načítání zkratek z databáze ..."_s, u"67%"_s, u"OK Ostatní"_s, u"OK Databáze"_s,
        u"status Načítání inteligence ..."_s, u"70%"_s, u"73%"_s, u"77%"_s, u"OK 1. část"_s, u"80%"_s, u"83%"_s,
        u"86%"_s, u"OK 2. část"_s, u"88%"_s, u"90%"_s, u"91%"_s, u"92%"_s, u"93%"_s, u"94%"_s, u"95%"_s, u"96%"_s,
        u"97%"_s, u"98%"_s, u"OK 3. část"_s, u"OK Inteligence"_s, u"100%"_s};
    EXPECT_EQ(progress.events, expected);
    ASSERT_EQ(kb.templates.size(), 20);
    // Tables must appear in templateFiles order with the word count, layout and kind listed there.
    // The first record must equal the filler exactly, so every field was read.
    for (int i = 0; i < 20; ++i) {
        const TemplateFile& file = templateFiles()[i];
        const TemplateTable& table = kb.templates[i];
        EXPECT_EQ(table.fileName, file.name);
        EXPECT_EQ(table.words, file.words) << file.name.toStdString();
        EXPECT_EQ(table.layout == TemplateLayout::Topic, file.topic) << file.name.toStdString();
        EXPECT_EQ(table.kind == TemplateKind::Question, file.question) << file.name.toStdString();
        EXPECT_EQ(table.records.value(0), filler(file.fields, file.name));
    }
    EXPECT_EQ(kb.jokes, QStringList{u"Vtip"_s});
    EXPECT_TRUE(kb.index);
}

TEST_F(Loader, FillsColumnsAndKeysLinesByTheirNumberInTheirOwnFile)
{
    // Each line is keyed by its own line number in datstaty.dbf, so the third state decodes with
    // key 3 whatever the other files hold.
    write(u"databaze/datstaty.dbf"_s,
          {{u"cesko"_s, QString(), u"78 866 km2"_s, u"10,5 milionu"_s, u"Praha"_s, u"Česko"_s, u"ve střední Evropě"_s, u"3"_s},
           {u"nova"_s, u"guinea"_s, u"a"_s, u"b"_s, u"c"_s, u"Nová Guinea"_s, u"d"_s, QString()},
           {u"peru"_s, QString(), u"a"_s, u"b"_s, u"Lima"_s, u"Peru"_s, u"d"_s, u"2"_s}});
    write(u"databaze/dathory.dbf"_s, {{u"snezka"_s, QString(), QString(), u"snezka"_s, u"1603"_s, u"v Krkonoších"_s,
                                        u"Sněžka"_s, u"3"_s}});
    // Only the first three fields of datzeme are read; the third becomes the numeric level and the
    // fourth is never examined.
    write(u"databaze/datzeme.dbf"_s, {{u"vltava"_s, u"Vltava teče Prahou."_s, u"3"_s, u"ignored"_s}});
    load();
    ASSERT_EQ(kb.states.size(), 3);
    EXPECT_EQ(kb.states[0].displayName, u"Česko"_s);
    EXPECT_EQ(kb.states[0].location, u"ve střední Evropě"_s);
    EXPECT_EQ(kb.states[0].level, 3);
    EXPECT_EQ(kb.states[1].nameWord2, u"guinea"_s);
    // An empty level field reads as 0.
    EXPECT_EQ(kb.states[1].level, 0);
    EXPECT_EQ(kb.states[2].capital, u"Lima"_s);
    EXPECT_EQ(kb.states[2].level, 2);
    // Mountains keep their level as text, unlike states and places.
    EXPECT_EQ(kb.mountains.value(0).level, u"3"_s);
    EXPECT_EQ(kb.mountains.value(0).nameWord2, QString());
    EXPECT_EQ(kb.places.value(0).placeAnswer, u"Vltava teče Prahou."_s);
    EXPECT_EQ(kb.places.value(0).level, 3);
}

TEST_F(Loader, WeatherLinesAreCutIntoNineCharacterEntries)
{
    // 95 characters give ten 9-character entries plus a 5-character rest, and 99 characters give
    // eleven entries, so there are 22 entries in order.
    write(u"databaze/pocasi.dbf"_s, {{QString(95, u'a')}, {QString(99, u'b')}});
    load();
    ASSERT_EQ(kb.weather.size(), 22);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(kb.weather[i], QString(9, u'a'));
    EXPECT_EQ(kb.weather[10], QString(5, u'a'));
    for (int i = 11; i < 22; ++i)
        EXPECT_EQ(kb.weather[i], QString(9, u'b'));
}

TEST_F(Loader, JokesFollowTheirMarkers)
{
    struct Case
    {
        QByteArray file;
        QStringList jokes;
    };
    // A $ line closes a joke and a # line is skipped. A trailing joke without $ still counts, and
    // an empty joke between two $ lines is dropped. Blank lines inside a joke stay as empty lines,
    // and a line starting with $ closes the joke whatever follows. The bytes are read as
    // Windows-1250.
    const Case cases[] = {
        {"A\r\nB\r\n$\r\n#x\r\nC\r\n$\r\n", {u"A\nB"_s, u"C"_s}},
        {"A\r\nB\r\n$\r\n#x\r\nC\r\n", {u"A\nB"_s, u"C"_s}},
        {"A\r\n$\r\n#x\r\n", {u"A"_s}},
        {"A\r\n$\r\n$\r\nB\r\n$\r\n", {u"A"_s, u"B"_s}},
        {"A\r\n\r\nB\r\n$ ignored\r\n", {u"A\n\nB"_s}},
        {"\xe8" "ert\r\n", {u"čert"_s}},
    };
    for (const Case& c : cases) {
        writeRaw(u"datvtipy.txt"_s, c.file);
        load();
        EXPECT_EQ(kb.jokes, c.jokes) << c.file.constData();
    }
}

TEST_F(Loader, LevelsReadAsNumbers)
{
    write(u"databaze/datzkrat.dbf"_s, {{u"cr"_s, u"Česká republika"_s, u"2"_s}, {u"eu"_s, u"Evropská unie"_s, QString()}});
    load();
    EXPECT_EQ(kb.abbreviations[0].level, 2);
    EXPECT_EQ(kb.abbreviations[1].level, 0);

    // Text, 256, -1 and a number with trailing letters all end the load with number 13 instead of
    // loading a wrong level.
    for (const QString& bad : {u"x"_s, u"256"_s, u"-1"_s, u"2a"_s}) {
        write(u"databaze/datveci.dbf"_s, {{u"auto"_s, u"Auto jezdí."_s, bad}});
        // kb is reset before each attempt because failure() expects persons to be empty.
        kb = {};
        EXPECT_EQ(failure().number(), 13) << bad.toStdString();
    }
}

TEST_F(Loader, FailuresEndTheLoadWithTheirNumber)
{
    struct Case
    {
        const char* name;
        std::function<void(Loader&)> spoil;
        int number;
    };
    // Person rows of four fields with distinct first words, used to pass the person limit.
    const auto tooMany = [](int rows) {
        QList<QStringList> records;
        for (int i = 0; i < rows; ++i)
            records << QStringList{u"jan"_s + QString::number(i), u"k"_s, u"a"_s, u"1"_s};
        return records;
    };
    // One past each limit (100 states, 1000 persons, 34 weather lines, 1000 jokes) fails with 9. A
    // blank line in a record file fails with 5, an empty file with 62 and a missing file with 53.
    const Case cases[] = {
        {"101st state", [](Loader& t) { t.write(u"databaze/datstaty.dbf"_s, states(101)); }, 9},
        {"1001st person", [&](Loader& t) { t.write(u"databaze/datosob.dbf"_s, tooMany(1001)); }, 9},
        {"35th weather line",
         [](Loader& t) { t.write(u"databaze/pocasi.dbf"_s, QList<QStringList>(35, {QString(99, u'1')})); }, 9},
        {"1001st joke", [](Loader& t) { t.writeRaw(u"datvtipy.txt"_s, QByteArray("a\r\n$\r\n").repeated(1000) + "b\r\n"); }, 9},
        {"1001st joke after a comment",
         [](Loader& t) { t.writeRaw(u"datvtipy.txt"_s, QByteArray("a\r\n$\r\n").repeated(1000) + "#x\r\nb\r\n"); }, 9},
        {"blank line after the last record",
         [](Loader& t) { t.writeRaw(u"databaze/datstaty.dbf"_s, recordFile(states(2)) + "\r\n"); }, 5},
        {"blank line inside",
         [](Loader& t) {
             const QByteArray two = recordFile(states(2));
             // The extra CRLF goes right after the first line's CRLF, so the blank line sits
             // between the two records.
             t.writeRaw(u"databaze/datstaty.dbf"_s, two.left(two.indexOf('\n') + 1) + "\r\n" + two.mid(two.indexOf('\n') + 1));
         },
         5},
        {"empty file", [](Loader& t) { t.writeRaw(u"inteligence/int4ozt.dbf"_s, {}); }, 62},
        {"empty jokes file", [](Loader& t) { t.writeRaw(u"datvtipy.txt"_s, {}); }, 62},
        {"missing jokes file", [](Loader& t) { QFile::remove(t.dir.path() + u"/datvtipy.txt"_s); }, 53},
    };
    for (const Case& c : cases) {
        // SetUp rewrites the whole minimal folder, so one case's spoiled or removed file does not
        // leak into the next case.
        SetUp();
        c.spoil(*this);
        kb = {};
        EXPECT_EQ(failure().number(), c.number) << c.name;
    }
    // Each limit reached exactly still loads. 34 weather lines of 99 characters give 34 × 11 = 374
    // entries, and a comment after the 1000th joke opens no joke.
    SetUp();
    write(u"databaze/datstaty.dbf"_s, states(100));
    write(u"databaze/pocasi.dbf"_s, QList<QStringList>(34, {QString(99, u'1')}));
    writeRaw(u"datvtipy.txt"_s, QByteArray("a\r\n$\r\n").repeated(1000) + "# konec\r\n");
    load();
    EXPECT_EQ(kb.states.size(), 100);
    EXPECT_EQ(kb.weather.size(), 374);
    EXPECT_EQ(kb.jokes.size(), 1000);
}

TEST_F(Loader, MissingTemplateFileStopsAfterWhatWasShown)
{
    // int3ot is the sixth template file. Without it the load ends after 83% was shown and before
    // the mark that closes the second part.
    QFile::remove(dir.path() + u"/inteligence/int3ot.dbf"_s);
    const LoadFailure f = failure();
    EXPECT_EQ(f.number(), 53);
    EXPECT_TRUE(f.description().contains(u"inteligence/int3ot.dbf"_s));
    EXPECT_EQ(progress.events.last(), u"83%"_s);
    QStringList marks;
    for (const QString& event : progress.events)
        if (event.startsWith(u"OK "_s))
            marks << event.mid(3);
    EXPECT_EQ(marks, (QStringList{u"Osoby"_s, u"Zeměpis"_s, u"Ostatní"_s, u"Databáze"_s, u"1. část"_s}));
    // The failure text is four lines, the second being the number, a colon and the description.
    EXPECT_EQ(loadFailureLines(f),
              (QStringList{u"Vyskytla se chyba:"_s, u"53: "_s + f.description(),
                           u"Ohlaste prosím tuto skutečnost autorovi."_s, u"Program bude ukončen."_s}));
}

TEST(ProgressView, ClampsAndPlacesTheBarEnd)
{
    // The checked values fit a bar end of 61 + 374 × percent / 100 with the fraction dropped: 45
    // gives 61 + 168. Percentages above 100 are clamped to 100 in the label, the bar end and the
    // percent field.
    EXPECT_EQ(progressViewFor(1).label, u"1%"_s);
    EXPECT_EQ(progressViewFor(45).label, u"45%"_s);
    EXPECT_EQ(progressViewFor(45).barEnd, 61 + 168);
    EXPECT_EQ(progressViewFor(0).barEnd, 61);
    EXPECT_EQ(progressViewFor(100).barEnd, 435);
    EXPECT_EQ(progressViewFor(150).label, u"100%"_s);
    EXPECT_EQ(progressViewFor(150).barEnd, 435);
    EXPECT_EQ(progressViewFor(255).percent, 100);
}

TEST_F(Loader, TaughtTemplatesFollowAFullShippedFileWithACapacityOfTheirOwn)
{
    const auto templates = [](const QString& first, int count) {
        QList<QStringList> rows;
        for (int i = 1; i <= count; ++i)
            rows << QStringList{first + QString::number(i), u"se"_s, u"mas"_s, u"a"_s, u"b"_s, u"c"_s, u"d"_s,
                                u"e"_s, u"f"_s, u"tag"_s};
        return rows;
    };
    // The shipped int3ot gets 100 records; taught records are appended after them, so 100 plus 2
    // gives 102.
    write(u"inteligence/int3ot.dbf"_s, templates(u"jak"_s, 100));
    QTemporaryDir own;
    QDir(own.path()).mkdir(u"inteligence"_s);
    writeRecords(own.path(), u"inteligence/int3ot.dbf"_s, templates(u"kde"_s, 2));
    // Taught templates come through their own reader and folder, apart from the app folder that
    // holds the shipped files.
    const TaughtTemplates taught{appDirReader(own.path()), own.path()};

    loadKnowledge(appDirReader(dir.path()), kb, progress, taught);
    const auto table = std::find_if(kb.templates.begin(), kb.templates.end(),
                                    [](const TemplateTable& t) { return t.fileName == u"int3ot"_s; });
    ASSERT_NE(table, kb.templates.end());
    ASSERT_EQ(table->records.size(), 102);
    EXPECT_EQ(table->records[99][0], u"jak100"_s);
    EXPECT_EQ(table->records[101][0], u"kde2"_s); // keyed by its line in its own file

    // A portable folder keeps them beside the data.
    QDir(dir.path()).mkpath(u"naucene/inteligence"_s);
    // With no taught argument, a naucene folder inside the app folder supplies the taught records,
    // giving 100 + 1.
    writeRecords(dir.path() + u"/naucene"_s, u"inteligence/int3ot.dbf"_s, templates(u"kdy"_s, 1));
    kb = {};
    loadKnowledge(dir.path(), kb, progress);
    const auto portable = std::find_if(kb.templates.begin(), kb.templates.end(),
                                       [](const TemplateTable& t) { return t.fileName == u"int3ot"_s; });
    ASSERT_NE(portable, kb.templates.end());
    ASSERT_EQ(portable->records.size(), 101);
    EXPECT_EQ(portable->records[100][0], u"kdy1"_s);

    // 101 taught records exceed the taught file's own limit, so the load fails with 9 and the
    // description names that file's full path.
    writeRecords(own.path(), u"inteligence/int3ot.dbf"_s, templates(u"kde"_s, 101));
    kb = {};
    try {
        loadKnowledge(appDirReader(dir.path()), kb, progress, taught);
        ADD_FAILURE() << "the load succeeded";
    } catch (const LoadFailure& f) {
        EXPECT_EQ(f.number(), 9);
        EXPECT_TRUE(f.description().contains(own.path() + u"/inteligence/int3ot.dbf"_s)) << f.description().toStdString();
    }
}
