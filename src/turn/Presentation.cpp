#include "Presentation.h"

#include "core/SettingsStore.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace Conversation {

QString pickGenderVariant(Core::Turn& turn, int variant)
{
    const QString& answer = turn.state.answer;
    const qsizetype slashes = answer.count(u'/');
    if (slashes == 0)
        return answer;
    if (slashes > 1) {
        turn.services.frontend.messageBox(u"Chyba L2+, prosím, nahlaste tuto skutečnost autorovi."_s, {},
                                          Core::Buttons::Ok);
        return answer;
    }
    const qsizetype p = answer.lastIndexOf(u'/');
    return variant == 1 ? answer.left(p) : answer.mid(p + 1);
}

void presentAnswer(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    Core::Frontend& frontend = turn.services.frontend;
    if (s.menus.fastWrite) {
        frontend.setAnswerText(s.answer);
        frontend.answerPresented(s.answer);
        return;
    }
    if (s.rawSentence == u"...")
        s.answer = u"Nemáš slov, co?"_s;
    const QString text = pickGenderVariant(turn, s.user.isMale() ? 1 : 2);
    s.answer.clear();
    frontend.setAnswerText(s.answer);
    if (s.menus.animations) {
        s.answer = text;
        frontend.setAnswerText(text);
        for (int c = 255; c >= 3; c -= 36) {
            frontend.setAnswerColor({255, c, c});
            frontend.pause(0.02, true);
        }
        frontend.setAnswerColor({255, 0, 0});
    } else {
        for (QChar c : text) {
            s.answer += c;
            frontend.setAnswerText(s.answer);
            if (c != u' ' && s.typingDelay > 0)
                frontend.pause(std::min(s.typingDelay, Core::kMaxTypingDelay) / 1000.0, true);
        }
    }
    frontend.answerPresented(s.answer);
}

} // namespace Conversation
