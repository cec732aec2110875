#include "SentenceTemplates.h"

#include "KnowledgeIndex.h"
#include "core/TurnFailure.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace Knowledge {

namespace {

// The template words that occur in slots 1–40; an empty slot is the empty word.
class PresentWords
{
public:
    PresentWords(const KnowledgeIndex& index, const Core::WordSlots& words)
        : m_bits((index.templateWordIds.size() + 63) / 64, 0)
    {
        bool emptySeen = false; // every empty slot is the same word
        for (int s = 1; s <= Core::kScannedSlots; ++s) {
            if (words[s].isEmpty()) {
                if (emptySeen)
                    continue;
                emptySeen = true;
            }
            const int id = rowOf(index.templateWordIds, words[s]);
            if (id >= 0 && !has(id)) {
                m_bits[static_cast<size_t>(id) / 64] |= std::uint64_t{1} << (id % 64);
                m_ids.append(id);
            }
        }
    }
    bool has(int id) const { return (m_bits[static_cast<size_t>(id) / 64] >> (id % 64)) & 1U; }
    const QVarLengthArray<int, Core::kWordSlots>& ids() const { return m_ids; }

private:
    std::vector<std::uint64_t> m_bits;
    QVarLengthArray<int, Core::kWordSlots> m_ids; // each present word once
};

bool allOccur(const KnowledgeIndex::Templates& table, int row, const PresentWords& present)
{
    const int* ids = table.wordIds.data() + static_cast<size_t>(row) * static_cast<size_t>(table.words);
    for (int w = 0; w < table.words; ++w)
        if (!present.has(ids[w]))
            return false;
    return true;
}

// The first row of table `t` whose words all occur and that `accepts`, or -1.
template <typename Accepts>
int firstMatchingRow(const KnowledgeIndex& index, int t, const PresentWords& present, Accepts&& accepts)
{
    const KnowledgeIndex::Templates& table = index.templates[static_cast<size_t>(t)];
    if (table.words == 0) {
        for (int row = 0; row < table.records; ++row)
            if (allOccur(table, row, present) && accepts(row))
                return row;
        return -1;
    }
    const auto& rows = table.rowsByFirstWord;
    int first = -1;
    for (int id : present.ids()) {
        const auto found = rows.find(id);
        if (found == rows.end())
            continue;
        for (int row : found->second) {
            if (first >= 0 && row >= first)
                break;
            if (allOccur(table, row, present) && accepts(row)) {
                first = row;
                break;
            }
        }
    }
    return first;
}

// The first table of each word count (1–5) with that kind and layout, -1 where there is none;
// one pass instead of one per word count.
std::array<int, 6> tablesOf(const Core::KnowledgeBase& kb, Core::TemplateKind kind, Core::TemplateLayout layout)
{
    std::array<int, 6> tables;
    tables.fill(-1);
    for (int i = 0; i < kb.templates.size(); ++i) {
        const Core::TemplateTable& t = kb.templates[i];
        if (t.kind == kind && t.layout == layout && t.words >= 1 && t.words <= 5 && tables[t.words] < 0)
            tables[t.words] = i;
    }
    return tables;
}

// The classic record's answer by the mood level and a draw of 1 or 2; the tag carries a suffix
// naming the answer, except for the first average one.
void answerClassic(Core::Turn& turn, const Core::TemplateRecord& record, int words)
{
    Core::ConversationState& s = turn.state;
    const bool second = turn.services.random.draw(2) == 2;
    int offset = 0;
    QString suffix;
    if (s.moodLevel <= 2) {
        offset = second ? 1 : 0;
        suffix = second ? u"e2"_s : u"e1"_s;
    } else if (s.moodLevel == 3) {
        offset = second ? 3 : 2;
        suffix = second ? u"n2"_s : QString();
    } else {
        offset = second ? 5 : 4;
        suffix = second ? u"h2"_s : u"h1"_s;
    }
    s.setAnswer(record.value(words + offset));
    s.answerTag = record.value(words + 6) + suffix;
    if (!suffix.isEmpty())
        s.answerTagHasSuffix = true;
}

} // namespace

bool matchTopicTemplates(Core::Turn& turn, Core::TemplateKind kind)
{
    const Core::KnowledgeBase& kb = turn.knowledge();
    std::optional<KnowledgeIndex> scratch;
    const KnowledgeIndex& index = indexOf(kb, scratch);
    const PresentWords present(index, turn.state.words);
    const std::array<int, 6> tables = tablesOf(kb, kind, Core::TemplateLayout::Topic);
    for (int words = 5; words >= 1; --words) {
        const int t = tables[words];
        if (t < 0)
            continue;
        const Core::TemplateTable& table = kb.templates[t];
        const int row = firstMatchingRow(index, t, present, [&](int candidate) {
            return table.records[candidate].value(words) == turn.state.answerTag;
        });
        if (row < 0)
            continue;
        const Core::TemplateRecord& record = table.records[row];
        turn.state.setAnswer(record.value(words + 1));
        turn.state.answerTag = record.value(words + 2);
        return true;
    }
    return false;
}

bool matchClassicTemplates(Core::Turn& turn, Core::TemplateKind kind)
{
    const Core::KnowledgeBase& kb = turn.knowledge();
    std::optional<KnowledgeIndex> scratch;
    const KnowledgeIndex& index = indexOf(kb, scratch);
    const PresentWords present(index, turn.state.words);
    const std::array<int, 6> tables = tablesOf(kb, kind, Core::TemplateLayout::Classic);
    for (int words = 5; words >= 2; --words) {
        const int t = tables[words];
        if (t < 0)
            continue;
        const int row = firstMatchingRow(index, t, present, [](int) { return true; });
        if (row >= 0) {
            answerClassic(turn, kb.templates[t].records[row], words);
            return true;
        }
    }
    // One word: the earliest word of the sentence decides, and the last record with it answers.
    const int t = tables[1];
    if (t < 0)
        return false;
    const KnowledgeIndex::Templates& oneWord = index.templates[static_cast<size_t>(t)];
    bool emptySeen = false; // an empty slot that found nothing finds nothing again
    for (int s = 1; s <= Core::kScannedSlots; ++s) {
        if (turn.state.words[s].isEmpty()) {
            if (emptySeen)
                continue;
            emptySeen = true;
        }
        const int id = rowOf(index.templateWordIds, turn.state.words[s]);
        if (id < 0)
            continue;
        const auto row = oneWord.lastRowOfWord.find(id);
        if (row != oneWord.lastRowOfWord.end()) {
            answerClassic(turn, kb.templates[t].records[row->second], 1);
            return true;
        }
    }
    return false;
}

Core::Outcome matchStatementTemplates(Core::Turn& turn)
{
    // The stage handles its own failures: the turn goes on as after a stage that did not answer.
    Core::runReportingFailures(turn, [&turn] {
        if (!matchTopicTemplates(turn, Core::TemplateKind::Statement))
            matchClassicTemplates(turn, Core::TemplateKind::Statement);
    });
    return Core::Outcome::Continue;
}

} // namespace Knowledge
