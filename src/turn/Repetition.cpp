/*
 * Handles repeated and nonsense input and adds mood remarks to the answer. runRepetitionStep
 * counts how many history slots already hold the answer's tag, pushes the tag into the history,
 * and lets escalate answer by that count; the fourth repeat shows a farewell box.
 * isExemptFromRepetition lists tags the caller may keep out of the count. isKeyMashing flags long
 * words that contain runs of one character. The remaining functions read mood values or the date
 * and set or extend the answer. runRepetitionStep and boredomEnds return true after showing a
 * farewell box.
 */
#include "Repetition.h"

#include <algorithm>
#include <array>

using namespace Qt::Literals::StringLiterals;

namespace Conversation {

namespace {

void setImpulses(Core::ConversationState& s, int setA, double raiseB)
{
    // Impulse A is set outright, while B accumulates over the turns.
    s.moodImpulseA = Core::Decimal4::fromInt(setA);
    s.moodImpulseB += Core::Decimal4::fromDouble(raiseB);
}

bool escalate(Core::Turn& turn, int count)
{
    Core::ConversationState& s = turn.state;
    const bool male = s.user.isMale();
    const bool q = s.isQuestion;
    // Count 0 or any count above 4 adds nothing and returns false. Counts 1 to 3 answer more
    // sharply each time, and count 4 ends the conversation.
    switch (count) {
    case 1:
        s.setAnswer(q ? (male ? u"Na to ses už ptal."_s : u"Na to ses už ptala."_s)
                     : u"Jo, já vím, to už jsem slyšel."_s, Core::AnswerKind::Repetition);
        // The first repeat sets A to 1 but does not raise B.
        s.moodImpulseA = Core::Decimal4::fromInt(1);
        break;
    case 2:
        s.setAnswer(q ? u"Jestli mne s tím nepřestaněš obtěžovat, tak ti zformátuju disk."_s
                     : u"Přestaň mě s tím obtěžovat."_s, Core::AnswerKind::Repetition);
        setImpulses(s, 2, 1.5);
        break;
    case 3:
        s.setAnswer(q ? u"Jestli se nepřestaneš ptát furt dokola, tak ti ten disk fakt zformátuju."_s
                     : u"Poslední varování, nech toho, neodpovím ti."_s, Core::AnswerKind::Repetition);
        setImpulses(s, 4, 4);
        break;
    case 4: {
        // The answer is set before the box, which carries the bot's name in its title.
        s.setAnswer(u"!!!!!!!!!"_s, Core::AnswerKind::Repetition);
        const QString text = q ? u"Tak ty toho nenecháš? Já s tebou končím, sbohem."_s
                               : (male ? u"Teďs mě naštval, goodbye."_s : u"Teďs mě naštvala, goodbye."_s);
        turn.services.frontend.messageBox(text, s.bot.myName + u" :-("_s, Core::Buttons::Ok);
        return true;
    }
    default:
        return false;
    }
    // Only statements get the tag "opakovani"; a repeated question keeps its own tag.
    if (!q)
        s.answerTag = u"opakovani"_s;
    return false;
}

} // namespace

bool isExemptFromRepetition(const QString& tag)
{
    static const std::array<QStringView, 16> exempt{
        u"omluva",    u"nadavka", u"nejsi", u"rikam",     u"datlovani",   u"anorikam", u"nic",    u"nicnedeje",
        u"nicnestalo", u"rozhod", u"corikasna", u"vtip", u"prosim", u"nudisme", u"misto", u"vysledek"};
    // The match is exact. "vysledek" is the tag of arithmetic results.
    return std::find(exempt.begin(), exempt.end(), tag) != exempt.end();
}

bool runRepetitionStep(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    QString suffix;
    // A two-character suffix is removed before counting and added back after it. With "xyz12",
    // "xyz" is counted and stored, so variants of one tag count as one.
    if (s.answerTagHasSuffix) {
        suffix = s.answerTag.right(2);
        s.answerTag.chop(suffix.size());
    }
    const QString base = s.answerTag;
    int count = 0;
    // Slots are read from index 1, and an empty tag is never counted but is still pushed. The size
    // test is a quick filter before the full compare.
    if (!base.isEmpty())
        for (int i = 1; i <= Core::kTagHistorySlots; ++i)
            if (s.answerTagHistory[i].size() == base.size() && s.answerTagHistory[i] == base)
                ++count;
    // Moved, not copied: the history is long, and a copy counts references.
    auto& history = s.answerTagHistory;
    // When the array holds slots 0 to kTagHistorySlots, each entry from slot 1 on moves one place
    // later and the last one drops off, so slot 1 is free for the new tag.
    std::move_backward(history.begin() + 1, history.begin() + Core::kTagHistorySlots, history.end());
    history[1] = base;
    // The history keeps the base, while the rest of the turn sees the full tag.
    s.answerTag += suffix;
    return escalate(turn, count);
}

bool isKeyMashing(Core::ConversationState& s)
{
    QChar previous;
    bool hasPrevious = false;
    int run = 0;
    bool mashing = false;
    for (int i = 1; i <= Core::kScannedSlots && !mashing; ++i) {
        const QString& word = s.words[i];
        // Only words longer than 10 characters are scanned.
        if (word.size() <= 10)
            continue;
        for (QChar c : word) {
            // A run of 3 means four equal characters in a row, as in "aaaa".
            run = hasPrevious && c == previous ? run + 1 : 0;
            previous = c;
            hasPrevious = true;
            if (run >= 3) {
                mashing = true;
                break;
            }
        }
        // Any scanned word longer than 60 characters counts as mashing, whatever its letters.
        if (word.size() > 60)
            mashing = true;
    }
    if (mashing)
        s.answerTag = u"datlovani"_s;
    return mashing;
}

void rebukeNonsense(Core::ConversationState& s)
{
    static const std::array<const char16_t*, 5> rebukes{
        u"Prosím tě, nepiš blbosti a normálně se mnou komunikuj, díky.",
        u"Nech těch blbostí a normálně se mnou mluv, díky.",
        u"Nepiš kraviny a radši normálně mluv.",
        u"To tě tak baví, psát voloviny?",
        u"Přestaň psát pičoviny. Jestli tě to se mnou nebaví, tak mě vypni !!",
    };
    // The mood level is clamped to 1 to 5, so a level of 0 or less gets the first rebuke and 7
    // gets the last.
    s.setAnswer(QString::fromUtf16(rebukes[std::clamp<int>(s.moodLevel, 1, 5) - 1]), Core::AnswerKind::Nonsense);
}

void addBirthdayWish(Core::ConversationState& s)
{
    // The wish is added only on the first sentence, when the stored date equals day and month
    // joined by a dot, and only to an answer of at most 94 characters.
    if (s.previousSentence.isEmpty() && s.user.birthDate == s.dayOfMonth + u"."_s + s.monthOfYear &&
        s.answer.size() <= 94)
        s.answer += u" Jo, a všechno nejlepší k tvým narozeninám."_s;
}

bool boredomEnds(Core::Turn& turn)
{
    // Only a mood value above 10 ends the conversation.
    if (turn.state.moodValue <= Core::Decimal4::fromInt(10))
        return false;
    turn.services.frontend.messageBox(u"Už mě to s tebou nebaví, zdar."_s, u"Nuda"_s, Core::Buttons::Ok);
    return true;
}

void addRemark(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    // k values 1 to 3 pick a remark, and 1 to 5 in the bored band; any other draw adds nothing.
    const int k = turn.services.random.draw(30);
    const Core::Decimal4 v = s.moodValue;
    // The bands are inclusive, so a value in a gap, such as 5.5 or 0, gets no remark.
    const auto in = [v](int low, int high) { return v >= Core::Decimal4::fromInt(low) && v <= Core::Decimal4::fromInt(high); };
    const qsizetype length = s.answer.size();
    const bool friendly = s.answerTag != u"nadavka";
    // Each remark has its own answer length cap, indexed by k.
    const std::array<qsizetype, 3> limits{93, 108, 93};

    auto pick = [&](const std::array<const char16_t*, 3>& remarks, bool condition) {
        if (k <= 3 && condition && length <= limits[k - 1])
            s.answer += QString::fromUtf16(remarks[k - 1]);
    };
    if (in(6, 10)) {
        static const std::array<const char16_t*, 5> bored{u" Jo, a s tebou je nuda.", u" Jo, a nudím se.",
                                                          u" P.S. Je s tebou nuda.", u" P.S. Nudíš mě.",
                                                          u" P.S. Nuuuuda."};
        // The bored band also needs mood component A to be at least B.
        if (k <= 5 && s.moodComponentA >= s.moodComponentB)
            s.answer += QString::fromUtf16(bored[k - 1]);
    } else if (in(3, 5)) {
        pick({u" Jo, a moc dobře se mi s tebou nepovídá.", u" Jo, a začínáš mě nudit.",
              u" P.S. Moc velká zábava s tebou není."},
             true);
    } else if (in(-5, -3)) {
        // The friendly bands stay silent after an answer tagged "nadavka".
        pick({u" Hezky se s tebou povídá.", u" Je s tebou sranda.", u" P.S. S tebou se člověk nenudí."}, friendly);
    } else if (in(-7, -6)) {
        pick({u" Perfektně se s tebou povídá.", u" Jsi perfektní.", u" P.S. Krásně se s tebou povídá."}, friendly);
    }
}

} // namespace Conversation
