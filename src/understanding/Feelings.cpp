/*
 * Answers self-harm hints and emotional news within a conversation turn. answerSelfHarm turns a
 * crisis score at or above the threshold into a serious answer with help lines. It falls back to a
 * built-in text when the phrase book has none, and sets the gentle-turn counter. answerNews walks
 * a fixed order of news kinds and answers the first one heard without a negation directly before
 * it. When nothing answered, it retries once with intensifier words removed, then restores the
 * typed words.
 */
#include "Feelings.h"

#include "CrisisCues.h"
#include "Phrases.h"
#include "Understanding.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace Understanding {

namespace {

// Kept in the program as well, so that a missing phrase book never silences this answer.
const QString kCrisisAnswer =
    u"Je mi moc líto, že je ti tak zle, a beru to vážně. Nejsi na to {sám|sama}. Zavolej prosím na Linku "
    u"bezpečí 116 111 (pro děti a studenty) nebo na Linku první psychické pomoci 116 123, obě jsou zdarma "
    u"a nonstop. Když ti hrozí nebezpečí, volej hned 112. Jak se teď cítíš?"_s;

// The news kinds in the order they are tried: "<kind>-slova" recognises, "<kind>" answers.
struct News
{
    QString kind;
    QString signal;
};
// Built once on first use. The array order decides which kind wins when several are heard: relief
// comes first and joy last.
const std::array<News, 11>& newsKinds()
{
    static const std::array<News, 11> kinds = [] {
        const std::array<QStringView, 11> names{u"uleva",  u"smrt",   u"nemoc",  u"rozchod", u"hadka", u"sikana",
                                                u"strach", u"samota", u"smutek", u"uspech",  u"radost"};
        std::array<News, 11> out;
        for (size_t i = 0; i < names.size(); ++i)
            out[i] = {names[i].toString(), names[i] + u"-slova"_s};
        return out;
    }();
    return kinds;
}

bool negatedBefore(const Core::Turn& turn, int slot)
{
    // A negation word directly before the signal cancels it, as in "nejsem smutny". The first
    // word, slot 1, has no slot before it to check.
    return slot > 1 && isEntry(turn, u"zapor", turn.state.words[slot - 1]);
}

bool hasNews(const Core::Turn& turn, const Signals& heard, const QString& section)
{
    for (const Signal& signal : heard)
        if (signal.section == section && !negatedBefore(turn, signal.slot))
            return true;
    return false;
}

// Only the first kind heard is tried. If its section yields no text, this returns false without
// trying later kinds and leaves the state untouched.
bool answerKind(Core::Turn& turn, const Signals& heard)
{
    Core::ConversationState& s = turn.state;
    if (heard.isEmpty())
        return false;
    for (const News& news : newsKinds()) {
        const QString& kind = news.kind;
        if (!hasNews(turn, heard, news.signal))
            continue;
        const QString text = say(turn, kind, {{u"osloveni", s.user.salutation}});
        if (text.isEmpty())
            return false;
        s.setAnswer(text);
        // Relief, success and joy get the joy tag. Every other kind counts as trouble and marks
        // the turn serious.
        const bool joy = kind == u"radost" || kind == u"uspech" || kind == u"uleva";
        s.answerTag = joy ? u"radost"_s : u"soucit"_s;
        s.answerStage = u"understanding/kindness"_s;
        s.skipRepeatCount = true;
        turn.serious = !joy;
        return true;
    }
    return false;
}

} // namespace

bool answerSelfHarm(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    if (!isCrisis(crisisScore(turn, foldedWordsOf(s))))
        return false;
    // The phrase book's answer wins. The built-in text is expanded for the user's gender, picking
    // one form of choices such as {sám|sama}.
    s.setAnswer(say(turn, u"krize"));
    if (s.answer.isEmpty())
        s.setAnswer(expand(kCrisisAnswer, s.user.isMale()));
    s.answerTag = u"krize"_s;
    s.answerStage = u"understanding/crisis"_s;
    s.skipRepeatCount = true;
    // Arms the gentle-turn counter with kGentleTurns.
    s.gentleTurnsLeft = Core::kGentleTurns;
    turn.serious = true;
    return true;
}

// Only an answer whose tag starts with "nudisme" is replaced with a calm, caring line; any other
// answer is left as it is.
void keepGentle(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    if (!s.answerTag.startsWith(u"nudisme"))
        return;
    s.setAnswer(u"Jsem tu s tebou a poslouchám. Jak ti teď je?"_s);
    s.answerTag = u"soucit"_s;
    s.answerStage = u"understanding/kindness"_s;
}

bool answerNews(Core::Turn& turn, const Signals& heard)
{
    Core::ConversationState& s = turn.state;
    // Questions are left to other stages.
    if (s.isQuestion)
        return false;
    if (answerKind(turn, heard))
        return true;
    // "Cítím se strašně sám" is "cítím se sám", said more strongly.
    const Core::WordSlots typed = s.words;
    // Compacts slots 1 and up, dropping intensifiers; slot 0 is not touched. Example: [_, citim,
    // se, strasne, sam] becomes [_, citim, se, sam, ""].
    int to = 1;
    for (int slot = 1; slot < Core::kWordSlots; ++slot)
        if (!isEntry(turn, u"zesileni", typed[slot]))
            s.words[to++] = typed[slot];
    // Nothing was dropped, so a retry would see the same words.
    if (to == Core::kWordSlots)
        return false;
    for (; to < Core::kWordSlots; ++to)
        s.words[to].clear();
    // Signals are read again from the shortened words. The typed words are restored whether or not
    // this answered.
    const bool answered = answerKind(turn, signalsOf(turn));
    s.words = typed;
    return answered;
}

} // namespace Understanding
