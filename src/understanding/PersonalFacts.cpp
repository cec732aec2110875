/*
 * Keeps what the user says about themselves in the user file "osobni.txt", one key and value per
 * line separated by a tab, and answers from it. statementAt reads a declarative sentence into a
 * Statement with a kind, a storage key and a stored value. takePersonalStatement saves that
 * statement and records it in turn.understood, and acknowledgeStatement later confirms it from
 * there, so the two must run in that order within a turn. answerPersonalQuestion recalls facts and
 * answerForget removes them. Every one of these reads the file again and, when it changes
 * something, rewrites it whole, so nothing is held between turns.
 */
#include "PersonalFacts.h"

#include "Numbers.h"
#include "PersonalMemory.h"
#include "Phrases.h"
#include "core/TurnFailure.h"
#include "core/AppPaths.h"
#include "core/SafeFiles.h"
#include "core/TextFold.h"
#include "personality/Hate.h"

#include "core/SafeFiles.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace Understanding {

QString PersonalFacts::pathFor(const QString& appDir)
{
    return Core::userFilePath(appDir, u"osobni.txt"_s);
}

PersonalFacts PersonalFacts::read(const QString& path)
{
    PersonalFacts facts;
    QFile file(path);
    // A file that cannot be opened reads as no facts at all.
    if (!file.open(QIODevice::ReadOnly))
        return facts;
    const QString text = QString::fromUtf8(file.readAll());
    for (QStringView line : QStringView(text).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        // The key is everything before the first tab and the value is everything after it. Lines
        // without a tab, or with an empty key, are dropped.
        const qsizetype tab = line.indexOf(u'\t');
        // A fact that demeans a group is never read back, so never repeated or written again.
        if (tab > 0 && !Personality::demeansGroup(Core::foldText(line.mid(tab + 1).toString()).split(u' ')))
            facts.m_facts.append({line.left(tab).toString(), line.mid(tab + 1).toString()});
    }
    return facts;
}

QString PersonalFacts::write(const QString& path) const
{
    QString text;
    for (const auto& [key, value] : m_facts)
        text += key + u'\t' + value + u'\n';
    // The file is replaced whole. The result is a message for the user when saving fails and empty
    // when it succeeds.
    if (const QString reason = Core::saveWholeFile(path, text.toUtf8()); !reason.isEmpty())
        return Core::cannotWriteMessage(path, reason);
    return {};
}

QString PersonalFacts::value(const QString& key) const
{
    // Only the first fact with the key is returned, and a missing key gives an empty string.
    for (const auto& [k, v] : m_facts)
        if (k == key)
            return v;
    return {};
}

QStringList PersonalFacts::values(const QString& key) const
{
    QStringList out;
    for (const auto& [k, v] : m_facts)
        if (k == key)
            out << v;
    return out;
}

QList<std::pair<QString, QString>> PersonalFacts::withPrefix(const QString& prefix) const
{
    QList<std::pair<QString, QString>> out;
    for (const auto& fact : m_facts)
        if (fact.first.startsWith(prefix))
            out << fact;
    return out;
}

void PersonalFacts::set(const QString& key, const QString& value)
{
    // A single-valued fact overwrites the first entry with its key, or is appended when there is
    // none.
    for (auto& fact : m_facts)
        if (fact.first == key) {
            fact.second = value;
            return;
        }
    m_facts.append({key, value});
}

void PersonalFacts::add(const QString& key, const QString& value)
{
    // A multi-valued fact is not added again when the same key already holds the value, ignoring
    // case.
    for (const auto& fact : m_facts)
        if (fact.first == key && fact.second.compare(value, Qt::CaseInsensitive) == 0)
            return;
    m_facts.append({key, value});
}

bool PersonalFacts::remove(const QString& key, const QString& value)
{
    return m_facts.removeIf([&](const auto& fact) {
        // An empty value removes every fact under the key. Otherwise only entries with that value
        // are removed, ignoring case. The result is true when anything was removed.
        return fact.first == key && (value.isEmpty() || fact.second.compare(value, Qt::CaseInsensitive) == 0);
    }) > 0;
}

namespace {

// One thing the user says about themselves.
struct Statement
{
    // The kinds listed here also name the reply sections, as a prefix plus the kind.
    QString kind;  // jmeno, zvire, bydliste, vek, rad, oblibene, mam, skola, prace
    QString key;   // where it is kept
    // Pet names and favourites are kept as "who|name" or "who|value|verb", already in the bot's
    // voice, for example "tvoje kočka|Micka". split takes them apart again.
    QString value; // as kept
    // A multi-valued fact (likes, things the user has) is added with add, and any other fact
    // replaces the old one with set.
    bool many = false;
};

const Core::WordSlots& wordsOf(const Core::Turn& turn)
{
    return turn.state.words;
}

QString capitalised(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

// The user's "my" in the bot's mouth: "moje" → "tvoje".
QString yourFor(QStringView mine)
{
    // Maps the folded first-person possessives to second-person ones. A word not in the list gives
    // an empty string.
    static const std::initializer_list<std::pair<QStringView, QStringView>> kForms{
        {u"muj", u"tvůj"}, {u"moje", u"tvoje"}, {u"moji", u"tvoji"}, {u"me", u"tvé"},
        {u"ma", u"tvá"},   {u"mi", u"tví"},     {u"mou", u"tvou"}};
    for (const auto& [m, y] : kForms)
        if (m == mine)
            return y.toString();
    return {};
}

bool isPossessive(QStringView word)
{
    // "mi" is excluded because the patterns also use it as the pronoun, as in "je mi" and "říkej
    // mi".
    return !yourFor(word).isEmpty() && word != u"mi";
}

int lastSlot(const Core::ConversationState& s)
{
    // Slots start at 1, so the word count is also the slot of the last word.
    return static_cast<int>(wordCount(s));
}

QString yearsText(const Core::Turn& turn, const QString& value)
{
    return counted(turn, value.toLongLong(), u"roky");
}

std::optional<Statement> statementAt(const Core::Turn& turn, int from)
{
    const Core::ConversationState& s = turn.state;
    const Core::WordSlots& w = wordsOf(turn);
    const int last = lastSlot(s);
    // left counts the words from slot from through the last slot. All the patterns below need at
    // least two.
    const int left = last - from + 1;
    if (left < 2)
        return std::nullopt;
    const auto is = [&](int offset, std::initializer_list<QStringView> options) {
        for (QStringView o : options)
            if (w[from + offset] == o)
                return true;
        return false;
    };
    // "Jmenuji se Petr", "Říkej mi Petr", "Moje jméno je Petr".
    if ((is(0, {u"jmenuji", u"jmenuju", u"jmenuju"}) && is(1, {u"se"}) && left >= 3 && left <= 4) ||
        (is(0, {u"rikej", u"rikejte"}) && is(1, {u"mi"}) && left >= 3 && left <= 4))
        return Statement{u"jmeno"_s, u"jmeno"_s, capitalised(typedFrom(s, from + 2)), false};
    if (is(0, {u"moje", u"me"}) && is(1, {u"jmeno"}) && is(2, {u"je"}) && left >= 4 && left <= 5)
        return Statement{u"jmeno"_s, u"jmeno"_s, capitalised(typedFrom(s, from + 3)), false};
    // "Můj pes se jmenuje Rex", "Moje kočka se jmenuje Micka"; after "že" also "se moje kočka jmenuje".
    if (w[from] == u"se" && isPossessive(w[from + 1])) {
        // After "že": "se", a possessive, a noun of one or two words, then "jmenuje" and a name of
        // one or two words.
        for (int i = from + 2; i <= from + 3 && i + 1 <= last; ++i)
            if (w[i + 1] == u"jmenuje" && last - (i + 1) <= 2 && last > i + 1) {
                QStringList folded;
                for (int k = from + 2; k <= i; ++k)
                    folded << w[k];
                // The key uses the folded noun, so "kočka" and "kocka" land on the same key. The
                // who part keeps the typed, lower-cased noun.
                return Statement{u"zvire"_s, u"jmeno:"_s + folded.join(u' '),
                                 yourFor(w[from + 1]) + u' ' + typedFrom(s, from + 2, i).toLower() + u'|' +
                                     capitalised(typedFrom(s, i + 2)),
                                 false};
            }
    }
    if (isPossessive(w[from])) {
        for (int i = from + 1; i <= from + 2 && i + 2 <= last; ++i)
            if (w[i] == u"se" && w[i + 1] == u"jmenuje" && last - (i + 2) <= 1) {
                const QString noun = typedFrom(s, from + 1, i - 1).toLower();
                QStringList folded;
                for (int k = from + 1; k < i; ++k)
                    folded << w[k];
                return Statement{u"zvire"_s, u"jmeno:"_s + folded.join(u' '),
                                 yourFor(w[from]) + u' ' + noun + u'|' + capitalised(typedFrom(s, i + 2)), false};
            }
        // "Moje oblíbená barva je modrá".
        if (w[from + 1].startsWith(u"oblibe") && left >= 5) {
            // In "moje oblíbená barva je modrá" the noun is one or two words after the adjective.
            // The verb "je" or "jsou" is kept, so the answer can repeat it.
            for (int i = from + 2; i <= from + 3 && i < last; ++i)
                if (w[i] == u"je" || w[i] == u"jsou") {
                    QStringList folded;
                    for (int k = from + 2; k < i; ++k)
                        folded << w[k];
                    return Statement{u"oblibene"_s, u"oblibene:"_s + folded.join(u' '),
                                     yourFor(w[from]) + u' ' + typedFrom(s, from + 1, i - 1).toLower() + u'|' +
                                         typedFrom(s, i + 1) + u'|' + w[i],
                                     false};
                }
        }
    }
    // "Bydlím v Brně", "Bydlím na Slovensku".
    if (is(0, {u"bydlim", u"ziju"}) && is(1, {u"v", u"ve", u"na", u"u"}) && left >= 3 && left <= 5)
        return Statement{u"bydliste"_s, u"bydliste"_s, w[from + 1] + u' ' + typedFrom(s, from + 2), false};
    // "Je mi dvanáct let", "Mám 12 let", "Je mi 12".
    if ((is(0, {u"je"}) && is(1, {u"mi"})) || (is(0, {u"mi"}) && is(1, {u"je"})) || is(0, {u"mam"})) {
        // With "mám" the unit is required, so "mám 12" alone is no age. With "je mi" the number
        // may end the sentence without a unit. In "je mi dvanáct let" the number fills slot 3,
        // slot moves to 4, which is the last slot and holds "let", so the age "12" is kept.
        const bool have = is(0, {u"mam"});
        int slot = from + (have ? 1 : 2);
        const auto years = numberAt(turn, slot);
        const bool withUnit = slot == last && (w[last] == u"let" || w[last] == u"roky" || w[last] == u"rok" ||
                                               w[last] == u"roku");
        // The age must be between 1 and 129 years.
        if (years && *years > 0 && *years < 130 && (withUnit || (!have && slot == last + 1)))
            return Statement{u"vek"_s, u"vek"_s, QString::number(static_cast<long long>(*years)), false};
    }
    // "Mám rád fotbal", "Mám moc ráda koně", "Miluju pizzu".
    if (is(0, {u"mam"})) {
        int i = from + 1;
        // Intensifiers such as "moc" or "fakt" are skipped before "rád", so "mám moc ráda koně"
        // still counts as a like.
        while (i <= last && (w[i] == u"moc" || w[i] == u"strasne" || w[i] == u"hrozne" || w[i] == u"fakt" ||
                             w[i] == u"velmi" || w[i] == u"docela"))
            ++i;
        // At least one word and at most four must follow "rád".
        if (i < last && (w[i] == u"rad" || w[i] == u"rada" || w[i] == u"rady" || w[i] == u"radi") &&
            last - i <= 4)
            return Statement{u"rad"_s, u"rad"_s, typedFrom(s, i + 1), true};
        // "Mám psa", "Mám dvě sestry".
        int noun = from + 1;
        // An optional count before the noun is skipped ("mám dvě sestry"). Only its end position
        // is used, not its value.
        numberAt(turn, noun);
        // The noun may be one or two words and must match a word of "mam-slova". The whole rest of
        // the sentence is kept, lower-cased.
        if (noun <= last && last - noun <= 1)
            for (const QString& pet : entries(turn, u"mam-slova"))
                if (matchesAt(s, pet, noun))
                    return Statement{u"mam"_s, u"mam"_s, typedFrom(s, from + 1).toLower(), true};
    }
    if (is(0, {u"miluju", u"miluji", u"zboznuju"}) && left <= 4)
        return Statement{u"rad"_s, u"rad"_s, typedFrom(s, from + 1), true};
    // "Chodím do páté třídy", "Pracuji jako kuchař".
    if (is(0, {u"chodim"}) && is(1, {u"do", u"na"}) && left >= 3 && left <= 6)
        return Statement{u"skola"_s, u"skola"_s, typedFrom(s, from + 1), false};
    if (is(0, {u"pracuji", u"pracuju", u"delam"}) && is(1, {u"jako"}) && left >= 3 && left <= 5)
        return Statement{u"prace"_s, u"prace"_s, typedFrom(s, from + 1), false};
    return std::nullopt;
}

struct Said
{
    QString who;   // "tvoje kočka"
    QString name;  // "Micka"
    QString extra; // verb of a favourite: "je"
};

Said split(const QString& value)
{
    const QStringList parts = value.split(u'|');
    // An entry without a third part gets the verb "je".
    return {parts.value(0), parts.value(1), parts.value(2, u"je"_s)};
}

QString listed(const Core::Turn& turn, const QStringList& items)
{
    if (items.isEmpty())
        return {};
    if (items.size() == 1)
        return items[0];
    const QString andWord = entries(turn, u"a").value(0, u"a"_s);
    // Gives "a, b and c", with the word for "and" from the section "a", or "a" when it is missing.
    return items.mid(0, items.size() - 1).join(u", "_s) + u' ' + andWord + u' ' + items.last();
}

// Says the fact kept under `kind` in the form of the section `prefix` + kind.
QString factSentence(Core::Turn& turn, const QString& section, const QString& kind, const QString& value,
                     const PersonalFacts& facts)
{
    if (kind == u"zvire" || kind == u"oblibene") {
        const Said said = split(value);
        return say(turn, QString(section + kind), {{u"kdo", said.who}, {u"Kdo", capitalised(said.who)},
                                          {u"jmeno", said.name}, {u"hodnota", said.name},
                                          {u"je", said.extra}});
    }
    if (kind == u"vek")
        return say(turn, QString(section + kind), {{u"vek", yearsText(turn, value)}});
    if (kind == u"rad") {
        const QStringList all = facts.values(u"rad"_s);
        // A recall ("vim-") lists every like, while a confirmation names only the one just said.
        return say(turn, QString(section + kind), {{u"co", section == u"vim-" ? listed(turn, all) : value}});
    }
    if (kind == u"mam") {
        const QStringList all = facts.values(u"mam"_s);
        return say(turn, QString(section + kind), {{u"co", section == u"vim-" ? listed(turn, all) : value}});
    }
    return say(turn, QString(section + kind), {{u"hodnota", value}});
}

bool answered(Core::Turn& turn, const QString& text, const char16_t* tag)
{
    // An empty text leaves the state untouched and reports that nothing was answered.
    if (text.isEmpty())
        return false;
    turn.state.setAnswer(text);
    turn.state.answerTag = QString::fromUtf16(tag);
    turn.state.answerStage = u"understanding/recall"_s;
    return true;
}

// The question's words from slot 1 on, with leading "a" and "víš," dropped.
int questionStart(const Core::ConversationState& s)
{
    int i = 1;
    // At most two leading words are skipped, so the question proper starts at slot 1, 2 or 3.
    while (i < 3 && (s.words[i] == u"a" || s.words[i] == u"vis" || s.words[i] == u"tak"))
        ++i;
    return i;
}

} // namespace

bool answerPersonalQuestion(Core::Turn& turn)
{
    const Core::ConversationState& s = turn.state;
    const Core::WordSlots& w = s.words;
    const int i = questionStart(s);
    const int last = lastSlot(s);
    const int left = last - i + 1;
    const auto at = [&](int offset, std::initializer_list<QStringView> options) {
        for (QStringView o : options)
            if (w[i + offset] == o)
                return true;
        return false;
    };
    // Only questions of two to six words after the start are considered.
    if (left < 2 || left > 6)
        return false;
    // Each call reads the file afresh, so a fact saved earlier in the session is seen at once.
    const auto facts = [&] { return PersonalFacts::read(PersonalFacts::pathFor(turn.appDir())); };
    const auto recall = [&](const QString& kind, const QString& key) {
        const PersonalFacts known = facts();
        const QString value = known.value(key);
        if (value.isEmpty())
            return answered(turn, say(turn, u"nevim-o-tobe"), u"osobni");
        return answered(turn, factSentence(turn, u"vim-"_s, kind, value, known), u"osobni");
    };
    // "Co o mně víš?"
    if ((at(0, {u"co"}) && ((at(1, {u"o"}) && at(2, {u"mne", u"me"}) && at(3, {u"vis"})) ||
                            (at(1, {u"vis"}) && at(2, {u"o"}) && at(3, {u"mne", u"me"})))) &&
        left == 4)
        return answered(turn, factsOverview(turn), u"osobni");
    // "Jak se jmenuju?"
    if (at(0, {u"jak"}) && at(1, {u"se"}) && at(2, {u"jmenuju", u"jmenuji"}) && left == 3) {
        const QString name = facts().value(u"jmeno"_s);
        // Without a saved name, the name from the user's profile is used.
        const QString known = name.isEmpty() ? s.user.name : name;
        if (known.isEmpty())
            return answered(turn, say(turn, u"nevim-o-tobe"), u"osobni");
        return answered(turn, say(turn, u"vim-jmeno", {{u"hodnota", known}}), u"osobni");
    }
    // "Jak se jmenuje můj pes?"
    if (at(0, {u"jak"}) && at(1, {u"se"}) && at(2, {u"jmenuje"}) && isPossessive(w[i + 3]) && left >= 5) {
        QStringList folded;
        for (int k = i + 4; k <= last; ++k)
            folded << w[k];
        // asked of someone else than a pet: the family answers it
        if (facts().value(u"jmeno:"_s + folded.join(u' ')).isEmpty())
            return false;
        return recall(u"zvire"_s, u"jmeno:"_s + folded.join(u' '));
    }
    // "Jaká je moje oblíbená barva?"
    if (at(0, {u"jaka", u"jaky", u"jake", u"co"}) && at(1, {u"je", u"jsou"}) && isPossessive(w[i + 2]) &&
        w[i + 3].startsWith(u"oblibe") && left >= 5) {
        QStringList folded;
        for (int k = i + 4; k <= last; ++k)
            folded << w[k];
        return recall(u"oblibene"_s, u"oblibene:"_s + folded.join(u' '));
    }
    if (at(0, {u"kde"}) && at(1, {u"bydlim", u"ziju"}) && left == 2)
        return recall(u"bydliste"_s, u"bydliste"_s);
    if (at(0, {u"kolik"}) && ((at(1, {u"je"}) && at(2, {u"mi"})) || (at(1, {u"mi"}) && at(2, {u"je"}))) &&
        at(3, {u"let", u"roku"}) && left == 4)
        return recall(u"vek"_s, u"vek"_s);
    if (at(0, {u"kolik"}) && at(1, {u"mam"}) && at(2, {u"let"}) && left == 3)
        return recall(u"vek"_s, u"vek"_s);
    if (at(0, {u"co"}) && at(1, {u"mam"}) && at(2, {u"rad", u"rada", u"nejradsi"}) && left == 3)
        return recall(u"rad"_s, u"rad"_s);
    // school and work are told in many ways: the memory of them answers
    if ((at(0, {u"kam"}) && at(1, {u"chodim"}) && left == 2) ||
        (at(0, {u"jako"}) && at(1, {u"co"}) && at(2, {u"pracuji", u"pracuju"}) && left == 3) ||
        (at(0, {u"co"}) && at(1, {u"delam"}) && at(2, {u"za"}) && at(3, {u"praci"}) && left == 4))
        return answerFactQuestion(turn, u"otazka-skola-prace"_s);
    return false;
}

Core::Outcome takePersonalStatement(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    // Only a statement that starts at slot 1 of a sentence that is not a question is taken.
    if (s.isQuestion)
        return Core::Outcome::Continue;
    const auto statement = statementAt(turn, 1);
    if (!statement)
        return Core::Outcome::Continue;
    // The whole sentence is checked, and a demeaning statement gets the refusal and is never
    // stored.
    if (Personality::demeansGroup(foldedWordsOf(s))) {
        s.setAnswer(Personality::refusalToRemember());
        s.answerTag = u"nepamatuju"_s;
        s.answerStage = u"understanding/facts"_s;
        return Core::Outcome::Done;
    }
    const QString path = PersonalFacts::pathFor(turn.appDir());
    PersonalFacts facts = PersonalFacts::read(path);
    const QString before = facts.value(statement->key);
    // Whether the fact was already known is decided before the store changes. A single-valued fact
    // compares with its old value, and a multi-valued one looks for the value among all values,
    // both ignoring case.
    const bool known = statement->many ? facts.values(statement->key).contains(statement->value, Qt::CaseInsensitive)
                                       : before.compare(statement->value, Qt::CaseInsensitive) == 0;
    if (statement->many)
        facts.add(statement->key, statement->value);
    else
        facts.set(statement->key, statement->value);
    if (const QString error = facts.write(path); !error.isEmpty()) {
        // Not kept: the bot must not say it will remember.
        turn.services.frontend.messageBox(error, {}, Core::Buttons::Ok);
        s.setAnswer(say(turn, u"neulozeno"));
        s.answerTag = u"osobni"_s;
        s.answerStage = u"understanding/facts"_s;
        // The bot only claims to remember when the file was written. If the "not saved" reply is
        // empty, the turn goes on.
        return s.answer.isEmpty() ? Core::Outcome::Continue : Core::Outcome::Done;
    }
    if (known) {
        turn.understood.fact = Core::Understood::Fact::AlreadyKnown;
        return Core::Outcome::Continue;
    }
    // A single-valued fact that replaces a different old value is answered with the "rozpor-"
    // section, which quotes the old value. The new value has already been saved by this point.
    // When the section has no text, the turn goes on as for a new fact.
    if (!statement->many && !before.isEmpty()) {
        QString old = before;
        // The old value is told in its spoken form: an age with its year noun, and a pet or
        // favourite by its name part only.
        if (statement->kind == u"vek")
            old = yearsText(turn, before);
        else if (statement->kind == u"zvire" || statement->kind == u"oblibene")
            old = split(before).name;
        const QString text = say(turn, QString(u"rozpor-"_s + statement->kind), {{u"stare", old}});
        if (!text.isEmpty()) {
            s.setAnswer(text);
            s.answerTag = u"osobni"_s;
            s.answerStage = u"understanding/facts"_s;
            return Core::Outcome::Done;
        }
    }
    // turn.understood carries the new fact to acknowledgeStatement, which confirms it later in the
    // turn.
    turn.understood = {Core::Understood::Fact::New, statement->kind, statement->value};
    return Core::Outcome::Continue;
}

bool acknowledgeStatement(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    if (turn.understood.fact == Core::Understood::Fact::AlreadyKnown) {
        s.setAnswer(say(turn, u"uz-vim"));
    } else if (turn.understood.fact == Core::Understood::Fact::New) {
        // An empty fact store is enough because a confirmation uses only the value just said.
        const PersonalFacts facts;
        s.setAnswer(factSentence(turn, u"potvrzeni-"_s, turn.understood.kind, turn.understood.value, facts));
    } else {
        return false;
    }
    if (s.answer.isEmpty())
        return false;
    s.answerTag = u"osobni"_s;
    return true;
}

bool answerForget(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    // Only "zapomeň, že …" in slots 1 and 2 starts a forget request. The statement itself is read
    // from slot 3.
    if (!(s.words[1] == u"zapomen" || s.words[1] == u"zapomente") || s.words[2] != u"ze")
        return false;
    const auto statement = statementAt(turn, 3);
    if (!statement)
        return false;
    const QString path = PersonalFacts::pathFor(turn.appDir());
    PersonalFacts facts = PersonalFacts::read(path);
    // A single-valued fact is forgotten whatever its stored value, and a multi-valued one only for
    // the value named.
    const bool removed = facts.remove(statement->key, statement->many ? statement->value : QString());
    QStringView answer = removed ? u"zapomenuto" : u"zapomenout-nic";
    // The file is written only when something was removed. A failed write changes the reply to
    // "not forgotten".
    if (removed)
        if (const QString error = facts.write(path); !error.isEmpty()) {
            turn.services.frontend.messageBox(error, {}, Core::Buttons::Ok);
            answer = u"nezapomenuto";
        }
    s.setAnswer(say(turn, answer));
    s.answerTag = u"osobni"_s;
    s.answerStage = u"understanding/facts"_s;
    return !s.answer.isEmpty();
}

} // namespace Understanding
