#include "GrammarCheck.h"

#include "core/RecordLines.h"

using namespace Qt::Literals::StringLiterals;

namespace Teaching {

namespace {

// Pair after pair through the file, as it is read; a line that cannot be decoded fails where it is.
void applyCorrectionsInOrder(const Core::RecordLines& file, Core::WordSlots& words)
{
    const auto& lines = file.lines;
    for (qsizetype pair = 0; pair < lines.size(); pair += 2) {
        const QString& wrong = Core::fieldOf(lines[pair], 1);
        if (pair + 1 == lines.size())
            Core::failPastEnd(); // a pair cut short
        const QString& right = Core::fieldOf(lines[pair + 1], 1);
        for (int i = 1; i <= Core::kScannedSlots; ++i)
            if (words[i] == wrong)
                words[i] = right;
    }
}

// The same result word by word: each word passes the pairs in file order, so it only needs the
// next pair, at or after the one that changed it last, whose first word it equals.
void applyCorrections(Core::Turn& turn)
{
    Core::WordSlots& words = turn.state.words;
    const Core::RecordLines& file = Core::readRecordLines(turn, u"\\databaze\\kompsl.dbf"_s, 1);
    if (file.firstUnreadable >= 0)
        return applyCorrectionsInOrder(file, words);
    const qsizetype wholePairs = file.lines.size() / 2;
    const auto corrected = [&](const QString& typed) -> const QString* {
        const QString* word = &typed;
        qsizetype next = 0;
        while (true) {
            const auto found = file.linesByField1.constFind(*word);
            if (found == file.linesByField1.cend())
                return word;
            qsizetype line = -1;
            for (qsizetype candidate : *found) {
                if (candidate % 2 == 0 && candidate >= next * 2 && candidate / 2 < wholePairs) {
                    line = candidate;
                    break;
                }
            }
            if (line < 0)
                return word;
            word = &file.lines[line + 1].fields[0];
            next = line / 2 + 1;
        }
    };
    // Empty slots all take the same path; a record written as a blank is the only thing that moves them.
    const QString empty;
    const QString* emptyBecomes = corrected(empty);
    for (int i = 1; i <= Core::kScannedSlots; ++i) {
        const QString* result = words[i].isEmpty() ? emptyBecomes : corrected(words[i]);
        if (result != &words[i] && *result != words[i])
            words[i] = *result;
    }
    if (file.lines.size() % 2 != 0)
        Core::failPastEnd(); // a pair cut short
}

// "jsi" follows the last word, in the first empty slot.
void appendJsi(Core::WordSlots& words)
{
    for (int i = 1; i <= Core::kScannedSlots; ++i) {
        if (words[i].isEmpty()) {
            words[i] = u"jsi"_s;
            return;
        }
    }
}

void expandContraction(Core::WordSlots& words, QStringView contracted, const QString& plain)
{
    for (int i = 1; i <= Core::kScannedSlots; ++i) {
        if (words[i].size() == contracted.size() && words[i] == contracted) {
            words[i] = plain;
            appendJsi(words);
        }
    }
}

} // namespace

Core::Outcome checkGrammar(Core::Turn& turn)
{
    applyCorrections(turn);
    Core::WordSlots& words = turn.state.words;
    // Colloquial adjectives (malej, dobrej) get their ý back; the short imperatives and
    // interjections měj, dej, hej keep their ending.
    for (int i = 1; i <= Core::kScannedSlots; ++i) {
        if (words[i].size() > 3 && words[i].endsWith(u"ej")) {
            words[i].chop(2);
            words[i] += u'y';
        }
    }
    expandContraction(words, u"bys", u"by"_s);
    expandContraction(words, u"cos", u"co"_s);
    expandContraction(words, u"tys", u"ty"_s);
    for (int i = 1; i <= Core::kScannedSlots; ++i) {
        if (words[i].size() >= 2 && words[i].endsWith(u"ls")) {
            words[i].chop(1);
            appendJsi(words);
        }
    }
    return Core::Outcome::Continue;
}

} // namespace Teaching
