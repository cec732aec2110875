/*
 * Answers sentences that call the bot or the user names. sentenceKindOf picks the target from the
 * last "jsem" or "jsi" among the scanned words. Both entry points also need a word from the insult
 * word file. Statements go to the answers in Insults.cpp, and questions draw from the two tables
 * here. When turn.gentle is set, fixed calm or kind answers replace the tease.
 */
#include "Criticism.h"

#include "Insults.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace Personality {

namespace {

// Each row is chosen by draw(5) used as a 1-based index; the column comes from moodColumn (good,
// middling, awful).
const std::array<std::array<const char16_t*, 3>, 5> kCriticismQuestionAnswers{{
    {u"Nejsem.", u"To nejsem.", u"Už mě neser."},
    {u"Ne.", u"Tak tohle teda nejsu.", u"Jdi do prdele s těma nadávkama."},
    {u"To teda nejsem.", u"To teda nejsu.", u"Už nenadávej, ty hnoji zasranej."},
    {u"Proč? Nejsem.", u"Jestli nepřestaneš nadávat, tak ...", u"JDI DO HAJZLU - je ti to jasný?"},
    {u"Nemám rád nadávky, nech toho.", u"Nejsem.", u"Skoč do záchodu a spláchni se, ty trubko."},
}};

// Answers to a question where the user calls himself names; draw(6) picks one, whatever the mood.
const std::array<const char16_t*, 6> kSelfCriticismQuestionAnswers{
    u"Ale možná jo.",     u"Budu takticky mlčet.", u"Ano, tak je to správně.",
    u"Přesně tak. Jsi.", u"Jo, jo ... to jsi.",   u"Myslíš, že řeknu, že ne? Tak to jseš na omylu.",
};

void answerSelfCriticism(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    static const std::array<const char16_t*, 5> kRemarks{u"Jak moudré.", u"Cha cha .....", u"Ano, tak je to správně.",
                                                         u"Dobře, dobře ...", u"Jo, jo ..."};
    // Draws 1–5 each give a remark, and only 6 reaches the mood check. For example, r = 6 with
    // mood −3 gives the praise, while r = 6 with mood 0 sets nothing.
    const int r = turn.services.random.draw(6);
    if (r <= 5) {
        s.setAnswer(QString::fromUtf16(kRemarks[r - 1]));
    } else if (s.moodValue < Core::Decimal4::fromInt(-2)) {
        s.setAnswer(u"Přílišná sebekritika taky škodí, ale oceňuju to."_s);
    } else {
        // The tag is left untouched too, so an earlier answer and its tag still stand.
        return;
    }
    s.answerTag = u"sebekr"_s;
}

} // namespace

SentenceKind sentenceKindOf(const Core::ConversationState& state)
{
    SentenceKind kind = SentenceKind::None;
    // Every slot is scanned and each match overwrites kind, so when both words appear the later
    // one decides: "jsi … jsem" gives SelfCriticism.
    for (int i = 1; i <= Core::kScannedSlots; ++i) {
        const QString& word = state.words[i];
        if (word.size() == 4 && word == u"jsem")
            kind = SentenceKind::SelfCriticism;
        else if (word.size() == 3 && word == u"jsi")
            kind = SentenceKind::Criticism;
    }
    return kind;
}

namespace {

// Whatever answer stands after the criticism, its own or an earlier one, is the turn's: the
// calendar and the recall from memory are for sentences nothing answered so far.
Core::Outcome answerSoFar(const Core::ConversationState& s)
{
    return s.answer.isEmpty() ? Core::Outcome::Continue : Core::Outcome::Answered;
}

} // namespace

Core::Outcome criticiseStatement(Core::Turn& turn)
{
    const SentenceKind kind = sentenceKindOf(turn.state);
    if (!containsInsultWord(turn))
        return answerSoFar(turn.state);
    // Only self-criticism is told apart here. None and Criticism both go to answerInsult, which
    // turns calm by itself when turn.gentle is set.
    if (kind == SentenceKind::SelfCriticism && turn.gentle)
        answerSelfCriticismKindly(turn);
    else if (kind == SentenceKind::SelfCriticism)
        answerSelfCriticism(turn);
    else
        answerInsult(turn);
    return answerSoFar(turn.state);
}

Core::Outcome criticiseQuestion(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    if (!s.isQuestion)
        return answerSoFar(turn.state);
    const SentenceKind kind = sentenceKindOf(s);
    // A question with an insult word but neither "jsem" nor "jsi" is left to later stages.
    if (!containsInsultWord(turn) || kind == SentenceKind::None)
        return answerSoFar(turn.state);
    if (turn.gentle) {
        if (kind == SentenceKind::Criticism)
            answerInsultCalmly(turn);
        else
            answerSelfCriticismKindly(turn);
        return answerSoFar(s);
    }
    if (kind == SentenceKind::Criticism) {
        const int r = turn.services.random.draw(5);
        const int column = moodColumn(s.moodLabel);
        // With an unknown mood label the column is −1 and no text is set, but the tag, the mood
        // pushes and the prank roll still happen.
        if (column >= 0)
            s.setAnswer(QString::fromUtf16(kCriticismQuestionAnswers[r - 1][column]));
        s.answerTag = u"nadavka"_s;
        s.moodImpulseB = Core::Decimal4::fromDouble(1.5);
        s.moodImpulseA = Core::Decimal4::fromInt(1);
        rollPrank(turn, PrankTiming::Question);
    } else {
        s.setAnswer(QString::fromUtf16(kSelfCriticismQuestionAnswers[turn.services.random.draw(6) - 1]));
        s.answerTag = u"sebekr"_s;
    }
    return answerSoFar(s);
}

} // namespace Personality
