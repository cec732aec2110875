// The data the build ships, read by the real loader: every matched word folded, every table
// within its capacity, every level one of 1–3.
#include "turn/InputPreparation.h"
#include "knowledge/KnowledgeLoader.h"
#include "core/RecordCodec.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace Core;
using namespace Knowledge;

namespace {

// A name matched against the user's words: folded words joined by single blanks.
bool folded(const QString& name, int maxWords)
{
    // Splitting on single blanks turns a doubled, leading or trailing blank into an empty word,
    // which the loop rejects, so words must be separated by exactly one blank.
    const QStringList words = name.split(u' ');
    // For example, "nova ves" has two words, so it passes with maxWords 2 and fails with 1.
    if (words.size() > maxWords)
        return false;
    // A word counts as folded only if foldText returns it unchanged.
    for (const QString& word : words)
        if (word.isEmpty() || Conversation::foldText(word) != word)
            return false;
    return true;
}

bool knownLevel(int level)
{
    // Any level outside 1 to 3 fails, including 0 and negative values.
    return level >= 1 && level <= 3;
}

} // namespace

TEST(ShippedData, LoadsWithFoldedWordsAndKnownLevels)
{
    // The app folder comes from a build-time define; if the checked file is missing, the test is
    // skipped instead of failed.
    const QString app = QStringLiteral(DRMLIK_APP_DIR);
    if (!QFileInfo::exists(app + u"/databaze/datosob.dbf"_s))
        GTEST_SKIP() << "the app folder has not been assembled";
    KnowledgeBase kb;
    SilentLoadProgress progress;
    // A LoadFailure is turned into a test failure that carries every line the loader reported,
    // joined by " / ".
    try {
        loadKnowledge(app, kb, progress);
    } catch (const LoadFailure& failure) {
        FAIL() << loadFailureLines(failure).join(u" / "_s).toStdString();
    }

    for (const Person& p : kb.persons) {
        // A full name must be exactly two folded words: folded() allows at most two, and the blank
        // count requires exactly one.
        EXPECT_TRUE(folded(p.fullName, 2) && p.fullName.count(u' ') == 1) << p.fullName.toStdString();
        EXPECT_TRUE(folded(p.personKey, 1)) << p.personKey.toStdString();
        EXPECT_FALSE(p.personAnswer.isEmpty()) << p.fullName.toStdString();
        EXPECT_TRUE(knownLevel(p.level)) << p.fullName.toStdString();
    }
    for (const State& st : kb.states) {
        // The second name word is optional, but when present it must be a single folded word.
        EXPECT_TRUE(folded(st.nameWord1, 1)) << st.nameWord1.toStdString();
        EXPECT_TRUE(st.nameWord2.isEmpty() || folded(st.nameWord2, 1)) << st.nameWord2.toStdString();
        EXPECT_TRUE(knownLevel(st.level)) << st.nameWord1.toStdString();
    }
    for (const Mountain& m : kb.mountains) {
        EXPECT_TRUE(folded(m.nameWord1, 1)) << m.nameWord1.toStdString();
        EXPECT_TRUE(m.nameWord2.isEmpty() || folded(m.nameWord2, 1)) << m.nameWord2.toStdString();
        // A third word is accepted only when a second one exists, so the name words fill their
        // slots without gaps.
        EXPECT_TRUE(m.nameWord3.isEmpty() || (!m.nameWord2.isEmpty() && folded(m.nameWord3, 1)))
            << m.nameWord3.toStdString();
        // An empty tag would be selected by every question that names no place.
        EXPECT_FALSE(m.mountainTag.isEmpty()) << m.nameWord1.toStdString();
        // Mountain levels are compared as text, unlike the integer levels of the other tables.
        EXPECT_TRUE(m.level == u"1" || m.level == u"2" || m.level == u"3") << m.nameWord1.toStdString();
    }
    for (const Place& p : kb.places)
        EXPECT_TRUE(folded(p.placeName, 2)) << p.placeName.toStdString();
    for (const Thing& t : kb.things) {
        EXPECT_TRUE(folded(t.thingName, 3)) << t.thingName.toStdString();
        EXPECT_TRUE(knownLevel(t.level)) << t.thingName.toStdString();
    }
    EXPECT_FALSE(kb.facts.isEmpty());
    // Facts must be present and within kFactCapacity; a fact name may have up to eight folded
    // words.
    EXPECT_LE(kb.facts.size(), kFactCapacity);
    for (const Thing& f : kb.facts) {
        EXPECT_TRUE(folded(f.thingName, 8)) << f.thingName.toStdString();
        EXPECT_TRUE(knownLevel(f.level)) << f.thingName.toStdString();
    }
    for (const Abbreviation& a : kb.abbreviations) {
        EXPECT_TRUE(folded(a.abbreviation, 1)) << a.abbreviation.toStdString();
        EXPECT_TRUE(knownLevel(a.level)) << a.abbreviation.toStdString();
    }
    for (const TemplateTable& table : kb.templates) {
        // Fields per record: the match words plus 7 for the classic layout (six answers and the
        // tag) or 3 for the topic layout (the waited-for tag, the answer and the tag). The tag is
        // therefore always the last field; a two-word classic record has 9 fields, with the tag at
        // index 8.
        const int fields = table.words + (table.layout == TemplateLayout::Classic ? 7 : 3);
        for (const TemplateRecord& record : table.records) {
            // The file name and all fields joined by '|' label every failure for this record.
            const std::string where = QString(table.fileName + u": "_s + record.join(u'|')).toStdString();
            for (int w = 0; w < table.words; ++w)
                EXPECT_TRUE(folded(record[w], 1)) << where;
            EXPECT_FALSE(record[fields - 1].isEmpty()) << where; // the tag
        }
    }
    // The weather table must be filled exactly to capacity, not merely stay within it.
    EXPECT_EQ(kb.weather.size(), kWeatherEntryCapacity);
    EXPECT_FALSE(kb.jokes.isEmpty());
}

// Fields past the layout's last one would mean a record written for another file.
TEST(ShippedData, RecordsHaveTheirFilesFieldCount)
{
    const QString app = QStringLiteral(DRMLIK_APP_DIR);
    if (!QFileInfo::exists(app + u"/inteligence/datjs.dbf"_s))
        GTEST_SKIP() << "the app folder has not been assembled";
    KnowledgeBase kb;
    SilentLoadProgress progress;
    loadKnowledge(app, kb, progress);
    for (const TemplateTable& table : kb.templates) {
        // The same field count as above, checked here against the raw file instead of the loaded
        // record.
        const int fields = table.words + (table.layout == TemplateLayout::Classic ? 7 : 3);
        // Each table is read again from its own .dbf file under inteligence, named after the
        // table's fileName.
        QFile file(app + u"/inteligence/"_s + table.fileName + u".dbf"_s);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        int line = 0;
        while (!file.atEnd()) {
            QByteArray stored = file.readLine();
            // Drops the line ending: two bytes for CRLF, otherwise one.
            stored.chop(stored.endsWith("\r\n") ? 2 : 1);
            ++line;
            // Each line is decoded with its 1-based line number as the key.
            const QString plain = decodeRecordLine(stored, static_cast<std::int16_t>(line));
            // Fields in a decoded line are separated by "||", so n separators mean n+1 fields; a
            // one-word topic record, for example, needs 3 separators for its 4 fields.
            EXPECT_EQ(plain.count(u"||"_s) + 1, fields) << table.fileName.toStdString() << ":" << line;
        }
    }
}

// Office holders and the facts a review found wrong: the shipped answers name the right people.
TEST(ShippedData, OfficeHoldersAndCorrectedFacts)
{
    const QString app = QStringLiteral(DRMLIK_APP_DIR);
    if (!QFileInfo::exists(app + u"/databaze/datosob.dbf"_s))
        GTEST_SKIP() << "the app folder has not been assembled";
    KnowledgeBase kb;
    SilentLoadProgress progress;
    loadKnowledge(app, kb, progress);
    // Returns the answer of the first person whose key matches, or an empty string, which then
    // fails every contains check below.
    const auto answerOf = [&kb](const QString& key) {
        for (const Person& p : kb.persons)
            if (p.personKey == key)
                return p.personAnswer;
        return QString();
    };
    // Each row pairs a person key with text that key's shipped answer must contain.
    const struct
    {
        QString key;
        QString contains;
    } persons[] = {
        {u"premier"_s, u"Andrej Babiš"_s}, {u"prezident"_s, u"Petr Pavel"_s},
        {u"merkelova"_s, u"bývalá spolková kancléřka"_s},
        {u"fiala"_s, u"2021 až 2025"_s},
    };
    for (const auto& p : persons)
        EXPECT_TRUE(answerOf(p.key).contains(p.contains)) << p.key.toStdString() << ": " << answerOf(p.key).toStdString();
    for (const Mountain& m : kb.mountains) {
        // Only a mountain whose first word is rysy is checked; if there is none, the loop checks
        // nothing.
        if (m.nameWord1 == u"rysy") {
            EXPECT_EQ(m.displayName, u"Rysy"_s);
        }
    }
}
