/*
 * Builds hash lookups that let the question and template stages jump to the first matching row
 * instead of scanning tables in file order. makeIndex walks each table of a Core::KnowledgeBase
 * once, filling word-to-row maps, per-template word ids with rows by first word, a map from stems
 * to known words, and the phrase-book sections with their signal lines. buildIndex stores the
 * result beside the tables, and indexOf hands it out only while fits finds the table sizes
 * unchanged; otherwise it builds a fresh index. The lookup helpers use the transparent WordHash,
 * so QStringView keys need no temporary QString.
 */
#include "KnowledgeIndex.h"

#include "CzechStemmer.h"
#include "FactSearch.h"

#include <cstring>

namespace Knowledge {

namespace {

// Seven fixed table sizes, followed by the record count of each template table, in the same order
// that fits compares them.
std::vector<qsizetype> sizesOf(const Core::KnowledgeBase& kb)
{
    std::vector<qsizetype> sizes{kb.persons.size(), kb.states.size(), kb.mountains.size(), kb.places.size(),
                                 kb.things.size(),  kb.abbreviations.size(), kb.templates.size()};
    for (const Core::TemplateTable& table : kb.templates)
        sizes.push_back(table.records.size());
    return sizes;
}

// try_emplace leaves an existing entry alone, so a key found in several rows keeps its lowest row,
// just as a scan in file order would.
void keepFirst(WordMap<int>& firsts, const QString& key, int row)
{
    firsts.try_emplace(key, row);
}

// Words shorter than this are left alone: their stems would join unrelated words.
constexpr qsizetype kShortestStemmedWord = 4;

// The question words of the encyclopedia go first, so a stem that two words share names them.
const std::initializer_list<QStringView> kQuestionKeywords{
    u"hlavni", u"mesto", u"obyvatel", u"rozlohu", u"lezi", u"meri", u"vysoka", u"vysoky", u"vysoke",
    u"znamena", u"proteka", u"stoji", u"tyci", u"jakou"};

// Adds one word to knownWords and, when it has at least four letters, maps its stem to it. The
// first word added with a given stem keeps that stem.
void addWord(KnowledgeIndex& index, QStringView word, const QString* whole)
{
    // A word met before has its stem in already.
    if (word.isEmpty() || index.knownWords.find(word) != index.knownWords.end())
        return;
    // A field of one word is shared with its table rather than copied.
    const QString known = whole ? *whole : word.toString();
    index.knownWords.emplace(known, 0);
    if (word.size() >= kShortestStemmedWord)
        index.wordByStem.try_emplace(czechStem(known), known);
}

void addWords(KnowledgeIndex& index, const QString& text)
{
    const QStringView all(text);
    // Splits on single blanks. Two blanks in a row give an empty word, which addWord skips. A
    // field with no blank is passed whole: "Praha" passes &text, while "Nove Mesto" passes two
    // views.
    for (qsizetype end = 0, start = 0; start < all.size(); start = end + 1) {
        end = start;
        while (end < all.size() && all[end] != u' ')
            ++end;
        addWord(index, all.sliced(start, end - start), start == 0 && end == all.size() ? &text : nullptr);
    }
}

void addWordForms(KnowledgeIndex& index, const Core::KnowledgeBase& kb)
{
    // About a word per name field; growing the tables on the way would hash every word again.
    const auto names = static_cast<size_t>(kb.states.size() * 2 + kb.mountains.size() * 3 + kb.places.size() +
                                           kb.persons.size() * 3 + kb.things.size());
    index.knownWords.reserve(index.templateWordIds.size() + names + kQuestionKeywords.size());
    index.wordByStem.reserve(index.templateWordIds.size() + names + kQuestionKeywords.size());
    for (QStringView word : kQuestionKeywords)
        addWord(index, word, nullptr);
    for (const Core::State& row : kb.states) {
        addWords(index, row.nameWord1);
        addWords(index, row.nameWord2);
    }
    for (const Core::Mountain& row : kb.mountains) {
        addWords(index, row.nameWord1);
        addWords(index, row.nameWord2);
        addWords(index, row.nameWord3);
    }
    for (const Core::Place& row : kb.places)
        addWords(index, row.placeName);
    for (const Core::Person& row : kb.persons) {
        addWords(index, row.fullName);
        addWords(index, row.personKey);
    }
    for (const Core::Thing& row : kb.things)
        addWords(index, row.thingName);
    // Only the first table.words fields of a record are words, and a record shorter than that
    // contributes only the fields it has.
    for (const Core::TemplateTable& table : kb.templates)
        for (const Core::TemplateRecord& record : table.records)
            for (int w = 0; w < table.words && w < record.size(); ++w)
                addWords(index, record[w]);
}

} // namespace

bool KnowledgeIndex::fits(const Core::KnowledgeBase& knowledge) const
{
    // Asked on every lookup, so compared without building the list of sizes.
    const Core::KnowledgeBase& kb = knowledge;
    const qsizetype tables[] = {kb.persons.size(), kb.states.size(),        kb.mountains.size(), kb.places.size(),
                                kb.things.size(),  kb.abbreviations.size(), kb.templates.size()};
    const size_t fixed = std::size(tables);
    // The stored list must have exactly one entry per template table beyond the fixed seven;
    // otherwise the number of template tables has changed.
    if (sizes.size() != fixed + static_cast<size_t>(kb.templates.size()))
        return false;
    for (size_t i = 0; i < fixed; ++i)
        if (sizes[i] != tables[i])
            return false;
    for (qsizetype i = 0; i < kb.templates.size(); ++i)
        if (sizes[fixed + static_cast<size_t>(i)] != kb.templates[i].records.size())
            return false;
    return true;
}

KnowledgeIndex makeIndex(const Core::KnowledgeBase& kb)
{
    KnowledgeIndex index;
    index.sizes = sizesOf(kb);
    qsizetype templateWords = 0;
    // The sum of records × words over all template tables, which is the most distinct words the
    // shared id map can receive.
    for (const Core::TemplateTable& table : kb.templates)
        templateWords += table.records.size() * table.words;
    index.templateWordIds.reserve(static_cast<size_t>(templateWords));
    for (const Core::TemplateTable& table : kb.templates) {
        KnowledgeIndex::Templates t;
        t.records = table.records.size();
        t.words = table.words;
        t.wordIds.reserve(static_cast<size_t>(t.records * t.words));
        for (int row = 0; row < t.records; ++row) {
            for (int w = 0; w < t.words; ++w) {
                // value() gives an empty string for a record with fewer fields than the table's
                // width, so short records get the id of the empty word.
                const QString word = table.records[row].value(w);
                // Ids are shared by all template tables and handed out in first-seen order, so a
                // word has one id everywhere. The first new word gets 0, the next gets 1, and so
                // on.
                const auto [found, added] =
                    index.templateWordIds.try_emplace(word, static_cast<int>(index.templateWordIds.size()));
                t.wordIds.push_back(found->second);
            }
            // Later rows overwrite earlier ones, so each word id of a one-word table ends up with
            // its highest row.
            if (t.words == 1)
                t.lastRowOfWord[t.wordIds.back()] = row;
            // Rows are pushed in ascending order, so each list keeps file order; the first word of
            // row r sits at r × words in wordIds.
            if (t.words > 0)
                t.rowsByFirstWord[t.wordIds[static_cast<size_t>(row) * static_cast<size_t>(t.words)]].push_back(row);
        }
        index.templates.push_back(std::move(t));
    }
    // The row lists keep every row in file order, while the tag and first-word maps keep only the
    // first row.
    for (int row = 0; row < kb.mountains.size(); ++row) {
        index.mountainsByWord1[kb.mountains[row].nameWord1].push_back(row);
        keepFirst(index.firstMountainByTag, kb.mountains[row].mountainTag, row);
    }
    for (int row = 0; row < kb.states.size(); ++row) {
        index.statesByWord1[kb.states[row].nameWord1].push_back(row);
        keepFirst(index.firstStateByWord1, kb.states[row].nameWord1, row);
    }
    // Persons, things and places with names of several words are filed under the text before their
    // first blank.
    for (int row = 0; row < kb.persons.size(); ++row) {
        index.personsByFirstWord[firstWordOf(kb.persons[row].fullName).toString()].push_back(row);
        keepFirst(index.firstPersonByKey, kb.persons[row].personKey, row);
    }
    for (int row = 0; row < kb.things.size(); ++row)
        index.thingsByFirstWord[firstWordOf(kb.things[row].thingName).toString()].push_back(row);
    for (int row = 0; row < kb.abbreviations.size(); ++row)
        keepFirst(index.firstAbbreviation, kb.abbreviations[row].abbreviation, row);
    for (int row = 0; row < kb.places.size(); ++row)
        index.placesByFirstWord[firstWordOf(kb.places[row].placeName).toString()].push_back(row);
    // Word forms are added after the template ids are in, so the reserve inside addWordForms can
    // count them.
    addWordForms(index, kb);
    for (auto it = kb.phrases.cbegin(); it != kb.phrases.cend(); ++it) {
        KnowledgeIndex::PhraseSection& section = index.phraseSections[it.key()];
        section.lines = it.value();
        for (int line = 0; line < section.lines.size(); ++line) {
            const QStringView first = firstWordOf(section.lines[line]);
            const bool signal = it.key().endsWith(u"-slova");
            // A first word ending in "*" is a prefix. "pes*" files "pes" under byPrefix and, in a
            // signal section, also under "pes" in signalsByPrefixStart. "ne*" goes to
            // shortPrefixSignals, which has no three-letter key to look it up by.
            if (first.endsWith(u'*')) {
                const QString prefix = first.chopped(1).toString();
                section.byPrefix.emplace_back(prefix, line);
                if (signal && prefix.size() >= 3)
                    index.signalsByPrefixStart[prefix.left(3)].push_back({it.key(), section.lines[line], prefix});
                else if (signal)
                    index.shortPrefixSignals.push_back({it.key(), section.lines[line], prefix});
            } else {
                // A whole first word may start several lines, and it keeps all of them in file
                // order.
                section.byFirstWord[first.toString()].push_back(line);
                if (signal)
                    index.signalsByFirstWord[first.toString()].push_back({it.key(), section.lines[line], {}});
            }
        }
    }
    return index;
}

void buildIndex(Core::KnowledgeBase& knowledge)
{
    // The index is held as a shared const object, so copies of the knowledge base share one index.
    knowledge.index = std::make_shared<const KnowledgeIndex>(makeIndex(knowledge));
    knowledge.factIndex = makeFactIndex(knowledge);
}

const KnowledgeIndex& indexOf(const Core::KnowledgeBase& knowledge, std::optional<KnowledgeIndex>& scratch)
{
    // Only the sizes are compared. On a match the stored index is returned; otherwise a new one is
    // built into scratch, and the returned reference stays valid only as long as scratch holds it.
    if (knowledge.index && knowledge.index->fits(knowledge))
        return *knowledge.index;
    scratch = makeIndex(knowledge);
    return *scratch;
}

size_t WordHash::operator()(QStringView text) const noexcept
{
    // Four UTF-16 units at a time, mixed by multiplication.
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;
    // The length seeds the hash, so texts that differ only by trailing zero units still hash
    // differently.
    std::uint64_t hash = static_cast<std::uint64_t>(text.size()) * kMultiplier;
    const char16_t* data = text.utf16();
    qsizetype i = 0;
    // Each full chunk is eight bytes, or four UTF-16 units, copied with memcpy so alignment does
    // not matter. The shift by 29 folds high bits down before the next multiply.
    for (; i + 4 <= text.size(); i += 4) {
        std::uint64_t chunk;
        std::memcpy(&chunk, data + i, sizeof chunk);
        hash = (hash ^ chunk) * kMultiplier;
        hash ^= hash >> 29;
    }
    std::uint64_t tail = 0;
    // Up to three leftover units pack into one word. For example, "pes" has no full chunk and
    // gives 'p' | 'e' << 16 | 's' << 32.
    for (int shift = 0; i < text.size(); ++i, shift += 16)
        tail |= static_cast<std::uint64_t>(data[i]) << shift;
    hash = (hash ^ tail) * kMultiplier;
    // Folding the upper half into the lower keeps the high bits' influence when size_t is narrower
    // than 64 bits.
    return static_cast<size_t>(hash ^ (hash >> 32));
}

QString knownFormOf(const KnowledgeIndex& index, QStringView word)
{
    // Short words, and words that are known themselves, have no other form. "psy" is too short,
    // and a known word returns empty even when another known word shares its stem.
    if (word.size() < kShortestStemmedWord || index.knownWords.find(word) != index.knownWords.end())
        return {};
    const auto found = index.wordByStem.find(QStringView(czechStem(word)));
    return found == index.wordByStem.end() ? QString() : found->second;
}

QString stemFormOf(const KnowledgeIndex& index, QStringView word)
{
    if (word.size() < kShortestStemmedWord)
        return {};
    const auto found = index.wordByStem.find(QStringView(czechStem(word)));
    // Returns empty when the stem belongs to word itself, so only a different known word comes
    // back.
    return found == index.wordByStem.end() || found->second == word ? QString() : found->second;
}

int rowOf(const WordMap<int>& map, QStringView key)
{
    const auto found = map.find(key);
    return found == map.end() ? -1 : found->second;
}

const std::vector<int>& rowsOf(const WordMap<std::vector<int>>& map, QStringView key)
{
    // A static empty list lets the function return a reference even for a missing key.
    static const std::vector<int> none;
    const auto found = map.find(key);
    return found == map.end() ? none : found->second;
}

QStringView firstWordOf(const QString& text)
{
    const qsizetype blank = text.indexOf(u' ');
    return blank < 0 ? QStringView(text) : QStringView(text).left(blank);
}

bool equalsJoined(const QString& text, std::initializer_list<QStringView> parts)
{
    // Walks the text once: each part after the first must follow exactly one blank, and nothing
    // may remain at the end. {"hlavni", "mesto"} matches "hlavni mesto" but not "hlavni  mesto" or
    // "hlavni mesto x"; an empty list matches only an empty text.
    QStringView rest(text);
    bool first = true;
    for (QStringView part : parts) {
        if (!first) {
            if (rest.isEmpty() || rest.front() != u' ')
                return false;
            rest = rest.mid(1);
        }
        first = false;
        if (!rest.startsWith(part))
            return false;
        rest = rest.mid(part.size());
    }
    return rest.isEmpty();
}

} // namespace Knowledge
