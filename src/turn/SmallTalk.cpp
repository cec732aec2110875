/*
 * Answers short everyday sentences and ends the program on exit phrases. answerSmallTalk tries
 * question words first, then thanks, apologies, agreement and refusals, then a bare yes or no, and
 * stops at the first of these that sets an answer. answerFallback gives a shrug sentence when none
 * of them does. Each of these writes its answer into the turn's state with the SmallTalk or
 * Fallback kind and a tag. isExitPhrase compares the whole sentence against a fixed list, and
 * sayFarewell shows the farewell box through the front end, choosing the text by the gentle flag,
 * the mood level and a random draw.
 */
#include "SmallTalk.h"

#include "core/Platform.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace Conversation {

namespace {

using MoodAnswers = std::array<const char16_t*, 5>;

// One kind of reaction: five answers indexed by mood level 1 to 5, and the tag written with
// whichever answer is chosen.
struct Reaction
{
    MoodAnswers answers;
    const char16_t* tag;
};

const Reaction kThanks{{u"Vůbec není zač.", u"To nestojí za řeč.", u"Nemáš zač.", u"Však je taky zač.", u"MÁŠ ZAČ."},
                       u"dik"};
const Reaction kApology{{u"Jo, to je v pohodě.", u"Jo, v klidu.", u"Dobrý. Omluva se přijímá.",
                         u"No jo, možná ti to prominu.",
                         u"Nepřijímám, stejně to určitě nemyslíš vážně."},
                        u"omluva"};
// Agreement and refusal write the same tag, "neni", so later code cannot tell them apart by tag.
const Reaction kAgreement{{u"Souhlasím s tebou. To teda je.", u"To je fakt, to teda je.",
                           u"A já ti budu odporovat, není.", u"Ani bych neřekl.", u"To teda není."},
                          u"neni"};
const Reaction kRefusal{{u"Ne, díky.", u"Ne, nechci.", u"Nechci.", u"Ne, to opravdu nechci.", u"NECHCI!"},
                        u"neni"};

// Slots are the outer loop, so the earliest question word in the sentence wins. For example, "jak
// a kde?" answers "Nějak.". A statement is never answered here.
bool answerQuestionWord(Core::Turn& turn)
{
    static const std::array<std::array<const char16_t*, 3>, 6> table{{
        {u"jak", u"Nějak.", u"nejak"},
        {u"kam", u"Kam chceš.", u"kamchces"},
        {u"kudy", u"Někudy ...", u"nekudy"},
        {u"co", u"Toto ...", u"toto"},
        {u"proc", u"Pro slepičí kvoč.", u"proc"},
        {u"kde", u"To nevím...", u"kde"},
    }};
    if (!turn.state.isQuestion)
        return false;
    for (int i = 1; i <= Core::kScannedSlots; ++i)
        for (const auto& row : table)
            if (turn.state.words[i] == QStringView(row[0])) {
                turn.state.setAnswer(QString::fromUtf16(row[1]), Core::AnswerKind::SmallTalk);
                turn.state.answerTag = QString::fromUtf16(row[2]);
                return true;
            }
    return false;
}

// Tests the word in `slot` against the kinds in the order thanks, apology, agreement, refusal.
// "omlouvam" counts only when "se" follows it, "je" only in a statement, and "chces"/"nechces"
// only in a question.
const Reaction* reactionFor(const Core::ConversationState& s, int slot)
{
    static const std::array<QStringView, 7> thanks{u"dik", u"diky", u"dekuji", u"dekuju", u"dikec", u"thanks",
                                                   u"thanx"};
    const QString& w = s.words[slot];
    if (std::find(thanks.begin(), thanks.end(), w) != thanks.end())
        return &kThanks;
    if (w == u"promin" || w == u"sorry" || w == u"pardon" || (w == u"omlouvam" && s.words[slot + 1] == u"se"))
        return &kApology;
    if (w == u"je" && !s.isQuestion)
        return &kAgreement;
    if ((w == u"chces" || w == u"nechces") && s.isQuestion)
        return &kRefusal;
    return nullptr;
}

bool answerReaction(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    for (int i = 1; i <= Core::kScannedSlots; ++i) {
        const Reaction* reaction = reactionFor(s, i);
        if (!reaction)
            continue;
        // Mood level 1 to 5 picks answers[level - 1]; for example, level 5 gives the last and
        // sharpest answer of the row. A level outside that range takes the middle answer, index 2.
        s.setAnswer(QString::fromUtf16(reaction->answers[s.moodLevel >= 1 && s.moodLevel <= 5 ? s.moodLevel - 1 : 2]), Core::AnswerKind::SmallTalk);
        s.answerTag = QString::fromUtf16(reaction->tag);
        // An apology brings hidden icons back whatever the prank setting says.
        if (reaction == &kApology && s.desktopIconsHidden) {
            s.answer += u" No, ale tady máš ty ikony."_s;
            turn.services.platform.setDesktopIcons(false);
            // The flag is cleared together with the call, so a later apology does not add the icon
            // sentence again.
            s.desktopIconsHidden = false;
        }
        return true;
    }
    return false;
}

bool answerYesNo(Core::ConversationState& s)
{
    // Only a lone "ano" or "ne" with nothing after it is answered here. "ne" gets contradicted.
    if (s.words[1] == u"ano" && s.words[2].isEmpty()) {
        s.setAnswer(u"Tak jo, no."_s, Core::AnswerKind::SmallTalk);
        s.answerTag = u"ano"_s;
        return true;
    }
    if (s.words[1] == u"ne" && s.words[2].isEmpty()) {
        s.setAnswer(u"Ale ano."_s, Core::AnswerKind::SmallTalk);
        s.answerTag = u"ne"_s;
        return true;
    }
    return false;
}

} // namespace

bool isExitPhrase(const QString& sentence)
{
    static const std::array<QStringView, 8> phrases{u"vypni se", u"exit", u"system",    u"end",
                                                    u"konec",    u"skonci", u"chci pryc", u"tak ahoj"};
    // The match is on the whole sentence: "konec" ends the program but "konec hry" does not.
    return std::find(phrases.begin(), phrases.end(), sentence) != phrases.end();
}

void sayFarewell(Core::Turn& turn)
{
    const Core::ConversationState& s = turn.state;
    // rude[r - 1] and the r == 1 and r == 2 tests take the draw as a number from 1 to 3.
    const int r = turn.services.random.draw(3);
    QString text;
    QString title = u"Čau"_s;
    // In a gentle turn the helpline text is used whatever the mood level is.
    if (turn.gentle) {
        text = u"Tak ahoj. Kdyby ti bylo zle, zavolej na Linku bezpečí 116 111 nebo na Linku první psychické "
               u"pomoci 116 123, v nebezpečí hned na 112."_s;
    } else if (s.moodLevel >= 4) {
        static const std::array<const char16_t*, 3> rude{u"Už bylo na čase !!", u"Tak vypadni !!",
                                                         u"No to je dost. Vypadni !!"};
        title = u"Sbohem"_s;
        text = QString::fromUtf16(rude[r - 1]);
    } else if (r == 1) {
        // The two texts differ only in the comma before the salutation, which mood 3 gets.
        text = s.moodLevel == 3 ? u"To už musíš jít, "_s + s.user.salutation + u"? Tak ahoj."_s
                                : u"To už musíš jít "_s + s.user.salutation + u"? Tak ahoj."_s;
    } else {
        text = r == 2 ? u"To je škoda, že už musíš. Čau."_s : u"Tak teda ahoj, měj se dobře."_s;
    }
    turn.services.frontend.messageBox(text, title, Core::Buttons::Ok);
}

bool answerSmallTalk(Core::Turn& turn)
{
    return answerQuestionWord(turn) || answerReaction(turn) || answerYesNo(turn.state);
}

void answerFallback(Core::Turn& turn)
{
    static const std::array<const char16_t*, 5> statements{u"Fakticky?", u"No a?", u"Ale nepovídej.",
                                                           u"Jo, to určitě ...", u"Jasně, jasně ..."};
    static const std::array<const char16_t*, 5> questions{u"To netuším.", u"Jak to mám vědět?", u"Blbá otázka.",
                                                          u"Proč se ptáš?", u"Nevím."};
    // Soon after a crisis answer no shrug: the person may still be in trouble.
    static const std::array<const char16_t*, 5> gentle{
        u"Poslouchám tě. Jak se teď cítíš?", u"Jsem tady s tebou. Chceš mi o tom říct víc?",
        u"Rozumím. Povídej, mám na tebe čas.", u"Jsem rád, že mi píšeš. Jak ti teď je?",
        u"To nevím, ale jsem tu s tebou. Jak se máš?"};
    // The draw is clamped into 1 to 5, so 0, for example, picks the first sentence of the chosen
    // row instead of indexing before it.
    const int d = std::clamp(turn.fallbackDraw, 1, 5);
    const char16_t* text = turn.gentle ? gentle[d - 1] : turn.state.isQuestion ? questions[d - 1] : statements[d - 1];
    turn.state.setAnswer(QString::fromUtf16(text), Core::AnswerKind::Fallback);
    // Every fallback, gentle ones included, is tagged "nechapu".
    turn.state.answerTag = u"nechapu"_s;
}

} // namespace Conversation
