#include "Presentation.h"

#include "core/SettingsStore.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace Conversation {

namespace {

// Blanks end an address: the ASCII white space of the tab, line breaks and the space.
bool isBlank(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

// A letter of a scheme, in either case; the Kelvin sign and the long s fold to k and s.
bool isSchemeLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'\u212A' || c == u'\u017F';
}

bool isSchemeCharacter(char16_t c)
{
    return isSchemeLetter(c) || (c >= u'0' && c <= u'9') || c == u'+' || c == u'.' || c == u'-';
}

// Where the address starting at `at` ends, or -1: a scheme and "://", or "www.", then one
// or more characters that are not blanks.
qsizetype addressEnd(QStringView text, qsizetype at)
{
    const qsizetype n = text.size();
    const auto restFrom = [&](qsizetype from) -> qsizetype {
        if (from >= n || isBlank(text[from].unicode()))
            return -1;
        while (from < n && !isBlank(text[from].unicode()))
            ++from;
        return from;
    };
    if (isSchemeLetter(text[at].unicode())) {
        qsizetype i = at + 1;
        while (i < n && isSchemeCharacter(text[i].unicode()))
            ++i;
        if (text.mid(i, 3) == u"://") {
            if (const qsizetype end = restFrom(i + 3); end >= 0)
                return end;
        }
    }
    if (at + 4 <= n && text.mid(at, 4).compare(u"www.", Qt::CaseInsensitive) == 0)
        return restFrom(at + 4);
    return -1;
}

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
    for (const auto& [start, length] : webAddresses(text))
        hide(start, length);
    return text;
}

QString showPathSlashes(QString text)
{
    return text.replace(kHiddenSlash, u'/');
}

} // namespace

QList<std::pair<qsizetype, qsizetype>> webAddresses(QStringView text)
{
    QList<std::pair<qsizetype, qsizetype>> found;
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype end = addressEnd(text, at);
        if (end < 0) {
            ++at;
            continue;
        }
        found.append({at, end - at});
        at = end;
    }
    return found;
}

QString pickGenderVariant(Core::Turn& turn, int variant)
{
    if (!turn.state.answer.contains(u'/'))
        return turn.state.answer; // nothing to pick, nothing to hide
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
