/*
 * Tests Teaching::saveTemplate and Teaching::templateFile against a temporary app folder. The
 * fixture creates a databaze folder holding a four-record kompsl.dbf and an empty inteligence
 * folder. Each test calls save with a button and a TeachingFields, then checks the returned
 * TeachingResult and the encoded lines on disk. Stored lines are decoded with their one-based line
 * number as the key, so the tests also fix the order in which records are appended. Refusals must
 * leave clearFields false, so the author's input is kept, and must write nothing.
 */
#include "core/RecordCodec.h"
#include "core/RecordFile.h"
#include "teaching/TeachingConsole.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <tuple>

using namespace Qt::Literals::StringLiterals;
using Teaching::TemplateButton;
using Teaching::TeachingFields;

namespace {

/// An app folder with a correction file and an empty "inteligence" folder.
class TeachingConsole : public ::testing::Test
{
protected:
    // Both folders must exist before any save. The correction file gets four entries because the
    // refusal test below shows it is read in pairs, and an odd count is refused.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir(m_dir.path()).mkpath(u"databaze"_s);
        QDir(m_dir.path()).mkpath(u"inteligence"_s);
        writeRecordFile(u"databaze/kompsl.dbf"_s, {u"tys"_s, u"ty"_s, u"blbej"_s, u"blby"_s});
    }

    QString path(const QString& relative) const { return m_dir.path() + u'/' + relative; }

    // Each entry becomes a one-field record encoded with its one-based line number as key and
    // ended by CRLF, so three entries get keys 1, 2 and 3. WriteOnly truncates, so calling this
    // again replaces the file. The ASSERT inside this void helper only returns from the helper.
    void writeRecordFile(const QString& relative, const QStringList& firstFields)
    {
        QByteArray content;
        for (int i = 0; i < firstFields.size(); ++i)
            content += Core::encodeRecordLine(Core::joinFields({firstFields[i]}),
                                                   static_cast<std::int16_t>(i + 1)) + "\r\n";
        QFile file(path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // A missing file gives an empty list, so tests can check that nothing was written with isEmpty
    // instead of a separate exists check.
    QList<QByteArray> lines(const QString& relative) const
    {
        QFile file(path(relative));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return Core::splitLines(file.readAll());
    }

    // Three keywords and two blank slots, one answer, five further answers and a tag. requiredTag
    // stays empty, so topic buttons need it set.
    static TeachingFields classicFields()
    {
        TeachingFields f;
        f.keywords = {u"jak"_s, u"se"_s, u"mas"_s, {}, {}};
        f.answer = u"Mám se skvěle."_s;
        f.moreAnswers = {u"Výborně."_s, u"Ujde to."_s, u"Jde to."_s, u"Nic moc."_s, u"Špatně."_s};
        f.tag = u"jaksemas"_s;
        return f;
    }

    // Runs saveTemplate with the temporary folder as the app root; targetFile comes back relative
    // to that root with backslashes.
    Teaching::TeachingResult save(TemplateButton button, const TeachingFields& fields)
    {
        return Teaching::saveTemplate(m_dir.path(), button, fields);
    }

    QTemporaryDir m_dir;
};

TEST_F(TeachingConsole, classicQuestionIsAppendedScrambledAsTheNextLine)
{
    auto result = save(TemplateButton::QuestionClassic, classicFields());
    EXPECT_TRUE(result.saved);
    EXPECT_TRUE(result.clearFields);
    EXPECT_TRUE(result.message.isEmpty());
    EXPECT_EQ(result.targetFile, u"\\inteligence\\int3ot.dbf"_s);

    TeachingFields second = classicFields();
    second.answer = u"Druhá odpověď."_s;
    ASSERT_TRUE(save(TemplateButton::QuestionClassic, second).saved);

    const auto stored = lines(u"inteligence/int3ot.dbf"_s);
    ASSERT_EQ(stored.size(), 2);
    // The loader decodes each line with its line number as the key.
    const QStringList first = Core::decodeRecord(stored[0], 1, 10);
    EXPECT_EQ(first, (QStringList{u"jak"_s, u"se"_s, u"mas"_s, u"Mám se skvěle."_s, u"Výborně."_s, u"Ujde to."_s,
                                  u"Jde to."_s, u"Nic moc."_s, u"Špatně."_s, u"jaksemas"_s}));
    // The raw line wraps each field in bars, so neighbouring fields meet as "||".
    EXPECT_EQ(Core::decodeRecordLine(stored[0], 1),
              u"|jak||se||mas||Mám se skvěle.||Výborně.||Ujde to.||Jde to.||Nic moc.||Špatně.||jaksemas|"_s);
    EXPECT_EQ(Core::decodeRecord(stored[1], 2, 10).at(3), u"Druhá odpověď."_s);
    // The same text encoded with key 2 gives different bytes, so a record decodes only on its own
    // line.
    EXPECT_NE(stored[0], Core::encodeRecordLine(Core::decodeRecordLine(stored[0], 1), 2));
}

TEST_F(TeachingConsole, lineWithoutFinalBreakGetsOneBeforeTheNewRecord)
{
    QFile file(path(u"inteligence/datjs.dbf"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Core::encodeRecordLine(u"|ahoj||Nazdar.||a||b||c||d||e||pozdrav|"_s, 1));
    file.close();

    TeachingFields f = classicFields();
    f.keywords = {u"cau"_s, {}, {}, {}, {}};
    // One keyword with StatementClassic targets datjs.dbf, the file written above.
    ASSERT_TRUE(save(TemplateButton::StatementClassic, f).saved);

    const auto stored = lines(u"inteligence/datjs.dbf"_s);
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(Core::decodeRecord(stored[0], 1, 1).at(0), u"ahoj"_s);
    EXPECT_EQ(Core::decodeRecord(stored[1], 2, 1).at(0), u"cau"_s);
}

// A topic record holds only the non-empty keywords, then requiredTag, the answer and the tag,
// which makes five fields here. moreAnswers is not written, and two keywords choose int2ozt.dbf.
TEST_F(TeachingConsole, topicTemplatesWriteKeywordsTopicAnswerAndTag)
{
    TeachingFields f;
    f.keywords = {u"mas"_s, u"rad"_s, {}, {}, {}};
    f.answer = u"Jasně, že mám."_s;
    f.requiredTag = u"jidlo"_s;
    f.tag = u"rad"_s;
    const auto result = save(TemplateButton::StatementTopic, f);
    ASSERT_TRUE(result.saved);
    EXPECT_EQ(result.targetFile, u"\\inteligence\\int2ozt.dbf"_s);
    const auto stored = lines(u"inteligence/int2ozt.dbf"_s);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(Core::decodeRecordLine(stored[0], 1), u"|mas||rad||jidlo||Jasně, že mám.||rad|"_s);
}

// Only leading keywords count when choosing the file. "pes" is followed by a blank, so the count
// is 1 and the record goes to datjs.dbf, yet "kocka" is still written. That gives 2 keywords +
// answer + 5 further answers + tag = 9 fields.
TEST_F(TeachingConsole, gapInKeywordsCountsLeadingOnesButWritesAll)
{
    TeachingFields f = classicFields();
    f.keywords = {u"pes"_s, {}, u"kocka"_s, {}, {}};
    const auto result = save(TemplateButton::StatementClassic, f);
    ASSERT_TRUE(result.saved);
    EXPECT_EQ(result.targetFile, u"\\inteligence\\datjs.dbf"_s);
    const auto stored = lines(u"inteligence/datjs.dbf"_s);
    ASSERT_EQ(stored.size(), 1);
    const QStringList fields = Core::decodeRecordLine(stored[0], 1).split(u"||"_s);
    EXPECT_EQ(fields.size(), 9); // two keywords + seven
    EXPECT_EQ(Core::decodeRecord(stored[0], 1, 2), (QStringList{u"pes"_s, u"kocka"_s}));
}

// Each template lacks one required part, and the message must contain that part's label. The
// keyword case leaves the first slot blank while the second is filled.
TEST_F(TeachingConsole, incompleteTemplatesSayWhatIsMissingAndKeepTheFields)
{
    TeachingFields noTag = classicFields();
    noTag.tag.clear();
    TeachingFields noTopic = classicFields();
    noTopic.requiredTag.clear();
    TeachingFields noKeyword = classicFields();
    noKeyword.keywords = {QString(), u"se"_s, QString(), QString(), QString()};

    for (const auto& [button, fields, missing] :
         {std::tuple{TemplateButton::QuestionClassic, noTag, u"„Téma“"_s},
          std::tuple{TemplateButton::QuestionTopic, noTopic, u"„Podle Tématu“"_s},
          std::tuple{TemplateButton::StatementClassic, noKeyword, u"první klíčové slovo"_s}}) {
        const auto result = save(button, fields);
        EXPECT_FALSE(result.saved);
        EXPECT_FALSE(result.clearFields);
        EXPECT_TRUE(result.message.contains(missing)) << result.message.toStdString();
    }
    // None of the refusals created a file.
    EXPECT_TRUE(QDir(path(u"inteligence"_s)).isEmpty());
}

// The correction file is deleted first. Getting the empty-answers message instead of an open error
// therefore shows that answers are checked before the file is read.
TEST_F(TeachingConsole, emptyAnswersAreRefusedBeforeTheCorrectionFileIsRead)
{
    QFile::remove(path(u"databaze/kompsl.dbf"_s));
    TeachingFields noAnswer = classicFields();
    noAnswer.answer.clear();
    TeachingFields noFurther = classicFields();
    noFurther.moreAnswers[4].clear();

    // One case has no main answer. The other has only the last of the five further answers blank,
    // which is enough to be refused.
    for (const auto& [button, fields] : {std::pair{TemplateButton::QuestionTopic, noAnswer},
                                         std::pair{TemplateButton::StatementClassic, noFurther}}) {
        const auto result = save(button, fields);
        EXPECT_EQ(result.message, u"Prázdné odpovědi"_s);
        EXPECT_EQ(result.title, u"Ale no tak ..."_s);
        EXPECT_FALSE(result.clearFields);
    }
    // Topic templates have no further answers to check.
    TeachingFields topic = noFurther;
    topic.requiredTag = u"tema"_s;
    EXPECT_NE(save(TemplateButton::StatementTopic, topic).message, u"Prázdné odpovědi"_s);
}

// Each case puts a wrong form in one keyword slot, and the message names that slot by its ordinal.
// "blbej" and "tys" come from the correction file. The other forms are caught by their endings.
TEST_F(TeachingConsole, keywordsFoundWrongAreRefusedNamingTheField)
{
    struct Case
    {
        std::array<QString, 5> keywords;
        QString message;
    };
    const Case cases[] = {
        {{u"blbej"_s, {}, {}, {}, {}}, u"V prvním slově je chyba"_s},
        {{u"ahoj"_s, u"tys"_s, {}, {}, {}}, u"V druhém slově je chyba"_s},
        {{u"co"_s, u"jsi"_s, u"byls"_s, {}, {}}, u"V třetím slově je chyba"_s},
        {{u"a"_s, u"b"_s, u"c"_s, u"dej"_s, {}}, u"V čtvrtém slově je chyba"_s},
        {{u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"cels"_s}, u"V pátém slově je chyba"_s},
        // The ending tests come after the whole ej pass: "-ej" in field 5 wins over "-ls" in field 1.
        {{u"byls"_s, u"b"_s, u"c"_s, u"d"_s, u"hej"_s}, u"V pátém slově je chyba"_s},
    };
    // Every case must also be refused and keep the fields.
    for (const Case& c : cases) {
        TeachingFields f = classicFields();
        f.keywords = c.keywords;
        const auto result = save(TemplateButton::QuestionClassic, f);
        EXPECT_EQ(result.message, c.message) << c.keywords[0].toStdString();
        EXPECT_FALSE(result.clearFields);
        EXPECT_FALSE(result.saved);
    }
    EXPECT_TRUE(QDir(path(u"inteligence"_s)).isEmpty());
}

// Three entries leave the last entry without a partner, which is refused. After that the file is
// removed, and the open-error message must name kompsl.dbf.
TEST_F(TeachingConsole, missingOrOddCorrectionFileRefusesTheSave)
{
    writeRecordFile(u"databaze/kompsl.dbf"_s, {u"tys"_s, u"ty"_s, u"blbej"_s});
    auto result = save(TemplateButton::QuestionClassic, classicFields());
    EXPECT_TRUE(result.message.contains(u"nemá celé dvojice"_s)) << result.message.toStdString();
    EXPECT_FALSE(result.clearFields);

    QFile::remove(path(u"databaze/kompsl.dbf"_s));
    result = save(TemplateButton::QuestionClassic, classicFields());
    EXPECT_TRUE(result.message.startsWith(u"Nemohl být otevřen soubor:'"_s)) << result.message.toStdString();
    EXPECT_TRUE(result.message.contains(u"kompsl.dbf"_s));
    EXPECT_FALSE(result.clearFields);
    EXPECT_TRUE(QDir(path(u"inteligence"_s)).isEmpty());
}

// A bar, which delimits fields, and Cyrillic letters in the answer are each refused before
// anything is stored.
TEST_F(TeachingConsole, unstorableTextIsRefusedAndKeptForTheAuthor)
{
    TeachingFields bar = classicFields();
    bar.answer = u"a|b"_s;
    TeachingFields foreign = classicFields();
    foreign.answer = u"Ахой"_s;
    for (const TeachingFields& f : {bar, foreign}) {
        const auto result = save(TemplateButton::QuestionClassic, f);
        EXPECT_FALSE(result.message.isEmpty());
        EXPECT_FALSE(result.saved);
        EXPECT_FALSE(result.clearFields);
    }
    EXPECT_TRUE(lines(u"inteligence/int3ot.dbf"_s).isEmpty());
}

TEST_F(TeachingConsole, aFullShippedFileSendsTemplatesBesideTheDataUntilThatIsFullToo)
{
    // One more record than the loader holds would stop the next start.
    QStringList hundred;
    for (int i = 0; i < 100; ++i)
        hundred << u"slovo%1"_s.arg(i);
    writeRecordFile(u"inteligence/int3ot.dbf"_s, hundred);
    auto result = save(TemplateButton::QuestionClassic, classicFields());
    EXPECT_TRUE(result.saved) << result.message.toStdString();
    EXPECT_EQ(lines(u"inteligence/int3ot.dbf"_s).size(), 100);
    ASSERT_EQ(lines(u"naucene/inteligence/int3ot.dbf"_s).size(), 1);
    EXPECT_EQ(Core::decodeRecord(lines(u"naucene/inteligence/int3ot.dbf"_s)[0], 1, 9)[0], u"jak"_s);

    // Once the naucene file also holds 100, the save is refused with a message containing the
    // limit, and neither file grows.
    writeRecordFile(u"naucene/inteligence/int3ot.dbf"_s, hundred);
    result = save(TemplateButton::QuestionClassic, classicFields());
    EXPECT_FALSE(result.saved);
    EXPECT_FALSE(result.clearFields);
    EXPECT_TRUE(result.message.contains(u"100"_s)) << result.message.toStdString();
    EXPECT_EQ(lines(u"naucene/inteligence/int3ot.dbf"_s).size(), 100);
}

// The button and the count of leading keywords choose the name. Counts 2 to 5 give int<count> plus
// a suffix per button, for example QuestionClassic with 4 gives int4ot.dbf, while a count of 1
// uses a datjs-based name.
TEST(TeachingConsoleFiles, buttonAndKeywordCountChooseTheFile)
{
    EXPECT_EQ(Teaching::templateFile(TemplateButton::StatementClassic, 5), u"\\inteligence\\int5oz.dbf"_s);
    EXPECT_EQ(Teaching::templateFile(TemplateButton::QuestionClassic, 4), u"\\inteligence\\int4ot.dbf"_s);
    EXPECT_EQ(Teaching::templateFile(TemplateButton::StatementTopic, 3), u"\\inteligence\\int3ozt.dbf"_s);
    EXPECT_EQ(Teaching::templateFile(TemplateButton::QuestionTopic, 2), u"\\inteligence\\int2ott.dbf"_s);
    EXPECT_EQ(Teaching::templateFile(TemplateButton::StatementTopic, 1), u"\\inteligence\\datjst.dbf"_s);
    EXPECT_EQ(Teaching::templateFile(TemplateButton::QuestionClassic, 1), u"\\inteligence\\datjsot.dbf"_s);
    EXPECT_EQ(Teaching::templateFile(TemplateButton::QuestionTopic, 1), u"\\inteligence\\datjsott.dbf"_s);
}

} // namespace
