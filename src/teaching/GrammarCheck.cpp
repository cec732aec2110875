#include "GrammarCheck.h"

#include "knowledge/RecordFile.h"

using namespace Qt::Literals::StringLiterals;

namespace Teaching {

namespace {

void applyCorrections(Engine::Turn& turn)
{
    Engine::WordSlots& words = turn.state.words;
    Knowledge::RecordFileReader file(turn, u"\\databaze\\kompsl.dbf"_s);
    while (!file.atEnd()) {
        file.readLine();
        const QString wrong = file.field(1);
        file.readLine(); // a pair cut short fails here: past the end of the file
        const QString right = file.field(1);
        for (int i = 1; i <= Engine::kScannedSlots; ++i)
            if (words[i] == wrong)
                words[i] = right;
    }
}

// "jsi" follows the last word, in the first empty slot.
void appendJsi(Engine::WordSlots& words)
{
    for (int i = 1; i <= Engine::kScannedSlots; ++i) {
        if (words[i].isEmpty()) {
            words[i] = u"jsi"_s;
            return;
        }
    }
}

void expandContraction(Engine::WordSlots& words, QStringView contracted, const QString& plain)
{
    for (int i = 1; i <= Engine::kScannedSlots; ++i) {
        if (words[i] == contracted) {
            words[i] = plain;
            appendJsi(words);
        }
    }
}

} // namespace

void checkGrammar(Engine::Turn& turn)
{
    applyCorrections(turn);
    Engine::WordSlots& words = turn.state.words;
    for (int i = 1; i <= Engine::kScannedSlots; ++i) {
        if (words[i].endsWith(u"ej")) {
            words[i].chop(2);
            words[i] += u'y';
        }
    }
    expandContraction(words, u"bys", u"by"_s);
    expandContraction(words, u"cos", u"co"_s);
    expandContraction(words, u"tys", u"ty"_s);
    for (int i = 1; i <= Engine::kScannedSlots; ++i) {
        if (words[i].endsWith(u"ls")) {
            words[i].chop(1);
            appendJsi(words);
        }
    }
}

} // namespace Teaching
