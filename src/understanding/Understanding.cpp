#include "Understanding.h"

#include "Feelings.h"
#include "Numbers.h"
#include "PersonalFacts.h"
#include "Phrases.h"
#include "knowledge/Consult.h"
#include "knowledge/KnowledgeIndex.h"

using namespace Qt::Literals::StringLiterals;

namespace Understanding {

namespace {

bool isOneOf(const Core::Turn& turn, const QString& word, QStringView section)
{
    return isEntry(turn, section, word);
}

// Drops the first `n` words, keeping the typed words in line with them.
void dropLeadingWords(Core::ConversationState& s, int n)
{
    for (Core::WordSlots* table : {&s.words, &s.typedWords}) {
        int first = 1;
        if (table == &s.typedWords) // the typed table may hold empty table of doubled blanks
            for (int skipped = 0; first < Core::kWordSlots && skipped < n; ++first)
                if (!(*table)[first].isEmpty())
                    ++skipped;
        const int from = table == &s.words ? 1 + n : first;
        int to = 1;
        for (int i = from; i < Core::kWordSlots; ++i)
            (*table)[to++] = (*table)[i];
        for (; to < Core::kWordSlots; ++to)
            (*table)[to].clear();
    }
}

// A sentence that begins with a question word or a question phrase is a question, "?" or not.
void readAsQuestion(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    if (s.words[1].isEmpty())
        return;
    // "Víš, kde je Praha" asks where Praha is.
    if (isOneOf(turn, s.words[1], u"otazky-uvod") && isOneOf(turn, s.words[2], u"otazky")) {
        dropLeadingWords(s, 1);
        s.isQuestion = true;
        return;
    }
    if (s.isQuestion)
        return;
    if (isOneOf(turn, s.words[1], u"otazky") || isOneOf(turn, s.words[1], u"otazky-uvod") ||
        (s.words[1] == u"a" && isOneOf(turn, s.words[2], u"otazky")))
        s.isQuestion = true;
}

// The question and template stages asked once more, with the words in the forms they know;
// true when they knew an answer, which then stands with those words.
bool retryWithKnownForms(Core::Turn& turn, const Core::WordSlots& words, bool question)
{
    const Knowledge::Reply reply = Knowledge::consult(turn, words, question);
    if (reply.kind != Core::AnswerKind::Specific)
        return false;
    Core::ConversationState& s = turn.state;
    s.words = words;
    s.isQuestion = question;
    s.setAnswer(reply.answer, reply.kind);
    s.answerTag = reply.tag;
    s.answerTagHasSuffix = reply.tagHasSuffix;
    s.skipRepeatCount = s.skipRepeatCount || reply.skipRepeatCount;
    return true;
}

bool answerThroughWordForms(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    std::optional<Knowledge::KnowledgeIndex> scratch;
    const Knowledge::KnowledgeIndex& index = Knowledge::indexOf(turn.knowledge(), scratch);
    // Words the tables know under another name ("jsou" → "je", "cesko" → "ceska republika"),
    // then the forms of declined and conjugated words.
    Core::WordSlots words{};
    bool changed = false;
    int to = 1;
    for (int slot = 1; slot <= Core::kScannedSlots && !s.words[slot].isEmpty() && to <= Core::kScannedSlots;
         ++slot) {
        if (const QString* same = lineStartingWith(turn, u"stejna-slova", s.words[slot])) {
            for (QStringView part : QStringView(*same).mid(s.words[slot].size() + 1).tokenize(u' ', Qt::SkipEmptyParts))
                if (to <= Core::kScannedSlots)
                    words[to++] = part.toString();
            changed = true;
            continue;
        }
        const QString form = Knowledge::knownFormOf(index, s.words[slot]);
        changed = changed || !form.isEmpty();
        words[to++] = form.isEmpty() ? s.words[slot] : form;
    }
    // "Co víš o Masarykovi", "Znáš Paříž": asked as who, what and where it is.
    int subject = 0;
    for (const QString& line : entries(turn, u"otazka-o"))
        for (int slot = 1; slot <= 3 && !subject; ++slot)
            if (matchesAt(s, line, slot))
                subject = slot + static_cast<int>(line.count(u' ')) + 1;
    if (subject > 0 && subject <= Core::kScannedSlots && !words[subject].isEmpty()) {
        // The subject as typed first, then every word of it in the form the tables know.
        for (bool stems : {false, true}) {
            for (QStringView lead : {u"kdo", u"co", u"kde"}) {
                Core::WordSlots asked{};
                asked[1] = lead.toString();
                asked[2] = u"je"_s;
                for (int i = subject, to = 3; i <= Core::kScannedSlots && to <= Core::kScannedSlots; ++i, ++to) {
                    const QString form = stems ? Knowledge::stemFormOf(index, words[i]) : QString();
                    asked[to] = form.isEmpty() ? words[i] : form;
                }
                if (retryWithKnownForms(turn, asked, true))
                    return true;
            }
        }
    }
    return changed && retryWithKnownForms(turn, words, s.isQuestion);
}

bool answerGreeting(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    const qsizetype count = wordCount(s);
    int start = 1;
    while (start < 3 && isOneOf(turn, s.words[start], u"uvodni-slova"))
        ++start;
    for (const auto& [phrases, answers] : {std::pair{u"rozlouceni-fraze", u"rozlouceni"},
                                           std::pair{u"pozdrav-fraze", u"pozdrav"}}) {
        for (const QString& line : entries(turn, phrases)) {
            const qsizetype length = line.count(u' ') + 1;
            // The phrase, then at most a name or two words more.
            if (!matchesAt(s, line, start) || count > start - 1 + length + 2)
                continue;
            QString section = QString::fromUtf16(answers);
            int at = 0;
            if (section == u"rozlouceni" && hasLine(turn, u"dobrou-noc-slova", 1, &at))
                section = u"dobrou-noc"_s;
            else if (section == u"rozlouceni" && hasLine(turn, u"zitra-slova", 1, &at))
                section = u"rozlouceni-zitra"_s;
            s.setAnswer(say(turn, section, {{u"osloveni", s.user.salutation}}));
            s.answerTag = section == u"pozdrav" ? u"pozdrav"_s : u"rozlouceni"_s;
            return !s.answer.isEmpty();
        }
    }
    return false;
}

bool answerAbility(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    for (const auto& [lead, section] : {std::pair{u"umis", u"umis"}, std::pair{u"muzes", u"muzes"},
                                        std::pair{u"dokazes", u"umis"}}) {
        if (s.words[1] == lead && !s.words[2].isEmpty()) {
            s.setAnswer(say(turn, section));
            s.answerTag = u"umim"_s;
            return !s.answer.isEmpty();
        }
    }
    return false;
}

bool named(Core::Turn& turn, bool answered, const char16_t* stage)
{
    if (answered)
        turn.state.answerStage = QString::fromUtf16(stage);
    return answered;
}

} // namespace

namespace {

Core::Outcome answerBeforeStages(Core::Turn& turn);

} // namespace

// The layer's answers say what the user asked for; asking again is no repetition.
Core::Outcome answerFirst(Core::Turn& turn)
{
    const Core::Outcome outcome = answerBeforeStages(turn);
    if (outcome == Core::Outcome::Done)
        turn.state.skipRepeatCount = true;
    return outcome;
}

namespace {

Core::Outcome answerBeforeStages(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    // Thoughts of self-harm are answered seriously whatever the settings say.
    if (answerSelfHarm(turn))
        return Core::Outcome::Done;
    if (!s.understanding || s.words[1].isEmpty() || turn.knowledge().phrases.isEmpty())
        return Core::Outcome::Continue;
    const Signals heard = signalsOf(turn);
    readAsQuestion(turn);
    if (answerForget(turn))
        return Core::Outcome::Done;
    if (s.isQuestion && answerPersonalQuestion(turn))
        return Core::Outcome::Done;
    if (named(turn, answerArithmetic(turn), u"understanding/arithmetic") ||
        named(turn, answerDaysUntil(turn), u"understanding/dates"))
        return Core::Outcome::Done;
    if (answerNews(turn, heard))
        return Core::Outcome::Done;
    return takePersonalStatement(turn);
}

} // namespace

bool answerLast(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    if (s.words[1].isEmpty() || turn.knowledge().phrases.isEmpty())
        return false;
    const QString answer = s.answer;
    const Core::AnswerKind kind = s.answerKind;
    const QString stage = s.answerStage;
    const QString tag = s.answerTag;
    const bool suffix = s.answerTagHasSuffix;
    if (named(turn, acknowledgeStatement(turn), u"understanding/facts") ||
        named(turn, answerDate(turn), u"understanding/dates") ||
        named(turn, answerGreeting(turn), u"understanding/greetings") ||
        named(turn, answerThroughWordForms(turn), u"understanding/forms") ||
        named(turn, answerAbility(turn), u"understanding/ability"))
        return true; // the tail counts no repetition after this point
    s.setAnswer(answer, kind);
    s.answerStage = stage;
    s.answerTag = tag;
    s.answerTagHasSuffix = suffix;
    return false;
}

} // namespace Understanding
