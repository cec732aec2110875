/*
 * Runs the understanding layer before and after the other answering stages of a turn. answerFirst
 * runs first: serious topics, then conversation threads (pending offers, another joke, mood
 * replies, "a ty?", short elliptic follow-ups) read from and written to state.threadNotes, then
 * facts, forgetting, personal questions, arithmetic, dates, feelings, intents and news; the first
 * stage that answers ends the turn with Done. answerLast runs afterwards and tries statements,
 * dates, greetings, word forms, abilities and a late fact search, restoring the earlier answer
 * when none of them answers. Both read the folded word slots and the typed slots kept in line with
 * them.
 */
#include "Understanding.h"

#include "Feelings.h"
#include "IntentAnswers.h"
#include "Numbers.h"
#include "PersonalFacts.h"
#include "PersonalMemory.h"
#include "skills/BasicSentences.h"
#include "Phrases.h"
#include "knowledge/Consult.h"
#include "knowledge/FactSearch.h"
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
    // Both tables are shifted left by n words and their tails are cleared. Slot 0 is never
    // touched.
    for (Core::WordSlots* table : {&s.words, &s.typedWords}) {
        int first = 1;
        // The typed table may contain empty slots, so its start is found by counting n non-empty
        // entries. `first` ends just past the nth such entry.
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
    // A leading "a" before a question word ("a kde…") still makes the sentence a question.
    if (isOneOf(turn, s.words[1], u"otazky") || isOneOf(turn, s.words[1], u"otazky-uvod") ||
        (s.words[1] == u"a" && isOneOf(turn, s.words[2], u"otazky")))
        s.isQuestion = true;
}

// The question and template stages asked once more, with the words in the forms they know;
// true when they knew an answer, which then stands with those words.
bool retryWithKnownForms(Core::Turn& turn, const Core::WordSlots& words, bool question)
{
    const Knowledge::Reply reply = Knowledge::consult(turn, words, question);
    // Only a Specific reply is adopted. On any other reply the state is left as it was.
    if (reply.kind != Core::AnswerKind::Specific)
        return false;
    Core::ConversationState& s = turn.state;
    // The retried words replace the sentence, so later stages and the thread notes see the forms
    // that were answered.
    s.words = words;
    s.isQuestion = question;
    s.setAnswer(reply.answer, reply.kind);
    s.answerTag = reply.tag;
    s.answerTagHasSuffix = reply.tagHasSuffix;
    // The flag is ORed, so a skip already set for this turn is never cleared here.
    s.skipRepeatCount = s.skipRepeatCount || reply.skipRepeatCount;
    return true;
}

bool answerThroughWordForms(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    std::optional<Knowledge::KnowledgeIndex> scratch;
    // `index` may refer into `scratch`, which is why scratch is declared in the same scope and
    // lives as long as index does.
    const Knowledge::KnowledgeIndex& index = Knowledge::indexOf(turn.knowledge(), scratch);
    // Words the tables know under another name ("jsou" → "je", "cesko" → "ceska republika"),
    // then the forms of declined and conjugated words.
    Core::WordSlots words{};
    bool changed = false;
    int to = 1;
    for (int slot = 1; slot <= Core::kScannedSlots && !s.words[slot].isEmpty() && to <= Core::kScannedSlots;
         ++slot) {
        if (const QString* same = lineStartingWith(turn, u"stejna-slova", s.words[slot])) {
            // The replacement is the rest of the "stejna-slova" line after the word and its blank,
            // and it may hold several words ("cesko ceska republika"). Words past kScannedSlots
            // are dropped.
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
    // Uses the first line in section order that matches at slot 1, 2 or 3. The subject starts
    // right after that line: "co vis o" matching at slot 1 gives 1 + 2 + 1 = 4.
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
    // The whole sentence is retried only when at least one of its words was replaced.
    return changed && retryWithKnownForms(turn, words, s.isQuestion);
}

bool answerGreeting(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    const qsizetype count = wordCount(s);
    int start = 1;
    // At most two opening words are skipped, so the phrase must begin at slot 1, 2 or 3.
    while (start < 3 && isOneOf(turn, s.words[start], u"uvodni-slova"))
        ++start;
    // Farewell phrases are tried before greetings.
    for (const auto& [phrases, answers] : {std::pair{u"rozlouceni-fraze", u"rozlouceni"},
                                           std::pair{u"pozdrav-fraze", u"pozdrav"}}) {
        for (const QString& line : entries(turn, phrases)) {
            const qsizetype length = line.count(u' ') + 1;
            // The phrase, then at most a name or two words more.
            if (!matchesAt(s, line, start) || count > start - 1 + length + 2)
                continue;
            QString section = QString::fromUtf16(answers);
            int at = 0;
            // A good-night or "tomorrow" word anywhere in the sentence switches to a more specific
            // farewell section. Every farewell variant is tagged "rozlouceni".
            if (section == u"rozlouceni" && hasLine(turn, u"dobrou-noc-slova", 1, &at))
                section = u"dobrou-noc"_s;
            else if (section == u"rozlouceni" && hasLine(turn, u"zitra-slova", 1, &at))
                section = u"rozlouceni-zitra"_s;
            s.setAnswer(say(turn, section, {{u"osloveni", s.user.salutation}}));
            s.answerTag = section == u"pozdrav" ? u"pozdrav"_s : u"rozlouceni"_s;
            // The first matching line settles the outcome. An empty answer section gives false,
            // even though the answer has already been written.
            return !s.answer.isEmpty();
        }
    }
    return false;
}

bool answerAbility(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    // "dokazes" uses the same answers as "umis". A second word is required, so the bare word is
    // not taken as an ability question.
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
    // The stage is recorded only on an answer. The flag is passed through unchanged so calls can
    // be chained with ||.
    if (answered)
        turn.state.answerStage = QString::fromUtf16(stage);
    return answered;
}

} // namespace

namespace {

// Declared ahead because answerFirst, defined before it, calls it.
Core::Outcome answerBeforeStages(Core::Turn& turn);

QStringList wordsFrom(const Core::WordSlots& words, int from = 1)
{
    QStringList out;
    for (int i = from; i <= Core::kScannedSlots && !words[i].isEmpty(); ++i)
        out << words[i];
    return out;
}

// The typed words, doubled blanks left out.
QStringList typedWordsOf(const Core::ConversationState& s)
{
    QStringList out;
    for (int i = 1; i < Core::kWordSlots; ++i)
        if (!s.typedWords[i].isEmpty())
            out << s.typedWords[i];
    return out;
}

bool isTimeWord(const QString& word)
{
    return word == u"dnes" || word == u"dneska" || word == u"zitra" || word == u"vcera" || word == u"pozitri" ||
           word == u"predevcirem" || word.startsWith(u"vikend");
}

// "a Maďarska?" after "Co je hlavní město Rakouska?": the last question with its end replaced,
// "a zítra?" with its day replaced, "a kdy se narodil?" asked of the same one.
bool expandEllipsis(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    const QStringList previous = s.threadNotes.value(u"otazka"_s).split(u' ', Qt::SkipEmptyParts);
    const QStringList previousTyped = s.threadNotes.value(u"otazka-psano"_s).split(u' ', Qt::SkipEmptyParts);
    const QStringList now = wordsFrom(s.words);
    const QStringList nowTyped = typedWordsOf(s);
    // Applies only when a previous question is noted with typed words in line, and the new
    // sentence has 2 to 5 words, starts with "a", and is neither "a ty/vy/tobe" nor a short "a
    // co…".
    if (previous.isEmpty() || previous.size() != previousTyped.size() || now.size() < 2 || now.size() > 5 ||
        now[0] != u"a" || now[1] == u"ty" || now[1] == u"vy" || now[1] == u"tobe" || (now[1] == u"co" && now.size() <= 3) ||
        nowTyped.size() != now.size())
        return false;
    const QStringList tail = now.mid(1), tailTyped = nowTyped.mid(1);
    QStringList words, typed;
    // A new question word keeps the previous subject. Leading question words and copulas are
    // stripped from the old question: if "kdo" is in "otazky", "kdo byl prvni prezident" followed
    // by "a kdy se narodil" gives "kdy se narodil prvni prezident".
    if (isOneOf(turn, tail[0], u"otazky")) {
        int subject = 0;
        while (subject < previous.size() &&
               (isOneOf(turn, previous[subject], u"otazky") || previous[subject] == u"je" || previous[subject] == u"byl" ||
                previous[subject] == u"byla" || previous[subject] == u"bylo" || previous[subject] == u"jsou" ||
                previous[subject] == u"to" || previous[subject] == u"vis"))
            ++subject;
        if (subject >= previous.size())
            return false;
        words = tail + previous.mid(subject);
        typed = tailTyped + previousTyped.mid(subject);
    } else {
        int day = -1;
        // Uses the last time word of the previous question. "a zitra" replaces it, or is appended
        // when the question had none.
        for (int i = 0; i < previous.size(); ++i)
            if (isTimeWord(previous[i]))
                day = i;
        words = previous;
        typed = previousTyped;
        if (isTimeWord(tail[0]) && day >= 0) {
            words.replace(day, tail[0]);
            typed.replace(day, tailTyped[0]);
        } else if (isTimeWord(tail[0])) {
            words += tail;
            typed += tailTyped;
        } else {
            // Otherwise the end of the old question is replaced by as many words as the tail has,
            // with at least one word kept. Example: "co je hlavni mesto rakouska" (5 words)
            // followed by "a madarska" keeps 4 words and gives "co je hlavni mesto madarska".
            const qsizetype keep = qMax<qsizetype>(1, previous.size() - tail.size());
            words = previous.mid(0, keep) + tail;
            typed = previousTyped.mid(0, keep) + tailTyped;
        }
    }
    for (int i = 1; i < Core::kWordSlots; ++i) {
        // Words beyond kScannedSlots are dropped and every later slot is cleared.
        s.words[i] = i <= words.size() && i <= Core::kScannedSlots ? words[i - 1] : QString();
        s.typedWords[i] = i <= typed.size() && i <= Core::kScannedSlots ? typed[i - 1] : QString();
    }
    s.normalizedSentence = words.join(u' ');
    s.rawSentence = typed.join(u' ') + u'?';
    s.isQuestion = true;
    // Cleared because the sentence the intent was read from has been replaced.
    turn.intentRead = false;
    return true;
}

// The bot's own side of what the user just told or asked about themself ("… a ty?").
const char16_t* botSideOf(QStringView topic)
{
    static const std::pair<QStringView, const char16_t*> kSides[] = {
        {u"jmeno", u"bot-jmeno"},      {u"prezdivka", u"bot-jmeno"},  {u"vek", u"bot-vek"},
        {u"bydliste", u"bot-bydliste"}, {u"puvod", u"bot-bydliste"}, {u"oblibene", u"bot-oblibene"},
        {u"konicek", u"bot-oblibene"}, {u"zvire", u"bot-oblibene"},  {u"mam-se", u"bot-nalada"},
        {u"plan", u"bot-co-delas"},    {u"skola", u"bot-co-delas"},  {u"prace", u"bot-co-delas"},
        {u"nalada", u"bot-nalada"},    {u"narozeniny", u"bot-vek"},  {u"rodina", u"bot-autor"},
    };
    // The "ja-" or "otazka-" prefix is removed and the first table entry that the rest starts with
    // wins. So "otazka-narozeniny" gives "bot-vek", and "mam-se" matches directly.
    const QStringView bare = topic.startsWith(u"ja-") ? topic.mid(3) : topic.startsWith(u"otazka-") ? topic.mid(7) : topic;
    for (const auto& [name, side] : kSides)
        if (bare.startsWith(name))
            return side;
    return nullptr;
}

bool isMoodReply(const QStringList& words)
{
    static const QStringView kMood[] = {u"dobry", u"dobre", u"dobrej", u"fajn", u"super", u"skvele", u"ujde", u"jde",
                                        u"pohode", u"pohoda", u"spatne", u"blbe", u"moc", u"nic", u"na", u"hovno",
                                        u"mizerne", u"vyborne", u"parada", u"ok", u"v", u"celkem", u"docela",
                                        u"taky", u"dik", u"diky", u"to", u"vpohode", u"nanic", u"normalne", u"dobry",
                                        u"supr", u"nejde", u"uzasne", u"hrozne", u"unavene", u"unaveny", u"unavena"};
    // Every word must be a mood word ("v pohode" passes word by word); an empty list is not a mood
    // reply.
    for (const QString& w : words)
        if (std::find(std::begin(kMood), std::end(kMood), w) == std::end(kMood))
            return false;
    return !words.isEmpty();
}

bool isBadMood(const QStringList& words)
{
    // One bad word is enough to make the reply bad; "unaven" covers every form starting with it.
    for (const QString& w : words)
        if (w == u"spatne" || w == u"blbe" || w == u"mizerne" || w == u"nic" || w == u"hovno" || w == u"nanic" ||
            w == u"nejde" || w == u"hrozne" || w.startsWith(u"unaven"))
            return true;
    return false;
}

Core::Outcome followThread(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    QStringList now = wordsFrom(s.words);
    // A yes or no to the bot's own pending offer comes before everything else the thread could
    // mean.
    if (answerPendingOffer(turn))
        return Core::Outcome::Done;
    // Another joke right after one.
    if (s.previousAnswerTag == u"vtip" && now.size() <= 4 &&
        (now[0] == u"dalsi" || now[0] == u"jiny" || now[0] == u"jinej" || now.join(u' ').startsWith(u"jeste jeden") ||
         now.join(u' ') == u"jeste" || now.join(u' ').startsWith(u"dej dalsi") || now.join(u' ').startsWith(u"rekni dalsi") ||
         now.join(u' ').startsWith(u"a dalsi") || now.join(u' ').startsWith(u"jeste jeden"))) {
        Skills::tellJoke(turn);
        if (!s.answer.isEmpty()) {
            s.answerStage = u"understanding/thread"_s;
            return Core::Outcome::Done;
        }
    }
    // "dobrý, a ty?": an answer about the user's mood, the question back answered too.
    const bool asksBack = now.size() >= 2 && now.back() == u"ty" && (now[now.size() - 2] == u"a" || now.size() >= 2);
    QStringList moodWords = now;
    // The trailing "a ty" or "ty" is removed before the mood check. "dobry a ty" leaves "dobry",
    // while a bare "a ty" leaves nothing and falls through to the question-back case below.
    if (asksBack)
        moodWords = now.mid(0, now.size() - (now[now.size() - 2] == u"a" ? 2 : 1));
    const auto botAskedMood = [&] {
        // Looks for how-are-you phrasing in the folded text of the bot's previous answer.
        const QString asked = foldWord(s.previousAnswer);
        return asked.contains(u"jak se mas"_s) || asked.contains(u"jak se vede"_s) || asked.contains(u"jak se dnes mas"_s);
    };
    if (isMoodReply(moodWords) && (asksBack || botAskedMood())) {
        QString text = say(turn, isBadMood(moodWords) ? u"odpoved:mam-se-spatne" : u"odpoved:mam-se-dobre",
                           {{u"osloveni", s.user.salutation}});
        if (asksBack)
            text += (text.isEmpty() ? QString() : u" "_s) + say(turn, u"moje-nalada");
        if (!text.isEmpty()) {
            s.answer = text;
            s.answerTag = u"nalada"_s;
            s.answerStage = u"understanding/thread"_s;
            // Noting "mam-se" as the topic lets a following "a ty?" be answered through botSideOf.
            s.threadNotes.insert(u"tema"_s, u"mam-se"_s);
            return Core::Outcome::Done;
        }
    }
    // "a ty?" after telling or asking something about oneself.
    const QString joined = now.join(u' ');
    if (joined == u"a ty" || joined == u"a vy" || joined == u"a co ty" || joined == u"co ty" || joined == u"a tobe" ||
        joined == u"a ty jo" || joined == u"ty" || joined == u"a ty taky") {
        // The bot's own side is found from the topic noted in an earlier turn.
        if (const char16_t* side = botSideOf(s.threadNotes.value(u"tema"_s))) {
            if (answerAsBot(turn, QString::fromUtf16(side))) {
                s.answerStage = u"understanding/thread"_s;
                return Core::Outcome::Done;
            }
        }
    }
    // An expanded follow-up is only noted, and the outcome stays Continue, so the rewritten
    // question passes through every later stage.
    if (expandEllipsis(turn))
        s.threadNotes.insert(u"elipsa"_s, u"1"_s);
    return Core::Outcome::Continue;
}

// What the next turn may lean on: the user's question and the topic about themself.
void noteThread(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    const QStringList now = wordsFrom(s.words);
    // Runs after followThread, so an expanded follow-up is stored as the new question and
    // follow-ups can chain. A short "a ty/a vy" never overwrites the stored question.
    if (s.isQuestion && now.size() >= 2 && !(now.size() <= 3 && now[0] == u"a" && (now[1] == u"ty" || now[1] == u"vy"))) {
        s.threadNotes.insert(u"otazka"_s, now.join(u' '));
        s.threadNotes.insert(u"otazka-psano"_s, typedWordsOf(s).join(u' '));
    }
    const HeardIntent heard = heardIntent(turn);
    // Only an intent heard with a score of at least 0.35 and a personal prefix becomes the topic.
    if (heard.score >= 0.35f && (heard.name.startsWith(u"ja-") || heard.name.startsWith(u"otazka-") ||
                                 heard.name.startsWith(u"mam-se")))
        s.threadNotes.insert(u"tema"_s, heard.name);
}

} // namespace

// The layer's answers say what the user asked for; asking again is no repetition.
Core::Outcome answerFirst(Core::Turn& turn)
{
    const Core::Outcome outcome = answerBeforeStages(turn);
    // Only answers from this layer mark the turn as not counting a repetition; Continue leaves the
    // flag as it is.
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
    // Before anything is taken as a fact about the user or a thread.
    if (answerLikelyCrisis(turn))
        return Core::Outcome::Done;
    // Signals are read before readAsQuestion and followThread can drop or rewrite words, so
    // answerNews sees the sentence as it was given.
    const Signals heard = signalsOf(turn);
    applyStoredSalutation(turn);
    readAsQuestion(turn);
    const bool settled = followThread(turn) == Core::Outcome::Done;
    noteThread(turn);
    // noteThread has run by this point, so a settled thread reply still leaves its notes for the
    // next turn.
    if (settled)
        return Core::Outcome::Done;
    // "kdo byl první …", "kde se narodil …", "na jaké řece leží …": a fact, whatever intent it resembles.
    if (named(turn, Knowledge::answerFactsEarly(turn), u"facts"))
        return Core::Outcome::Done;
    if (answerForget(turn) || forgetFacts(turn))
        return Core::Outcome::Done;
    if ((s.isQuestion && answerPersonalQuestion(turn)) || answerAboutMember(turn))
        return Core::Outcome::Done;
    if (const HeardIntent asked = heardIntent(turn);
        asked.name.startsWith(u"otazka-") && asked.score >= 0.45f && answerFactQuestion(turn, asked.name))
        return Core::Outcome::Done;
    if (named(turn, answerArithmetic(turn), u"understanding/arithmetic") ||
        named(turn, answerDaysUntil(turn), u"understanding/dates"))
        return Core::Outcome::Done;
    if (hearsFeeling(turn)) {
        // "Narodila se nám dcera!" wants joy, not "I'll remember you have a daughter"; the fact
        // is still kept, quietly.
        const QString offer = s.threadNotes.value(u"ceka"_s);
        const bool told = takeFacts(turn, true) == Core::Outcome::Done;
        if (offer.isEmpty())
            s.threadNotes.remove(u"ceka"_s);
        else
            s.threadNotes.insert(u"ceka"_s, offer);
        // A stored fact ends the turn even when no intent answered.
        if (answerIntentFirst(turn) == Core::Outcome::Done || told)
            return Core::Outcome::Done;
    } else if (takeFacts(turn, true) == Core::Outcome::Done || answerIntentFirst(turn) == Core::Outcome::Done) {
        return Core::Outcome::Done;
    }
    if (answerNews(turn, heard))
        return Core::Outcome::Done;
    // Facts are taken in the broader sense only after intents and news had their chance.
    if (takeFacts(turn, false) == Core::Outcome::Done)
        return Core::Outcome::Done;
    return takePersonalStatement(turn);
}

} // namespace

bool answerLast(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    if (s.words[1].isEmpty() || turn.knowledge().phrases.isEmpty())
        return false;
    // The fact search has looked through every table already: its "I don't know" stands.
    if (s.answerStage == u"facts")
        return false;
    // Saved because the stages below may write an answer even when they do not succeed
    // (answerGreeting can store an empty one).
    const QString answer = s.answer;
    const Core::AnswerKind kind = s.answerKind;
    const QString stage = s.answerStage;
    const QString tag = s.answerTag;
    const bool suffix = s.answerTagHasSuffix;
    if (named(turn, acknowledgeStatement(turn), u"understanding/facts") ||
        named(turn, answerDate(turn), u"understanding/dates") || answerIntentLast(turn) ||
        named(turn, answerGreeting(turn), u"understanding/greetings") ||
        named(turn, answerThroughWordForms(turn), u"understanding/forms") ||
        named(turn, answerAbility(turn), u"understanding/ability") ||
        named(turn, Knowledge::answerFactsLast(turn), u"facts"))
        return true; // the tail counts no repetition after this point
    // No tail stage answered, so the answer, kind, stage and tag from before are restored.
    s.setAnswer(answer, kind);
    s.answerStage = stage;
    s.answerTag = tag;
    s.answerTagHasSuffix = suffix;
    return false;
}

} // namespace Understanding
