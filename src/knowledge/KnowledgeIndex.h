#pragma once

#include "core/KnowledgeBase.h"
#include "core/ConversationState.h"

#include <QString>

#include <optional>
#include <unordered_map>
#include <vector>

namespace Knowledge {

/// Keys are short words; a plain multiplicative hash over their UTF-16 units beats Qt's seeded hash here.
struct WordHash
{
    using is_transparent = void;
    size_t operator()(QStringView text) const noexcept;
};
struct WordEqual
{
    using is_transparent = void;
    bool operator()(QStringView a, QStringView b) const noexcept { return a == b; }
};
template <typename T>
using WordMap = std::unordered_map<QString, T, WordHash, WordEqual>;

/// The row stored for `key`, or -1.
int rowOf(const WordMap<int>& map, QStringView key);
/// The rows stored for `key` in table order; none when it has none.
const std::vector<int>& rowsOf(const WordMap<std::vector<int>>& map, QStringView key);

/// Where the first-match scans of the question and template stages would stop, found by
/// hashing instead of scanning. Every entry keeps the row a scan in file order reaches first.
struct KnowledgeIndex
{
    struct Templates
    {
        qsizetype records = 0;
        int words = 0;
        std::vector<int> wordIds; // records × words, row-major
        std::unordered_map<int, int> lastRowOfWord; // one-word tables: word id → highest row
        // A row can only match when its first word is in the sentence, so a search visits the
        // rows of the sentence's words instead of the whole table: first word id → rows in order.
        std::unordered_map<int, std::vector<int>> rowsByFirstWord;
    };

    WordMap<int> templateWordIds;
    std::vector<Templates> templates; // as Core::KnowledgeBase::templates
    WordMap<std::vector<int>> mountainsByWord1;
    WordMap<int> firstMountainByTag;
    WordMap<std::vector<int>> statesByWord1;
    WordMap<int> firstStateByWord1;
    // Names of several words, by the text before their first blank.
    WordMap<std::vector<int>> personsByFirstWord;
    WordMap<std::vector<int>> thingsByFirstWord;
    WordMap<std::vector<int>> placesByFirstWord;
    WordMap<int> firstPersonByKey;
    WordMap<int> firstAbbreviation;
    std::vector<qsizetype> sizes;
    // Word forms: every word the stages match (keywords, names, template words) and, by its stem,
    // the word a declined or conjugated form stands for.
    WordMap<int> knownWords;
    WordMap<QString> wordByStem;

    /// A section of the phrase book with its lines found by their first word.
    struct PhraseSection
    {
        QStringList lines;
        WordMap<std::vector<int>> byFirstWord;          // lines whose first word is a whole word
        std::vector<std::pair<QString, int>> byPrefix; // lines whose first word ends in "*"
    };
    WordMap<PhraseSection> phraseSections;
    /// The lines of every section named "…-slova" (words that signal something), all together,
    /// so that one pass over the sentence finds them: section name and line number.
    struct Signal
    {
        QString section;
        QString line;
        QString prefix; // the first word without its "*"; empty for a whole first word
    };
    WordMap<std::vector<Signal>> signalsByFirstWord;
    WordMap<std::vector<Signal>> signalsByPrefixStart; // by the first three letters of the prefix
    std::vector<Signal> shortPrefixSignals;             // prefixes of fewer than three letters

    /// True while the tables still have the sizes the index was built from.
    bool fits(const Core::KnowledgeBase& knowledge) const;
};

KnowledgeIndex makeIndex(const Core::KnowledgeBase& knowledge);
/// The known word that `word` is a form of; empty when it is known itself or has no such word.
QString knownFormOf(const KnowledgeIndex& index, QStringView word);
/// The known word that shares the stem of `word`, even when `word` is known itself; empty when none.
QString stemFormOf(const KnowledgeIndex& index, QStringView word);
/// Builds the index of tables that are complete; the loader calls it after the load.
void buildIndex(Core::KnowledgeBase& knowledge);
/// The table's index, or one built into `scratch` when the tables were filled by hand.
const KnowledgeIndex& indexOf(const Core::KnowledgeBase& knowledge, std::optional<KnowledgeIndex>& scratch);

/// The text before the first blank.
QStringView firstWordOf(const QString& text);
/// True when `text` is the parts joined by single blanks.
bool equalsJoined(const QString& text, std::initializer_list<QStringView> parts);

} // namespace Knowledge
