/*
 * Answers a question turn from the knowledge base tables of mountains, states, persons, things,
 * abbreviations and places. answerQuestion wraps a Question around the turn's state and a
 * KnowledgeIndex, and Question::run tries the stages in a fixed order: topic templates, mountains,
 * states, classic templates, then, while databases are on, persons, things, abbreviations and
 * places. Each stage writes through ConversationState::setAnswer and sets answerTag, which the
 * mountain and state stages read back to answer a follow-up that names nothing. Lookups walk the
 * word slots from slot 1 and use the index's maps to jump straight to the candidate rows of a
 * word.
 */
#include "Encyclopedia.h"

#include "KnowledgeIndex.h"
#include "SentenceTemplates.h"
#include "core/TurnFailure.h"
#include "core/AppPaths.h"
#include "core/TurnFailure.h"

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace Knowledge {

namespace {

// The placeholder askPerson sets before its lookups; its AnswerKind::Thinking tells askPerson
// whether a pass replaced it, and run clears it before the stages that treat any non-empty answer
// as given.
const QString kThinking = u"Přemýšlím ..."_s;

using Core::kScannedSlots;

// One question against the tables; it holds references into the turn, so it lives only for the
// call to run in answerQuestion.
class Question
{
public:
    Question(Core::Turn& turn, const KnowledgeIndex& index)
        : turn(turn), s(turn.state), kb(turn.knowledge()), index(index), w(turn.state.words)
    {
        // The last filled slot, found from the top down: the loop stops at the first non-empty
        // slot, and an empty sentence leaves m_words at 0, so has then finds no non-empty word at
        // all.
        for (int slot = kScannedSlots; slot >= 1 && m_words == 0; --slot)
            if (!w[slot].isEmpty())
                m_words = slot;
    }

    void run();

private:
    // The last slot a lookup in `map` must see: past the words, every slot is empty and finds
    // nothing unless the map holds the empty word.
    template <typename Map>
    int endOf(const Map& map) const
    {
        // Example: words in slots 1 to 3 give a scan up to slot 4, unless kScannedSlots is
        // smaller; a map keyed by the empty word is scanned over every slot, since each empty slot
        // can match it.
        return map.find(QStringView()) == map.end() ? std::min(m_words + 1, kScannedSlots) : kScannedSlots;
    }

    bool has(QStringView word) const
    {
        // An empty word is searched in every slot, because the slots past m_words are empty and
        // match it; any other word only up to the last filled slot.
        const int end = word.isEmpty() ? kScannedSlots : m_words;
        for (int slot = 1; slot <= end; ++slot)
            if (w[slot] == word)
                return true;
        return false;
    }
    bool hasAny(std::initializer_list<QStringView> words) const
    {
        for (QStringView word : words)
            if (has(word))
                return true;
        return false;
    }

    std::optional<int> recallFor(int level) const;
    bool mountainAt(int row, int slot) const;
    bool stateAt(int row, int slot) const;
    bool placeAt(int row, int slot) const;
    bool thingAt(int row, int slot) const;
    int firstNamedMountain() const;
    int firstNamedState() const;
    int firstNamedPlace() const;
    bool knownPlaceNamed() const;

    bool askMountain(bool known);
    bool askState(bool known);
    bool askPerson();
    bool askThing();
    void askAbbreviation();
    void askPlace();
    QString personText(int row, int recall);

    Core::Turn& turn;
    Core::ConversationState& s;
    const Core::KnowledgeBase& kb;
    const KnowledgeIndex& index;
    const Core::WordSlots& w;
    int m_words = 0; // the last slot that holds a word
};

// How well the bot recalls an item of this level at the checked knowledge item; nothing when
// the combination is not in the table (the recall level then stays as it was).
std::optional<int> Question::recallFor(int level) const
{
    const Core::MenuChecks& m = s.menus;
    const int checked = Core::knowledgeItemLevel(m.knowledge);
    if (checked == 0 || level < 1 || level > 3)
        return std::nullopt;
    // Rows are the checked level 1 to 4, columns the item's level 1 to 3: checked level 2 and an
    // item of level 1 give recall 1, and checked level 4 gives 3 for every item.
    static constexpr int kTable[4][3] = {{0, 1, 3}, {1, 2, 3}, {2, 3, 3}, {3, 3, 3}};
    return kTable[checked - 1][level - 1];
}

bool Question::mountainAt(int row, int slot) const
{
    const Core::Mountain& m = kb.mountains[row];
    // The second and third name words are optional: an empty one matches whatever follows, so a
    // one-word mountain matches at its slot alone.
    return m.nameWord1 == w[slot] && (m.nameWord2.isEmpty() || m.nameWord2 == w[slot + 1]) &&
           (m.nameWord3.isEmpty() || m.nameWord3 == w[slot + 2]);
}

bool Question::stateAt(int row, int slot) const
{
    const Core::State& st = kb.states[row];
    return st.nameWord1 == w[slot] && (st.nameWord2.isEmpty() || st.nameWord2 == w[slot + 1]);
}

bool Question::placeAt(int row, int slot) const
{
    const QString& name = kb.places[row].placeName;
    // A one-word place matches at its own slot; a two-word place matches at the slot of its second
    // word, taken together with the slot before it by equalsJoined.
    return name == w[slot] || equalsJoined(name, {w[slot - 1], w[slot]});
}

bool Question::thingAt(int row, int slot) const
{
    const QString& name = kb.things[row].thingName;
    // A thing's name may span one to three slots starting at slot; the single word is tried first.
    return name == w[slot] || equalsJoined(name, {w[slot], w[slot + 1]}) ||
           equalsJoined(name, {w[slot], w[slot + 1], w[slot + 2]});
}

// The row named earliest in the sentence; the first in table order at the same slot.
int Question::firstNamedMountain() const
{
    for (int slot = 1, end = endOf(index.mountainsByWord1); slot <= end; ++slot)
        for (int row : rowsOf(index.mountainsByWord1, w[slot]))
            if (mountainAt(row, slot))
                return row;
    return -1;
}

int Question::firstNamedState() const
{
    for (int slot = 1, end = endOf(index.statesByWord1); slot <= end; ++slot)
        for (int row : rowsOf(index.statesByWord1, w[slot]))
            if (stateAt(row, slot))
                return row;
    return -1;
}

// The first row in table order that the sentence names anywhere.
int Question::firstNamedPlace() const
{
    int best = -1;
    // From slot 0 the pair check placeAt(row, start + 1) also covers a name at slot 1, alone or
    // joined with slot 0.
    for (int start = 0, end = endOf(index.placesByFirstWord); start <= end; ++start) {
        for (int row : rowsOf(index.placesByFirstWord, firstWordOf(w[start]))) {
            // The break relies on rowsOf listing rows in ascending order: no later row of this
            // slot can come before the row already found.
            if (best >= 0 && row >= best)
                break;
            // placeAt reads the slot before the one it is given, so slot 0 is only ever passed as
            // the first word of a pair.
            const bool single = start >= 1 && placeAt(row, start);
            const bool pair = start + 1 <= kScannedSlots && placeAt(row, start + 1);
            if (single || pair)
                best = row;
        }
    }
    return best;
}

bool Question::knownPlaceNamed() const
{
    // Tells askMountain and askState whether the sentence names a place of its own; only when none
    // is named may they fall back to the row of the previous answer's tag.
    return firstNamedMountain() >= 0 || firstNamedState() >= 0 || firstNamedPlace() >= 0;
}

bool Question::askMountain(bool known)
{
    int row = firstNamedMountain();
    const bool byName = row >= 0;
    // Nothing named: a follow-up such as "a jak je vysoká?" is answered about the mountain of the
    // previous answer, found by its tag.
    if (!byName && !known)
        row = rowOf(index.firstMountainByTag, s.answerTag);
    if (row < 0)
        return false;
    const Core::Mountain& m = kb.mountains[row];

    const bool height = (has(u"jak") && hasAny({u"vysoka", u"vysoky", u"vysoke"})) || (has(u"kolik") && has(u"meri"));
    const bool location = has(u"kde") && hasAny({u"je", u"tyci", u"lezi"});
    const bool what = has(u"co") && has(u"je");

    bool numeric = true;
    const QString levelText = m.level.trimmed();
    // An empty level counts as 0 and leaves the mountain unanswered; a level that is no number
    // stops the stage with a type-mismatch failure, which answerQuestion reports before the turn
    // goes on.
    const double value = m.level.isEmpty() ? 0 : levelText.toDouble(&numeric);
    if (!numeric)
        throw Core::TurnFailure(Core::FailureKind::Other, u"Neshoda typů"_s);
    // "3.0" is level 3; "2.5" is no level of the table.
    const int level = value == 1 || value == 2 || value == 3 ? static_cast<int>(value) : 0;
    // recallFor gives nothing for level 0, which value_or turns into 0 and so into a false return.
    const int recall = recallFor(level).value_or(0);

    if (recall == 3) {
        QString answer;
        if (location && height)
            answer = u"Leží "_s + m.location + u" a měří "_s + m.height + u" m."_s;
        else if (location)
            answer = byName ? QString(m.displayName + u" leží "_s + m.location + u"."_s) : u"Leží "_s + m.location + u"."_s;
        else if (height)
            answer = byName ? QString(m.displayName + u" měří "_s + m.height + u" m."_s) : u"Měří "_s + m.height + u" m."_s;
        else if (what)
            answer = m.displayName + u" je hora ležící "_s + m.location;
        // With none of the three question kinds asked nothing is written, and the return tells
        // whether an earlier stage's answer is there.
        if (location || height || what) {
            s.setAnswer(answer);
            // The tag lets a follow-up that names no mountain find this row again through
            // firstMountainByTag.
            s.answerTag = m.mountainTag;
            s.skipRepeatCount = true;
        }
        return !s.answer.isEmpty();
    }
    // Partial recall: the bot admits not knowing unless an earlier stage already answered; either
    // way the question counts as handled.
    if (recall == 1 || recall == 2) {
        if (s.answer.isEmpty())
            s.setAnswer(u"To nevím, promiň"_s, Core::AnswerKind::Unsure);
        return true;
    }
    return false;
}

bool Question::askState(bool known)
{
    int row = firstNamedState();
    if (row < 0 && !known)
        row = rowOf(index.firstStateByWord1, s.answerTag);
    if (row < 0)
        return false;
    const Core::State& st = kb.states[row];

    const bool population = has(u"kolik") && has(u"obyvatel");
    const bool area = has(u"jakou") && has(u"rozlohu");
    const bool capital = has(u"hlavni") && has(u"mesto");
    const bool location = has(u"kde") && has(u"lezi");
    const bool what = has(u"co") && has(u"je");
    // State levels are used as stored: a level outside 1 to 3 gives no recall, and the stage
    // passes the question on.
    const int recall = recallFor(st.level).value_or(0);

    if (recall == 3) {
        // Clauses follow a fixed order, what, location, capital, area, population: asking what a
        // state is and its capital gives "X je stát, má hlavní město Y."
        if (!(population || area || capital || location || what))
            return false;
        QString answer = st.displayName;
        bool appended = false;
        if (what) {
            answer += u" je stát"_s;
            appended = true;
        }
        if (location) {
            answer += (appended ? u", leží "_s : u" leží "_s) + st.location;
            appended = true;
        }
        if (capital) {
            answer += (appended ? u", má hlavní město "_s : u" má hlavní město "_s) + st.capital;
            appended = true;
        }
        if (area) {
            answer += (appended ? u", rozkládá se na "_s : u" se rozkládá na "_s) + st.area;
            appended = true;
        }
        if (population)
            answer += (appended ? u" a má "_s : u" má "_s) + st.population + u" obyvatel"_s;
        s.setAnswer(answer + u"."_s);
        // nameWord1 is the key firstStateByWord1 looks up when the next question names no state.
        s.answerTag = st.nameWord1;
        s.skipRepeatCount = true;
        return true;
    }
    if (recall == 1 || recall == 2) {
        if (s.answer.isEmpty())
            s.setAnswer(u"To nevím, promiň."_s, Core::AnswerKind::DontKnow);
        return true;
    }
    return false;
}

QString Question::personText(int row, int recall)
{
    static const QString kVague[3][3] = {
        {u"Hele, promiň, to nevím."_s, u"Fakt promiň, ale to nevím."_s, u"Nemám tušení."_s},
        {u"To jméno mi něco připomíná ..."_s, u"To jméno znám .... ale odkud."_s, u"To jméno už jsem někde slyšel ..."_s},
        {u"Jo, to je ňákej známej člověk, kdo jen může ..."_s, u"To jméno je mi hrozně povědomý, jen si vzpomenout."_s,
         u"Mám pocit, že je to nějakej slavnej člověk."_s}};
    // The draw is taken on every call, recall 3 included, and used 1-based to pick one of three
    // lines; recall 0 to 2 picks a vague line of its row, recall 3 the record's own text.
    const int draw = turn.services.random.draw(3);
    return recall == 3 ? kb.persons[row].personAnswer : kVague[recall][draw - 1];
}

// Both passes pick the first row in table order that matches; only that row's text is shown,
// so only that row needs its draw.
bool Question::askPerson()
{
    // An answer an earlier stage gave (say, to "kdo je" with the bot's own name) stands unless
    // the person tables know better.
    const QString earlier = s.answer;
    const Core::AnswerKind earlierKind = s.answerKind;
    const QString earlierStage = s.answerStage;
    s.setAnswer(kThinking, Core::AnswerKind::Thinking);
    s.currentDataFile = u" - Jeden z databázových souborů"_s;
    s.currentDataFolder.clear();
    // A level outside the table keeps the recall of the row before it.
    const auto recallAt = [this](int row) {
        for (int r = row; r >= 0; --r)
            if (const auto recall = recallFor(kb.persons[r].level))
                return *recall;
        return 0;
    };
    // Specific only at full recall; a lower recall shows a vague line as Unsure, yet still tags
    // the row's key.
    const auto answerFrom = [&](int row) {
        const int recall = recallAt(row);
        s.setAnswer(personText(row, recall), recall == 3 ? Core::AnswerKind::Specific : Core::AnswerKind::Unsure);
        s.answerTag = kb.persons[row].personKey;
    };

    int byName = -1;
    // First pass: full names of two words, the slot before and this one, so slot 1 pairs with slot
    // 0; the break relies on ascending rows, as in the place stage.
    for (int slot = 1, end = endOf(index.personsByFirstWord); slot <= end; ++slot)
        for (int row : rowsOf(index.personsByFirstWord, firstWordOf(w[slot - 1]))) {
            if (byName >= 0 && row >= byName)
                break;
            if (equalsJoined(kb.persons[row].fullName, {w[slot - 1], w[slot]}))
                byName = row;
        }
    if (byName >= 0)
        answerFrom(byName);
    // answerFrom replaced the placeholder, so the name pass answered.
    if (s.answerKind != Core::AnswerKind::Thinking)
        return true;

    int byKey = -1;
    // Second pass: a single word that is a person's key; the lowest row over all slots wins.
    for (int slot = 1, end = endOf(index.firstPersonByKey); slot <= end; ++slot) {
        const int row = rowOf(index.firstPersonByKey, w[slot]);
        if (row >= 0 && (byKey < 0 || row < byKey))
            byKey = row;
    }
    if (byKey >= 0)
        answerFrom(byKey);
    // Nothing by key: the earlier stage's answer, its kind and stage come back in place of the
    // placeholder.
    if (byKey < 0 && !earlier.isEmpty()) {
        s.setAnswer(earlier, earlierKind);
        s.answerStage = earlierStage;
        return true;
    }
    // Returning false lets run go on to the thing stage, which keeps this don't-know line when it
    // finds no thing.
    if (s.answer.isEmpty() || s.answerKind == Core::AnswerKind::Thinking) {
        s.setAnswer(u"Sorry "_s + s.user.salutation + u", to nevím."_s, Core::AnswerKind::DontKnow);
        return false;
    }
    return true;
}

bool Question::askThing()
{
    int found = -1;
    // The same scan as the place stage: the lowest row over all slots, the break again relying on
    // ascending rows.
    for (int slot = 1, end = endOf(index.thingsByFirstWord); slot <= end; ++slot)
        for (int row : rowsOf(index.thingsByFirstWord, firstWordOf(w[slot]))) {
            if (found >= 0 && row >= found)
                break;
            if (thingAt(row, slot))
                found = row;
        }
    if (found >= 0) {
        const Core::Thing& thing = kb.things[found];
        const int level = s.knowledgeLevel;
        // Level 3 things are known at any knowledge level, level 2 above level 1, level 1 only at
        // level 4: a level 2 thing at knowledge level 1 gets the don't-know line.
        if (thing.level == 3 || (thing.level == 2 && level > 1) || (thing.level == 1 && level == 4)) {
            s.setAnswer(thing.thingAnswer);
            s.answerTag = thing.thingName;
        } else {
            s.setAnswer(u"To nevím, promiň."_s, Core::AnswerKind::DontKnow);
        }
        return true;
    }
    // An earlier answer other than the placeholder stands and counts as handled.
    if (s.answer.isEmpty() || s.answerKind == Core::AnswerKind::Thinking) {
        s.setAnswer(u"To nemám páru, sorry."_s, Core::AnswerKind::DontKnow);
        return false;
    }
    return true;
}

// The decision looks at the answer line, not at a match: an answer already present decides
// at the very first row.
void Question::askAbbreviation()
{
    // A start past the end means no row; rows before the first one named in any slot cannot match,
    // so the scan begins there.
    int start = kb.abbreviations.size();
    if (!s.answer.isEmpty()) {
        start = 0;
    } else {
        for (int slot = 1, end = endOf(index.firstAbbreviation); slot <= end; ++slot) {
            const int row = rowOf(index.firstAbbreviation, w[slot]);
            if (row >= 0 && row < start)
                start = row;
        }
    }
    // The scan stops at the first row and slot where the answer is non-empty, then keeps it or
    // replaces it by the unsure line: knowledge level 4 keeps all, level 3 rows of level 2 or
    // more, lower levels none.
    for (int row = start; row < kb.abbreviations.size(); ++row) {
        const Core::Abbreviation& a = kb.abbreviations[row];
        for (int slot = 1; slot <= kScannedSlots; ++slot) {
            if (a.abbreviation == w[slot]) {
                s.setAnswer(a.meaning);
                s.answerTag = a.abbreviation;
            }
            if (!s.answer.isEmpty()) {
                const bool keep = s.knowledgeLevel == 4 || (s.knowledgeLevel == 3 && a.level >= 2);
                if (!keep)
                    s.setAnswer(u"Promiň, to nevím."_s, Core::AnswerKind::Unsure);
                return;
            }
        }
    }
    // No row matched any slot, or the table is empty.
    s.setAnswer(u"To nevím, promiň."_s, Core::AnswerKind::DontKnow);
}

void Question::askPlace()
{
    // Names the tables the place answer comes from, relative to the data folder.
    s.currentDataFile = Core::relativeDataPath(u"\\databaze\\dathory.dbf nebo databaze\\datstaty.dbf"_s);
    s.currentDataFolder.clear();
    const int row = firstNamedPlace();
    if (row >= 0) {
        s.setAnswer(kb.places[row].placeAnswer);
        s.answerTag = kb.places[row].placeName;
    }
    if (s.answer.isEmpty())
        s.setAnswer(u"Sorry, to nevím."_s, Core::AnswerKind::DontKnow);
}

void Question::run()
{
    // Topic templates answer first; mountains and states come before the classic templates, and
    // the database stages after them.
    if (matchTopicTemplates(turn, Core::TemplateKind::Question))
        return;
    // Computed once for both askMountain and askState, which use it to decide whether the previous
    // answer's tag may stand in for a name.
    const bool known = knownPlaceNamed();
    if (askMountain(known) || askState(known))
        return;
    if (matchClassicTemplates(turn, Core::TemplateKind::Question))
        return;
    if (s.databasesOff)
        return;
    if (has(u"kdo") && hasAny({u"je", u"byl", u"byla"}) && askPerson())
        return;
    if (has(u"co") && has(u"je") && askThing())
        return;
    if (s.answerKind == Core::AnswerKind::Thinking)
        s.clearAnswer();
    if (has(u"co") && hasAny({u"je", u"znamena"})) {
        askAbbreviation();
        return;
    }
    if (hasAny({u"kde", u"kudy", u"kudyma"}) && hasAny({u"je", u"lezi", u"stoji", u"tyci", u"vede", u"tece", u"proteka"}))
        askPlace();
}

} // namespace

Core::Outcome answerQuestion(Core::Turn& turn)
{
    // The stage handles its own failures: the turn goes on as after a stage that did not answer.
    Core::runReportingFailures(turn, [&turn] {
        // scratch lives through the whole run, so an index that indexOf keeps there outlives the
        // Question referring to it.
        std::optional<KnowledgeIndex> scratch;
        Question(turn, indexOf(turn.knowledge(), scratch)).run();
    });
    return Core::Outcome::Continue;
}

} // namespace Knowledge
