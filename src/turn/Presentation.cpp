#include "Presentation.h"

#include "core/SettingsStore.h"

#include <QRegularExpression>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace Conversation {

namespace {

constexpr QChar kHiddenSlash = QChar(0xE000); // a private-use character no answer contains

// The answer with the slashes of paths and addresses hidden, so that only the slash of a
// masculine/feminine pair is left to split on.
QString hidePathSlashes(const Core::ConversationState& s)
{
    QString text = s.answer;
    const auto hide = [&text](qsizetype from, qsizetype length) {
        for (qsizetype i = from; i < from + length; ++i)
            if (text[i] == u'/')
                text[i] = kHiddenSlash;
    };
    for (const QString& verbatim : s.verbatimTexts) {
        if (verbatim.isEmpty())
            continue;
        for (qsizetype at = s.answer.indexOf(verbatim); at >= 0; at = s.answer.indexOf(verbatim, at + verbatim.size()))
            hide(at, verbatim.size());
    }
    static const QRegularExpression address(u"(?:[a-z][a-z0-9+.-]*://|www\\.)\\S+"_s,
                                            QRegularExpression::CaseInsensitiveOption);
    for (auto it = address.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        hide(match.capturedStart(), match.capturedLength());
    }
    return text;
}

QString showPathSlashes(QString text)
{
    return text.replace(kHiddenSlash, u'/');
}

} // namespace

QString pickGenderVariant(Core::Turn& turn, int variant)
{
    const QString answer = hidePathSlashes(turn.state);
    const qsizetype slashes = answer.count(u'/');
    if (slashes == 0)
        return turn.state.answer;
    if (slashes > 1) {
        turn.services.frontend.messageBox(u"Chyba L2+, prosím, nahlaste tuto skutečnost autorovi."_s, {},
                                          Core::Buttons::Ok);
        return turn.state.answer;
    }
    const qsizetype p = answer.lastIndexOf(u'/');
    return showPathSlashes(variant == 1 ? answer.left(p) : answer.mid(p + 1));
}

void presentAnswer(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    Core::Frontend& frontend = turn.services.frontend;
    // Instant typing skips the empty-line remark and the typing, never the gender pick.
    if (s.menus.fastWrite) {
        s.answer = pickGenderVariant(turn, s.user.isMale() ? 1 : 2);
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
