#include "Phrases.h"

using namespace Qt::Literals::StringLiterals;

namespace Understanding {

const QStringList& entries(const Engine::Turn& turn, QStringView section)
{
    static const QStringList none;
    const auto& book = turn.knowledge().phrases;
    const auto found = book.constFind(section.toString());
    return found == book.constEnd() ? none : *found;
}

QString expand(QStringView text, bool male, Fields fields)
{
    QString out;
    out.reserve(text.size() + 16);
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] != u'{') {
            out += text[i++];
            continue;
        }
        const qsizetype close = text.indexOf(u'}', i);
        if (close < 0) {
            out += text.mid(i);
            break;
        }
        const QStringView inner = text.mid(i + 1, close - i - 1);
        const qsizetype bar = inner.indexOf(u'|');
        if (bar >= 0) {
            out += male ? inner.left(bar) : inner.mid(bar + 1);
        } else {
            for (const auto& [name, value] : fields)
                if (name == inner)
                    out += value;
        }
        i = close + 1;
    }
    return out;
}

QString say(Engine::Turn& turn, QStringView section, Fields fields)
{
    const QStringList& lines = entries(turn, section);
    if (lines.isEmpty())
        return {};
    const int pick = lines.size() == 1 ? 1 : turn.services.random.draw(static_cast<int>(lines.size()));
    return expand(lines[pick - 1], turn.state.user.isMale(), fields);
}

qsizetype wordCount(const Engine::ConversationState& s)
{
    qsizetype n = 0;
    while (n < Engine::kScannedSlots && !s.words[n + 1].isEmpty())
        ++n;
    return n;
}

bool matchesAt(const Engine::ConversationState& s, QStringView line, int slot)
{
    for (QStringView part : line.tokenize(u' ', Qt::SkipEmptyParts)) {
        if (slot > Engine::kScannedSlots)
            return false;
        const QString& word = s.words[slot];
        if (part.endsWith(u'*') ? !word.startsWith(part.chopped(1)) || word.isEmpty() : word != part)
            return false;
        ++slot;
    }
    return true;
}

bool hasLine(const Engine::Turn& turn, QStringView section, int from, int* at)
{
    const QStringList& lines = entries(turn, section);
    const Engine::ConversationState& s = turn.state;
    for (int slot = from; slot <= Engine::kScannedSlots && !s.words[slot].isEmpty(); ++slot)
        for (const QString& line : lines)
            if (matchesAt(s, line, slot)) {
                if (at)
                    *at = slot;
                return true;
            }
    return false;
}

QString typedFrom(const Engine::ConversationState& s, int from, int to)
{
    // The typed words without the empty slots of doubled blanks, so they line up with the words.
    QStringList typed;
    for (int i = 1; i < Engine::kWordSlots; ++i)
        if (!s.typedWords[i].isEmpty())
            typed << s.typedWords[i];
    const bool aligned = typed.size() == wordCount(s);
    QStringList out;
    for (int slot = from; slot <= to && slot <= Engine::kScannedSlots && !s.words[slot].isEmpty(); ++slot)
        out << (aligned ? typed[slot - 1] : s.words[slot]);
    return out.join(u' ');
}

} // namespace Understanding
