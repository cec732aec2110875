#include "InputPreparation.h"

using namespace Qt::Literals::StringLiterals;

namespace Conversation {

namespace {

const QString kLowerLetters = u"ěščřžýáíéďťľňúůóäöüß"_s;
const QString kUpperLetters = u"ĚŠČŘŽÝÁÍÉĎŤĽŇÚŮÓÄÖÜ"_s;
const QString kPlainLetters = u"escrzyaiedtlnuuoaous"_s;

bool isAsciiLetterOrDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
}

bool keptAsTyped(QChar c)
{
    return c == u' ' || isAsciiLetterOrDigit(c) || kLowerLetters.contains(c) || kUpperLetters.contains(c) ||
           u"[\\]^_`"_s.contains(c);
}

// Splits at every blank; consecutive blanks leave empty slots. Slots past 43 are dropped:
// a long run of blanks is no reason to fail the turn.
void splitIntoSlots(const QString& text, Core::WordSlots& table)
{
    int slot = 1;
    QString word;
    for (QChar c : text) {
        if (c != u' ') {
            word += c;
            continue;
        }
        if (slot < Core::kWordSlots)
            table[slot] = word;
        ++slot;
        word.clear();
    }
    if (!word.isEmpty() && slot < Core::kWordSlots)
        table[slot] = word;
}

bool isLaughterSyllable(QStringView s)
{
    return s == u"cha" || s == u"che" || s == u"chi";
}

} // namespace

QString foldText(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text.toLower()) {
        const qsizetype accented = kLowerLetters.indexOf(c);
        if (accented >= 0)
            c = kPlainLetters[accented];
        if (c == u' ' || (isAsciiLetterOrDigit(c) && !c.isUpper()))
            kept += c;
    }
    return kept.simplified();
}

void prepareInput(Core::ConversationState& state)
{
    QString typed;
    for (QChar c : state.rawSentence)
        if (keptAsTyped(c))
            typed += c;
    splitIntoSlots(typed, state.typedWords);

    QString normalized;
    for (QChar c : state.inputText) {
        const qsizetype accented = kLowerLetters.indexOf(c);
        if (accented >= 0)
            c = kPlainLetters[accented];
        const char16_t u = c.unicode();
        if (c == u' ' || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9'))
            normalized += c;
    }
    state.normalizedSentence = normalized.simplified();
    if (!state.normalizedSentence.isEmpty())
        splitIntoSlots(state.normalizedSentence, state.words);
}

void foldLaughter(Core::ConversationState& state)
{
    for (int i = 1; i <= Core::kScannedSlots; ++i) {
        const QString& w = state.words[i];
        if (w.size() >= 3 && isLaughterSyllable(QStringView(w).left(3)) && isLaughterSyllable(QStringView(w).right(3)))
            state.words[i] = u"cha"_s;
    }
}

void applyCanonicalRewrites(Core::ConversationState& state)
{
    auto& w = state.words;
    const bool q = state.isQuestion;
    if (w[1] == u"jsi" && !w[2].isEmpty() && w[3].isEmpty()) {
        w[3] = w[2];
        w[1] = u"ty"_s;
        w[2] = u"jsi"_s;
    }
    if (w[1] == u"jsem" && !w[2].isEmpty() && w[3].isEmpty() && !q) {
        w[3] = w[2];
        w[1] = u"ja"_s;
        w[2] = u"jsem"_s;
    }
    if (w[1] == u"zapamatuj" && w[2] == u"si" && w[3] == u"jsi" && !w[4].isEmpty() && w[5].isEmpty()) {
        w[1] = u"ty"_s;
        w[2] = u"jsi"_s;
        w[3] = w[4];
        w[4].clear();
        w[5].clear();
    }
    if (w[1] == u"zapamatuj" && w[2] == u"si" && w[3] == u"jsem" && !w[4].isEmpty() && w[5].isEmpty()) {
        w[1] = u"ja"_s;
        w[2] = u"jsem"_s;
        w[3] = w[4];
        w[4].clear();
        w[5].clear();
    }
    if (w[1] == u"zapamatuj" && w[2] == u"si" && (w[4] == u"je" || w[4] == u"jsou") && !w[5].isEmpty() &&
        w[6].isEmpty()) {
        w[1] = w[3];
        w[2] = w[4];
        w[3] = w[5];
        w[4].clear();
        w[5].clear();
    }
    if (w[1] == u"kdo" && w[2] == u"jsem" && w[3].isEmpty() && q)
        w[3] = u"ja"_s;
    if (w[1] == u"co" && w[2] == u"jsem" && w[3].isEmpty() && q) {
        w[1] = u"kdo"_s;
        w[3] = u"ja"_s;
    }
    if (w[1] == u"kdo" && w[2] == u"jsi" && w[3].isEmpty() && q)
        w[3] = u"ty"_s;
    if (w[1] == u"co" && w[2] == u"jsi" && w[3].isEmpty() && q) {
        w[1] = u"kdo"_s;
        w[3] = u"ty"_s;
    }
}

} // namespace Conversation
