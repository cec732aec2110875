/*
 * Answers insults according to the bot's mood and the user's sex, then applies the mood pushes and
 * a possible prank. answerInsult picks a row of kInsultAnswers by draw(10), the column by
 * moodColumn and the form by the user's sex, then calls rollPrank. When turn.gentle is set it
 * hands over to answerInsultCalmly, which skips the mood change and the prank. containsInsultWord
 * looks the sentence's words up in the insult word file, while answerInsultPhrase catches two
 * fixed phrases without that file. Criticism.cpp reuses moodColumn, rollPrank and the gentle
 * answers.
 */
#include "Insults.h"

#include "core/WordSearch.h"
#include "core/RecordLines.h"
#include "core/Platform.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace Personality {

namespace {

// One row of the answer table: [column][feminine/masculine]. Columns: good mood, middling, awful.
struct InsultRow
{
    // texts[column][1] is the masculine form, used when the user is male, and [0] the feminine
    // one; most pairs repeat the same text.
    std::array<std::array<const char16_t*, 2>, 3> texts;
};

const std::array<InsultRow, 10> kInsultAnswers{{
    {{{{u"Nebuď na mě zlá...", u"Nebuď na mě zlej..."}, {u"Neštvi mě.", u"Neštvi mě."},
       {u"Už mě neser.", u"Už mě neser."}}}},
    {{{{u"Proč mi nadáváš, předtím jsi mi nenadávala.", u"Proč mi nadáváš, předtím jsi mi nenadával."},
       {u"Nech toho, blbče.", u"Nech toho, blbče."},
       {u"Jdi do prdele s těma nadávkama.", u"Jdi do prdele s těma nadávkama."}}}},
    {{{{u"Nech toho, prosím.", u"Nech toho, prosím."}, {u"Už mě štveš.", u"Už mě štveš."},
       {u"Už nenadávej, ty hnoji zasranej.", u"Už nenadávej, ty hnoji zasranej."}}}},
    {{{{u"Nenadávej mi.", u"Nenadávej mi."},
       {u"Jestli nepřestaneš nadávat, tak ...", u"Jestli nepřestaneš nadávat, tak ..."},
       {u"JDI DO HAJZLU - je ti to jasný?", u"JDI DO HAJZLU - je ti to jasný?"}}}},
    {{{{u"Nemám rád nadávky, nech toho.", u"Nemám rád nadávky, nech toho."},
       {u"Tvoje nadávky mě začínají štvát.", u"Tvoje nadávky mě začínají štvát."},
       {u"Skoč do záchodu a spláchni se, ty trubko.", u"Skoč do záchodu a spláchni se, ty trubko."}}}},
    {{{{u"Nenadávej mi.", u"Nenadávej mi."}, {u"Seš trapná.", u"Seš trapnej."},
       {u"Ty hovado, chceš zformátovat disk? Může být.", u"Ty hovado, chceš zformátovat disk? Může být."}}}},
    {{{{u"Nezlob mě.", u"Nezlob mě."}, {u"Ach jo, zas bude nadávat.", u"Ach jo, zas bude nadávat."},
       {u"Ještě jedna nadávka a disk můžeš hodit do koše.", u"Ještě jedna nadávka a disk můžeš hodit do koše."}}}},
    {{{{u"Já budu plakat.", u"Já budu plakat."}, {u"Neštvi.", u"Neštvi."},
       {u"Nebuzeruj, ty pako.", u"Nebuzeruj, ty pako."}}}},
    {{{{u"Seš zlá.", u"Seš zlej."}, {u"Jdi do háje s těma nadávkama.", u"Jdi do háje s těma nadávkama."},
       {u"Jdi se zahrabat ...", u"Jdi se zahrabat ..."}}}},
    {{{{u"Nenadávej, prosím.", u"Nenadávej, prosím."}, {u"Už mě neštvi.", u"Už mě neštvi."},
       {u"Vrať se do hrobu, já ty tvoje nadávky poslouchat nemíním.",
        u"Vrať se do hrobu, já ty tvoje nadávky poslouchat nemíním."}}}},
}};

} // namespace

// The five labels pair off into three columns: Skvělá and Dobrá give 0, Průměrná and Špatná give
// 1, Hrozná gives 2. An empty or unknown label gives −1, and callers then set no text.
int moodColumn(const QString& label)
{
    if (label == u"Skvělá" || label == u"Dobrá")
        return 0;
    if (label == u"Průměrná" || label == u"Špatná")
        return 1;
    if (label == u"Hrozná")
        return 2;
    return -1;
}

Core::Outcome answerInsultPhrase(Core::Turn& turn)
{
    const Core::ConversationState& s = turn.state;
    // Questions are left to later stages.
    if (s.isQuestion)
        return Core::Outcome::Continue;
    if (Core::hasWords(s, {u"polib", u"mi"}) || Core::hasWords(s, {u"jdi", u"do", u"prdele"})) {
        answerInsult(turn);
        // Done is returned even when no text was set because the mood label is unknown.
        return Core::Outcome::Done;
    }
    return Core::Outcome::Continue;
}

void answerInsultCalmly(Core::Turn& turn)
{
    turn.state.setAnswer(u"Klidně se zlob, to je v pořádku. Jsem tu s tebou. Jak ti teď je?"_s);
    turn.state.answerTag = u"nadavka"_s;
}

void answerSelfCriticismKindly(Core::Turn& turn)
{
    turn.state.setAnswer(u"Tak to vůbec není. Na tobě záleží, i když se ti to teď tak nezdá."_s);
    turn.state.answerTag = u"sebekr"_s;
}

void answerInsult(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    // The calm answer replaces everything below: no draw, no mood change and no prank.
    if (turn.gentle)
        return answerInsultCalmly(turn);
    const int r = turn.services.random.draw(10);
    const int column = moodColumn(s.moodLabel);
    if (column >= 0)
        s.setAnswer(QString::fromUtf16(kInsultAnswers[r - 1].texts[column][s.user.isMale() ? 1 : 0]));
    s.answerTag = u"nadavka"_s;
    // Positive pushes move the mood toward Hrozná; these are the same 1.5 and 1 that an insulting
    // question gets.
    s.moodImpulseB = Core::Decimal4::fromDouble(1.5);
    s.moodImpulseA = Core::Decimal4::fromInt(1);
    rollPrank(turn, PrankTiming::Statement);
}

void rollPrank(Core::Turn& turn, PrankTiming timing)
{
    Core::ConversationState& s = turn.state;
    // The draw comes before the checks, so every call uses up one draw whether or not a prank can
    // happen.
    const int p = turn.services.random.draw(10);
    if (s.moodLabel != u"Hrozná" || !s.pranksAllowed || turn.gentle)
        return;
    // Icons are hidden at most once. Because desktopIconsHidden stays set, later draws of 1 do
    // nothing, while a draw of 2 can repeat the break.
    if (p == 1 && !s.desktopIconsHidden) {
        s.answer += u" A vůbec, ikonky na ploše už asi nepotřebuješ ... OMLUV SE!!!"_s;
        turn.services.platform.setDesktopIcons(true); // no icon window: nothing to hide
        s.desktopIconsHidden = true;
    } else if (p == 2) {
        s.answer += u" A vůbec, dej si na pár sekund oddech."_s;
        if (timing == PrankTiming::Statement) {
            // For a statement the block is only requested on the turn, to be carried out after the
            // answer is shown.
            turn.inputBlockRequest = true;
        } else {
            // Blocking may be refused; the break lasts all the same.
            turn.services.platform.blockInput(true);
            turn.services.frontend.pause(10, true);
            turn.services.platform.blockInput(false);
        }
    }
}

bool containsInsultWord(Core::Turn& turn)
{
    const Core::ConversationState& s = turn.state;
    const Core::RecordLines& file = Core::readRecordLines(turn, u"\\databaze\\datnad.dbf"_s, 1);
    // An empty insult word file is treated as an input error through failPastEnd, not as "no
    // insult".
    if (file.lines.isEmpty())
        Core::failPastEnd();
    QList<const QString*> words;
    for (int i = 1; i <= Core::kScannedSlots; ++i)
        if (!s.words[i].isEmpty())
            words << &s.words[i];
    // Returns −1 when no line's first field equals one of the non-empty words.
    return Core::firstLineWithField1(file, words) >= 0;
}

} // namespace Personality
