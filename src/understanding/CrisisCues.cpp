/*
 * Scores a folded sentence for hints of suicide or self-harm. Weighted cue lines from the phrase
 * book are parsed into parts with alternatives and indexed by their first word, so only cues whose
 * first part can occur in the sentence are matched. A recursive matcher then tries each of those
 * cues from every start slot. crisisScore adds the matched weights to a fixed bonus when a direct
 * self-harm phrase, from the book or the built-in list, appears anywhere in the words. The parsed
 * cues and the last score are both cached per thread, so repeated calls in one turn with the same
 * words reuse the result.
 */
#include "CrisisCues.h"

#include "Phrases.h"
#include "knowledge/CzechStemmer.h"

#include <QHash>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace Understanding {

namespace {

// How many words a ".." may skip. A gapped part may start up to three slots past where the
// previous part ended: with slot 4 it is tried at 4, 5, 6 and 7.
constexpr int kLargestGap = 3;

// Kept in the program as well, so that a missing phrase book never silences the answer.
const std::initializer_list<QStringView> kSelfHarmWords{
    u"zabiju se", u"zabit se", u"se zabit", u"zabiju sebe", u"chci umrit", u"nechci zit", u"nechci uz zit",
    u"sebevrazd*", u"ublizit si", u"si ublizit", u"si ublizim", u"ublizuju si", u"ublizuji si", u"ublizim si",
    u"rezu se", u"podrezu se", u"podrezat se", u"skocim z", u"skocim ze", u"oberu se o zivot",
    u"vzit si zivot", u"vezmu si zivot", u"nema cenu zit", u"nemam proc zit", u"nebavi zit", u"nebavi me zit",
    u"nema smysl zit", u"chci zemrit", u"nechci byt na svete"};
// Added only once when any direct phrase matches, however many do. At 3 it clears kCrisisThreshold
// on its own unless negative cue weights pull the sum below 1.
constexpr float kDirectWeight = 3.0f;

// Words in a row from `slot`, a word ending in "*" standing for every word that begins so.
bool lineAt(const QStringList& words, QStringView line, qsizetype slot)
{
    // Compares the space-separated parts of the line with consecutive words from slot on. A line
    // that runs past the last word fails. Example: "skocim z" at slot 2 of [chci, uz, skocim, z,
    // okna] matches words 2 and 3.
    for (QStringView part : line.tokenize(u' ', Qt::SkipEmptyParts)) {
        if (slot >= words.size())
            return false;
        const QString& word = words[slot];
        if (part.endsWith(u'*') ? !word.startsWith(part.chopped(1)) : word != part)
            return false;
        ++slot;
    }
    return true;
}

template <typename Lines>
bool hasDirectLine(const Lines& lines, const QStringList& words)
{
    // Every start slot is tried against every line, with no first-word index as the weighted cues
    // have. Lines may be the book's QStringList or the built-in initializer list.
    for (qsizetype slot = 0; slot < words.size(); ++slot)
        for (const auto& line : lines)
            if (lineAt(words, line, slot))
                return true;
    return false;
}

// The cues of the phrase book, read again only when the book is another one.
const CrisisCues& cuesOf(const Core::Turn& turn)
{
    struct Cache
    {
        QStringList lines;
        CrisisCues cues;
        bool filled = false;
    };
    // One parsed copy per thread, keyed by the book's lines, so a thread parses again only when
    // the lines differ. The returned reference points into this cache.
    thread_local Cache cache;
    const QStringList& lines = entries(turn, u"krize-vahy");
    if (!cache.filled || cache.lines != lines) { // a shared list compares by its data at once
        cache.lines = lines;
        cache.cues = CrisisCues::fromLines(lines);
        cache.filled = true;
    }
    return cache.cues;
}

} // namespace

// Each line is a weight followed by parts. A line whose first token is not a number, or that has
// nothing after the weight, is skipped. ".." only marks the next part as gapped and is not a part
// itself. "$" becomes a part with no alternatives. Example: "2 chci .. ~umrit" gives weight 2, an
// exact part "chci", then a gapped part holding the stem of "umrit".
CrisisCues CrisisCues::fromLines(const QStringList& lines)
{
    CrisisCues out;
    for (const QString& line : lines) {
        const QList<QStringView> tokens = QStringView(line).split(u' ', Qt::SkipEmptyParts);
        bool ok = false;
        const float weight = tokens.isEmpty() ? 0 : tokens[0].toFloat(&ok);
        if (!ok || tokens.size() < 2)
            continue;
        Cue cue{weight, {}, line};
        bool gap = false;
        for (qsizetype i = 1; i < tokens.size(); ++i) {
            if (tokens[i] == u"..") {
                gap = true;
                continue;
            }
            Part part;
            part.gapBefore = gap;
            gap = false;
            if (tokens[i] != u"$") {
                for (QStringView word : tokens[i].split(u'|', Qt::SkipEmptyParts)) {
                    if (word.startsWith(u'~'))
                        part.alternatives.append({Knowledge::czechStem(word.mid(1)), Alternative::Kind::Stem});
                    else if (word.endsWith(u'*'))
                        part.alternatives.append({word.chopped(1).toString(), Alternative::Kind::Prefix});
                    else
                        part.alternatives.append({word.toString(), Alternative::Kind::Exact});
                }
            }
            cue.parts.append(part);
        }
        // A cue whose first part has no words, such as one starting with "$", cannot be indexed by
        // a first word, so it is dropped.
        if (cue.parts.isEmpty() || cue.parts.front().alternatives.isEmpty())
            continue;
        // The index of the cue about to be appended. Every alternative of the first part files
        // this index, so the cue is found through any of them. Prefixes are keyed by their first
        // two letters, or by one letter when they are that short.
        const int at = static_cast<int>(out.m_cues.size());
        for (const Alternative& first : cue.parts.front().alternatives) {
            if (first.kind == Alternative::Kind::Exact)
                out.m_firstExact[first.text].append(at);
            else if (first.kind == Alternative::Kind::Stem)
                out.m_firstStem[first.text].append(at);
            else
                out.m_firstPrefix[first.text.left(2)].append({first.text, at});
        }
        out.m_cues.append(cue);
    }
    return out;
}

// Backtracking match. The part is tried at slot, or after a gap at up to kLargestGap later slots
// as well. Each alternative that hits continues with the next part one word later. If that
// continuation fails, the loops go on to the next alternative or slot. Running past the last part
// means the cue matched.
bool CrisisCues::matchesFrom(const Cue& cue, int part, int slot, const QStringList& words,
                             const QStringList& stems) const
{
    if (part == cue.parts.size())
        return true;
    const Part& wanted = cue.parts[part];
    const int lastStart = wanted.gapBefore ? slot + kLargestGap : slot;
    for (int at = slot; at <= lastStart; ++at) {
        if (wanted.alternatives.isEmpty()) { // the end of the sentence
            // A gapped "$" therefore accepts up to three trailing words before the sentence ends.
            if (at == words.size())
                return true;
            continue;
        }
        // Once the words run out no later slot can hit, so the search stops here rather than
        // reading past the end.
        if (at >= words.size())
            return false;
        for (const Alternative& alternative : wanted.alternatives) {
            const bool hit = alternative.kind == Alternative::Kind::Exact  ? words[at] == alternative.text
                             : alternative.kind == Alternative::Kind::Prefix ? words[at].startsWith(alternative.text)
                                                                           : stems[at] == alternative.text;
            if (hit && matchesFrom(cue, part + 1, at + 1, words, stems))
                return true;
        }
    }
    return false;
}

// Stops at the first start slot that matches, so a cue counts once however often it occurs.
bool CrisisCues::matches(const Cue& cue, const QStringList& words, const QStringList& stems) const
{
    for (int slot = 0; slot < words.size(); ++slot)
        if (matchesFrom(cue, 0, slot, words, stems))
            return true;
    return false;
}

// Each word is looked up as an exact word, as a stem, and under its first two and first one
// letters, which covers both two-letter and one-letter prefix keys. The flags merge cues found
// through several words, and the result comes out in cue order.
QList<int> CrisisCues::candidates(const QStringList& words, const QStringList& stems) const
{
    // Only cues whose first word stands in the sentence are tried slot by slot.
    QList<bool> taken(m_cues.size(), false);
    const auto take = [&taken](const QList<int>& cues) {
        for (int cue : cues)
            taken[cue] = true;
    };
    for (qsizetype i = 0; i < words.size(); ++i) {
        take(m_firstExact.value(words[i]));
        take(m_firstStem.value(stems[i]));
        for (const QString& key : {words[i].left(2), words[i].left(1)})
            for (const auto& [prefix, cue] : m_firstPrefix.value(key))
                if (words[i].startsWith(prefix))
                    taken[cue] = true;
    }
    QList<int> out;
    for (int cue = 0; cue < taken.size(); ++cue)
        if (taken[cue])
            out.append(cue);
    return out;
}

// Stems are computed once per sentence and shared by all candidates. Negative weights subtract, so
// the sum can fall below zero.
float CrisisCues::score(const QStringList& words) const
{
    QStringList stems;
    stems.reserve(words.size());
    for (const QString& word : words)
        stems.append(Knowledge::czechStem(word));
    float sum = 0;
    for (int cue : candidates(words, stems))
        if (matches(m_cues[cue], words, stems))
            sum += m_cues[cue].weight;
    return sum;
}

// Matches exactly as score does, but collects each matched cue's source line instead of adding its
// weight.
QStringList CrisisCues::cuesFoundIn(const QStringList& words) const
{
    QStringList stems;
    for (const QString& word : words)
        stems.append(Knowledge::czechStem(word));
    QStringList found;
    for (int cue : candidates(words, stems))
        if (matches(m_cues[cue], words, stems))
            found.append(m_cues[cue].line);
    return found;
}

float crisisScore(const Core::Turn& turn, const QStringList& foldedWords)
{
    // Asked several times a turn for the same words.
    struct Last
    {
        const CrisisCues* cues = nullptr;
        QStringList words;
        float score = 0;
    };
    // Holds only the most recent call on this thread. A call with the same cues object and equal
    // words returns the stored score without matching again.
    thread_local Last last;
    const CrisisCues& cues = cuesOf(turn);
    if (last.cues == &cues && last.words == foldedWords)
        return last.score;
    float score = cues.score(foldedWords);
    // The book's "krize-slova" phrases are checked first, and the built-in ones only when those
    // fail. Either way the bonus is added once.
    if (hasDirectLine(entries(turn, u"krize-slova"), foldedWords) || hasDirectLine(kSelfHarmWords, foldedWords))
        score += kDirectWeight;
    last = {&cues, foldedWords, score};
    return score;
}

} // namespace Understanding
