/*
 * Turns what the user says about themselves in Czech into stored personal facts, and answers later
 * questions from them. Raw text goes through wordsOf into typed and folded words. readSentence
 * cuts it into clauses, and readClause tries its readers in a fixed order, appending Facts and
 * returning at the first that matches. takeFacts merges those facts into the file through
 * PersonalFacts, saves it, leaves the keys and kind in the thread notes "posledni" and
 * "posledni-druh", and settles one answer. The question, overview and forget functions read the
 * file afresh on every call, and a yes/no pending under the note "ceka" is resolved by
 * answerPendingOffer on a later turn.
 */
#include "PersonalMemory.h"

#include "IntentAnswers.h"
#include "Numbers.h"
#include "PersonalFacts.h"
#include "Phrases.h"
#include "core/SettingsStore.h"
#include "knowledge/IntentFeatures.h"
#include "knowledge/IntentModel.h"
#include "knowledge/VocativeTable.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <array>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace Understanding {

// Decomposes the text (NFD), drops the combining marks and lowercases the rest, so "Kláru" and
// "klaru" both fold to "klaru". Every table and comparison in this file is written in this folded
// form. An empty word gives an empty result.
QString foldWord(QStringView word)
{
    QString out;
    out.reserve(word.size());
    // fromRawData wraps the view's characters without copying them, only to reach normalized(),
    // which is a QString member.
    for (QChar c : QString::fromRawData(word.data(), word.size()).normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            out += c.toLower();
    return out;
}

namespace {

// One word of the sentence in two spellings. typed keeps the user's capitals and diacritics for
// echoing back, and folded (from foldWord) is what all matching uses.
struct Word
{
    QString typed;
    QString folded;
};
using Words = QList<Word>;

// The sentence as words, a comma or a full stop standing as its own word: clauses end there.
Words wordsOf(const QString& raw)
{
    Words words;
    QString current;
    const auto flush = [&] {
        if (!current.isEmpty())
            words.append({current, foldWord(current)});
        current.clear();
    };
    // Letters, digits, '-' and an apostrophe build a word, so "Frýdek-Místek" stays one word. Any
    // other character ends the word, and only the six listed punctuation marks are kept as words
    // of their own, typed and folded alike. "Jsem Pavel, je mi 16" gives Jsem, Pavel, ",", je, mi,
    // 16.
    for (QChar c : raw) {
        if (c.isLetterOrNumber() || c == u'-' || c == u'\'') {
            current += c;
        } else {
            flush();
            if (c == u',' || c == u';' || c == u'!' || c == u'?' || c == u'.' || c == u':')
                words.append({QString(c), QString(c)});
        }
    }
    // Without this last flush, the final word of a sentence that ends without punctuation would be
    // lost.
    flush();
    // "5." of a date is no end of a clause.
    for (qsizetype i = 1; i < words.size(); ++i)
        if (words[i].folded == u"." && words[i - 1].folded.front().isDigit())
            words[i].folded = u"#"_s;
    // After the pass, "5. května" reads 5, "#", kvetna. The dot keeps "." as its typed form but no
    // longer splits the clause, and the birthday reader turns the "#" back into a dot. A folded
    // word is never empty here, so front() is always valid.
    return words;
}

// A clause boundary is any one-character word that is neither a letter nor a digit, so a lone '-'
// or apostrophe also counts. The "#" left by a date dot does not.
bool isBreak(const Word& w)
{
    return w.folded.size() == 1 && !w.folded[0].isLetterOrNumber() && w.folded != u"#";
}

// Exact whole-word match only; prefix tests go through startsWithAny.
bool in(QStringView word, std::initializer_list<QStringView> options)
{
    for (QStringView o : options)
        if (word == o)
            return true;
    return false;
}

// A prefix test. With a one-character haystack such as lower.right(1), it amounts to comparing the
// last letter, which vocativeOf relies on.
bool startsWithAny(QStringView word, std::initializer_list<QStringView> options)
{
    for (QStringView o : options)
        if (word.startsWith(o))
            return true;
    return false;
}

// Only the first character is raised and the rest is kept as given, so callers lowercase first
// when they want "Pavel" out of "PAVEL".
QString capitalised(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

// ---------------------------------------------------------------- names

struct KnownName
{
    // The nominative with its diacritics, as the table spells it.
    QString name;
    // The form for addressing the person, taken as written in the table.
    QString vocative;
};

// Parsed once, on first use, from the embedded vocative table: one "name vocative" pair per line.
// Lines starting with '#' are skipped, and lines without exactly two space-separated tokens are
// ignored. Keyed by the folded nominative, so lookups work without diacritics; a later line with
// the same folded name replaces an earlier one.
const QHash<QString, KnownName>& knownNames()
{
    static const QHash<QString, KnownName> table = [] {
        QHash<QString, KnownName> names;
        for (const QString& line : QString::fromUtf8(Knowledge::vocativeTableSource()).split(u'\n')) {
            if (line.startsWith(u'#'))
                continue;
            const QStringList pair = line.split(u' ', Qt::SkipEmptyParts);
            if (pair.size() == 2)
                names.insert(foldWord(pair[0]), {pair[0], pair[1]});
        }
        return names;
    }();
    return table;
}

// The nominatives by their folded vocative: "pepo" → "Pepa".
const QHash<QString, QString>& namesByVocative()
{
    // The reverse index, keyed by folded vocative. If two names share a vocative, which one
    // survives depends on the hash's iteration order.
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> names;
        for (const KnownName& n : knownNames())
            names.insert(foldWord(n.vocative), n.name);
        return names;
    }();
    return table;
}

// A word of one of the model's word classes ("jmeno", "prace").
bool inWordClass(const Core::Turn& turn, QStringView folded, QStringView name)
{
    // Without a loaded intent model, or for an empty word, there are no word classes, so every
    // class test is false.
    const Knowledge::IntentModel* model = turn.knowledge().intents.get();
    if (!model || folded.isEmpty())
        return false;
    const Knowledge::WordClasses& classes = model->wordClasses();
    // The classes are (word key, class key) pairs, and lower_bound requires them sorted. Starting
    // from {key, 0} lands on the first pair of this word, and the loop then checks each class the
    // word belongs to.
    const std::uint32_t key = Knowledge::wordKey(folded);
    const std::uint32_t wanted = Knowledge::classKey(name);
    for (auto it = std::lower_bound(classes.begin(), classes.end(), std::pair<std::uint32_t, std::uint32_t>{key, 0});
         it != classes.end() && it->first == key; ++it)
        if (it->second == wanted)
            return true;
    return false;
}

// Only a real name may become the user's name or the name to be called by.
bool isRealName(const Core::Turn& turn, QStringView folded)
{
    // A word is a real name when the table knows it as a nominative or a vocative, or when the
    // model puts it in class "jmeno". A fond form strips a listed suffix and adds 'a': "janicka" →
    // "jan" + "a" = "jana", accepted if the table holds it. At least two letters must remain
    // before the suffix.
    if (knownNames().contains(folded.toString()) || namesByVocative().contains(folded.toString()) ||
        inWordClass(turn, folded, u"jmeno"))
        return true;
    // a fond form of a known name: "Janička", "Evinka"
    for (QStringView fond : {u"icka", u"inka", u"ulka", u"uska", u"icko", u"inko"})
        if (folded.endsWith(fond) && folded.size() > fond.size() + 1 &&
            knownNames().contains(folded.chopped(fond.size()).toString() + u'a'))
            return true;
    return false;
}

// Restores the table's spelling when the user typed "tomas" for a known "Tomáš". An unknown name
// is lowercased and capitalised, so "pAVEL" → "Pavel".
QString nameAsTyped(const QString& typed)
{
    if (const auto known = knownNames().constFind(foldWord(typed)); known != knownNames().constEnd())
        return known->name; // with the diacritics the user may have left out
    return capitalised(typed.toLower());
}

// The table's vocative wins. Otherwise Czech endings are tried in order, the two-letter ones
// first, so "Marek" gets "Marku" and not "Mareku". Traces: "Pavel" → "Pavle", "Jana" → "Jano",
// "Oleg" → "Olegu", "Tomáš" → "Tomáši", "Jiří" stays "Jiří", "Petr" → "Petre".
QString vocativeOf(const QString& name)
{
    if (const auto known = knownNames().constFind(foldWord(name)); known != knownNames().constEnd())
        return known->vocative;
    const QString lower = name.toLower();
    // Cuts from the original spelling, not from lower, so the user's capitals survive.
    const auto swap = [&](int cut, QStringView add) -> QString { return name.left(name.size() - cut) + add; };
    if (lower.endsWith(u"ek"))
        return swap(2, u"ku");
    if (lower.endsWith(u"el"))
        return swap(2, u"le");
    if (lower.endsWith(u'a'))
        return swap(1, u"o");
    if (lower.endsWith(u'k') || lower.endsWith(u'h') || lower.endsWith(u'g'))
        return name + u'u';
    if (startsWithAny(lower.right(1), {u"š", u"ž", u"č", u"ř", u"c", u"j", u"s", u"x"}))
        return name + u'i';
    if (startsWithAny(lower.right(1), {u"e", u"i", u"o", u"u", u"y", u"í", u"é", u"á", u"ý"}))
        return name;
    return name + u'e';
}

// A name told in another case ("syna Tomáše", "ségru Kláru", "Pepo"), in the nominative; `male`
// prefers the male reading of "Martina" when the name belongs to a man.
QString nominativeName(const Core::Turn& turn, const QString& typed, bool male = false)
{
    // Lookups use the folded form. Only the short-form fallback works on the typed text, so that
    // its diacritics are kept.
    const QString f = foldWord(typed);
    struct Ending
    {
        QStringView cut;
        QStringView add;
        bool male;
    };
    // Each entry replaces the ending cut with add. They are tried in this order and the first
    // candidate found wins, so "marka" → "marek" via "ka" before the bare "a" rule is reached. The
    // male flag marks the endings tried in the first, male-only pass.
    static const Ending kEndings[] = {{u"ka", u"ek", true}, {u"la", u"el", true}, {u"a", u"", true},
                                      {u"ovi", u"", true},  {u"e", u"", true},    {u"u", u"a", false},
                                      {u"y", u"a", false},  {u"i", u"a", false},  {u"e", u"a", false}};
    const auto tryEndings = [&](bool maleOnly) -> QString {
        for (const Ending& e : kEndings) {
            // At least two letters must remain before the ending, so a bare "ka" or "la" never
            // becomes a name.
            if ((maleOnly && !e.male) || !f.endsWith(e.cut) || f.size() <= e.cut.size() + 1)
                continue;
            // "tomase" with "e" gives "tomas", found as "Tomáš"; "klaru" with "u" gives "klara",
            // found as "Klára".
            const QString candidate = f.left(f.size() - e.cut.size()) + e.add;
            if (const auto known = knownNames().constFind(candidate); known != knownNames().constEnd())
                return known->name;
            // a short form the calendar does not hold: "Aničku" is Anička
            if (inWordClass(turn, candidate, u"jmeno")) {
                const QString lower = typed.toLower();
                return capitalised(lower.left(lower.size() - e.cut.size()) + e.add);
            }
        }
        return {};
    };
    // For a man, the male endings go first, so "Martina" yields "Martin" when the table has it,
    // before the direct lookup below would accept "Martina" itself.
    if (male)
        if (const QString found = tryEndings(true); !found.isEmpty())
            return found;
    // Next come the word as it stands, then the word as a vocative ("pepo" → "Pepa"), then all
    // endings; this order decides ambiguous forms.
    if (const auto known = knownNames().constFind(f); known != knownNames().constEnd())
        return known->name;
    if (const auto voc = namesByVocative().constFind(f); voc != namesByVocative().constEnd())
        return *voc;
    if (const QString found = tryEndings(false); !found.isEmpty())
        return found;
    // When nothing is recognised, the typed word is lowercased and capitalised.
    return capitalised(typed.toLower());
}

// A real name in any case: "Tomáše", "Kláru", "Pepo".
bool isNameForm(const Core::Turn& turn, QStringView folded)
{
    // True for any case form of a real name. The second and third tests first reduce the word to
    // its nominative, so "tomase" passes through "Tomáš".
    return isRealName(turn, folded) || knownNames().contains(foldWord(nominativeName(turn, folded.toString()))) ||
           inWordClass(turn, foldWord(nominativeName(turn, folded.toString())), u"jmeno");
}

// Words that are no name after "jsem" or "říkej mi".
bool isNameCandidate(const Word& w)
{
    // Rules out words that start with a non-letter, one-letter words, and the listed fillers,
    // pronouns and verbs that commonly sit between "jsem" or "říkej mi" and the name.
    if (w.folded.isEmpty() || !w.folded[0].isLetter() || w.folded.size() < 2)
        return false;
    if (in(w.folded, {u"se", u"jsem", u"sem", u"je", u"mi", u"me", u"teda", u"tedy", u"proste", u"jenom", u"jen",
                      u"radsi", u"spis", u"to", u"ja", u"jmenuju", u"jmenuji", u"jmeno", u"moje", u"muj", u"vlastne",
                      u"ne", u"pardon", u"pockej", u"a", u"ale", u"opravdu", u"fakt", u"treba", u"klidne"}))
        return false;
    return true;
}

// ---------------------------------------------------------------- numbers and dates

std::optional<int> numberFrom(const Words& w, qsizetype& i)
{
    // Reads one number starting at word i and advances i past the words it used. On failure, i is
    // left unchanged and nullopt is returned.
    if (i >= w.size())
        return std::nullopt;
    const QString& f = w[i].folded;
    bool ok = false;
    // Digits are tried first: "16" → 16. toInt also accepts a leading sign.
    const int digits = f.toInt(&ok);
    if (ok) {
        ++i;
        return digits;
    }
    // Folded Czech numerals. The values 21, 22, 23 and 25 are also listed as single words.
    static const QHash<QString, int> kWords{
        {u"jeden"_s, 1},      {u"jedna"_s, 1},        {u"jednoho"_s, 1},     {u"jednu"_s, 1},
        {u"dva"_s, 2},        {u"dve"_s, 2},          {u"dvou"_s, 2},        {u"tri"_s, 3},
        {u"ctyri"_s, 4},      {u"pet"_s, 5},          {u"sest"_s, 6},        {u"sedm"_s, 7},
        {u"osm"_s, 8},        {u"devet"_s, 9},        {u"deset"_s, 10},      {u"jedenact"_s, 11},
        {u"dvanact"_s, 12},   {u"trinact"_s, 13},     {u"ctrnact"_s, 14},    {u"patnact"_s, 15},
        {u"sestnact"_s, 16},  {u"sedmnact"_s, 17},    {u"osmnact"_s, 18},    {u"devatenact"_s, 19},
        {u"dvacet"_s, 20},    {u"tricet"_s, 30},      {u"ctyricet"_s, 40},   {u"padesat"_s, 50},
        {u"sedesat"_s, 60},   {u"sedmdesat"_s, 70},   {u"osmdesat"_s, 80},   {u"devadesat"_s, 90},
        {u"jedenadvacet"_s, 21}, {u"dvaadvacet"_s, 22}, {u"triadvacet"_s, 23}, {u"petadvacet"_s, 25},
    };
    const auto it = kWords.constFind(f);
    if (it == kWords.constEnd())
        return std::nullopt;
    int value = *it;
    ++i;
    // A round ten may take a following unit: "dvacet pet" → 20 + 5 = 25, and i moves two words on.
    // A following value of 10 or more does not combine.
    if (value >= 20 && value % 10 == 0 && i < w.size()) {
        const auto unit = kWords.constFind(w[i].folded);
        if (unit != kWords.constEnd() && *unit < 10) {
            value += *unit;
            ++i;
        }
    }
    return value;
}

// Month names in the folded genitive, in calendar order: index 0 is January, so indexOf + 1 is the
// month number.
const QStringList kMonths{u"ledna"_s, u"unora"_s, u"brezna"_s, u"dubna"_s, u"kvetna"_s, u"cervna"_s,
                          u"cervence"_s, u"srpna"_s, u"zari"_s, u"rijna"_s, u"listopadu"_s, u"prosince"_s};

// "5. května", "5.5.", "5. 5."
QDate dateIn(const QString& foldedSentence)
{
    // Day then month as digits, as in "5.5." or "5. 5"; the closing dot is optional.
    static const QRegularExpression numeric(u"(\\d{1,2})\\.\\s*(\\d{1,2})\\.?"_s);
    // A day, an optional dot and a folded word. The match counts only when that word is in
    // kMonths.
    static const QRegularExpression named(u"(\\d{1,2})\\.?\\s*([a-z]+)"_s);
    // Every named match is tried before the numeric pattern, and a match whose word is not a month
    // ("16 let") is passed over. The day is the number right before the month.
    for (auto it = named.globalMatch(foldedSentence); it.hasNext();) {
        const auto m = it.next();
        const qsizetype month = kMonths.indexOf(m.captured(2));
        // The year 2000 is a leap year, so "29. února" is valid. An impossible day such as 31.4
        // gives an invalid QDate, which callers treat as no date.
        if (month >= 0)
            return QDate(2000, static_cast<int>(month) + 1, m.captured(1).toInt());
    }
    // Tried only when no month name matched: "5. 5." → day 5, month 5.
    if (const auto m = numeric.match(foldedSentence); m.hasMatch())
        return QDate(2000, m.captured(2).toInt(), m.captured(1).toInt());
    return {};
}

// ---------------------------------------------------------------- places

struct Town
{
    // The bare name, used for the "-mesto" keys and for matching.
    QStringView nominative;
    QStringView in;   // "v Brně"
    QStringView from; // "z Brna"
};

// Known places with their locative and "from" phrases. placeAt compares the user's words with the
// part after the preposition, so the user's preposition may differ from the one written here.
const Town kTowns[] = {
    {u"Praha", u"v Praze", u"z Prahy"},
    {u"Brno", u"v Brně", u"z Brna"},
    {u"Ostrava", u"v Ostravě", u"z Ostravy"},
    {u"Plzeň", u"v Plzni", u"z Plzně"},
    {u"Olomouc", u"v Olomouci", u"z Olomouce"},
    {u"Liberec", u"v Liberci", u"z Liberce"},
    {u"České Budějovice", u"v Českých Budějovicích", u"z Českých Budějovic"},
    {u"Hradec Králové", u"v Hradci Králové", u"z Hradce Králové"},
    {u"Pardubice", u"v Pardubicích", u"z Pardubic"},
    {u"Ústí nad Labem", u"v Ústí nad Labem", u"z Ústí nad Labem"},
    {u"Zlín", u"ve Zlíně", u"ze Zlína"},
    {u"Jihlava", u"v Jihlavě", u"z Jihlavy"},
    {u"Kladno", u"na Kladně", u"z Kladna"},
    {u"Opava", u"v Opavě", u"z Opavy"},
    {u"Karlovy Vary", u"v Karlových Varech", u"z Karlových Varů"},
    {u"Most", u"v Mostě", u"z Mostu"},
    {u"Frýdek-Místek", u"ve Frýdku-Místku", u"z Frýdku-Místku"},
    {u"Tábor", u"v Táboře", u"z Tábora"},
    {u"Kolín", u"v Kolíně", u"z Kolína"},
    {u"Teplice", u"v Teplicích", u"z Teplic"},
    {u"Děčín", u"v Děčíně", u"z Děčína"},
    {u"Chomutov", u"v Chomutově", u"z Chomutova"},
    {u"Prostějov", u"v Prostějově", u"z Prostějova"},
    {u"Přerov", u"v Přerově", u"z Přerova"},
    {u"Havířov", u"v Havířově", u"z Havířova"},
    {u"Karviná", u"v Karviné", u"z Karviné"},
    {u"Třebíč", u"v Třebíči", u"z Třebíče"},
    {u"Znojmo", u"ve Znojmě", u"ze Znojma"},
    {u"Písek", u"v Písku", u"z Písku"},
    {u"Beroun", u"v Berouně", u"z Berouna"},
    {u"Mladá Boleslav", u"v Mladé Boleslavi", u"z Mladé Boleslavi"},
    {u"Kutná Hora", u"v Kutné Hoře", u"z Kutné Hory"},
    {u"Příbram", u"v Příbrami", u"z Příbrami"},
    {u"Benešov", u"v Benešově", u"z Benešova"},
    {u"Cheb", u"v Chebu", u"z Chebu"},
    {u"Trutnov", u"v Trutnově", u"z Trutnova"},
    {u"Náchod", u"v Náchodě", u"z Náchoda"},
    {u"Jablonec nad Nisou", u"v Jablonci nad Nisou", u"z Jablonce nad Nisou"},
    {u"Břeclav", u"v Břeclavi", u"z Břeclavi"},
    {u"Hodonín", u"v Hodoníně", u"z Hodonína"},
    {u"Vsetín", u"ve Vsetíně", u"ze Vsetína"},
    {u"Kroměříž", u"v Kroměříži", u"z Kroměříže"},
    {u"Uherské Hradiště", u"v Uherském Hradišti", u"z Uherského Hradiště"},
    {u"Litoměřice", u"v Litoměřicích", u"z Litoměřic"},
    {u"Mělník", u"v Mělníku", u"z Mělníka"},
    {u"Nymburk", u"v Nymburce", u"z Nymburka"},
    {u"Strakonice", u"ve Strakonicích", u"ze Strakonic"},
    {u"Klatovy", u"v Klatovech", u"z Klatov"},
    {u"Šumperk", u"v Šumperku", u"ze Šumperka"},
    {u"Anglie", u"v Anglii", u"z Anglie"},
    {u"Vídeň", u"ve Vídni", u"z Vídně"},
    {u"Bratislava", u"v Bratislavě", u"z Bratislavy"},
    {u"Košice", u"v Košicích", u"z Košic"},
    {u"Londýn", u"v Londýně", u"z Londýna"},
    {u"Berlín", u"v Berlíně", u"z Berlína"},
    {u"Slovensko", u"na Slovensku", u"ze Slovenska"},
    {u"Morava", u"na Moravě", u"z Moravy"},
    {u"Slezsko", u"ve Slezsku", u"ze Slezska"},
    {u"Čechy", u"v Čechách", u"z Čech"},
    {u"Polsko", u"v Polsku", u"z Polska"},
    {u"Německo", u"v Německu", u"z Německa"},
    {u"Rakousko", u"v Rakousku", u"z Rakouska"},
    {u"Ukrajina", u"na Ukrajině", u"z Ukrajiny"},
    {u"Vietnam", u"ve Vietnamu", u"z Vietnamu"},
    {u"vesnice", u"na vesnici", u"z vesnice"},
};

// The place in the forms readClause stores: in under "bydliste", from under "puvod", and
// nominative under the "-mesto" keys.
struct Place
{
    QString nominative; // empty when the table does not know it
    QString in;
    QString from;
};

// The place after a preposition at `i`: the words up to the end of the clause, at most three.
std::optional<Place> placeAt(const Words& w, qsizetype i)
{
    // Only these prepositions start a place; anything else yields nullopt.
    if (i >= w.size() || !in(w[i].folded, {u"v", u"ve", u"na", u"z", u"ze", u"do", u"u", u"kolem", u"blizko"}))
        return std::nullopt;
    QStringList typed, folded;
    // Takes at most the three words after the preposition. It stops at a clause break or at a word
    // from the list, so "z Ústí do Kolína" reads only "Ústí".
    for (qsizetype k = i + 1; k < w.size() && k <= i + 3 && !isBreak(w[k]); ++k) {
        if (in(w[k].folded, {u"a", u"ale", u"uz", u"od", u"ted", u"jsem", u"se", u"s", u"kde", u"ktery", u"do", u"v",
                             u"ve", u"na", u"z", u"ze", u"jako", u"studuju", u"studuji", u"pracuju", u"pracuji",
                             u"teda", u"tedy", u"asi", u"narodil", u"narodila"}))
            break;
        typed << w[k].typed;
        folded << w[k].folded;
    }
    if (typed.isEmpty())
        return std::nullopt;
    const QString prep = w[i].folded;
    // The folded words joined by spaces, compared with each table form after its preposition is
    // cut off.
    const QString asked = folded.join(u' ');
    // Table places come first. "v Brně" gives asked "brne", which equals "v brne" after the blank,
    // so the result is Brno with "v Brně" and "z Brna". The third test matches the start of a
    // longer name: "usti" begins "usti nad labem".
    for (const Town& town : kTowns) {
        for (QStringView form : {town.in, town.from}) {
            const QString f = foldWord(form);
            // blank marks the end of the preposition; every form here contains a space, so
            // mid(blank + 1) is the place name alone.
            const qsizetype blank = f.indexOf(u' ');
            // "z Ústí" is Ústí nad Labem
            if (f.mid(blank + 1) == asked || foldWord(town.nominative) == asked ||
                (asked.size() > 3 && f.mid(blank + 1).startsWith(asked + u' ')))
                return Place{town.nominative.toString(), town.in.toString(), town.from.toString()};
        }
    }
    // An unknown place keeps the user's words, and a single lowercase word is capitalised.
    QString name = typed.join(u' ');
    if (name.front().isLower() && typed.size() == 1)
        name = capitalised(name);
    // For an unknown place, only the preposition is replaced and the noun keeps the case it was
    // typed in: "do Lhoty" → "v Lhoty" and "z Lhoty".
    const bool fromPrep = prep == u"z" || prep == u"ze" || prep == u"do";
    if (prep == u"do")
        return Place{{}, u"v "_s + name, u"z "_s + name};
    const QString here = fromPrep ? QString(u"v "_s + name) : QString(prep + u' ' + name);
    const QString there = fromPrep ? QString(prep + u' ' + name) : QString(u"z "_s + name);
    return Place{{}, here, there};
}

// ---------------------------------------------------------------- family and pets

struct Kin
{
    QStringView key;      // as kept
    QStringView one;      // "bratr"
    QStringView oneAcc;   // "bratra"
    QStringView few;      // "bratry" (2–4, accusative)
    QStringView many;     // "bratrů"
    bool male;
    // Folded beginnings matched by prefix in kinOf. The list is shorter than the array, and the
    // unused slots are empty views, which the loops skip.
    std::array<QStringView, 7> forms; // folded beginnings
};

// Order matters twice: kinOf returns the first entry with a matching beginning, and kKin[8] is
// taken by index as manželka for forms of "žena".
const Kin kKin[] = {
    {u"mama", u"mamka", u"mamku", u"mamky", u"mamek", false, {u"mamk", u"mama", u"mamu", u"mamin", u"matk", u"mati"}},
    {u"tata", u"táta", u"tátu", u"táty", u"tátů", true, {u"tat", u"taťk", u"tatin", u"otec", u"otce", u"taťk"}},
    {u"bratr", u"bratr", u"bratra", u"bratry", u"bratrů", true, {u"brat", u"brach", u"bratr", u"brasku"}},
    {u"sestra", u"sestra", u"sestru", u"sestry", u"sester", false, {u"sestr", u"segr", u"sestric"}},
    {u"sourozenec", u"sourozenec", u"sourozence", u"sourozence", u"sourozenců", true, {u"souroz"}},
    {u"pritel", u"přítel", u"přítele", u"přátele", u"přátel", true, {u"pritel", u"pritele"}},
    {u"pritelkyne", u"přítelkyně", u"přítelkyni", u"přítelkyně", u"přítelkyň", false, {u"pritelkyn"}},
    {u"manzel", u"manžel", u"manžela", u"manžely", u"manželů", true, {u"manzel", u"manzela"}},
    {u"manzelka", u"manželka", u"manželku", u"manželky", u"manželek", false, {u"manzelk"}},
    {u"syn", u"syn", u"syna", u"syny", u"synů", true, {u"syn", u"synk", u"synacek"}},
    {u"dcera", u"dcera", u"dceru", u"dcery", u"dcer", false, {u"dcer", u"dcerk"}},
    {u"dite", u"dítě", u"dítě", u"děti", u"dětí", false, {u"dite", u"deti", u"deck"}},
    {u"babicka", u"babička", u"babičku", u"babičky", u"babiček", false, {u"babi", u"babc", u"babk"}},
    {u"deda", u"děda", u"dědu", u"dědy", u"dědů", true, {u"ded", u"dedeck"}},
};

// The two longer beginnings are checked first, because "pritel" and "manzel" are beginnings of
// "pritelkyne" and "manzelka" and would otherwise claim them earlier in the table.
const Kin* kinOf(QStringView folded)
{
    // "přítelkyně" before "přítel", "manželka" before "manžel"
    for (const QStringView longer : {u"pritelkyn", u"manzelk"})
        if (folded.startsWith(longer))
            for (const Kin& k : kKin)
                for (QStringView f : k.forms)
                    if (!f.isEmpty() && f == longer)
                        return &k;
    // These forms of "žena" have no beginning in the table and map straight to manželka by index
    // 8.
    if (in(folded, {u"zena", u"zenu", u"zeny", u"zene", u"zenou", u"zenuska", u"manzelka"}))
        return &kKin[8];
    // These words are never family, whatever beginning they share with a table form.
    if (folded == u"tak" || folded == u"tam" || folded == u"taky" || folded == u"tady" || folded == u"tapet" ||
        folded.startsWith(u"tanc") || folded.startsWith(u"tane") || folded.startsWith(u"sync") || folded == u"dedi")
        return nullptr;
    // Example: "brachu" begins with "brach" → bratr, and "segra" begins with "segr" → sestra.
    for (const Kin& k : kKin)
        for (QStringView f : k.forms)
            if (!f.isEmpty() && folded.startsWith(f))
                return &k;
    return nullptr;
}

struct Pet
{
    QStringView key;    // "pes"
    QStringView one;    // "pes"
    QStringView oneAcc; // "psa"
    QStringView your;   // "tvůj"
    // Folded forms. Those of four or more letters match as beginnings, shorter ones must equal the
    // whole word, and empty slots are skipped.
    std::array<QStringView, 9> forms;
};

// kPets[11] is taken by index as "had" in petOf, so that entry must stay in that place.
const Pet kPets[] = {
    {u"pes", u"pes", u"psa", u"tvůj", {u"pes", u"psa", u"psi", u"psem", u"psovi", u"pejsk", u"pejsek", u"psy", u"stene"}},
    {u"kocour", u"kocour", u"kocoura", u"tvůj", {u"kocour"}},
    {u"kocka", u"kočka", u"kočku", u"tvoje", {u"kock", u"kocic", u"kote", u"kotat"}},
    {u"krecek", u"křeček", u"křečka", u"tvůj", {u"krecek", u"krecka", u"krecc", u"kreck"}},
    {u"morce", u"morče", u"morče", u"tvoje", {u"morc", u"morat"}},
    {u"kralik", u"králík", u"králíka", u"tvůj", {u"kralik", u"kralic"}},
    {u"papousek", u"papoušek", u"papouška", u"tvůj", {u"papous"}},
    {u"andulka", u"andulka", u"andulku", u"tvoje", {u"andul"}},
    {u"rybicky", u"rybičky", u"rybičky", u"tvoje", {u"rybic", u"rybk"}},
    {u"zelva", u"želva", u"želvu", u"tvoje", {u"zelv"}},
    {u"kun", u"kůň", u"koně", u"tvůj", {u"kun", u"kone", u"konik", u"konem"}},
    {u"had", u"had", u"hada", u"tvůj", {u"had", u"hada"}},
    {u"potkan", u"potkan", u"potkana", u"tvůj", {u"potkan"}},
    {u"mys", u"myš", u"myš", u"tvoje", {u"mys", u"mysk"}},
    {u"jesterka", u"ještěrka", u"ještěrku", u"tvoje", {u"jester"}},
    {u"cincila", u"činčila", u"činčilu", u"tvoje", {u"cincil"}},
};

const Pet* petOf(QStringView folded)
{
    // "had" and "hada" are settled before the general rules; any other word under three letters is
    // no pet.
    if (in(folded, {u"hada", u"had"}) || folded.size() < 3)
        return folded == u"had" || folded == u"hada" ? &kPets[11] : nullptr;
    // Words that begin "kone" and are longer than five letters are refused before "kone" can match
    // kůň as a beginning. So "konecne" is no horse, while "konem" still is.
    if (folded.startsWith(u"kone") && folded.size() > 5) // "konečně"
        return nullptr;
    // "pes" and "psa" need the whole word, while "pejsek" matches by its beginning "pejsk". The
    // first entry in table order wins.
    for (const Pet& p : kPets)
        for (QStringView f : p.forms)
            if (!f.isEmpty() && (f.size() >= 4 ? folded.startsWith(f) : folded == f))
                return &p;
    return nullptr;
}

// Folded breed beginnings. readClause compares each folded word with them by prefix and keeps the
// user's word, lowercased, as the breed.
const QStringView kBreeds[] = {u"labrador", u"jezevcik", u"ovcak", u"vlciak", u"pudl", u"bigl", u"jorksir",
                               u"civava", u"buldocek", u"husky", u"kokr", u"retrivr", u"ohar", u"bernardyn",
                               u"perska", u"britska", u"mainska", u"siamska", u"dalmatin", u"doga", u"knirac",
                               u"teriér", u"terier", u"kriza", u"orisek", u"pincl", u"mops", u"boxer", u"kolie"};

// ---------------------------------------------------------------- the second person

// The user's first person in the bot's mouth: "chodím na gympl" → "chodíš na gympl".
QString yourClause(const Words& w, qsizetype from, qsizetype to)
{
    // Whole-word swaps from the first to the second person. They apply to folded words and are
    // written out with diacritics: "mam" → "máš", "muj" → "tvůj".
    static const QHash<QString, QString> kWhole{
        {u"jsem"_s, u"jsi"_s},     {u"sem"_s, u"jsi"_s},       {u"mam"_s, u"máš"_s},     {u"chci"_s, u"chceš"_s},
        {u"jdu"_s, u"jdeš"_s},     {u"pujdu"_s, u"půjdeš"_s},  {u"budu"_s, u"budeš"_s},  {u"jedu"_s, u"jedeš"_s},
        {u"pojedu"_s, u"pojedeš"_s}, {u"muj"_s, u"tvůj"_s},    {u"moje"_s, u"tvoje"_s},  {u"moji"_s, u"tvoji"_s},
        {u"meho"_s, u"tvého"_s},   {u"mym"_s, u"tvým"_s},      {u"mou"_s, u"tvou"_s},    {u"me"_s, u"tě"_s},
        {u"mne"_s, u"tebe"_s},     {u"mi"_s, u"ti"_s},         {u"ja"_s, u"ty"_s},       {u"mymi"_s, u"tvými"_s},
        {u"muzu"_s, u"můžeš"_s},   {u"mohu"_s, u"můžeš"_s},    {u"pisu"_s, u"píšeš"_s},  {u"ctu"_s, u"čteš"_s},
        {u"nas"_s, u"vás"_s},      {u"nasi"_s, u"vaši"_s},     {u"jsme"_s, u"jste"_s},   {u"mame"_s, u"máte"_s},
        {u"jedeme"_s, u"jedete"_s}, {u"jdeme"_s, u"jdete"_s},  {u"pojedeme"_s, u"pojedete"_s},
        {u"pujdeme"_s, u"půjdete"_s}, {u"budeme"_s, u"budete"_s}, {u"hraju"_s, u"hraješ"_s},
        {u"hraji"_s, u"hraješ"_s}, {u"tancuju"_s, u"tancuješ"_s},
    };
    // Words that may stand before the verb without being it: times, prepositions and fillers. They
    // are copied as typed and never get a verb ending.
    static const QSet<QString> kSkip{u"zitra"_s, u"pozitri"_s, u"dnes"_s, u"dneska"_s, u"o"_s, u"vikendu"_s,
                                     u"v"_s, u"ve"_s, u"pristi"_s, u"tyden"_s, u"lete"_s, u"zime"_s, u"na"_s,
                                     u"prazdniny"_s, u"prazdninach"_s, u"vecer"_s, u"rano"_s, u"odpoledne"_s,
                                     u"pak"_s, u"potom"_s, u"brzy"_s, u"taky"_s, u"jeste"_s, u"asi"_s,
                                     u"sobotu"_s, u"nedeli"_s, u"patek"_s, u"pondeli"_s, u"mesic"_s, u"roce"_s,
                                     u"rok"_s, u"uz"_s, u"ted"_s, u"ja"_s, u"a"_s, u"se"_s, u"si"_s, u"tak"_s};
    QStringList out;
    // Only one unknown word per clause has its ending changed: the first that is not skipped, has
    // three or more letters, and ends in a known first-person ending.
    bool verbDone = false;
    for (qsizetype i = from; i < to && i < w.size(); ++i) {
        if (isBreak(w[i]))
            continue;
        const QString& f = w[i].folded;
        QString typed = w[i].typed;
        // A capital at the start of the clause is dropped only when the rest of the word is
        // lowercase, so "Chodím" becomes "chodím" while "NATO", or a name later in the clause,
        // stays as typed.
        if (typed.size() > 1 && typed.front().isUpper() && typed.mid(1) == typed.mid(1).toLower() && i == from)
            typed = typed.toLower();
        if (const auto it = kWhole.constFind(f); it != kWhole.constEnd()) {
            out << *it;
            // Pronouns and words beginning with 'm' ("muj", "mam", "muzu") do not close the verb
            // slot here. The next check closes it for "mam" and the other listed verbs.
            if (f != u"me" && f != u"mi" && f != u"mne" && f != u"ja" && !f.startsWith(u"m"))
                verbDone = true;
            if (in(f, {u"jsem", u"sem", u"mam", u"chci", u"jdu", u"budu", u"jedu"}))
                verbDone = true;
            continue;
        }
        if (!verbDone && !kSkip.contains(f) && f.size() > 2) {
            verbDone = true;
            const QString lower = typed.toLower();
            // "chodím" → "chod" + "íš" = "chodíš", "dělám" → "děláš", "tancuju" → "tancuješ",
            // "nesu" → "neseš". A word with none of these endings is copied, and the slot stays
            // open for the next word. So "chodím na gympl" → "chodíš na gympl", and "zítra jedu do
            // Brna" → "zítra jedeš do Brna".
            if (f.endsWith(u"im"))
                typed = lower.left(lower.size() - 2) + u"íš";
            else if (f.endsWith(u"am"))
                typed = lower.left(lower.size() - 2) + u"áš";
            else if (f.endsWith(u"uju") || f.endsWith(u"uji"))
                typed = lower.left(lower.size() - 3) + u"uješ";
            else if (f.endsWith(u"u"))
                typed = lower.left(lower.size() - 1) + u"eš";
            else
                verbDone = false;
        }
        out << typed;
    }
    return out.join(u' ');
}

// ---------------------------------------------------------------- clauses

struct Fact
{
    QString kind;  // jmeno, prezdivka, vek, bydliste, puvod, narozeniny, skola, prace, rodina, zvire, konicek, oblibene, rad, plan
    QString key;   // where it is kept
    QString value; // as kept
    QString said;  // the acknowledgement clause in the second person
    // The key may hold several values, so the new one is added beside the old ones rather than
    // replacing them. For family records, it instead lets takeFacts keep the fuller stored record.
    bool many = false;
};

// Everything one sentence yields, in clause order; correction is decided once for the whole
// sentence.
struct Reading
{
    QList<Fact> facts;
    bool correction = false;
};

// A sentence is a correction when any listed word appears among its first four words, or when it
// opens with "ne".
bool isCorrection(const Words& w)
{
    for (qsizetype i = 0; i < w.size() && i < 4; ++i)
        if (in(w[i].folded, {u"pardon", u"vlastne", u"pockej", u"oprava", u"sorry", u"omyl", u"spatne", u"presneji",
                             u"ehm", u"teda"}))
            return true;
    return !w.isEmpty() && w[0].folded == u"ne";
}

const Kin* kinByKey(QStringView key)
{
    for (const Kin& k : kKin)
        if (k.key == key)
            return &k;
    return nullptr;
}

const Pet* petByKey(QStringView key)
{
    for (const Pet& p : kPets)
        if (p.key == key)
            return &p;
    return nullptr;
}

// The accusative with a count. Up to 1 it is the singular ("bratra"). From 2 to 4 it is a number
// word by gender plus the few form ("tři bratry", "dvě sestry"). From 5 on it is digits plus the
// many form ("6 synů").
QString countedKin(const Kin& k, int count)
{
    static const QStringView kMale[] = {u"", u"jednoho", u"dva", u"tři", u"čtyři"};
    static const QStringView kFemale[] = {u"", u"jednu", u"dvě", u"tři", u"čtyři"};
    if (count <= 1)
        return k.oneAcc.toString();
    const QString n = count <= 4 ? (k.male ? kMale[count] : kFemale[count]).toString() : QString::number(count);
    return n + u' ' + (count <= 4 ? k.few : k.many);
}

// The family value: "count|names|age"
struct KinFact
{
    // At least 1 after parsing. names are nominatives and may be fewer than count.
    int count = 1;
    QStringList names;
    QString age;
};

// "2|Eva,Jana|12" → count 2, names Eva and Jana, age "12". Missing parts give the defaults, and a
// count below 1 or not a number becomes 1.
KinFact kinFact(const QString& value)
{
    const QStringList parts = value.split(u'|');
    KinFact f;
    f.count = qMax(1, parts.value(0).toInt());
    f.names = parts.value(1).split(u',', Qt::SkipEmptyParts);
    f.age = parts.value(2);
    return f;
}

// The inverse of kinFact. A name containing ',' or '|' would not read back the same.
QString kinValue(const KinFact& f)
{
    return QString::number(f.count) + u'|' + f.names.join(u',') + u'|' + f.age;
}

// Czech list joining: ["a", "b", "c"] → "a, b a c". A single item is returned alone, and an empty
// list gives an empty text.
QString listed(const QStringList& items)
{
    if (items.isEmpty())
        return {};
    if (items.size() == 1)
        return items[0];
    return items.mid(0, items.size() - 1).join(u", "_s) + u" a "_s + items.last();
}

// One named member reads "bratra jménem Martin"; several with names read "dvě sestry (Eva a
// Jana)".
QString kinSaid(const Kin& k, const KinFact& f)
{
    QString text = countedKin(k, f.count);
    if (!f.names.isEmpty())
        text += f.count > 1 ? QString(u" ("_s + listed(f.names) + u')') : QString(u" jménem "_s + f.names.join(u", "_s));
    return text;
}

// A word that names a job: "svářeč", "účetní", "zdravotní (sestra)".
bool isJobWord(const Core::Turn& turn, QStringView folded)
{
    // Listed jobs are accepted at once. The next check refuses words about work in general
    // ("práce", "firma", "plat") before the model's class "prace" is asked.
    if (in(folded, {u"ucitel", u"ucitelka", u"lekar", u"lekarka", u"doktor", u"doktorka", u"sestricka", u"zdravotni",
                    u"vychovatelka", u"pekar", u"pekarka", u"reznik", u"malir", u"herec", u"herecka", u"knihovnice",
                    u"profesor", u"profesorka", u"veterinar", u"veterinarka", u"zubar", u"zubarka", u"sef", u"sefkuchar"}))
        return true;
    if (startsWithAny(folded, {u"prac", u"zamestn", u"nezamest", u"firm", u"duchod", u"workohol", u"karier", u"kancel",
                               u"smen", u"fabrik", u"tovarn", u"diln", u"vyplat", u"plat", u"mzd", u"podrizen", u"nadrizen"}) ||
        in(folded, {u"sklad", u"skladu", u"brigada", u"brigadu", u"brigade", u"brigady"}))
        return false;
    return inWordClass(turn, folded, u"prace");
}

// Verbs that begin what is told about a family member: "brácha Martin je hasič".
bool isMemberVerb(QStringView folded)
{
    // Third-person verbs that open a statement about a relative. The text from such a verb on is
    // stored as what was told of that member.
    return in(folded, {u"je", u"zije", u"bydli", u"pracuje", u"dela", u"studuje", u"chodi", u"uci", u"hraje", u"ma",
                       u"pece", u"vari", u"jezdi", u"pise", u"maluje", u"tancuje", u"zpiva", u"podnika", u"slouzi",
                       u"ridi", u"prodava", u"opravuje", u"stavi", u"vede", u"programuje", u"hlida", u"vyrabi",
                       u"pomaha", u"rozvazi", u"instaluje", u"uklizi", u"sportuje", u"leci", u"pracoval", u"pracovala"});
}

// One clause [from, to) of the sentence; `topic` is the heard intent for clauses that name none.
void readClause(const Core::Turn& turn, const Words& w, qsizetype from, qsizetype to, const QString& topic,
                const QString& previousKind, Reading& out)
{
    // An empty clause, such as one between two separators in a row, reads nothing.
    if (from >= to)
        return;
    // Every lookup goes through at(), which returns an empty string outside [from, to). So
    // lookahead such as at(k + 2), or lookbehind such as at(k - 1), never leaves the clause or the
    // word list.
    const auto at = [&](qsizetype i) -> const QString& {
        static const QString none;
        return i >= from && i < to ? w[i].folded : none;
    };
    const auto typedAt = [&](qsizetype i) { return i >= from && i < to ? w[i].typed : QString(); };
    // Facts go straight into the caller's Reading, so later clauses of the same sentence can see
    // and amend them.
    const auto add = [&](Fact f) { out.facts.append(std::move(f)); };
    // Where the user comes from or lives now, and the town by its name when the table knows it.
    const auto addPlace = [&](const Place& place, bool origin) {
        if (origin)
            add({u"puvod"_s, u"puvod"_s, place.from, u"jsi "_s + place.from});
        else
            add({u"bydliste"_s, u"bydliste"_s, place.in, u"bydlíš "_s + place.in});
        if (!place.nominative.isEmpty())
            add({u"misto"_s, origin ? u"puvod-mesto"_s : u"bydliste-mesto"_s, place.nominative, {}});
    };
    // Opening fillers and correction words are skipped, so the readers below see the clause from
    // its first word of substance.
    qsizetype i = from;
    while (i < to && in(at(i), {u"ne", u"pardon", u"vlastne", u"pockej", u"oprava", u"sorry", u"omyl", u"tak",
                                u"teda", u"no", u"jo", u"hele", u"ehm", u"a", u"ale", u"jinak", u"mimochodem"}))
        ++i;
    if (i >= to)
        return;
    const qsizetype start = i;
    // Returns the first plausible name at or after k, respelled by nameAsTyped. It does not check
    // that the word is a real name.
    const auto firstName = [&](qsizetype k) -> QString {
        for (; k < to; ++k)
            if (isNameCandidate(w[k]))
                return nameAsTyped(w[k].typed);
        return {};
    };
    // The name to be called by.
    for (qsizetype k = start; k + 1 < to; ++k)
        if ((startsWithAny(at(k), {u"rikej", u"rikejte", u"oslovuj", u"rikaj", u"rikat"}) && at(k + 1) == u"mi") ||
            (at(k) == u"mi" && startsWithAny(at(k + 1), {u"rikaj", u"rikej", u"rikat"}))) {
            // "Jani" stays as told, "Pepo" is Pepa
            QString name;
            // For "říkej mi Pepo" or "mi říkej Pepo", the first real name after the cue becomes
            // the nickname. A known nominative or vocative is turned into the nominative ("Pepo" →
            // "Pepa"). An "-o" form whose "-a" form the model knows as a name is changed the same
            // way. Any other name, such as "Jani", is kept as told.
            for (qsizetype m = k + 2; m < to && name.isEmpty(); ++m)
                if (isRealName(turn, at(m))) {
                    const QString typed = w[m].typed.toLower();
                    const QString asA = at(m).endsWith(u'o') ? at(m).chopped(1) + u'a' : QString();
                    if (knownNames().contains(at(m)) || namesByVocative().contains(at(m)))
                        name = nominativeName(turn, w[m].typed);
                    else if (!asA.isEmpty() && inWordClass(turn, asA, u"jmeno")) // "Jožko" is Jožka
                        name = capitalised(typed.chopped(1) + u'a');
                    else
                        name = capitalised(typed);
                }
            // A nickname cue with no real name after it ends the clause with no fact, and no other
            // reader gets this clause.
            if (name.isEmpty())
                return;
            add({u"prezdivka"_s, u"prezdivka"_s, name, u"ti mám říkat "_s + name});
            return;
        }
    // The name.
    for (qsizetype k = start; k < to; ++k) {
        // "jmenuju se Pavel", or "jméno" followed by "je" or "mám", either at the clause start or
        // after "moje", "mé" or "mi".
        const bool named = in(at(k), {u"jmenuju", u"jmenuji", u"jmenuju"}) ||
                           (at(k) == u"jmeno" && in(at(k + 1), {u"je", u"mam"}) && (k == start || in(at(k - 1), {u"moje", u"me", u"mi"})));
        if (named) {
            // firstName skips "se", so "jmenuju se Pavel" yields Pavel. A cue with no name after
            // it still ends the clause.
            const QString name = firstName(k + 1);
            if (!name.isEmpty())
                add({u"jmeno"_s, u"jmeno"_s, name, u"se jmenuješ "_s + name});
            return;
        }
    }
    // "Jsem Pavel", or only "Pavel" after a correction.
    {
        // A known table name counts as the user's name after "jsem", "sem" or "já jsem", or
        // anywhere once a correction follows a name ("ne, Petr"). At most one more word may follow
        // it. "jsem unavený" gives no name, because the table lacks the word.
        qsizetype k = start;
        if (in(at(k), {u"jsem", u"sem"}) || (at(k) == u"ja" && in(at(k + 1), {u"jsem", u"sem"})))
            k += at(k) == u"ja" ? 2 : 1;
        else if (!(out.correction && previousKind == u"jmeno"))
            k = -1;
        if (k >= 0 && k < to && k + 2 >= to && knownNames().contains(at(k))) {
            const QString name = nameAsTyped(typedAt(k));
            add({u"jmeno"_s, u"jmeno"_s, name, u"se jmenuješ "_s + name});
            return;
        }
    }
    // The birthday.
    bool birthday = false;
    // The birthday reader runs when any word begins like a birth word, or when the model heard the
    // birthday intent.
    for (qsizetype k = start; k < to; ++k)
        birthday = birthday || startsWithAny(at(k), {u"narozenin", u"narodil", u"narozen"});
    if (birthday || topic == u"ja-narozeniny") {
        QStringList folded;
        for (qsizetype k = start; k < to; ++k)
            folded << w[k].folded;
        // The "#" that wordsOf put for a date dot is turned back into a dot, so "5 # kvetna" is
        // read as "5. kvetna".
        const QDate date = dateIn(folded.join(u' ').replace(u" # "_s, u". "_s).replace(u" #"_s, u"."_s));
        if (date.isValid()) {
            // Stored as "dd.MM" (for example "05.05"); the year is not kept.
            add({u"narozeniny"_s, u"narozeniny"_s, date.toString(u"dd.MM"_s), u"narozeniny máš "_s + spokenDate(turn, date, false)});
            return;
        }
    }
    // The age.
    {
        int age = -1;
        for (qsizetype k = start; k < to && age < 0; ++k) {
            // For "je mi 16" and "mi je 16", the number right after the pair is taken, even when
            // it ends the clause.
            const bool lead = (at(k) == u"je" && at(k + 1) == u"mi") || (at(k) == u"mi" && at(k + 1) == u"je");
            if (lead) {
                qsizetype n = k + 2;
                if (const auto v = numberFrom(w, n); v && n <= to)
                    age = *v;
            }
            qsizetype n = k;
            // Matches "mám 16 let" or "je mi 16 let", or a number with a year word at the clause
            // start. The word after the year word must not name a relative or a pet.
            if (const auto v = numberFrom(w, n); v && n < to && in(at(n), {u"let", u"roku", u"roky", u"rok", u"letej", u"lety"}) &&
                !kinOf(at(n + 1)) && !petOf(at(n + 1)) && (k == start || in(at(k - 1), {u"mam", u"je", u"mi", u"uz", u"jsem", u"mne", u"me"})))
                age = *v;
        }
        // When the model heard the age intent, or a correction follows an age, a bare number
        // anywhere in the clause is the age: "ne, sedmnáct" → 17.
        if (age < 0 && (topic == u"ja-vek" || (out.correction && previousKind == u"vek"))) {
            for (qsizetype n = start; n < to; ++n) {
                qsizetype m = n;
                if (const auto v = numberFrom(w, m)) {
                    age = *v;
                    break;
                }
            }
        }
        // Only ages from 1 to 119 count; anything else leaves the clause to the readers below.
        if (age > 0 && age < 120) {
            const QString value = QString::number(age);
            add({u"vek"_s, u"vek"_s, value, u"je ti "_s + counted(turn, age, u"roky")});
            // "je mi 16 a chodím na gympl" goes on in the next clause
            return;
        }
    }
    // A clause that opens with a word of past time turns a residence into an origin, and keeps a
    // job from being stored.
    const bool past = in(at(start), {u"driv", u"drive", u"predtim", u"kdysi", u"puvodne", u"davno"});
    // "Přestěhoval jsem se z Ústí do Kolína": where from and the home now.
    for (qsizetype k = start; k < to; ++k) {
        // Each place after a moving verb is recorded: after "z" or "ze" as the origin, after any
        // other preposition as the current home. "Přestěhoval jsem se z Ústí do Kolína" gives
        // origin "z Ústí nad Labem" and home "v Kolíně", each with its town.
        if (!startsWithAny(at(k), {u"prestehoval", u"odstehoval", u"nastehoval"}))
            continue;
        bool any = false;
        for (qsizetype p = k + 1; p < to; ++p) {
            const auto place = in(at(p), {u"z", u"ze", u"do", u"v", u"ve", u"na"}) ? placeAt(w, p) : std::nullopt;
            if (!place)
                continue;
            addPlace(*place, in(at(p), {u"z", u"ze"}));
            any = true;
        }
        if (any)
            return;
    }
    // Where the user lives or comes from.
    for (qsizetype k = start; k < to; ++k) {
        // "bydlím" and "žiju" mark the current home. The listed other-person forms of "bydlet" are
        // left out.
        const bool lives = (startsWithAny(at(k), {u"bydl"}) && !in(at(k), {u"bydli", u"bydleji", u"bydlej", u"bydlis"})) ||
                           in(at(k), {u"ziju", u"ziji", u"zijeme"});
        const bool livedThen = in(at(k), {u"bydlel", u"bydlela", u"bydleli", u"zil", u"zila"});
        // Marks of origin are "pocházím", a past "bydlel" or "žil", "jsem z", and "narodil".
        const bool from_ = at(k) == u"pochazim" || livedThen || (in(at(k), {u"jsem", u"sem"}) && in(at(k + 1), {u"z", u"ze"})) ||
                           in(at(k), {u"narodil", u"narodila"});
        if (lives || from_ || (k == start && out.correction && in(previousKind, {u"bydliste", u"puvod"}) &&
                               in(at(k), {u"v", u"ve", u"na", u"z", u"ze"}))) {
            // After a verb, the place starts on the next word. In a bare correction ("ne, v
            // Brně"), it starts at the preposition itself.
            qsizetype p = lives || from_ || in(at(k), {u"jsem", u"sem"}) ? k + 1 : k;
            while (p < to && in(at(p), {u"ted", u"uz", u"porad", u"taky", u"kousek", u"jinak", u"teda", u"jsem", u"sem", u"se"}))
                ++p;
            if (const auto place = placeAt(w, p); place && p < to) {
                // The place is an origin for origin verbs, a past clause, a correction of an
                // origin, or a bare "z"/"ze" with no "bydlím"; otherwise it is the home. "bydlím v
                // Brně" → bydliste "v Brně" plus the town Brno.
                const bool origin = from_ || past || (!lives && previousKind == u"puvod") ||
                                    (!lives && in(at(p), {u"z", u"ze"}));
                addPlace(*place, origin);
                return;
            }
        }
    }
    {
        // For "mám rád X", "nejradši mám X" and "miluju X", the rest of the clause as typed is
        // kept under "rad", which holds several values.
        qsizetype k = start;
        while (k < to && in(at(k), {u"ja", u"moc", u"strasne", u"hrozne", u"fakt", u"velmi", u"docela", u"taky", u"hlavne", u"nejvic"}))
            ++k;
        bool likes = false;
        if (at(k) == u"mam") {
            qsizetype m = k + 1;
            while (m < to && in(at(m), {u"moc", u"strasne", u"hrozne", u"fakt", u"velmi", u"docela", u"taky", u"hlavne"}))
                ++m;
            if (in(at(m), {u"rad", u"rada", u"rady", u"radi"})) {
                likes = true;
                k = m + 1;
            }
        } else if (at(k) == u"nejradsi" || startsWithAny(at(k), {u"miluj", u"zboznuj"})) {
            likes = true;
            ++k;
            if (in(at(k), {u"mam"}))
                ++k;
        }
        if (likes && k < to) {
            QStringList value;
            for (qsizetype m = k; m < to; ++m)
                value << w[m].typed;
            // "{rád|ráda}" stays in the text for expand in settle, which receives the user's
            // gender.
            add({u"rad"_s, u"rad"_s, value.join(u' '), u"máš {rád|ráda} "_s + value.join(u' '), true});
            return;
        }
    }
    // Work: "pracuju jako sestra na interně", "jsem svářeč", "živím se jako programátor", "dělám ve
    // fabrice jako svářeč", "učím matiku"; a job told in the past ("dřív jsem byl účetní") is no job now.
    {
        // Leading time words are skipped, so "teď pracuju jako …" reads like "pracuju jako …".
        qsizetype k = start;
        while (k < to && in(at(k), {u"ted", u"ja", u"uz", u"momentalne", u"aktualne", u"normalne", u"jinak", u"zrovna"}))
            ++k;
        const auto typedFrom = [&](qsizetype m) {
            QStringList v;
            for (; m < to; ++m)
                v << w[m].typed;
            return v.join(u' ');
        };
        // Both flags look at the whole clause, so "dělám ve fabrice jako svářeč" counts even
        // though "jako" comes late.
        bool jobWord = false, asJob = false;
        for (qsizetype m = k; m < to; ++m) {
            jobWord = jobWord || isJobWord(turn, at(m));
            asJob = asJob || at(m) == u"jako";
        }
        // "jsem byl účetní": the word after the verb shows a past job.
        const bool wasJob = in(at(k + 1), {u"byl", u"byla", u"byval", u"byvala", u"bejval", u"bejvala"});
        QString value, sentence;
        // value keeps the user's words after the verb and is said as "pracuješ …". sentence is the
        // whole clause in the second person, for forms that do not fit "pracuješ". The ternary
        // assignments choose which of the two receives the text.
        if (startsWithAny(at(k), {u"pracuj", u"pracuji"}) &&
            in(at(k + 1), {u"jako", u"v", u"ve", u"na", u"u", u"pro", u"doma", u"z", u"ze"}))
            value = typedFrom(k + 1);
        else if (at(k) == u"zivim" && at(k + 1) == u"se" && k + 2 < to)
            (at(k + 2) == u"jako" ? value : sentence) = at(k + 2) == u"jako" ? typedFrom(k + 2) : yourClause(w, k, to);
        else if (in(at(k), {u"delam", u"makam"}) && (asJob || jobWord))
            (asJob ? value : sentence) = asJob ? typedFrom(k + 1) : yourClause(w, k, to);
        else if (in(at(k), {u"jsem", u"sem"}) && !wasJob &&
                 (isJobWord(turn, at(k + 1)) ||
                  (isJobWord(turn, at(k + 2)) && !in(at(k + 1), {u"v", u"ve", u"na", u"u", u"z", u"ze", u"bez", u"do"}))))
            value = u"jako "_s + typedFrom(k + 1);
        else if (in(at(k), {u"jsem", u"sem"}) && !wasJob && out.correction && previousKind == u"prace" && k + 1 < to)
            value = u"jako "_s + typedFrom(k + 1); // "ne, jsem daňový poradce"
        else if (in(at(k), {u"jsem", u"sem"}) && wasJob && (jobWord || asJob))
            value = u"-"_s; // only the old job
        else if (in(at(k), {u"ucim", u"vyucuju", u"vyucuji"}) && at(k + 1) != u"se" && k + 1 < to)
            sentence = yourClause(w, k, to);
        // A recognised job statement always ends the clause. A past clause or the "-" marker ends
        // it without a fact.
        if (!value.isEmpty() || !sentence.isEmpty()) {
            if (past || value == u"-")
                return;
            if (!value.isEmpty())
                add({u"prace"_s, u"prace"_s, value, u"pracuješ "_s + value});
            else
                add({u"prace"_s, u"prace-veta"_s, sentence, sentence});
            return;
        }
    }
    // The year of studies: "jsem ve třeťáku", "jsem ve třetím ročníku".
    if (in(at(start), {u"jsem", u"sem", u"chodim"})) {
        // For "jsem ve třeťáku", a year word within four words after the verb stores the whole
        // clause, in the second person, under "rocnik".
        for (qsizetype m = start + 1; m < to && m <= start + 4; ++m)
            if (startsWithAny(at(m), {u"prvak", u"druhak", u"tretak", u"ctvrtak", u"patak", u"sestak", u"rocnik", u"semestr"})) {
                const QString text = yourClause(w, start, to);
                add({u"skola"_s, u"rocnik"_s, text, text});
                return;
            }
    }
    // "Jsem jedináček", "nemám žádné sourozence".
    for (qsizetype k = start; k < to; ++k)
        if (at(k).startsWith(u"jedinac") ||
            (at(start) == u"nemam" && at(k).startsWith(u"souroz"))) {
            // The value "1" only marks presence. takeFacts removes the brother, sister and sibling
            // records when this is stored.
            add({u"jedinacek"_s, u"jedinacek"_s, u"1"_s, u"jsi {jedináček|jedináčka}"_s});
            return;
        }
    // Family and pets.
    {
        struct Found
        {
            const Kin* kin = nullptr;
            const Pet* pet = nullptr;
            int count = 1;
            qsizetype at = 0;
        };
        // Every relative or pet word in the clause, with an optional count before it. "mám dva
        // bratry a psa" splits at "a", so this clause holds bratr with count 2.
        QList<Found> found;
        for (qsizetype k = start; k < to; ++k) {
            qsizetype n = k;
            int count = 1;
            // A number counts only when another word follows it inside the clause. If that word is
            // neither kin nor a pet, the scan simply moves on.
            if (const auto v = numberFrom(w, n); v && n < to) {
                count = *v;
            } else {
                n = k;
            }
            if (const Kin* kin = kinOf(at(n))) {
                found.append({kin, nullptr, count, n});
                k = n;
            } else if (const Pet* pet = petOf(at(n))) {
                found.append({nullptr, pet, count, n});
                k = n;
            }
        }
        // The block also runs for a clause that names no one, when the clause before it was about
        // family or pets, so "jmenuje se Rex" can continue it. A clause naming more than two
        // members skips the block.
        const bool aboutOthers = !found.isEmpty() || previousKind.startsWith(u"rodina") || previousKind.startsWith(u"zvire");
        if (aboutOthers && (found.size() <= 2)) {
            // the name and the age of the one the clause is about
            QString name, breed;
            qsizetype nameAt = -1;
            int age = -1;
            // Collects a name after "jmenuje se", "říkáme" or "jméno", a breed, and an age such as
            // "3 roky" or "je mu 5". The first age with a unit is kept, but a later "je mu N" may
            // still replace it.
            for (qsizetype k = start; k < to; ++k) {
                if (startsWithAny(at(k), {u"jmenuj", u"jmenu"}) || (at(k) == u"rikame" || at(k) == u"jmeno")) {
                    for (qsizetype m = k + 1; m < to && name.isEmpty(); ++m)
                        if (isNameCandidate(w[m]) && !in(at(m), {u"se", u"on", u"ona", u"jmenuje"})) {
                            name = nameAsTyped(w[m].typed);
                            nameAt = m;
                        }
                }
                for (QStringView b : kBreeds)
                    if (at(k).startsWith(b))
                        breed = w[k].typed.toLower();
                qsizetype n = k;
                // In "je mu 5", k is on 5, at(k - 1) is "mu" and at(k - 2) is "je". at() returns
                // empty before the clause, so this lookbehind is safe at the clause start.
                if (const auto v = numberFrom(w, n); v && n < to && in(at(n), {u"let", u"roky", u"rok", u"roku", u"mesicu", u"mesice"}) && age < 0)
                    age = *v;
                else if (v && (in(at(k - 1), {u"je", u"mu", u"ji", u"jsou"}) && in(at(k - 2), {u"mu", u"ji", u"je", u"tomu", u"te", u"jsou"})))
                    age = *v;
            }
            // "Mourek" right after the species: "mám kocoura Mourka"
            if (name.isEmpty() && found.size() == 1) {
                // With one member found and no name yet, the next word is its name when it is a
                // known name, a capitalised name-like word after a pet ("kocoura Mourka"), or any
                // case form of a name after a relative.
                const qsizetype k = found[0].at + 1;
                if (k < to && ((w[k].typed.front().isUpper() && isNameCandidate(w[k]) && !found[0].kin) ||
                               knownNames().contains(at(k)) || (found[0].kin && isNameForm(turn, at(k))))) {
                    name = nameAsTyped(w[k].typed);
                    nameAt = k;
                }
            }
            // a family member's name in the nominative: "syna Tomáše" is Tomáš
            if (nameAt >= 0 && found.size() == 1 && found[0].kin)
                name = nominativeName(turn, w[nameAt].typed, found[0].kin->male);
            // what is told about the member: "brácha Martin je hasič", "Klára žije v Anglii"
            const auto predicateFrom = [&](qsizetype p) -> QString {
                // Returns the text from a member verb to the clause end. It refuses a verb
                // followed by "mu", "jí" or "jim", and "je" followed by "to" or a "jmen…" word.
                if (p >= to || !isMemberVerb(at(p)) || in(at(p + 1), {u"mu", u"ji", u"jim"}) ||
                    (at(p) == u"je" && (at(p + 1).startsWith(u"jmen") || at(p + 1) == u"to")))
                    return {};
                QStringList v;
                for (qsizetype m = p; m < to; ++m)
                    v << w[m].typed;
                return v.join(u' ');
            };
            if (found.isEmpty()) {
                // "jmenuje se Max" in a clause of its own: about the one told just before
                Fact last;
                // last is the newest family or pet fact of this same sentence; facts from earlier
                // turns are not searched here.
                for (qsizetype f = out.facts.size() - 1; f >= 0; --f)
                    if (out.facts[f].kind == u"rodina" || out.facts[f].kind == u"zvire") {
                        last = out.facts[f];
                        break;
                    }
                // "Evu", "Klára žije v Anglii": names of the members told just before
                QStringList names;
                qsizetype k = start;
                if (last.kind == u"rodina" && name.isEmpty()) {
                    // mid(7) strips "rodina:" to leave the kin key.
                    const Kin* kin = kinByKey(last.key.mid(7));
                    // Leading name forms are the continuation. In "mám sestru, Evu", the clause
                    // "Evu" gives Eva in the nominative, read as male only when the relative is
                    // male.
                    while (k < to && (isNameForm(turn, at(k)) || (at(k) == u"a" && !names.isEmpty()))) {
                        if (at(k) != u"a")
                            names << nominativeName(turn, w[k].typed, kin && kin->male);
                        ++k;
                    }
                }
                // The names join the earlier record and raise its count if they outnumber it.
                // "1||" plus Eva → "1|Eva|", said as "máš sestru jménem Eva".
                if (!names.isEmpty()) {
                    const Kin* kin = kinByKey(last.key.mid(7));
                    KinFact kf = kinFact(last.value);
                    for (const QString& n : names)
                        if (!kf.names.contains(n))
                            kf.names << n;
                    if (kf.names.size() > kf.count)
                        kf.count = static_cast<int>(kf.names.size());
                    // the names join the member told just before, in what is kept and in what is said back
                    for (qsizetype f = out.facts.size() - 1; kin && f >= 0; --f)
                        if (out.facts[f].key == last.key) {
                            out.facts[f].value = kinValue(kf);
                            // An acknowledgement already extended with ", který/která …" is left
                            // as it is.
                            if (!out.facts[f].said.isEmpty() && !out.facts[f].said.contains(u", kter"))
                                out.facts[f].said = u"máš "_s + kinSaid(*kin, kf);
                            break;
                        }
                    // With exactly one name and a member verb after it ("Klára žije v Anglii"), a
                    // "clen" fact keeps what was told, under "o:<kin>:<name>".
                    if (const QString told = predicateFrom(k); kin && !told.isEmpty() && names.size() == 1)
                        add({u"clen"_s, u"o:"_s + kin->key + u':' + names[0], told, names[0] + u' ' + told});
                    return;
                }
                // A bare predicate such as "je hasič", after "mám bráchu", is stored for that
                // relative. It goes under its single known name, or under "o:bratr:" with no name,
                // and is said as "on je hasič".
                if (last.kind == u"rodina" && name.isEmpty() && age < 0) {
                    const Kin* kin = kinByKey(last.key.mid(7));
                    const KinFact kf = kinFact(last.value);
                    const QString told = predicateFrom(start);
                    if (kin && !told.isEmpty() && kf.names.size() <= 1) {
                        const QString who = kf.names.value(0);
                        add({u"clen"_s, u"o:"_s + kin->key + u':' + who, told,
                             (who.isEmpty() ? QString(kin->male ? u"on "_s : u"ona "_s) : who + u' ') + told});
                    }
                    return;
                }
                // A continuation with no pet or relative before it, or with no name, breed or age,
                // yields nothing.
                if (last.kind.isEmpty() || (name.isEmpty() && breed.isEmpty() && age < 0))
                    return;
                // "mám psa, jmenuje se Rex" → "jmeno:pes" with "tvůj pes|Rex". petList reads the
                // part before '|' for name records that have no "zvire:" record.
                if (last.kind == u"zvire") {
                    const Pet* pet = petByKey(last.key.mid(6));
                    if (pet && !name.isEmpty())
                        add({u"zvire-jmeno"_s, u"jmeno:"_s + pet->key, pet->your + u' ' + pet->one + u'|' + name,
                             u"se jmenuje "_s + name});
                    if (pet && !breed.isEmpty())
                        add({u"zvire-plemeno"_s, u"plemeno:"_s + pet->key, breed, u"je to "_s + breed});
                } else {
                    const Kin* kin = kinByKey(last.key.mid(7));
                    KinFact kf = kinFact(last.value);
                    // A continued name or age of a relative is merged into its earlier fact in the
                    // same way as above.
                    if (!name.isEmpty() && kin)
                        name = nominativeName(turn, name, kin->male);
                    if (!name.isEmpty() && !kf.names.contains(name))
                        kf.names << name;
                    if (age >= 0)
                        kf.age = QString::number(age);
                    for (qsizetype f = out.facts.size() - 1; kin && f >= 0; --f)
                        if (out.facts[f].key == last.key) {
                            out.facts[f].value = kinValue(kf);
                            if (!out.facts[f].said.isEmpty() && !out.facts[f].said.contains(u", kter"))
                                out.facts[f].said = u"máš "_s + kinSaid(*kin, kf);
                            break;
                        }
                }
                return;
            }
            // One clause may name two members. Name, age, breed and predicate are attached only
            // when exactly one member was found.
            for (const Found& f : found) {
                if (f.kin) {
                    KinFact kf;
                    kf.count = f.count;
                    if (found.size() == 1 && !name.isEmpty())
                        kf.names << name;
                    if (found.size() == 1 && age >= 0)
                        kf.age = QString::number(age);
                    // "sourozenci" counted of their own
                    QString told;
                    // The predicate starts after the kin word or the name, whichever comes later.
                    // "brácha Martin je hasič" → "je hasič", said as "máš bratra jménem Martin,
                    // který je hasič", plus a "clen" fact under "o:bratr:Martin".
                    if (found.size() == 1)
                        told = predicateFrom(qMax(f.at, nameAt) + 1);
                    QString said = u"máš "_s + kinSaid(*f.kin, kf);
                    if (!told.isEmpty())
                        said += (f.kin->male ? u", který "_s : u", která "_s) + told;
                    add({u"rodina"_s, u"rodina:"_s + f.kin->key, kinValue(kf), said, true});
                    if (!told.isEmpty())
                        add({u"clen"_s, u"o:"_s + f.kin->key + u':' + name, told, {}});
                } else {
                    const Pet& pet = *f.pet;
                    // The pet's value is its count as text; the acknowledgement names a single
                    // animal whatever the count.
                    add({u"zvire"_s, u"zvire:"_s + pet.key, f.count > 1 ? QString::number(f.count) : u"1"_s,
                         u"máš "_s + pet.oneAcc});
                    if (found.size() == 1 && !name.isEmpty())
                        add({u"zvire-jmeno"_s, u"jmeno:"_s + pet.key, pet.your + u' ' + pet.one + u'|' + name,
                             u"jmenuje se "_s + name});
                    if (found.size() == 1 && !breed.isEmpty())
                        add({u"zvire-plemeno"_s, u"plemeno:"_s + pet.key, breed, u"je to "_s + breed});
                }
            }
            return;
        }
    }
    // Favourites: "moje oblíbená barva je modrá", "nejradši mám pizzu", "mám rád fotbal".
    for (qsizetype k = start; k < to; ++k) {
        // In "moje oblíbená barva je modrá", the words between "oblíben…" and the verb name the
        // kind (key "oblibene:barva"), and the words after the verb are the value. It is stored as
        // "tvoje oblíbená barva|modrá|je" and said as one sentence.
        if (at(k).startsWith(u"oblib") && k + 1 < to) {
            qsizetype verb = k + 1;
            while (verb < to && !in(at(verb), {u"je", u"jsou", u"mam", u"byla", u"byl"}))
                ++verb;
            if (verb + 1 < to) {
                QStringList what, whatTyped;
                for (qsizetype m = k + 1; m < verb; ++m) {
                    what << at(m);
                    whatTyped << w[m].typed.toLower();
                }
                // A clause with no kind between the adjective and the verb ends the favourites
                // search for this clause.
                if (what.isEmpty())
                    break;
                QStringList value;
                for (qsizetype m = verb + 1; m < to; ++m)
                    value << w[m].typed;
                // "tvůj" for the masculine forms of "oblíbený", "tvoje" otherwise.
                const QString your = startsWithAny(at(k), {u"oblibeny", u"oblibenej"}) ? u"tvůj"_s : u"tvoje"_s;
                const QString who = your + u' ' + w[k].typed.toLower();
                const QString v = value.join(u' ');
                const QString be = at(verb) == u"jsou" ? u"jsou"_s : u"je"_s;
                add({u"oblibene"_s, u"oblibene:"_s + what.join(u' '), who + u' ' + whatTyped.join(u' ') + u'|' + v + u'|' + be,
                     who + u' ' + whatTyped.join(u' ') + u' ' + be + u' ' + v});
                return;
            }
        }
    }
    // School and work.
    const auto clause = [&](qsizetype k) { return yourClause(w, k, to); };
    {
        // "chodím na gympl" and the like: after "do" or "na" comes a school word, a number ("do 8.
        // třídy"), or the school topic was heard. The value runs from the preposition on, said as
        // "chodíš na gympl".
        const bool school = (startsWithAny(at(start), {u"chodim", u"chodime"}) &&
                             in(at(start + 1), {u"do", u"na"}) &&
                             !(at(start + 2).isEmpty()) &&
                             (topic == u"ja-skola" || startsWithAny(at(start + 2), {u"skol", u"gymp", u"gymn", u"zakl", u"stred", u"prum", u"tri", u"vys", u"ucn", u"skolk", u"prvni", u"druh", u"treti", u"ctvrt", u"pat", u"sest", u"sedm", u"osm", u"dev", u"obchod", u"konzerv", u"univ", u"vejsk", u"tech", u"zdrav"}) ||
                              (at(start + 2).size() && at(start + 2)[0].isDigit())));
        if (school) {
            QStringList value;
            for (qsizetype m = start + 1; m < to; ++m)
                value << w[m].typed;
            add({u"skola"_s, u"skola"_s, value.join(u' '), u"chodíš "_s + value.join(u' ')});
            return;
        }
        // Studies told another way are kept as the whole clause, in the second person, under
        // "skola-veta".
        if (startsWithAny(at(start), {u"studuj", u"studuji"}) ||
            (in(at(start), {u"jsem", u"sem"}) && (startsWithAny(at(start + 1), {u"student", u"prvak", u"druhak", u"tretak", u"ctvrtak", u"stredos", u"vysokos", u"ucen", u"gymplak", u"zak", u"zacka"}) ||
                                                  (in(at(start + 1), {u"v", u"ve", u"na"}) && (at(start + 2).contains(u"trid") || at(start + 3).contains(u"trid") || at(start + 2).startsWith(u"gymp") || at(start + 2).startsWith(u"vys") || at(start + 2).startsWith(u"stred")))))) {
            add({u"skola"_s, u"skola-veta"_s, clause(start), clause(start)});
            return;
        }
        if (startsWithAny(at(start), {u"pracuj", u"pracuji"})) {
            if (at(start + 1) == u"jako" || at(start + 1) == u"v" || at(start + 1) == u"ve" || at(start + 1) == u"na" || at(start + 1) == u"u") {
                QStringList value;
                for (qsizetype m = start + 1; m < to; ++m)
                    value << w[m].typed;
                add({u"prace"_s, u"prace"_s, value.join(u' '), u"pracuješ "_s + value.join(u' ')});
                return;
            }
        }
        // When the work or school topic was heard, a plain "jsem …" or "dělám …" is taken as that
        // topic's sentence.
        if (topic == u"ja-prace" && (in(at(start), {u"jsem", u"sem", u"delam", u"pracuju", u"pracuji"}) || startsWithAny(at(start), {u"podnik"}))) {
            add({u"prace"_s, u"prace-veta"_s, clause(start), clause(start)});
            return;
        }
        if (topic == u"ja-skola" && (in(at(start), {u"jsem", u"sem", u"chodim", u"delam"}))) {
            add({u"skola"_s, u"skola-veta"_s, clause(start), clause(start)});
            return;
        }
    }
    // Hobbies and plans: the clause itself in the second person.
    const bool plan = [&] {
        // A plan needs an intention verb and, unless the plan topic was heard, a time word: "zítra
        // jedu do Brna" → "zítra jedeš do Brna".
        bool when = false, verb = false;
        for (qsizetype k = start; k < to; ++k) {
            when = when || in(at(k), {u"zitra", u"pozitri", u"vikend", u"vikendu", u"pristi", u"prazdniny", u"odpoledne", u"vecer", u"sobotu", u"nedeli", u"lete"});
            verb = verb || in(at(k), {u"jedu", u"jdu", u"budu", u"chci", u"musim", u"letim", u"jedeme", u"jdeme", u"budeme", u"mam", u"mame"}) ||
                   startsWithAny(at(k), {u"pojedu", u"pujdu", u"pojedeme", u"pujdeme", u"chystam", u"planuju", u"planuji", u"poletim", u"navstiv", u"uvidim"});
        }
        return verb && (when || topic == u"ja-plan");
    }();
    // Activity verbs count as a hobby only under a "ja-" topic, but "hraju …" and "baví mě …"
    // always count.
    const bool hobby = topic == u"ja-konicek" || startsWithAny(at(start), {u"hraju", u"hraji", u"hrajem"}) ||
                       (at(start) == u"bavi" && in(at(start + 1), {u"me", u"mne"})) ||
                       (startsWithAny(at(start), {u"chodim", u"delam", u"jezdim", u"tancuju", u"tancuji", u"plavu", u"maluju", u"kreslim", u"zpivam", u"ctu", u"sbiram", u"behám", u"beham", u"posiluju", u"cvicim", u"lyzuju", u"programuju", u"peču", u"pecu", u"varim", u"fotim", u"rybarim"}) && topic.startsWith(u"ja-"));
    // A plan wins over a hobby unless the model heard some other "ja-" topic. Plans are set, so
    // only one is kept; hobbies are added.
    if (plan && (topic == u"ja-plan" || !topic.startsWith(u"ja-") || topic == u"ja-konicek")) {
        const QString text = clause(start);
        if (!text.isEmpty())
            add({u"plan"_s, u"plan"_s, text, text});
        return;
    }
    if (hobby) {
        const QString text = clause(start);
        if (!text.isEmpty())
            add({u"konicek"_s, u"konicek"_s, text, text, true});
        return;
    }
}

// The clauses of the sentence: at commas and at "a"/"ale" before a new verb or topic.
Reading readSentence(const Core::Turn& turn, const Words& w, const QString& topic, const QString& lastKind)
{
    Reading reading;
    // Decided once for the whole sentence, so every clause reads as part of the correction.
    reading.correction = isCorrection(w);
    qsizetype from = 0;
    // The kind told in the previous turn matters only for a correction; otherwise the first clause
    // starts fresh.
    QString previous = reading.correction ? lastKind : QString();
    const auto close = [&](qsizetype to) {
        const qsizetype before = reading.facts.size();
        readClause(turn, w, from, to, topic, previous, reading);
        // The next clause sees the kind just read. A trailing "misto" fact is replaced by the
        // first fact of its clause (bydliste or puvod). A clause that adds nothing leaves the kind
        // as it was.
        if (reading.facts.size() > before) // else the topic of the clause before goes on
            previous = reading.facts.back().kind == u"misto" ? reading.facts[before].kind : reading.facts.back().kind;
        from = to + 1;
    };
    // Splits at every break and at "a", "ale" and "plus", leaving the separator out. "Jmenuju se
    // Pavel a je mi 16" → "Jmenuju se Pavel" and "je mi 16". The "#" of a date does not split.
    for (qsizetype i = 0; i < w.size(); ++i)
        if (isBreak(w[i]) || in(w[i].folded, {u"a", u"ale", u"plus"}))
            close(i);
    close(w.size());
    return reading;
}

QString pathOf(const Core::Turn& turn)
{
    return PersonalFacts::pathFor(turn.appDir());
}

// False (with the reason shown) when the file could not be written: nothing may be claimed kept.
bool save(Core::Turn& turn, const PersonalFacts& facts)
{
    // Any error text is shown to the user and false is returned.
    const QString error = facts.write(pathOf(turn));
    if (error.isEmpty())
        return true;
    turn.services.frontend.messageBox(error, {}, Core::Buttons::Ok);
    return false;
}

bool settle(Core::Turn& turn, const QString& text, const char16_t* stage)
{
    // An empty text leaves the turn unanswered and returns false, so the caller can continue to
    // other stages.
    if (text.isEmpty())
        return false;
    Core::ConversationState& s = turn.state;
    // expand receives the user's gender for the "{…|…}" choices in the text.
    s.answer = expand(text, s.user.isMale());
    s.answerTag = u"osobni"_s;
    s.answerStage = QString::fromUtf16(stage);
    s.skipRepeatCount = true;
    return true;
}

QString today(const Core::Turn& turn)
{
    // Today's date in ISO form, stored under "den:<key>" beside every fact told.
    return turn.services.clock.now().date().toString(Qt::ISODate);
}

QString oldInWords(Core::Turn& turn, const QString& kind, const QString& value)
{
    // For a contradiction, the old value is said back: an age as counted years, and a pet name or
    // a favourite as the part after the first '|'.
    if (kind == u"vek")
        return counted(turn, value.toLongLong(), u"roky");
    if (kind == u"zvire-jmeno" || kind == u"oblibene")
        return value.section(u'|', 1, 1);
    return value;
}

} // namespace

// Returns Continue whenever nothing is taken, so later stages can handle the sentence, and Done
// once an answer is settled.
Core::Outcome takeFacts(Core::Turn& turn, bool toldOnly)
{
    Core::ConversationState& s = turn.state;
    const HeardIntent heard = heardIntent(turn);
    const Words w = wordsOf(s.rawSentence);
    if (w.isEmpty())
        return Core::Outcome::Continue;
    // The heard intent counts only at a score of at least 0.35.
    const QString topic = heard.score >= 0.35f ? heard.name : QString();
    const bool correction = isCorrection(w);
    // A question is left alone unless it is a correction or the model heard a "ja-" intent.
    if (s.isQuestion && !correction && !topic.startsWith(u"ja-"))
        return Core::Outcome::Continue;
    // Words that tell a fact whatever else the model hears in the sentence.
    bool cue = false;
    // Cue words make a statement readable even when the model heard something else. "je mi" also
    // needs a digit two words on.
    for (qsizetype i = 0; i < w.size() && !cue; ++i)
        cue = in(w[i].folded, {u"jmenuju", u"jmenuji", u"bydlim", u"narodil", u"narodila", u"narozeniny", u"rikej",
                               u"rikejte", u"oslovuj"}) ||
              (w[i].folded == u"je" && i + 2 < w.size() && w[i + 1].folded == u"mi" && w[i + 2].folded.front().isDigit()) ||
              in(w[i].folded, {u"pracuju", u"pracuji", u"zivim", u"studuju", u"studuji", u"jedinacek", u"jedinacka"}) ||
              startsWithAny(w[i].folded, {u"prestehoval", u"odstehoval"}) ||
              // "brácha Martin …", "mám syna Tomáše": a family member with a name
              (i + 1 < w.size() && kinOf(w[i].folded) && isNameForm(turn, w[i + 1].folded)) ||
              // "táta je zedník", "ségra žije v Anglii"
              (i + 2 < w.size() && kinOf(w[i].folded) &&
               ((w[i + 1].folded == u"je" && isJobWord(turn, w[i + 2].folded)) ||
                in(w[i + 1].folded, {u"pracuje", u"zije", u"bydli", u"studuje", u"dela"}))) ||
              (in(w[i].folded, {u"jsem", u"sem"}) && i + 1 < w.size() && isJobWord(turn, w[i + 1].folded));
    // Without a "ja-" topic, a correction or a cue, the sentence is read only when toldOnly is
    // false and the topic is empty, "a-ty", "mimo" or "tema-…".
    if (!topic.startsWith(u"ja-") && !correction && !cue &&
        (toldOnly || (topic != u"a-ty" && topic != u"mimo" && !topic.isEmpty() && !topic.startsWith(u"tema-"))))
        return Core::Outcome::Continue;
    // "posledni-druh" is the kind of the first fact stored last time; a correction continues from
    // it.
    Reading reading = readSentence(turn, w, topic, s.threadNotes.value(u"posledni-druh"_s));
    if (reading.facts.isEmpty())
        return Core::Outcome::Continue;
    const QString path = pathOf(turn);
    // The file is read afresh, and the facts change only in memory until the save below.
    PersonalFacts facts = PersonalFacts::read(path);
    QStringList said;
    QStringList keys;
    QString contradiction;
    bool nameTold = false;
    for (const Fact& f : reading.facts) {
        const QString before = facts.value(f.key);
        // A relative told again is merged with the stored record. A plain repeat with no names
        // that does not raise the count keeps the stored record. Otherwise old names are prepended
        // when there are several, and a stored age survives. "2|Eva,Jana|" plus "mám tři sestry"
        // ("3||") → "3|Jana,Eva|".
        if (f.kind == u"rodina" && !before.isEmpty()) {
            // names and ages join what was told of the same members
            KinFact old = kinFact(before), now = kinFact(f.value);
            if (f.many && !reading.correction && now.names.isEmpty() && now.count <= old.count)
                now = old;
            for (const QString& n : old.names)
                if (!now.names.contains(n) && now.count > 1)
                    now.names.prepend(n);
            if (now.age.isEmpty())
                now.age = old.age;
            facts.set(f.key, kinValue(now));
        } else if ((f.many && f.kind != u"rodina") ||
                   (keys.contains(f.key) && in(f.key, {u"skola-veta", u"prace-veta"}))) {
            // Multi-value kinds are added, and a second "skola-veta" or "prace-veta" in the same
            // sentence is added beside the first.
            facts.add(f.key, f.value);
        } else {
            // a fact told twice in one sentence is no change
            if (!before.isEmpty() && before.compare(f.value, Qt::CaseInsensitive) != 0 && !reading.correction &&
                !keys.contains(f.key) &&
                contradiction.isEmpty() && in(f.kind, {u"bydliste", u"jmeno", u"vek", u"zvire-jmeno", u"oblibene", u"skola", u"prace", u"puvod"})) {
                // Only the first change of a known value in a sentence is answered, and only for
                // the listed kinds. It is skipped during a correction and for a key this sentence
                // already set, and a difference in case alone is no change.
                const QString section = u"rozpor-"_s + (f.kind == u"zvire-jmeno" ? u"zvire"_s : f.kind);
                contradiction = say(turn, section, {{u"stare", oldInWords(turn, f.kind, before)}});
            }
            // The new value replaces the old one even when a contradiction is reported.
            facts.set(f.key, f.value);
        }
        // Every key told gets a "den:" stamp of today.
        facts.set(u"den:"_s + f.key, today(turn));
        keys << f.key;
        // a job told one way replaces the job told the other way; siblings and "jedináček" exclude each other
        const auto drop = [&](const QString& key) {
            // A key set earlier in this same sentence is kept, so "pracuju jako kuchař, učím
            // vaření" keeps both "prace" and "prace-veta".
            if (keys.contains(key))
                return;
            facts.remove(key);
            facts.remove(u"den:"_s + key);
        };
        // The two job keys exclude each other, and so do the sibling records and "jedinacek".
        if (f.key == u"prace")
            drop(u"prace-veta"_s);
        else if (f.key == u"prace-veta")
            drop(u"prace"_s);
        else if (f.key == u"jedinacek")
            for (const QString& sibling : {u"rodina:bratr"_s, u"rodina:sestra"_s, u"rodina:sourozenec"_s})
                drop(sibling);
        else if (in(f.key, {u"rodina:bratr", u"rodina:sestra", u"rodina:sourozenec"}))
            drop(u"jedinacek"_s);
        if (!f.said.isEmpty())
            said << f.said;
        if (f.kind == u"prezdivka") {
            // A nickname stores its vocative and takes effect at once.
            facts.set(u"osloveni"_s, vocativeOf(f.value));
            s.user.salutation = vocativeOf(f.value);
        }
        nameTold = nameTold || f.kind == u"jmeno";
        // A name changes the salutation only when no nickname is stored.
        if (f.kind == u"jmeno" && facts.value(u"prezdivka"_s).isEmpty()) {
            s.user.salutation = vocativeOf(f.value);
        }
    }
    // If nothing could be kept, the user is told so, and the thread notes stay as they were.
    if (!save(turn, facts))
        return settle(turn, say(turn, u"neulozeno"), u"understanding/facts") ? Core::Outcome::Done : Core::Outcome::Continue;
    // "posledni" lists the keys just stored, for "zapomeň to" and for "jak se jmenujou".
    s.threadNotes.insert(u"posledni"_s, keys.join(u' '));
    QString kind = reading.facts.front().kind;
    s.threadNotes.insert(u"posledni-druh"_s, kind == u"zvire-jmeno" ? u"zvire"_s : kind);
    // The contradiction answer replaces the acknowledgement; the new value is already saved.
    if (!contradiction.isEmpty())
        return settle(turn, contradiction, u"understanding/facts") ? Core::Outcome::Done : Core::Outcome::Continue;
    QString text;
    // Answers in this priority: a nickname told alone, a correction, a name told alone, a nickname
    // with other facts, a birthday told alone, then any list. Facts without acknowledgement text
    // get "zapomenuto-ne".
    if (const QString nick = facts.value(u"prezdivka"_s); keys.contains(u"prezdivka"_s) && keys.size() == 1)
        text = say(turn, u"potvrzeni-prezdivka", {{u"hodnota", nick}, {u"osloveni", s.user.salutation}});
    else if (reading.correction && said.size() >= 1)
        text = say(turn, u"opraveno", {{u"seznam", listed(said)}});
    else if (reading.facts.size() == 1 && reading.facts.front().kind == u"jmeno")
        text = say(turn, u"potvrzeni-jmeno", {{u"hodnota", reading.facts.front().value}});
    else if (const QString nick = facts.value(u"prezdivka"_s); keys.contains(u"prezdivka"_s))
        text = say(turn, u"potvrzeni-prezdivka", {{u"hodnota", nick}, {u"osloveni", s.user.salutation}});
    else if (reading.facts.front().kind == u"narozeniny" && reading.facts.size() == 1) {
        const QString stated = reading.facts.front().value;
        // The first five characters of the profile birth date are compared with the stored
        // "dd.MM".
        const QString profile = s.user.birthDate.left(5);
        text = say(turn, u"potvrzeni-seznam", {{u"seznam", listed(said)}});
        // The offer to update the profile is made once per told date. The date is remembered under
        // "nabidnuto-narozeniny", and the reply is awaited under "ceka", which answerPendingOffer
        // reads on the next turn.
        if (!profile.isEmpty() && profile != stated && facts.value(u"nabidnuto-narozeniny"_s) != stated) {
            text += u' ' + say(turn, u"nabidka-profil", {});
            s.threadNotes.insert(u"ceka"_s, u"narozeniny:"_s + stated);
            facts.set(u"nabidnuto-narozeniny"_s, stated);
            save(turn, facts);
        }
    } else if (!said.isEmpty())
        text = say(turn, u"potvrzeni-seznam", {{u"seznam", listed(said)}});
    else
        text = say(turn, u"zapomenuto-ne", {});
    // When say yields no text, the sentence is left to later stages.
    if (text.isEmpty())
        return Core::Outcome::Continue;
    // "… a ty?" after telling: the bot tells its own side too
    if (!w.isEmpty() && w.size() >= 2 && (w.back().folded == u"ty" || w[w.size() - 2].folded == u"ty") &&
        topic.startsWith(u"ja-")) {
        // A sentence ending in "ty", or "ty ?", under a "ja-" topic gets the bot's own side
        // appended. Name, age and residence have their own sections, and every other topic uses
        // the favourites one.
        const QString own = say(turn, QString(u"odpoved:bot-"_s + (topic == u"ja-jmeno" ? u"jmeno"_s : topic == u"ja-vek" ? u"vek"_s : topic == u"ja-bydliste" ? u"bydliste"_s : u"oblibene"_s)),
                                {{u"jmeno-bota", s.bot.myName}, {u"osloveni", s.user.salutation}});
        if (!own.isEmpty())
            text += u' ' + own;
    }
    Q_UNUSED(nameTold);
    return settle(turn, text, u"understanding/facts") ? Core::Outcome::Done : Core::Outcome::Continue;
}

namespace {

// Family in stored order; siblingsOnly keeps only the brother, sister and sibling records.
QString kinList(const PersonalFacts& facts, bool siblingsOnly)
{
    QStringList items;
    for (const auto& [key, value] : facts.withPrefix(u"rodina:"_s)) {
        const Kin* kin = kinByKey(QStringView(key).mid(7));
        if (!kin || (siblingsOnly && !in(kin->key, {u"bratr", u"sestra", u"sourozenec"})))
            continue;
        items << kinSaid(*kin, kinFact(value));
    }
    return listed(items);
}

QString petList(const PersonalFacts& facts)
{
    QStringList items;
    for (const auto& [key, value] : facts.withPrefix(u"zvire:"_s)) {
        const Pet* pet = petByKey(QStringView(key).mid(6));
        if (!pet)
            continue;
        QString item = pet->oneAcc.toString();
        const QString breed = facts.value(u"plemeno:"_s + pet->key);
        if (!breed.isEmpty())
            item += u" (" + breed + u')';
        // The pet name is the part after '|' in "tvůj pes|Rex".
        const QString name = facts.value(u"jmeno:"_s + pet->key).section(u'|', 1, 1);
        if (!name.isEmpty())
            item += u", "_s + (pet->your == u"tvůj" ? u"který"_s : u"která"_s) + u" se jmenuje "_s + name;
        items << item;
    }
    // pets told the old way: "Můj pes se jmenuje Rex"
    for (const auto& [key, value] : facts.withPrefix(u"jmeno:"_s)) {
        // Names stored without a "zvire:" record: "tvůj pes|Rex" → "pes" → "pes jménem Rex".
        if (!facts.value(u"zvire:"_s + key.mid(6)).isEmpty())
            continue;
        items << value.section(u'|', 0, 0).section(u' ', 1) + u" jménem "_s + value.section(u'|', 1, 1);
    }
    return listed(items);
}

// The sum of counts over the brother, sister and sibling records, or an empty text when there are
// none.
QString siblingsCount(const PersonalFacts& facts)
{
    int count = 0;
    for (const auto& [key, value] : facts.withPrefix(u"rodina:"_s)) {
        if (key == u"rodina:bratr" || key == u"rodina:sestra" || key == u"rodina:sourozenec")
            count += kinFact(value).count;
    }
    return count > 0 ? QString::number(count) : QString();
}

// True when any word begins with any of the given beginnings.
bool hasAny(const Words& w, std::initializer_list<QStringView> beginnings)
{
    for (const Word& x : w)
        if (startsWithAny(x.folded, beginnings))
            return true;
    return false;
}

QString notTold(Core::Turn& turn)
{
    return say(turn, u"nevim-o-tobe");
}

// When "odkud" is asked: "Jsi z Brna a teď bydlíš v Praze." The second half is dropped when both
// stored phrases agree after their first two characters, as "z Lhoty" and "v Lhoty" do. Otherwise
// the home is answered first, then the origin.
QString placeAnswer(Core::Turn& turn, const PersonalFacts& facts, bool origin)
{
    const QString lives = facts.value(u"bydliste"_s);
    const QString from = facts.value(u"puvod"_s);
    // what was asked first; the other only when the asked one was not told
    if (origin && !from.isEmpty())
        return u"Jsi "_s + from + (lives.isEmpty() || foldWord(lives).mid(2) == foldWord(from).mid(2)
                                       ? QString()
                                       : u" a teď bydlíš "_s + lives) + u'.';
    if (!lives.isEmpty())
        return u"Bydlíš "_s + lives + u'.';
    if (!from.isEmpty())
        return u"Jsi "_s + from + u'.';
    return notTold(turn);
}

// A kind is asked when a word begins with a pair's first element. A stored favourite fits when its
// key after "oblibene:" begins with that element or contains the second one.
QString favouriteAnswer(Core::Turn& turn, const PersonalFacts& facts, const Words& w)
{
    // "jakou kapelu mám rád": the kind asked for
    static const QStringView kKinds[][2] = {{u"barv", u"barva"}, {u"jidl", u"jidlo"}, {u"kapel", u"kapela"},
                                            {u"skupin", u"skupina"}, {u"film", u"film"}, {u"knih", u"kniha"},
                                            {u"predmet", u"predmet"}, {u"tym", u"tym"}, {u"klub", u"klub"},
                                            {u"zpevak", u"zpevak"}, {u"zpevack", u"zpevacka"}, {u"serial", u"serial"},
                                            {u"hr", u"hra"}, {u"sport", u"sport"}, {u"pisn", u"pisnicka"},
                                            {u"zvir", u"zvire"}, {u"pit", u"piti"}, {u"autor", u"autor"}};
    // Question and filler words are passed over, so they cannot be taken for a kind.
    for (const Word& x : w) {
        if (in(x.folded, {u"mam", u"rad", u"rada", u"nejradsi", u"moje", u"muj", u"oblibena", u"oblibeny", u"oblibene", u"je", u"jaka", u"jaky", u"jake", u"jakou"}))
            continue;
        for (const auto& k : kKinds) {
            if (!x.folded.startsWith(k[0]))
                continue;
            // The stored "tvoje oblíbená barva|modrá|je" is reordered to "Tvoje oblíbená barva je
            // modrá."
            for (const auto& [key, value] : facts.withPrefix(u"oblibene:"_s))
                if (key.mid(9).startsWith(k[0]) || key.mid(9).contains(k[1]))
                    return capitalised(value.section(u'|', 0, 0)) + u' ' + value.section(u'|', 2, 2) + u' ' +
                           value.section(u'|', 1, 1) + u'.';
            // Next come the "rad" values whose folded text contains the beginning. The first kind
            // found in the question decides, and no further kinds are tried.
            for (const QString& liked : facts.values(u"rad"_s))
                if (foldWord(liked).contains(k[0]))
                    return u"Máš {rád|ráda} "_s + liked + u'.';
            return notTold(turn);
        }
    }
    // When no kind is asked, everything liked, every favourite and every hobby go into one
    // sentence.
    QStringList parts;
    const QStringList liked = facts.values(u"rad"_s);
    if (!liked.isEmpty())
        parts << u"máš {rád|ráda} "_s + listed(liked);
    for (const auto& [key, value] : facts.withPrefix(u"oblibene:"_s))
        parts << value.section(u'|', 0, 0) + u' ' + value.section(u'|', 2, 2) + u' ' + value.section(u'|', 1, 1);
    const QStringList hobbies = facts.values(u"konicek"_s);
    if (!hobbies.isEmpty())
        parts << listed(hobbies);
    if (parts.isEmpty())
        return notTold(turn);
    return capitalised(listed(parts)) + u'.';
}

QString familyAnswer(Core::Turn& turn, const PersonalFacts& facts, const Words& w)
{
    // Sibling questions are answered from the summed count. A "1|Martin|" brother and "2||"
    // sisters give "Máš tři sourozence: bratra jménem Martin a dvě sestry."
    if (hasAny(w, {u"souroz", u"jedinac"})) {
        const QString count = siblingsCount(facts);
        if (count.isEmpty() && !facts.value(u"jedinacek"_s).isEmpty())
            return u"Nemáš žádné sourozence, jsi {jedináček|jedináčka}."_s;
        if (count.isEmpty())
            return notTold(turn);
        const int n = count.toInt();
        const QString list = kinList(facts, true);
        // "dva sourozence: dva sourozence" says nothing more
        const bool named = !facts.value(u"rodina:bratr"_s).isEmpty() || !facts.value(u"rodina:sestra"_s).isEmpty() ||
                           !kinFact(facts.value(u"rodina:sourozenec"_s)).names.isEmpty();
        static const QStringView kFew[] = {u"", u"jednoho", u"dva", u"tři", u"čtyři"};
        // kFew holds the accusative number words for 2 to 4; from 5 on, digits are used with
        // "sourozenců".
        return u"Máš "_s + (n == 1 ? u"jednoho sourozence"_s : n < 5 ? QString(kFew[n] + u" sourozence"_s) : QString(count + u" sourozenců"_s)) +
               (named ? u": "_s + list : QString()) + u'.';
    }
    // The first relative word in the question decides; the records of other relatives are not
    // consulted.
    for (const Word& x : w) {
        const Kin* kin = kinOf(x.folded);
        if (!kin || in(x.folded, {u"moje", u"muj"}))
            continue;
        QString value = facts.value(u"rodina:"_s + kin->key);
        if (value.isEmpty() && in(kin->key, {u"bratr", u"sestra"}) && !facts.value(u"jedinacek"_s).isEmpty())
            return u"Nemáš, jsi {jedináček|jedináčka}."_s;
        if (value.isEmpty())
            return notTold(turn);
        const KinFact kf = kinFact(value);
        // Name questions list the stored names. Age questions with "kolik" are answered only from
        // a stored age.
        if (hasAny(w, {u"jmenuj", u"jmeno"})) {
            if (kf.names.isEmpty())
                return notTold(turn);
            return (kf.names.size() > 1 ? u"Jmenují se "_s : u"Jmenuje se "_s) + listed(kf.names) + u'.';
        }
        if (hasAny(w, {u"kolik"}) && hasAny(w, {u"let", u"je"}) && !kf.age.isEmpty())
            return u"Je "_s + (kin->male ? u"mu "_s : u"jí "_s) + counted(turn, kf.age.toLongLong(), u"roky") + u'.';
        if (hasAny(w, {u"kolik"}) && hasAny(w, {u"let"}))
            return notTold(turn);
        // Otherwise the record itself is said, with the counted age appended when it is known.
        return u"Máš "_s + kinSaid(*kin, kf) + (kf.age.isEmpty() ? QString() : u", "_s + counted(turn, kf.age.toLongLong(), u"roky")) + u'.';
    }
    const QString all = kinList(facts, false);
    if (all.isEmpty())
        return notTold(turn);
    return u"Máš "_s + all + u'.';
}

QString petAnswer(Core::Turn& turn, const PersonalFacts& facts, const Words& w)
{
    // The first pet word in the question decides, and a stored name alone counts as having the
    // pet.
    for (const Word& x : w) {
        const Pet* pet = petOf(x.folded);
        if (!pet)
            continue;
        const QString name = facts.value(u"jmeno:"_s + pet->key).section(u'|', 1, 1);
        const QString breed = facts.value(u"plemeno:"_s + pet->key);
        const bool has = !facts.value(u"zvire:"_s + pet->key).isEmpty() || !name.isEmpty();
        if (!has)
            return notTold(turn);
        // A breed question is answered with the breed, unless the name is asked as well.
        if (hasAny(w, {u"plemen", u"rasa", u"jaky", u"jaka"}) && !breed.isEmpty() && !hasAny(w, {u"jmenuj"}))
            return capitalised(pet->your.toString()) + u' ' + pet->one + u" je " + breed + u'.';
        if (!name.isEmpty())
            return capitalised(pet->your.toString()) + u' ' + pet->one + u" se jmenuje "_s + name +
                   (breed.isEmpty() ? QString() : u" a je to "_s + breed) + u'.';
        if (hasAny(w, {u"jmenuj", u"jmeno"}))
            return u"Jak se jmenuje, jsi mi {neřekl|neřekla}. Víme jen, že máš "_s + pet->oneAcc + u'.';
        return u"Máš "_s + pet->oneAcc + (breed.isEmpty() ? QString() : u" (" + breed + u')') + u'.';
    }
    const QString all = petList(facts);
    if (all.isEmpty())
        return notTold(turn);
    return u"Máš "_s + all + u'.';
}

// Stored "skola" and "prace" values get their verbs in front; the sentence keys are already in the
// second person.
QString schoolAnswer(Core::Turn& turn, const PersonalFacts& facts, const Words& w)
{
    QStringList school, work;
    if (const QString v = facts.value(u"skola"_s); !v.isEmpty())
        school << u"chodíš "_s + v;
    for (const QString& key : {u"skola-veta"_s, u"rocnik"_s})
        school << facts.values(key);
    if (const QString v = facts.value(u"prace"_s); !v.isEmpty())
        work << u"pracuješ "_s + v;
    work << facts.values(u"prace-veta"_s);
    // the job when work is asked, the school when studies are; both when either is missing
    const bool workAsked = hasAny(w, {u"prac", u"zivi", u"zamestn", u"povolan", u"profes"}) ||
                           (hasAny(w, {u"delam"}) && !hasAny(w, {u"skol", u"stud"}));
    const bool schoolAsked = hasAny(w, {u"stud", u"skol", u"rocnik", u"trid", u"obor", u"chodim", u"vejsk", u"univerz"});
    QStringList parts;
    // Work wins when it is asked and known, then school. Otherwise both are given, so a question
    // with nothing stored for its own side still gets the other side.
    if (workAsked && !work.isEmpty())
        parts = work;
    else if (schoolAsked && !school.isEmpty())
        parts = school;
    else
        parts = work + school;
    if (parts.isEmpty())
        return notTold(turn);
    return capitalised(listed(parts)) + u'.';
}

QString birthdayAnswer(Core::Turn& turn, const PersonalFacts& facts)
{
    QString stated = facts.value(u"narozeniny"_s);
    if (stated.isEmpty())
        stated = turn.state.user.birthDate.left(5);
    // "05.05" → day 5, month 5 of 2000. A profile date is read from its first five characters in
    // the same day-then-month order.
    const QStringList parts = stated.split(u'.');
    const QDate date(2000, parts.value(1).toInt(), parts.value(0).toInt());
    if (!date.isValid())
        return notTold(turn);
    return u"Narozeniny máš "_s + spokenDate(turn, date, false) + u'.';
}

} // namespace

// The name and the birthday fall back to the profile; everything else comes only from the file.
QString factsOverview(Core::Turn& turn)
{
    const PersonalFacts facts = PersonalFacts::read(pathOf(turn));
    const Core::ConversationState& s = turn.state;
    QStringList who;
    const QString name = facts.value(u"jmeno"_s).isEmpty() ? s.user.name : facts.value(u"jmeno"_s);
    if (!name.isEmpty())
        who << u"se jmenuješ "_s + name;
    if (const QString nick = facts.value(u"prezdivka"_s); !nick.isEmpty())
        who << u"mám ti říkat "_s + nick;
    {
        QString stated = facts.value(u"narozeniny"_s);
        if (stated.isEmpty())
            stated = s.user.birthDate.left(5);
        const QStringList parts = stated.split(u'.');
        const QDate date(2000, parts.value(1).toInt(), parts.value(0).toInt());
        if (date.isValid())
            who << u"narozeniny máš "_s + spokenDate(turn, date, false);
    }
    if (const QString v = facts.value(u"bydliste"_s); !v.isEmpty())
        who << u"bydlíš "_s + v;
    if (const QString v = facts.value(u"puvod"_s); !v.isEmpty())
        who << u"pocházíš "_s + v;
    if (const QString v = facts.value(u"vek"_s); !v.isEmpty())
        who << u"je ti "_s + counted(turn, v.toLongLong(), u"roky");
    for (const QString& key : {u"skola"_s, u"prace"_s})
        if (const QString v = facts.value(key); !v.isEmpty())
            who << (key == u"skola" ? u"chodíš "_s : u"pracuješ "_s) + v;
    for (const QString& key : {u"skola-veta"_s, u"rocnik"_s, u"prace-veta"_s})
        if (const QString v = facts.value(key); !v.isEmpty())
            who << v;
    QStringList sentences;
    if (!who.isEmpty())
        sentences << u"Vím, že "_s + listed(who) + u'.';
    if (const QString family = kinList(facts, false); !family.isEmpty())
        sentences << u"Z rodiny máš "_s + family + u'.';
    else if (!facts.value(u"jedinacek"_s).isEmpty())
        sentences << u"Jsi {jedináček|jedináčka}."_s;
    for (const auto& [key, value] : facts.withPrefix(u"o:"_s)) {
        const Kin* kin = kinByKey(key.section(u':', 1, 1));
        // "o:bratr:Martin" → kin bratr, name Martin. Without a name, the relative's word is
        // capitalised: "Bratr je hasič."
        const QString name = key.section(u':', 2);
        sentences << (name.isEmpty() ? capitalised(kin ? kin->one.toString() : QString()) : name) + u' ' + value + u'.';
    }
    QString pets = petList(facts);
    const QStringList had = facts.values(u"mam"_s);
    if (!pets.isEmpty() || !had.isEmpty())
        sentences << u"Máš "_s + listed(QStringList{pets}.filter(QRegularExpression(u"."_s)) + had) + u'.';
    QStringList likes;
    if (const QStringList liked = facts.values(u"rad"_s); !liked.isEmpty())
        likes << u"máš {rád|ráda} "_s + listed(liked);
    for (const auto& [key, value] : facts.withPrefix(u"oblibene:"_s))
        likes << value.section(u'|', 0, 0) + u' ' + value.section(u'|', 2, 2) + u' ' + value.section(u'|', 1, 1);
    if (const QStringList hobbies = facts.values(u"konicek"_s); !hobbies.isEmpty())
        likes << listed(hobbies);
    if (!likes.isEmpty())
        sentences << capitalised(listed(likes)) + u'.';
    if (const QString plan = facts.value(u"plan"_s); !plan.isEmpty())
        sentences << u"A {říkal|říkala} jsi, že "_s + plan + u'.';
    // With nothing at all it answers "prehled-nic". With only profile data and an empty file, it
    // answers "prehled-malo" with that list.
    if (sentences.isEmpty())
        return say(turn, u"prehled-nic");
    if (facts.isEmpty())
        return say(turn, u"prehled-malo", {{u"seznam", listed(who)}});
    return expand(sentences.join(u' '), s.user.isMale());
}

bool answerAboutMember(Core::Turn& turn)
{
    // False leaves the turn unanswered. The school-year check below is the only part that runs
    // without a question.
    const Words w = wordsOf(turn.state.rawSentence);
    // "v kolikátém jsem ročníku" reads as a question without its mark too
    if (hasAny(w, {u"rocnik", u"semestr"}) && (turn.state.isQuestion || hasAny(w, {u"kolikat", u"jakem", u"kterem"}))) {
        const PersonalFacts facts = PersonalFacts::read(pathOf(turn));
        if (!facts.value(u"rocnik"_s).isEmpty())
            return settle(turn, capitalised(facts.value(u"rocnik"_s)) + u'.', u"understanding/recall");
    }
    // Everything below needs a question.
    if (!turn.state.isQuestion)
        return false;
    const PersonalFacts facts = PersonalFacts::read(pathOf(turn));
    // "Jak se jmenujou?" right after the members were told
    if (hasAny(w, {u"jmenuj"}) && w.size() <= 5) {
        // The names of the relatives told last turn come back only when the short question has no
        // other content word.
        bool otherNoun = false;
        for (const Word& x : w)
            otherNoun = otherNoun || (!isBreak(x) && !in(x.folded, {u"jak", u"se", u"jmenujou", u"jmenuji", u"jmenuje", u"teda",
                                                                   u"tedy", u"a", u"oni", u"ony", u"on", u"ona"}));
        for (const QString& key : turn.state.threadNotes.value(u"posledni"_s).split(u' ', Qt::SkipEmptyParts)) {
            if (otherNoun || !key.startsWith(u"rodina:"))
                continue;
            const KinFact kf = kinFact(facts.value(key));
            if (!kf.names.isEmpty())
                return settle(turn, (kf.names.size() > 1 ? u"Jmenují se "_s : u"Jmenuje se "_s) + listed(kf.names) + u'.',
                              u"understanding/recall");
        }
    }
    // The member facts "o:<kin>:<name>" drive the rest of the answers.
    const auto told = facts.withPrefix(u"o:"_s);
    if (told.isEmpty() || w.isEmpty())
        return false;
    // "kde žije Klára": what was told of the member named
    {
        QStringList parts;
        for (const auto& [key, value] : told) {
            // A word matches the stored name directly or after conversion to the nominative
            // ("Kláru" → "Klára"). All matching members are answered together, unless the question
            // asks for names or counts.
            const QString name = foldWord(key.section(u':', 2));
            for (const Word& x : w)
                if (!name.isEmpty() && (x.folded == name || foldWord(nominativeName(turn, x.typed)) == name)) {
                    parts << key.section(u':', 2) + u' ' + value + u'.';
                    break;
                }
        }
        if (!parts.isEmpty() && !hasAny(w, {u"jmenuj", u"kolik"}))
            return settle(turn, parts.join(u' '), u"understanding/recall");
    }
    const auto sentenceOf = [&](const QString& key, const QString& value) -> QString {
        const QString name = key.section(u':', 2);
        const Kin* kin = kinByKey(key.section(u':', 1, 1));
        return (name.isEmpty() ? capitalised(kin ? kin->one.toString() : QString()) : name) + u' ' + value + u'.';
    };
    const Kin* asked = nullptr;
    for (const Word& x : w)
        if ((asked = kinOf(x.folded)))
            break;
    // "co dělá brácha" needs an activity or place word, and a name or count question is refused
    // here.
    if (asked) {
        // "co dělá brácha", "kde žije ségra"
        if (!hasAny(w, {u"dela", u"prac", u"zije", u"bydli", u"studuj", u"chodi", u"uci", u"cim", u"kde"}) ||
            hasAny(w, {u"jmen", u"kolik"}))
            return false;
        QStringList parts;
        for (const auto& [key, value] : told)
            if (key.section(u':', 1, 1) == asked->key)
                parts << sentenceOf(key, value);
        if (parts.isEmpty())
            return false;
        return settle(turn, parts.join(u' '), u"understanding/recall");
    }
    // "Která žije v Anglii?": the member these words were told of
    if (!in(w[0].folded, {u"ktera", u"ktery", u"kterej", u"kdo", u"ktere"}))
        return false;
    // The remaining words, cut to four letters, must each begin some word of one stored predicate.
    // "Která žije v Anglii?" gives "zije" and "angl", both found in "žije v Anglii", so the answer
    // is "Klára žije v Anglii."
    QStringList wanted;
    for (qsizetype i = 1; i < w.size(); ++i)
        if (!isBreak(w[i]) && w[i].folded.size() > 1 && !in(w[i].folded, {u"z", u"ze", u"nich", u"mych", u"moji", u"moje", u"teda", u"tedy", u"to", u"ze"}))
            wanted << w[i].folded.left(4);
    if (wanted.isEmpty())
        return false;
    for (const auto& [key, value] : told) {
        const Words said = wordsOf(value);
        bool all = true;
        for (const QString& part : wanted) {
            bool found = false;
            for (const Word& x : said)
                found = found || x.folded.startsWith(part);
            all = all && found;
        }
        // The first member whose predicate matches gives the answer.
        if (all)
            return settle(turn, sentenceOf(key, value), u"understanding/recall");
    }
    return false;
}

// Picks the answer by the intent name; an unknown intent returns false without answering.
bool answerFactQuestion(Core::Turn& turn, const QString& intent)
{
    const Words w = wordsOf(turn.state.rawSentence);
    const PersonalFacts facts = PersonalFacts::read(pathOf(turn));
    const Core::ConversationState& s = turn.state;
    QString text;
    if (intent == u"otazka-co-vis") {
        text = factsOverview(turn);
    } else if (intent == u"otazka-jmeno" || intent == u"otazka-prezdivka") {
        const QString name = facts.value(u"jmeno"_s);
        const QString nick = facts.value(u"prezdivka"_s);
        // A question about what to call the user prefers the nickname. The profile name is used
        // only when nothing is stored and the call name was not asked.
        const bool callAsked = intent == u"otazka-prezdivka" || hasAny(w, {u"rikat", u"rikej", u"oslov"});
        if (callAsked && !nick.isEmpty())
            text = u"Mám ti říkat "_s + nick + u'.';
        else if (!name.isEmpty())
            text = u"Jmenuješ se "_s + name + (nick.isEmpty() ? QString() : u", ale mám ti říkat "_s + nick) + u'.';
        else if (!nick.isEmpty())
            text = u"Mám ti říkat "_s + nick + u'.';
        else if (!s.user.name.isEmpty() && !callAsked)
            text = u"Jmenuješ se "_s + s.user.name + u'.';
        else
            text = notTold(turn);
    } else if (intent == u"otazka-vek") {
        const QString age = facts.value(u"vek"_s);
        text = age.isEmpty() ? notTold(turn) : u"Je ti "_s + counted(turn, age.toLongLong(), u"roky") + u'.';
    } else if (intent == u"otazka-bydliste") {
        text = placeAnswer(turn, facts, hasAny(w, {u"odkud", u"pochaz", u"narodil"}));
    } else if (intent == u"otazka-skola-prace") {
        text = schoolAnswer(turn, facts, w);
    } else if (intent == u"otazka-rodina" || intent == u"otazka-zvire") {
        bool kin = intent == u"otazka-rodina";
        // The last family or pet word in the question decides between the two answers; without
        // one, the intent decides.
        for (const Word& x : w) {
            if (in(x.folded, {u"moje", u"muj", u"mam", u"jak", u"jaky", u"jake", u"jaka", u"kolik"}))
                continue;
            if (kinOf(x.folded) || x.folded.startsWith(u"souroz") || x.folded.startsWith(u"rodin"))
                kin = true;
            else if (petOf(x.folded) || x.folded.startsWith(u"zvir") || x.folded.startsWith(u"mazl"))
                kin = false;
        }
        text = kin ? familyAnswer(turn, facts, w) : petAnswer(turn, facts, w);
    } else if (intent == u"otazka-oblibene") {
        text = favouriteAnswer(turn, facts, w);
    } else if (intent == u"otazka-plan") {
        const QString plan = facts.value(u"plan"_s);
        text = plan.isEmpty() ? notTold(turn) : u"{Říkal|Říkala} jsi, že "_s + plan + u'.';
    } else if (intent == u"otazka-narozeniny") {
        text = birthdayAnswer(turn, facts);
    } else {
        return false;
    }
    return settle(turn, text, u"understanding/recall");
}

namespace {

// What "zapomeň, kde bydlím" names: the keys of the facts.
QStringList keysNamed(const Words& w, const PersonalFacts& facts)
{
    // Maps the topic words of the request to keys. Groups may overlap and repeat keys, which
    // removal tolerates.
    QStringList keys;
    const auto addPrefix = [&](const QString& prefix) {
        for (const auto& [key, value] : facts.withPrefix(prefix))
            if (!keys.contains(key))
                keys << key;
    };
    // Residence words name both the home and the origin, together with their towns.
    if (hasAny(w, {u"bydl", u"ziju", u"odkud", u"mest"}))
        keys << u"bydliste"_s << u"bydliste-mesto"_s << u"puvod"_s << u"puvod-mesto"_s;
    if (hasAny(w, {u"jmenuj", u"jmeno", u"rikat", u"rikej", u"prezdiv"}))
        keys << u"jmeno"_s << u"prezdivka"_s << u"osloveni"_s;
    if (hasAny(w, {u"let", u"vek", u"stari"}))
        keys << u"vek"_s;
    if (hasAny(w, {u"skol", u"trid", u"studuj", u"gympl"}))
        keys << u"skola"_s << u"skola-veta"_s << u"rocnik"_s;
    if (hasAny(w, {u"prac", u"prace", u"praci"}))
        keys << u"prace"_s << u"prace-veta"_s;
    if (hasAny(w, {u"narozen"}))
        keys << u"narozeniny"_s;
    if (hasAny(w, {u"plan", u"zitr", u"vikend"}))
        keys << u"plan"_s;
    if (hasAny(w, {u"konic", u"hobby", u"sport"}))
        keys << u"konicek"_s;
    // The comma operator runs both: "rad" plus every stored favourite.
    if (hasAny(w, {u"oblib", u"rad", u"rada"}))
        keys << u"rad"_s, addPrefix(u"oblibene:"_s);
    if (hasAny(w, {u"rodin", u"souroz"}))
        addPrefix(u"rodina:"_s), addPrefix(u"o:"_s), keys << u"jedinacek"_s;
    // A relative names its record and every statement about it; a pet names its three keys.
    for (const Word& x : w) {
        if (const Kin* kin = kinOf(x.folded)) {
            keys << u"rodina:"_s + kin->key;
            addPrefix(u"o:"_s + kin->key + u':');
        }
        if (const Pet* pet = petOf(x.folded))
            keys << u"zvire:"_s + pet->key << u"jmeno:"_s + pet->key << u"plemeno:"_s + pet->key;
    }
    if (hasAny(w, {u"zvir", u"mazlic"}))
        addPrefix(u"zvire:"_s), addPrefix(u"jmeno:"_s), addPrefix(u"plemeno:"_s);
    return keys;
}

bool removeKeys(PersonalFacts& facts, const QStringList& keys)
{
    bool removed = false;
    for (const QString& key : keys) {
        // removed reflects only the named keys, not the "den:" stamps removed with them.
        removed = facts.remove(key) || removed;
        facts.remove(u"den:"_s + key);
    }
    return removed;
}

// Only the first word counts, and "ne-e" is never a yes.
bool isYes(const Words& w)
{
    return !w.isEmpty() && in(w[0].folded, {u"ano", u"jo", u"jj", u"ok", u"okej", u"jasne", u"urcite", u"klidne",
                                             u"souhlas", u"prosim", u"muzes", u"dobre", u"jojo", u"ano!", u"ne-e"}) &&
           w[0].folded != u"ne-e";
}

bool isNo(const Words& w)
{
    return !w.isEmpty() && in(w[0].folded, {u"ne", u"nee", u"nene", u"radsi", u"nechci", u"nikoliv", u"neni", u"ne-e"});
}

} // namespace

// Acts only on sentences that open with a forget verb, or put it second after "a", "tak", "prosím"
// or "hele".
bool forgetFacts(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    const Words w = wordsOf(s.rawSentence);
    if (w.isEmpty() || (!startsWithAny(w[0].folded, {u"zapomen", u"smaz", u"vymaz"}) &&
                        !(w.size() > 1 && in(w[0].folded, {u"a", u"tak", u"prosim", u"hele"}) &&
                          startsWithAny(w[1].folded, {u"zapomen", u"smaz", u"vymaz"}))))
        return false;
    const QString path = pathOf(turn);
    PersonalFacts facts = PersonalFacts::read(path);
    // "všechno" only asks for confirmation under "ceka"; nothing is removed this turn.
    if (hasAny(w, {u"vsechno", u"vse", u"vsecko", u"uplne"})) {
        s.threadNotes.insert(u"ceka"_s, u"vse"_s);
        return settle(turn, say(turn, u"zapomenout-vse-otazka"), u"understanding/facts");
    }
    // Without a named topic, the keys of the last statement are forgotten.
    QStringList keys = keysNamed(w, facts);
    if (keys.isEmpty() && hasAny(w, {u"to", u"tohle", u"posledni", u"co"}))
        keys = s.threadNotes.value(u"posledni"_s).split(u' ', Qt::SkipEmptyParts);
    if (keys.isEmpty())
        keys = s.threadNotes.value(u"posledni"_s).split(u' ', Qt::SkipEmptyParts);
    // Companion keys go with their main key: a pet's name and breed, the vocative of a nickname,
    // and the town of a home or origin.
    QStringList withPets = keys;
    for (const QString& key : keys)
        if (key.startsWith(u"zvire:"))
            withPets << u"jmeno:"_s + key.mid(6) << u"plemeno:"_s + key.mid(6);
        else if (key == u"prezdivka")
            withPets << u"osloveni"_s;
        else if (key == u"bydliste" || key == u"puvod")
            withPets << key + u"-mesto"_s;
    const bool removed = removeKeys(facts, withPets);
    if (removed) {
        save(turn, facts);
        // After the name or nickname is forgotten, the salutation falls back to the one in
        // settings when that is not empty, and stays as it is otherwise.
        if (withPets.contains(u"osloveni"_s) || withPets.contains(u"jmeno"_s))
            s.user.salutation = turn.services.settings.read(u"User"_s, u"Salutation"_s).isEmpty()
                                    ? s.user.salutation
                                    : turn.services.settings.read(u"User"_s, u"Salutation"_s);
    }
    // posledni is cleared, so a later "zapomeň to" does not act on the same keys again.
    s.threadNotes.remove(u"posledni"_s);
    return settle(turn, say(turn, removed ? u"zapomenuto" : u"zapomenout-nic"), u"understanding/facts");
}

bool answerPendingOffer(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    // take removes the pending offer on every reply, so an answer that is neither yes nor no drops
    // it.
    const QString pending = s.threadNotes.take(u"ceka"_s);
    if (pending.isEmpty())
        return false;
    const Words w = wordsOf(s.rawSentence);
    const bool yes = isYes(w);
    if (!yes && !isNo(w))
        return false;
    if (pending == u"vse") {
        if (!yes)
            return settle(turn, say(turn, u"zapomenout-vse-ne"), u"understanding/facts");
        // Saving an empty PersonalFacts rewrites the file with no facts.
        PersonalFacts empty;
        if (!save(turn, empty))
            return settle(turn, say(turn, u"nezapomenuto"), u"understanding/facts");
        s.threadNotes.remove(u"posledni"_s);
        return settle(turn, say(turn, u"zapomenout-vse"), u"understanding/facts");
    }
    if (pending.startsWith(u"narozeniny:")) {
        if (!yes)
            return settle(turn, say(turn, u"profil-ne"), u"understanding/facts");
        // mid(11) strips "narozeniny:", leaving the "dd.MM" date that is written to the settings
        // and to the profile.
        const QString date = pending.mid(11);
        turn.services.settings.write(u"User"_s, u"BirthDate"_s, date);
        s.user.birthDate = date;
        return settle(turn, say(turn, u"profil-ano"), u"understanding/facts");
    }
    return false;
}

void applyStoredSalutation(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    // Runs once per thread; the note "nacteno" marks it as done.
    if (s.threadNotes.contains(u"nacteno"_s))
        return;
    s.threadNotes.insert(u"nacteno"_s, u"1"_s);
    const PersonalFacts facts = PersonalFacts::read(pathOf(turn));
    // The stored vocative wins; otherwise one is formed from the stored name.
    QString call = facts.value(u"osloveni"_s);
    if (call.isEmpty() && !facts.value(u"jmeno"_s).isEmpty())
        call = vocativeOf(facts.value(u"jmeno"_s));
    if (!call.isEmpty())
        s.user.salutation = call;
}

} // namespace Understanding
