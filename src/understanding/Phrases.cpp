/*
 * Matches the phrase book in the knowledge index against the folded word slots of the current
 * sentence. Every lookup goes through sectionOf, which yields nothing when there is no index or no
 * such section, so each caller falls back to empty or false. Lines are matched word by word from a
 * slot by matchesAt, and are reached through first-word and prefix tables. say draws one line of a
 * section and expand fills in its placeholders.
 */
#include "Phrases.h"

#include "knowledge/KnowledgeIndex.h"

using namespace Qt::Literals::StringLiterals;

namespace Understanding {

namespace {

using Section = Knowledge::KnowledgeIndex::PhraseSection;

// Gives null both when there is no index and when the section is absent. The pointer refers into
// the index and is valid only as long as the index is.
const Section* sectionOf(const Core::Turn& turn, QStringView name)
{
    const auto& index = turn.knowledge().index;
    if (!index)
        return nullptr;
    const auto found = index->phraseSections.find(name);
    return found == index->phraseSections.end() ? nullptr : &found->second;
}

} // namespace

const QStringList& entries(const Core::Turn& turn, QStringView section)
{
    // A shared empty list, so a reference can still be returned when the section is missing.
    static const QStringList none;
    const Section* found = sectionOf(turn, section);
    return found ? found->lines : none;
}

const QString* lineStartingWith(const Core::Turn& turn, QStringView section, QStringView word)
{
    const Section* found = sectionOf(turn, section);
    if (!found || word.isEmpty())
        return nullptr;
    const auto lines = found->byFirstWord.find(word);
    // Takes the first line listed under the word; the returned pointer points into the section's
    // own lines.
    return lines == found->byFirstWord.end() ? nullptr : &found->lines[lines->second.front()];
}

bool isEntry(const Core::Turn& turn, QStringView section, QStringView word)
{
    const Section* found = sectionOf(turn, section);
    if (!found || word.isEmpty())
        return false;
    const auto lines = found->byFirstWord.find(word);
    if (lines == found->byFirstWord.end())
        return false;
    // Only a line equal to the whole word counts, so a line "dobry den" filed under "dobry" does
    // not make "dobry" an entry.
    for (int line : lines->second)
        if (found->lines[line] == word)
            return true;
    return false;
}

// Copies text and resolves each {…} group. Example with male false and osloveni "kamaráde": "Ahoj
// {osloveni}, {rád|ráda} tě vidím" becomes "Ahoj kamaráde, ráda tě vidím".
QString expand(QStringView text, bool male, Fields fields)
{
    QString out;
    out.reserve(text.size() + 16);
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] != u'{') {
            out += text[i++];
            continue;
        }
        const qsizetype close = text.indexOf(u'}', i);
        // An unclosed brace is copied, together with the rest of the text, exactly as it stands.
        if (close < 0) {
            out += text.mid(i);
            break;
        }
        const QStringView inner = text.mid(i + 1, close - i - 1);
        const qsizetype bar = inner.indexOf(u'|');
        if (bar >= 0) {
            out += male ? inner.left(bar) : inner.mid(bar + 1);
        } else {
            // A group without a bar is looked up by name in fields. An unknown name inserts
            // nothing, and a name listed twice is inserted twice.
            for (const auto& [name, value] : fields)
                if (name == inner)
                    out += value;
        }
        i = close + 1;
    }
    return out;
}

QString say(Core::Turn& turn, QStringView section, Fields fields)
{
    const QStringList& lines = entries(turn, section);
    if (lines.isEmpty())
        return {};
    // The pick is one-based. A section with a single line is used without a draw, and the user's
    // sex chooses the {a|b} forms.
    const int pick = lines.size() == 1 ? 1 : turn.services.random.draw(static_cast<int>(lines.size()));
    return expand(lines[pick - 1], turn.state.user.isMale(), fields);
}

qsizetype wordCount(const Core::ConversationState& s)
{
    qsizetype n = 0;
    // Counts the unbroken run of non-empty slots from slot 1, up to kScannedSlots; the first empty
    // slot ends the count.
    while (n < Core::kScannedSlots && !s.words[n + 1].isEmpty())
        ++n;
    return n;
}

bool matchesAt(const Core::ConversationState& s, QStringView line, int slot)
{
    // Each word of the line must sit in consecutive slots from `slot`, and a line running past the
    // scanned slots fails. Example: "kde bydl*" at slot 2 matches "ja kde bydlis"; the star form
    // also requires a non-empty word.
    for (QStringView part : line.tokenize(u' ', Qt::SkipEmptyParts)) {
        if (slot > Core::kScannedSlots)
            return false;
        const QString& word = s.words[slot];
        if (part.endsWith(u'*') ? !word.startsWith(part.chopped(1)) || word.isEmpty() : word != part)
            return false;
        ++slot;
    }
    return true;
}

bool hasLine(const Core::Turn& turn, QStringView section, int from, int* at)
{
    const Section* found = sectionOf(turn, section);
    if (!found)
        return false;
    const Core::ConversationState& s = turn.state;
    // Slots are tried in order, so `at` receives the earliest slot where a line begins. Candidate
    // lines are reached by their exact first word or through a byPrefix entry.
    for (int slot = from; slot <= Core::kScannedSlots && !s.words[slot].isEmpty(); ++slot) {
        bool match = false;
        if (const auto lines = found->byFirstWord.find(QStringView(s.words[slot])); lines != found->byFirstWord.end())
            for (int line : lines->second)
                match = match || matchesAt(s, found->lines[line], slot);
        for (const auto& [prefix, line] : found->byPrefix)
            match = match || (s.words[slot].startsWith(prefix) && matchesAt(s, found->lines[line], slot));
        if (match) {
            if (at)
                *at = slot;
            return true;
        }
    }
    return false;
}

Signals signalsOf(const Core::Turn& turn)
{
    Signals found;
    const auto& index = turn.knowledge().index;
    if (!index)
        return found;
    const Core::ConversationState& s = turn.state;
    // A signal that carries a prefix first needs the slot's word to start with that prefix; only
    // then is its line matched. Each hit is recorded with its slot.
    const auto test = [&](const Knowledge::KnowledgeIndex::Signal& signal, int slot) {
        if ((signal.prefix.isEmpty() || s.words[slot].startsWith(signal.prefix)) && matchesAt(s, signal.line, slot))
            found.append({signal.section, slot});
    };
    for (int slot = 1; slot <= Core::kScannedSlots && !s.words[slot].isEmpty(); ++slot) {
        const QString& word = s.words[slot];
        if (const auto lines = index->signalsByFirstWord.find(QStringView(word)); lines != index->signalsByFirstWord.end())
            for (const auto& signal : lines->second)
                test(signal, slot);
        // Each slot gets three lookups: by exact first word, by the first three letters (only for
        // words of three letters or more), and through shortPrefixSignals, which are tested at
        // every slot.
        if (word.size() >= 3)
            if (const auto lines = index->signalsByPrefixStart.find(QStringView(word).left(3));
                lines != index->signalsByPrefixStart.end())
                for (const auto& signal : lines->second)
                    test(signal, slot);
        for (const auto& signal : index->shortPrefixSignals)
            test(signal, slot);
    }
    return found;
}

QStringList foldedWordsOf(const Core::ConversationState& s)
{
    QStringList words;
    for (int slot = 1; slot <= Core::kScannedSlots && !s.words[slot].isEmpty(); ++slot)
        words.append(s.words[slot]);
    return words;
}

QString typedFrom(const Core::ConversationState& s, int from, int to)
{
    // The typed words without the empty slots of doubled blanks, so they line up with the words.
    QStringList typed;
    for (int i = 1; i < Core::kWordSlots; ++i)
        if (!s.typedWords[i].isEmpty())
            typed << s.typedWords[i];
    // Typed words are used only when their count equals the word count; otherwise the folded words
    // are returned. Example: typed "Kde je Praha" with from 2 gives "je Praha".
    const bool aligned = typed.size() == wordCount(s);
    QStringList out;
    for (int slot = from; slot <= to && slot <= Core::kScannedSlots && !s.words[slot].isEmpty(); ++slot)
        out << (aligned ? typed[slot - 1] : s.words[slot]);
    return out.join(u' ');
}

} // namespace Understanding
