/*
 * Validates what an author typed into the teaching console and appends it as one template record
 * to a template file. saveTemplate runs the checks in a fixed order: empty answers, the bar
 * character, the correction-file check of the keywords, the first keyword, and the tags. Only then
 * does it choose the file by button and leading keyword count, pick the user's copy or an overflow
 * folder, and append the encoded record. Every refusal leaves clearFields false, so the console
 * keeps the typed text.
 */
#include "TeachingConsole.h"

#include "core/TurnFailure.h"
#include "core/AppPaths.h"
#include "core/PrivateFiles.h"
#include "core/KnowledgeBase.h"
#include "core/RecordCodec.h"
#include "core/RecordFile.h"
#include "core/SafeFiles.h"
#include "core/Windows1250.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace Teaching {

namespace {

const QString kCorrectionFile = u"\\databaze\\kompsl.dbf"_s;

bool isClassic(TemplateButton button)
{
    return button == TemplateButton::StatementClassic || button == TemplateButton::QuestionClassic;
}

QString fileMessage(const QString& appDir, const QString& relative)
{
    return Core::fileMessage(Core::absoluteDataPath(appDir, Core::relativeDataPath(relative)));
}

/// The first keyword field the correction file finds wrong (0–4), -1 when all pass; or a refusal text.
struct KeywordCheck
{
    // Stays -1 both when every keyword passes and when refusal is set; saveTemplate looks at
    // refusal first.
    int wrongField = -1;
    QString refusal;
};

// Reads the whole correction file as pairs of lines and decodes only the first line of each pair,
// the wrong word. The key is the line's 1-based number: the third pair starts at i = 4, so its key
// is 5.
KeywordCheck checkKeywords(const QString& appDir, const TeachingFields& fields)
{
    const QString path = Core::absoluteDataPath(appDir, Core::relativeDataPath(kCorrectionFile));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {-1, fileMessage(appDir, kCorrectionFile)};
    const QList<QByteArray> lines = Core::splitLines(file.readAll());
    file.close();
    // An odd count means a word without its correction: the file is damaged, so nothing can be checked.
    if (lines.size() % 2 != 0)
        return {-1, u"Soubor oprav '%1' nemá celé dvojice slov, šablonu nelze zkontrolovat ani uložit."_s.arg(path)};
    // Keys are 16-bit, so a file longer than their maximum could not be decoded line by line.
    if (lines.size() > std::numeric_limits<std::int16_t>::max())
        return {-1, u"Soubor oprav '%1' je příliš dlouhý."_s.arg(path)};

    for (qsizetype i = 0; i < lines.size(); i += 2) {
        const auto key = static_cast<std::int16_t>(i + 1);
        QString wrong;
        try {
            wrong = Core::decodeField(lines[i], key, 1);
        } catch (const Core::RecordError&) {
            return {-1, u"Řádek %1 souboru oprav '%2' nelze přečíst, šablonu nelze zkontrolovat ani uložit."_s.arg(
                            QString::number(key), path)};
        }
        for (int f = 0; f < 5; ++f)
            if (fields.keywords[f] == wrong || fields.keywords[f].endsWith(u"ej"))
                return {f, {}};
        for (int f = 0; f < 5; ++f)
            if (fields.keywords[f] == wrong || fields.keywords[f].endsWith(u"ls"))
                return {f, {}};
    }
    return {};
}

QString wrongFieldMessage(int field)
{
    // Indexed by the field number 0–4 that checkKeywords returns.
    static const char16_t* const ordinals[] = {u"prvním", u"druhém", u"třetím", u"čtvrtém", u"pátém"};
    return u"V "_s + QString::fromUtf16(ordinals[field]) + u" slově je chyba"_s;
}

/// Where the shipped files are read-only, taught templates go to the user's own copy; in a
/// portable folder they go beside the data once the shipped file is full.
QString templatePath(const QString& appDir, const QString& targetFile)
{
    // The user's copy is used when user files are kept apart, when it cannot be opened, or while
    // it holds fewer lines than the table capacity. Otherwise the record goes to the same relative
    // path under the taught-templates folder, whose directory is created first.
    const QString own = Core::userFilePath(appDir, targetFile);
    if (Core::userFilesApart(appDir))
        return own;
    QFile file(own);
    if (!file.open(QIODevice::ReadOnly) || Core::splitLines(file.readAll()).size() < Core::kTableCapacity)
        return own;
    const QString overflow = Core::absoluteDataPath(Core::taughtTemplatesDir(appDir), Core::relativeDataPath(targetFile));
    Core::makePrivateFolder(QFileInfo(overflow).absolutePath());
    return overflow;
}

/// Appends one record as the next line of the file. Returns an error text, empty on success.
QString appendRecord(const QString& path, const QString& record, Core::RecordStorage storage)
{
    QFile file(path);
    // ReadWrite alongside Append lets the existing lines be read and counted, while every write
    // still lands at the end of the file.
    if (!Core::openPrivate(file, QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered)) {
        if (QFileInfo::exists(path))
            return Core::cannotWriteMessage(path, Core::fileErrorReason(errno, file.error()));
        return Core::fileMessage(path);
    }
    file.seek(0);
    const QByteArray content = file.readAll();
    const qsizetype lineCount = Core::splitLines(content).size();
    // The loader holds at most this many templates a file and refuses to start with more.
    if (lineCount >= Core::kTableCapacity)
        return u"Soubor '%1' už má %2 šablon, víc se jich při spuštění nenačte."_s.arg(
            path, QString::number(Core::kTableCapacity));
    // The new record's key is the number of the line it becomes: a file of 7 lines gives key 8,
    // matching how checkKeywords and the loader decode each line.
    const auto key = static_cast<std::int16_t>(lineCount + 1);

    QByteArray line;
    // A last line without its break would swallow the new record.
    if (!content.isEmpty() && !content.endsWith('\n'))
        line += "\r\n";
    try {
        // Plain storage writes Windows-1250 bytes with no key, and a character with no code there
        // fails like any encoding error.
        if (storage == Core::RecordStorage::Plain) {
            const auto bytes = Core::Windows1250::encode(record);
            if (!bytes)
                throw Core::RecordError("znak nemá kód ve Windows-1250");
            line += *bytes;
        } else {
            line += Core::encodeRecordLine(record, key);
        }
    } catch (const Core::RecordError&) {
        return u"Šablonu nelze uložit: obsahuje znak, který soubor neumí zapsat."_s;
    }
    line += "\r\n";
    // One write, undone when it fails: the file holds either the whole line or none of it.
    if (const QString reason = Core::appendAllOrNothing(file, line); !reason.isEmpty())
        return u"Do souboru '%1' se nepodařilo zapsat: %2."_s.arg(path, reason);
    file.close();
    return {};
}

bool containsBar(const TeachingFields& fields)
{
    const auto bar = [](const QString& text) { return text.contains(u'|'); };
    return std::any_of(fields.keywords.begin(), fields.keywords.end(), bar) ||
           std::any_of(fields.moreAnswers.begin(), fields.moreAnswers.end(), bar) || bar(fields.answer) ||
           bar(fields.requiredTag) || bar(fields.tag);
}

} // namespace

QString templateFile(TemplateButton button, int leadingKeywords)
{
    // Both tables are indexed by the enum's value, so their order must follow TemplateButton:
    // StatementClassic, StatementTopic, QuestionClassic, QuestionTopic.
    static const char16_t* const suffixes[] = {u"oz", u"ozt", u"ot", u"ott"};
    static const char16_t* const oneWord[] = {u"datjs", u"datjst", u"datjsot", u"datjsott"};
    const auto column = static_cast<int>(button);
    // Zero or one leading keyword selects the one-word file, for example
    // "\inteligence\datjsot.dbf" for QuestionClassic; three keywords with QuestionClassic give
    // "\inteligence\int3ot.dbf".
    if (leadingKeywords <= 1)
        return u"\\inteligence\\"_s + QString::fromUtf16(oneWord[column]) + u".dbf"_s;
    return u"\\inteligence\\int%1%2.dbf"_s.arg(QString::number(std::min(leadingKeywords, 5)),
                                               QString::fromUtf16(suffixes[column]));
}

int leadingKeywordCount(const TeachingFields& fields)
{
    int n = 0;
    // Stops at the first empty field: keywords "a", "", "c" count as 1.
    while (n < 5 && !fields.keywords[n].isEmpty())
        ++n;
    return n;
}

QString templateRecord(TemplateButton button, const TeachingFields& fields)
{
    // The first keyword is always written, even when empty; later keywords are written only when
    // filled, so an empty field between them leaves no empty value.
    QStringList values{fields.keywords[0]};
    for (int i = 1; i < 5; ++i)
        if (!fields.keywords[i].isEmpty())
            values << fields.keywords[i];
    // Classic layout: keywords, answer, the five further answers, tag. Topic layout: keywords,
    // required tag, answer, tag.
    if (isClassic(button)) {
        values << fields.answer;
        for (const QString& more : fields.moreAnswers)
            values << more;
        values << fields.tag;
    } else {
        values << fields.requiredTag << fields.answer << fields.tag;
    }
    return Core::joinFields(values);
}

TeachingResult saveTemplate(const QString& appDir, TemplateButton button, const TeachingFields& fields,
                            Core::RecordStorage storage)
{
    TeachingResult result;
    const bool classic = isClassic(button);
    const bool emptyMore =
        std::any_of(fields.moreAnswers.begin(), fields.moreAnswers.end(), [](const QString& t) { return t.isEmpty(); });
    // Classic templates need all five further answers filled; topic templates ignore them.
    if (fields.answer.isEmpty() || (classic && emptyMore)) {
        result.message = u"Prázdné odpovědi"_s;
        result.title = u"Ale no tak ..."_s;
        return result;
    }
    // A bar would split a value into two fields and shift every later one.
    if (containsBar(fields)) {
        result.message = u"Znak \"|\" nesmí být v žádném poli."_s;
        return result;
    }

    const KeywordCheck check = checkKeywords(appDir, fields);
    if (!check.refusal.isEmpty()) {
        result.message = check.refusal;
        return result;
    }
    // A keyword that the correction file rejects stops the save and names its field by ordinal,
    // before the fields are counted.
    if (check.wrongField >= 0) {
        result.message = wrongFieldMessage(check.wrongField);
        return result;
    }

    const int n = leadingKeywordCount(fields);
    // What is missing is said, and the author keeps what was typed.
    if (n < 1) {
        result.message = u"Šablona nebyla uložena: vyplňte první klíčové slovo."_s;
        return result;
    }
    if (fields.tag.isEmpty()) {
        result.message = u"Šablona nebyla uložena: vyplňte pole „Téma“."_s;
        return result;
    }
    if (!classic && fields.requiredTag.isEmpty()) {
        result.message = u"Šablona nebyla uložena: vyplňte pole „Podle Tématu“."_s;
        return result;
    }
    {
        // targetFile is relative to the app folder, while the path actually written may be the
        // user's copy or the overflow folder.
        result.targetFile = templateFile(button, n);
        const QString path = templatePath(appDir, result.targetFile);
        const QString error = appendRecord(path, templateRecord(button, fields), storage);
        if (!error.isEmpty()) {
            // The author keeps the typed template to try again.
            result.message = error;
            result.targetFile.clear();
            return result;
        }
        result.saved = true;
    }
    // Only reached after a successful append, so the fields are emptied only when a record was
    // saved.
    result.clearFields = true;
    return result;
}

} // namespace Teaching
