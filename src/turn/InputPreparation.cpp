/*
 * Turns the typed sentence into word-slot tables for matching. One table keeps the words as typed,
 * minus unlisted characters. The other holds the folded text with accents removed and blanks
 * collapsed, which foldLaughter and applyCanonicalRewrites then rewrite in place. Because those
 * steps read state.words, prepareInput must run first. The Turn overloads only wrap the state
 * functions and always let the turn continue.
 */
#include "InputPreparation.h"

#include "core/TextFold.h"

#include <string_view>

using namespace Qt::Literals::StringLiterals;

namespace Conversation {

namespace {

// kLowerLetters and kPlainLetters are aligned by index: 'ř' at index 3 becomes 'r', and 'ß' at
// index 19 becomes 's'. The upper-case list has no 'ß', so it is one letter shorter.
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
    const char16_t u = c.unicode();
    // The kept ASCII characters are the blank, letters, digits and the range from '[' to the
    // backtick; all other ASCII punctuation is dropped.
    if (u < 0x80)
        return u == u' ' || isAsciiLetterOrDigit(c) || (u >= u'[' && u <= u'`');
    return kLowerLetters.contains(c) || kUpperLetters.contains(c);
}

// Splits at every blank; consecutive blanks leave empty slots. Slots past 43 are dropped:
// a long run of blanks is no reason to fail the turn.
void splitIntoSlots(const QString& text, Core::WordSlots& table)
{
    // Slots are filled from 1: "ab  c" puts "ab" in slot 1, leaves slot 2 empty and puts "c" in
    // slot 3. Slots past the last word are not cleared here.
    int slot = 1;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (text[i] != u' ')
            continue;
        if (slot < Core::kWordSlots)
            table[slot] = i > start ? text.mid(start, i - start) : QString();
        ++slot;
        start = i + 1;
    }
    if (size > start && slot < Core::kWordSlots)
        table[slot] = text.mid(start);
}

bool isLaughterSyllable(QStringView s)
{
    return s == u"cha" || s == u"che" || s == u"chi";
}

} // namespace

// Lowers ASCII and the listed accented capitals one character at a time. Any other non-ASCII
// character hands the whole text to QString::toLower instead; for example "ŽÁK" becomes "žák" on
// the fast path.
QString lowerCased(const QString& text)
{
    static constexpr std::u16string_view kUpper = u"ĚŠČŘŽÝÁÍÉĎŤĽŇÚŮÓÄÖÜ";
    static constexpr std::u16string_view kLower = u"ěščřžýáíéďťľňúůóäöü";
    static constexpr std::u16string_view kLowerOnly = u"ěščřžýáíéďťľňúůóäöüß";
    QString lowered = text;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            if (c >= u'A' && c <= u'Z')
                lowered[i] = QChar(static_cast<char16_t>(c - u'A' + u'a'));
            continue;
        }
        if (kLowerOnly.find(c) != std::u16string_view::npos)
            continue;
        const size_t upper = kUpper.find(c);
        if (upper == std::u16string_view::npos)
            return text.toLower();
        lowered[i] = QChar(kLower[upper]);
    }
    return lowered;
}

QString foldText(const QString& text)
{
    return Core::foldText(text);
}

void prepareInput(Core::ConversationState& state)
{
    // Both texts are built in place: appending letter by letter grows the string again and again.
    QString typed(state.rawSentence.size(), Qt::Uninitialized);
    qsizetype kept = 0;
    for (QChar c : state.rawSentence)
        if (keptAsTyped(c))
            typed[kept++] = c;
    typed.truncate(kept);
    splitIntoSlots(typed, state.typedWords);

    QString normalized(state.inputText.size(), Qt::Uninitialized);
    kept = 0;
    // Only lower-case accented letters are mapped, and only blanks, a–z and 0–9 survive
    // afterwards, so "čaú!" becomes "cau" while capitals and punctuation are dropped.
    for (QChar c : state.inputText) {
        if (c.unicode() >= 0x80) {
            const qsizetype accented = kLowerLetters.indexOf(c);
            if (accented >= 0)
                c = kPlainLetters[accented];
        }
        const char16_t u = c.unicode();
        if (c == u' ' || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9'))
            normalized[kept++] = c;
    }
    if (kept == 0)
        normalized = QString(); // nothing kept: the null text, not an empty one
    normalized.truncate(kept);
    // simplified() trims the text and collapses runs of blanks, so unlike typedWords this table
    // has no empty slots between words.
    state.normalizedSentence = normalized.simplified();
    // An empty result leaves state.words as it was.
    if (!state.normalizedSentence.isEmpty())
        splitIntoSlots(state.normalizedSentence, state.words);
}

void foldLaughter(Core::ConversationState& state)
{
    for (int i = 1; i <= Core::kScannedSlots; ++i) {
        const QString& w = state.words[i];
        // Any word that both starts and ends with a laughter syllable becomes "cha": "chachichi"
        // does, and so does "che" alone, since a three-letter word is its own start and end.
        if (w.size() >= 3 && isLaughterSyllable(QStringView(w).left(3)) && isLaughterSyllable(QStringView(w).right(3)))
            state.words[i] = u"cha"_s;
    }
}

void applyCanonicalRewrites(Core::ConversationState& state)
{
    auto& w = state.words;
    const bool q = state.isQuestion;
    // Two-word "jsi X" becomes "ty jsi X" in statements and questions alike, while "jsem X"
    // becomes "ja jsem X" only in statements.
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
    // "zapamatuj si X je Y" becomes "X je Y", and the same holds with "jsou".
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
    // In a question, "co jsem" is treated like "kdo jsem" and both become "kdo jsem ja"; "kdo jsi"
    // and "co jsi" become "kdo jsi ty" the same way.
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

Core::Outcome prepareInput(Core::Turn& turn)
{
    prepareInput(turn.state);
    return Core::Outcome::Continue;
}

Core::Outcome foldLaughter(Core::Turn& turn)
{
    foldLaughter(turn.state);
    return Core::Outcome::Continue;
}

Core::Outcome applyCanonicalRewrites(Core::Turn& turn)
{
    applyCanonicalRewrites(turn.state);
    return Core::Outcome::Continue;
}

} // namespace Conversation
