/*
 * Loads the knowledge tables at start-up from the application's data files and reports progress
 * along the way. Loader::run walks kSteps in order, reading each file through a DataFileReader,
 * splitting it into lines, decoding each line into a fixed number of fields, and appending a row
 * to the table its Target names. Each template file also takes the user's taught lines and becomes
 * one Core::TemplateTable, in kSteps order. loadKnowledge then adds the optional phrase book,
 * intent model and facts, builds the index, and replaces the caller's knowledge only when all of
 * this has succeeded. Any failure surfaces as a LoadFailure with a number and a Czech message.
 */
#include "KnowledgeLoader.h"

#include "IntentModel.h"

#include "KnowledgeIndex.h"
#include "core/RecordCodec.h"
#include "core/RecordFile.h"
#include "core/Windows1250.h"
#include "core/AppPaths.h"

#include <QFile>

#include <algorithm>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace Knowledge {

namespace {

// Failure numbers of the load, as the message quotes them.
constexpr int kBadRecord = 5;
constexpr int kInternalError = 51;
constexpr int kTooManyRecords = 9;
constexpr int kNotANumber = 13;
constexpr int kFileNotFound = 53;
constexpr int kNoLine = 62;

// Each weather record is one field cut into eleven pieces of nine characters each, 99 characters
// per line.
constexpr int kWeatherPiece = 9;
constexpr int kWeatherPieces = 11;

enum class Target { Persons, States, Mountains, Places, Things, Weather, Abbreviations, Template };

// Describes one data file: its path under the application folder, the number of fields each line
// decodes to, the table it fills, the status shown before it (none when null), the progress
// reported after it, and the marks raised after it.
struct LoadStep
{
    const char16_t* path;
    int fields;
    Target target;
    const char16_t* status;
    int percent; // 0: no progress call after the file
    std::initializer_list<LoadMark> marks;
};

// This order is the load order. The percentages only rise, and template files append their tables
// in this order, so a template table's position among the templates follows its place in this
// list.
const LoadStep kSteps[] = {
    {u"\\databaze\\datosob.dbf", 4, Target::Persons, u"Načítání osob z databáze ...", 40, {LoadMark::People}},
    {u"\\databaze\\datstaty.dbf", 8, Target::States, u"Načítání států z databáze ...", 45, {}},
    {u"\\databaze\\dathory.dbf", 8, Target::Mountains, u"Načítání hor z databáze ...", 50, {}},
    {u"\\databaze\\datzeme.dbf", 8, Target::Places, u"Načítání dalších zeměpisných údajů z databáze ...", 55,
     {LoadMark::Geography}},
    {u"\\databaze\\datveci.dbf", 8, Target::Things, u"Načítání seznamu věcí z databáze ...", 58, {}},
    {u"\\databaze\\pocasi.dbf", 1, Target::Weather, u"Načítání dat pro počasí z databáze ...", 63, {}},
    {u"\\databaze\\datzkrat.dbf", 3, Target::Abbreviations, u"Načítání zkratek z databáze ...", 67,
     {LoadMark::Others, LoadMark::Databases}},
    {u"\\inteligence\\datjs.dbf", 8, Target::Template, u"Načítání inteligence ...", 70, {}},
    {u"\\inteligence\\datjsot.dbf", 8, Target::Template, nullptr, 73, {}},
    {u"\\inteligence\\int2oz.dbf", 9, Target::Template, nullptr, 77, {LoadMark::Part1}},
    {u"\\inteligence\\int2ot.dbf", 9, Target::Template, nullptr, 80, {}},
    {u"\\inteligence\\int3oz.dbf", 10, Target::Template, nullptr, 83, {}},
    {u"\\inteligence\\int3ot.dbf", 10, Target::Template, nullptr, 86, {LoadMark::Part2}},
    {u"\\inteligence\\int4oz.dbf", 11, Target::Template, nullptr, 88, {}},
    {u"\\inteligence\\int4ot.dbf", 11, Target::Template, nullptr, 90, {}},
    {u"\\inteligence\\int5oz.dbf", 12, Target::Template, nullptr, 91, {}},
    {u"\\inteligence\\int5ot.dbf", 12, Target::Template, nullptr, 92, {}},
    {u"\\inteligence\\datjst.dbf", 4, Target::Template, nullptr, 93, {}},
    {u"\\inteligence\\datjsott.dbf", 4, Target::Template, nullptr, 94, {}},
    {u"\\inteligence\\int2ozt.dbf", 5, Target::Template, nullptr, 95, {}},
    {u"\\inteligence\\int2ott.dbf", 5, Target::Template, nullptr, 96, {}},
    {u"\\inteligence\\int3ozt.dbf", 6, Target::Template, nullptr, 97, {}},
    {u"\\inteligence\\int3ott.dbf", 6, Target::Template, nullptr, 98, {}},
    {u"\\inteligence\\int4ozt.dbf", 7, Target::Template, nullptr, 0, {}},
    {u"\\inteligence\\int4ott.dbf", 7, Target::Template, nullptr, 0, {}},
    {u"\\inteligence\\int5ozt.dbf", 8, Target::Template, nullptr, 0, {}},
    {u"\\inteligence\\int5ott.dbf", 8, Target::Template, nullptr, 0, {LoadMark::Part3, LoadMark::Intelligence}},
};

// "\databaze\datosob.dbf" is shown as "databaze/datosob.dbf": the leading backslash is dropped and
// the others become slashes.
QString shownPath(const QString& backslashPath)
{
    return backslashPath.mid(1).replace(u'\\', u'/');
}

// A level column: an empty field reads as 0; anything but a whole number 0–255 fails.
int readLevel(const QString& field, const QString& shownFile, int line)
{
    // An entirely empty field reads as 0, but a field of only blanks fails. Surrounding blanks are
    // trimmed, so " 12 " reads as 12, while "+5", "1.5" and "256" fail.
    const QString text = field.trimmed();
    if (text.isEmpty() && field.isEmpty())
        return 0;
    bool ok = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    // toInt also fails on a digit string too long for int, so such values end in the same error.
    const int value = ok ? text.toInt(&ok) : 0;
    if (!ok || value > 255)
        throw LoadFailure(kNotANumber, u"Úroveň „"_s + field + u"“ na řádku "_s + QString::number(line) +
                                           u" souboru "_s + shownFile + u" není číslo od 0 do 255."_s);
    return value;
}

// The file name tells the table apart: "datjs…" holds one word, "intN…" N words; after that
// "oz" (or nothing) marks statements, "ot" questions, and a further "t" topic templates.
Core::TemplateTable templateTable(const QString& backslashPath)
{
    Core::TemplateTable table;
    // The name is the last path part without its extension: "\inteligence\int2ozt.dbf" gives
    // "int2ozt".
    table.fileName = backslashPath.section(u'\\', -1).section(u'.', 0, 0);
    const QString& name = table.fileName;
    const bool oneWord = name.startsWith(u"datjs");
    // For "int2ozt" the fourth character gives 2 words and the suffix is "ozt"; for "datjsott" the
    // width is 1 and the suffix is "ott".
    table.words = oneWord ? 1 : name.mid(3, 1).toInt();
    const QString suffix = oneWord ? name.mid(5) : name.mid(4);
    table.kind = suffix.startsWith(u"ot") ? Core::TemplateKind::Question : Core::TemplateKind::Statement;
    // Only a suffix ending in "t", other than plain "ot", marks a topic table. "ot" is a classic
    // question table, "ott" a topic question table, "ozt" a topic statement table, and the empty
    // suffix of "datjs" a classic statement table.
    table.layout = suffix.endsWith(u't') && suffix != u"ot" ? Core::TemplateLayout::Topic : Core::TemplateLayout::Classic;
    return table;
}

class Loader
{
public:
    Loader(const DataFileReader& read, LoadProgress& progress, const TaughtTemplates& taught)
        : m_read(read), m_progress(progress), m_taught(taught)
    {
    }

    // Reports 1 % and 5 % before any file, then each step's percent and marks after its file, and
    // 100 % after the jokes. The knowledge base is moved out, so run is meant to be called once
    // per Loader.
    Core::KnowledgeBase run()
    {
        m_progress.percent(progressViewFor(1));
        m_progress.status(u"Deklarace proměnných ..."_s);
        m_progress.percent(progressViewFor(5));
        for (const LoadStep& step : kSteps) {
            if (step.status)
                m_progress.status(QString::fromUtf16(step.status));
            loadFile(step);
            if (step.percent > 0)
                m_progress.percent(progressViewFor(static_cast<std::uint8_t>(step.percent)));
            for (LoadMark mark : step.marks)
                m_progress.mark(mark);
        }
        const QString jokesPath = u"\\datvtipy.txt"_s;
        m_kb.jokes = readJokes(open(jokesPath));
        m_progress.percent(progressViewFor(100));
        return std::move(m_kb);
    }

private:
    // Any file the reader cannot deliver ends the load with failure 53 and the file's shown path.
    QByteArray open(const QString& path)
    {
        std::optional<QByteArray> content = m_read(path);
        if (!content)
            throw LoadFailure(kFileNotFound, u"Soubor nenalezen: "_s + shownPath(path));
        return *std::move(content);
    }

    void loadFile(const LoadStep& step)
    {
        const QString path = QString::fromUtf16(step.path);
        const QByteArray content = open(path);
        const QList<QByteArrayView> lines = Core::splitLineViews(content);
        // A file without a single line counts as reading past its end.
        if (lines.isEmpty())
            throw LoadFailure(kNoLine, u"Čtení za koncem souboru: "_s + shownPath(path));
        Core::TemplateTable table;
        // Template files build one table whose name, width, kind and layout come from the path;
        // every other target appends straight to m_kb.
        if (step.target == Target::Template)
            table = templateTable(path);
        loadLines(step, lines, shownPath(path), table);
        if (step.target != Target::Template)
            return;
        // The user's own templates follow the shipped ones; each file has its own capacity.
        if (m_taught.read) {
            if (const std::optional<QByteArray> taught = m_taught.read(path)) {
                // Messages about taught lines put the taught folder before the shown path.
                const QString shown = m_taught.folder + u'/' + shownPath(path);
                loadLines(step, Core::splitLineViews(*taught), shown, table);
            }
        }
        m_kb.templates.append(std::move(table));
    }

    void loadLines(const LoadStep& step, const QList<QByteArrayView>& lines, const QString& shown,
                   Core::TemplateTable& table)
    {
        // Persons and weather have their own line limits, and every other file uses the common
        // table capacity.
        const int capacity = step.target == Target::Persons   ? Core::kPersonCapacity
                             : step.target == Target::Weather ? Core::kWeatherLineCapacity
                                                              : Core::kTableCapacity;
        // The limit counts raw lines before decoding, so a file that is one line over fails with
        // failure 9 before any of its rows is added.
        if (lines.size() > capacity)
            throw LoadFailure(kTooManyRecords, u"Soubor "_s + shown + u" má víc než "_s +
                                                   QString::number(capacity) + u" záznamů."_s);
        // Reserving grows a template table by this file's line count, because taught lines are
        // added on top of the shipped ones.
        if (step.target == Target::Template)
            table.records.reserve(table.records.size() + lines.size());
        else if (step.target == Target::Persons)
            m_kb.persons.reserve(lines.size());
        for (int i = 0; i < lines.size(); ++i) {
            // Line numbers in messages start at 1.
            const int line = i + 1;
            QStringList f;
            try {
                // The number of fields comes from step.fields, and decodeRecord's errors become
                // failure 5 naming the line and the file.
                f = Core::decodeRecord(lines[i], static_cast<std::int16_t>(line), static_cast<std::uint8_t>(step.fields));
            } catch (const Core::RecordError& error) {
                throw LoadFailure(kBadRecord, u"Řádek "_s + QString::number(line) + u" souboru "_s + shown +
                                                  u" nelze přečíst ("_s + QString::fromUtf8(error.what()) + u")."_s);
            }
            // Level columns go through readLevel, so a bad value's message names the field, the
            // line and the file.
            const auto level = [&](int index) { return readLevel(f[index], shown, line); };
            switch (step.target) {
            case Target::Persons:
                m_kb.persons.append({f[0], f[1], f[2], level(3)});
                break;
            case Target::States:
                m_kb.states.append({f[0], f[1], f[2], f[3], f[4], f[5], f[6], level(7)});
                break;
            case Target::Mountains:
                m_kb.mountains.append({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]});
                break;
            case Target::Places:
                m_kb.places.append({f[0], f[1], level(2)});
                break;
            case Target::Things:
                m_kb.things.append({f[0], f[1], level(2)});
                break;
            case Target::Abbreviations:
                m_kb.abbreviations.append({f[0], f[1], level(2)});
                break;
            case Target::Weather:
                // Every line adds exactly eleven pieces; mid yields a shorter or empty piece when
                // the field has fewer than 99 characters.
                for (int piece = 0; piece < kWeatherPieces; ++piece)
                    m_kb.weather.append(f[0].mid(piece * kWeatherPiece, kWeatherPiece));
                break;
            case Target::Template:
                table.records.append(f);
                break;
            }
        }
    }

    const DataFileReader& m_read;
    LoadProgress& m_progress;
    const TaughtTemplates& m_taught;
    Core::KnowledgeBase m_kb;
};

} // namespace

// Clamps the value to 100 and places the bar end proportionally using integer arithmetic. For
// example, 50 gives kBarStart plus half of kBarLength, rounded down, and the label "50%".
ProgressView progressViewFor(std::uint8_t percent)
{
    ProgressView view;
    view.percent = std::min<std::uint8_t>(percent, 100);
    view.barEnd = kBarStart + view.percent * kBarLength / 100;
    view.label = QString::number(view.percent) + u"%"_s;
    return view;
}

const std::array<QString, 8>& loadMarkNames()
{
    static const std::array<QString, 8> names{u"Inteligence"_s, u"1. část"_s, u"2. část"_s, u"3. část"_s,
                                              u"Databáze"_s,    u"Osoby"_s,   u"Zeměpis"_s, u"Ostatní"_s};
    return names;
}

// The description is also passed to std::runtime_error, so what() still carries the text when the
// failure is caught as a standard exception.
LoadFailure::LoadFailure(int number, const QString& description)
    : std::runtime_error(description.toStdString()), m_number(number), m_description(description)
{
}

// Builds the four lines of the failure message: a heading, the number with its description, a
// request to report it, and a notice that the program will end.
QStringList loadFailureLines(const LoadFailure& failure)
{
    return {u"Vyskytla se chyba:"_s, QString::number(failure.number()) + u": "_s + failure.description(),
            u"Ohlaste prosím tuto skutečnost autorovi."_s, u"Program bude ukončen."_s};
}

DataFileReader appDirReader(const QString& appDir)
{
    // The folder is captured by value, so the reader stays usable after the caller's string is
    // gone. It yields nullopt when the file cannot be opened or a read error occurs, while an
    // empty file yields an empty array.
    return [appDir](const QString& backslashPath) -> std::optional<QByteArray> {
        QFile file(Core::absoluteDataPath(appDir, Core::relativeDataPath(backslashPath)));
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        QByteArray content = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return std::nullopt;
        return content;
    };
}

void loadKnowledge(const QString& appDir, Core::KnowledgeBase& knowledge, LoadProgress& progress)
{
    TaughtTemplates taught;
    // Taught templates are read from their own folder through the same kind of reader, so their
    // paths take the same backslash form as the shipped files.
    taught.folder = Core::taughtTemplatesDir(appDir);
    taught.read = appDirReader(taught.folder);
    loadKnowledge(appDirReader(appDir), knowledge, progress, taught);
}

void loadKnowledge(const DataFileReader& read, Core::KnowledgeBase& knowledge, LoadProgress& progress,
                   const TaughtTemplates& taught)
{
    // Everything loads into a local base and reaches knowledge only at the end, so on any failure
    // the caller's knowledge stays as it was.
    Core::KnowledgeBase loaded;
    try {
        loaded = Loader(read, progress, taught).run();
        // The phrase book is optional: without it the understanding layer only stays quieter.
        if (const std::optional<QByteArray> phrases = read(u"\\porozumeni.txt"_s))
            loaded.phrases = readPhraseBook(*phrases);
        // So is the intent model: a missing or damaged table leaves the model empty.
        if (std::optional<QByteArray> table = read(u"\\zamery.bin"_s)) {
            auto model = std::make_shared<IntentModel>();
            // load takes the bytes by value, so moving them avoids a second copy of the table.
            if (model->load(std::move(*table)))
                loaded.intents = std::move(model);
        }
        if (const std::optional<QByteArray> facts = read(u"\\databaze\\fakta.dbf"_s))
            loaded.facts = readFacts(*facts);
        // The index is built last, once the phrase book and facts are in, because it reads both.
        buildIndex(loaded);
    } catch (const LoadFailure&) {
        // A LoadFailure passes through unchanged so that its number is kept.
        throw;
    } catch (const std::exception& failure) {
        // Whatever else goes wrong still ends the program with the same message.
        throw LoadFailure(kInternalError, QString::fromLocal8Bit(failure.what()));
    }
    knowledge = std::move(loaded);
}

QList<Core::Thing> readFacts(const QByteArray& content)
{
    // Each fact decodes to three fields, two texts and a level, and the file is checked against
    // its own capacity.
    const QString shown = u"databaze/fakta.dbf"_s;
    const QList<QByteArrayView> lines = Core::splitLineViews(content);
    if (lines.size() > Core::kFactCapacity)
        throw LoadFailure(kTooManyRecords, u"Soubor "_s + shown + u" má víc než "_s +
                                               QString::number(Core::kFactCapacity) + u" záznamů."_s);
    QList<Core::Thing> facts;
    facts.reserve(lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        const int line = i + 1;
        QStringList f;
        try {
            f = Core::decodeRecord(lines[i], static_cast<std::int16_t>(line), 3);
        } catch (const Core::RecordError& error) {
            throw LoadFailure(kBadRecord, u"Řádek "_s + QString::number(line) + u" souboru "_s + shown +
                                              u" nelze přečíst ("_s + QString::fromUtf8(error.what()) + u")."_s);
        }
        facts.append({f[0], f[1], readLevel(f[2], shown, line)});
    }
    return facts;
}

QHash<QString, QStringList> readPhraseBook(const QByteArray& content)
{
    // section points at the list of the most recent header. Lines before the first header have no
    // section and are dropped.
    QHash<QString, QStringList> book;
    QStringList* section = nullptr;
    const QString text = QString::fromUtf8(content);
    for (QStringView line : QStringView(text).split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // "[abc]" opens the section "abc". A header that appears twice continues the same list,
        // because book[] returns the existing entry.
        if (line.startsWith(u'[') && line.endsWith(u']'))
            section = &book[line.mid(1, line.size() - 2).toString()];
        else if (section)
            section->append(line.toString());
    }
    return book;
}

QStringList readJokes(const QByteArray& content)
{
    const QList<QByteArray> lines = Core::splitLines(content);
    if (lines.isEmpty())
        throw LoadFailure(kNoLine, u"Čtení za koncem souboru: datvtipy.txt"_s);
    // Only jokes with at least one line of their own count: a comment after the last "$" or two
    // "$" lines in a row make no empty joke, and so never push the file over its capacity.
    QStringList jokes;
    // current holds the joke being gathered and is empty between jokes. close adds it, and it
    // fails if the capacity is already full.
    std::optional<QString> current;
    const auto close = [&] {
        if (!current)
            return;
        if (jokes.size() == Core::kJokeCapacity)
            throw LoadFailure(kTooManyRecords, u"Soubor datvtipy.txt má víc než "_s + QString::number(Core::kJokeCapacity) +
                                                   u" vtipů."_s);
        jokes.append(*current);
        current.reset();
    };
    for (const QByteArray& line : lines) {
        // Lines starting with "#" are skipped even inside a joke, so a comment never becomes part
        // of the joke's text.
        if (line.startsWith('#'))
            continue;
        if (line.startsWith('$')) {
            close();
            continue;
        }
        // Joke lines are Windows-1250 text, and lines of one joke are joined with newlines. For
        // example, "A", "B", "$", "$", "C" gives the jokes "A\nB" and "C".
        const QString text = Core::Windows1250::decode(line);
        current = current ? *current + u"\n"_s + text : text;
    }
    // The last joke needs no closing "$".
    close();
    return jokes;
}

} // namespace Knowledge
