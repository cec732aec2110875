/*
 * Answers fact questions by a ranked search over all knowledge base tables at once. readQuery
 * folds and tokenizes the sentence, reads which relation it asks (a maker, a birth, a capital, a
 * height, an office and so on) and which tokens name the entity; makeFactIndex builds an inverted
 * index of stemmed words with weighted postings per record. Search scores records with BM25 over
 * the entity words plus half-weight relation words, filters them by knowledge level and by whether
 * they can answer the relation, and renders the best as a sentence or a don't-know line. The
 * answerFacts entry points differ in when they accept a sentence and which replies they let say
 * write into the conversation.
 */
#include "FactSearch.h"

#include "CzechStemmer.h"
#include "KnowledgeIndex.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace Knowledge {

namespace {

// ---------------------------------------------------------------------------------------------
// Words

const QString kAccented = u"ěščřžýáíéďťľňúůóäöüß"_s;
// Paired by position with kAccented: the letter at index i replaces the accented letter at the
// same index, so both strings must keep the same length; ß becomes a single s.
const QString kPlain = u"escrzyaiedtlnuuoaous"_s;

bool isWordChar(QChar c)
{
    // tokenize and IndexBuilder::add split on this same test, so question words and table words
    // break at the same characters.
    return c.isLetterOrNumber();
}

// Lower case without diacritics, letters and digits only: the form the tables' keys have.
QString fold(QStringView word)
{
    // Lower-cases first, then maps accented letters through the paired tables; any other non-ASCII
    // character and all punctuation are dropped, so "Plzeň!" folds to "plzen" and a word of
    // dropped characters only folds to empty.
    QString out;
    out.reserve(word.size());
    for (QChar c : word) {
        c = c.toLower();
        if (c.unicode() >= 0x80) {
            const qsizetype at = kAccented.indexOf(c);
            if (at < 0)
                continue;
            c = kPlain[at];
        }
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            out += c;
    }
    return out;
}

// The word as typed is kept for replies that echo it (the office words, the locative topic), the
// folded form for every comparison.
struct Token
{
    QString typed;
    QString folded;
};

std::vector<Token> tokenize(QStringView text)
{
    std::vector<Token> tokens;
    for (qsizetype i = 0; i < text.size();) {
        while (i < text.size() && !isWordChar(text[i]))
            ++i;
        qsizetype end = i;
        while (end < text.size() && isWordChar(text[end]))
            ++end;
        // "R.U.R.": single letters with dots between are one word, not the initials of a name.
        if (end - i == 1) {
            // Example: "R.U.R." is one token, since each dot is followed by exactly one letter and
            // then no word character, so the scan steps two characters at a time and the token
            // folds to "rur"; an initial followed by a dot and a space stays a one-letter word.
            qsizetype j = end;
            while (j + 1 < text.size() && text[j] == u'.' && isWordChar(text[j + 1]) &&
                   (j + 2 >= text.size() || !isWordChar(text[j + 2])))
                j += 2;
            end = j;
        }
        if (end > i) {
            const QStringView typed = text.sliced(i, end - i);
            QString folded = fold(typed);
            // Tokens that fold to nothing, such as a lone symbol, are dropped, so indices into
            // tokens count only words that can match.
            if (!folded.isEmpty())
                tokens.push_back({typed.toString(), std::move(folded)});
        }
        i = end;
    }
    return tokens;
}

// Words shorter than this keep their form: their stems would join unrelated words.
constexpr qsizetype kShortestStemmed = 4;

QString stemOf(const QString& folded)
{
    // Example: "les" stays "les", while "hory" goes through czechStem.
    return folded.size() < kShortestStemmed ? folded : czechStem(folded);
}

template <typename Words>
bool startsWithAny(const QString& word, const Words& prefixes)
{
    return std::any_of(prefixes.begin(), prefixes.end(), [&](QStringView p) { return word.startsWith(p); });
}
bool startsWithAny(const QString& word, std::initializer_list<QStringView> prefixes)
{
    return startsWithAny<std::initializer_list<QStringView>>(word, prefixes);
}

bool oneOf(const QString& word, std::initializer_list<QStringView> words)
{
    // Whole-word equality, unlike the prefix test of startsWithAny.
    return std::any_of(words.begin(), words.end(), [&](QStringView w) { return word == w; });
}

// Words of the question that name nothing: question words, forms of "be", pronouns, particles.
const QSet<QString>& stopWords()
{
    // Built once, on first use; IndexBuilder maps each of these words to term -1, and readQuery
    // leaves them out of the entity.
    static const QSet<QString> words = [] {
        QSet<QString> set;
        for (QStringView w :
             {u"kdo", u"co", u"kde", u"kdy", u"jak", u"jaky", u"jaka", u"jake", u"jakou", u"jakeho", u"jakem", u"jakej",
              u"kolik", u"kolika", u"ktery", u"ktera", u"ktere", u"kterou", u"kterem", u"ktereho", u"kteri", u"cim",
              u"ceho", u"komu", u"koho", u"je", u"jsou", u"byl", u"byla", u"bylo", u"byli", u"byly", u"bude", u"budou",
              u"jest", u"se", u"si", u"to", u"ten", u"ta", u"tu", u"ty", u"ti", u"tom", u"tech", u"ono", u"on", u"ona",
              u"oni", u"a", u"i", u"v", u"ve", u"na", u"z", u"ze", u"do", u"o", u"u", u"s", u"k", u"ke", u"po", u"pro",
              u"pri", u"za", u"od", u"mi", u"me", u"mne", u"mu", u"ji", u"jim", u"ho", u"jej", u"prosim", u"vis",
              u"vite", u"nevis", u"rekni", u"reknes", u"rekl", u"znas", u"hele", u"tak", u"tedy", u"vlastne", u"asi",
              u"ma", u"maji", u"mel", u"mela", u"meli", u"nejaky", u"nejaka", u"nejake", u"jestli", u"zda", u"li",
              u"uz", u"jeste", u"dnes", u"dneska", u"ted", u"soucasny", u"soucasna", u"soucasnosti", u"aktualne",
              u"aktualni", u"vubec", u"presne", u"zhruba", u"priblizne", u"cca", u"jmenuje", u"jmenoval", u"jmenovala",
              u"zije", u"zijou", u"ziji", u"vlastne", u"ale", u"nebo", u"ani", u"jenom", u"jen", u"teda", u"pls",
              u"pane", u"mas", u"mate", u"sis", u"jsi", u"jsem", u"nam", u"nas", u"nasi", u"nase", u"nasem",
              u"proc", u"kam", u"odkud", u"kudy", u"rok", u"roku", u"roce", u"let", u"leta", u"datum", u"den",
              u"meri", u"mer", u"mely", u"kolikaty", u"kolikateho", u"cislo", u"hodne", u"moc", u"treba"})
            set.insert(w.toString());
        return set;
    }();
    return words;
}

// ---------------------------------------------------------------------------------------------
// Relations read from the question's words

struct Cue
{
    FactRelation relation;
    std::vector<QStringView> prefixes;
};

// In order of precedence: a question that says "narodil" asks when, not where.
const Cue kVerbCues[] = {
    {FactRelation::Born, {u"narodil", u"narozen", u"narodit"}},
    {FactRelation::Died, {u"zemrel", u"umrel", u"zahynul", u"zemrit", u"umrit"}},
    {FactRelation::Author, {u"napsal", u"sepsal", u"autor"}},
    {FactRelation::Composer, {u"slozil", u"zkomponoval", u"skladatel"}},
    {FactRelation::Painter, {u"namaloval", u"maloval", u"vymaloval", u"vytesal", u"vytvoril", u"nakreslil", u"malir"}},
    {FactRelation::Inventor, {u"vynalezl", u"vynasel", u"vymyslel", u"sestrojil", u"vynalezce", u"zkonstruoval"}},
    {FactRelation::Discoverer, {u"objevil", u"objevitel"}},
    {FactRelation::Founder, {u"zalozil", u"zakladatel"}},
    {FactRelation::Director, {u"natocil", u"reziroval", u"reziser", u"rezisoval"}},
};

// Per relation: the words a person's record shows when it can answer it (a composer's record
// says "skladatel", not "složil"), and the verbs a fact names its maker with.
struct RelationCues
{
    FactRelation relation;
    std::vector<QStringView> person;
    std::vector<QStringView> fact;
};

const RelationCues* cuesOf(FactRelation relation)
{
    static const std::vector<RelationCues> kCues{
        {FactRelation::Author,
         {u"napsal", u"autor", u"spisovatel", u"basnik", u"dramatik", u"roman", u"prozaik"},
         {u"napsal", u"autor", u"sepsal", u"vymysl", u"pripisuj"}},
        {FactRelation::Composer,
         {u"skladatel", u"slozil", u"oper", u"symfon", u"hudb"},
         {u"slozil", u"zkompon", u"hudbu"}},
        {FactRelation::Painter,
         {u"malir", u"namaloval", u"obraz", u"socha", u"sochar", u"vytvoril"},
         {u"namalov", u"vymalov", u"vytesal", u"vytvoril", u"nakreslil", u"navrh", u"postavil"}},
        {FactRelation::Inventor,
         {u"vynalez", u"vymyslel", u"sestrojil", u"konstrukter", u"vynasel"},
         {u"vynal", u"vymysl", u"sestroj", u"zdokonal", u"prosad", u"predved", u"patent", u"postavil", u"uskutecn", u"vytvoril", u"poridil", u"objev"}},
        {FactRelation::Discoverer,
         {u"objev"},
         {u"objev", u"popsal", u"vytvoril", u"sestavil", u"vynal"}},
        {FactRelation::Founder,
         {u"zalozil", u"zakladatel", u"spoluzaloz"},
         {u"zaloz", u"vymysl", u"obnovil"}},
        {FactRelation::Director,
         {u"reziser", u"natocil", u"film"},
         {u"natocil", u"rezir"}},
    };
    // A linear search of the seven maker relations; any other relation gets null, which recordCues
    // and factCues turn into an empty list.
    for (const RelationCues& cues : kCues)
        if (cues.relation == relation)
            return &cues;
    return nullptr;
}

const std::vector<QStringView>& recordCues(FactRelation relation)
{
    static const std::vector<QStringView> kNone;
    const RelationCues* cues = cuesOf(relation);
    return cues ? cues->person : kNone;
}

// The verb of an answer naming the maker: "Babičku napsala Božena Němcová."
QString makerVerb(FactRelation relation, bool feminine)
{
    QString verb;
    switch (relation) {
    case FactRelation::Author: verb = u"napsal"_s; break;
    case FactRelation::Composer: verb = u"složil"_s; break;
    case FactRelation::Painter: verb = u"vytvořil"_s; break;
    case FactRelation::Inventor: verb = u"vynalezl"_s; break;
    case FactRelation::Discoverer: verb = u"objevil"_s; break;
    case FactRelation::Founder: verb = u"založil"_s; break;
    case FactRelation::Director: verb = u"natočil"_s; break;
    default: return {};
    }
    // The feminine form adds "a", so "napsal" becomes "napsala"; a relation that names no maker
    // gives an empty verb.
    return feminine ? verb + u'a' : verb;
}

bool isMaker(FactRelation r)
{
    // The relations answered by who made something; they change the grammatical case in topicOf
    // and tighten covers and render.
    return r == FactRelation::Author || r == FactRelation::Composer || r == FactRelation::Painter ||
           r == FactRelation::Inventor || r == FactRelation::Discoverer || r == FactRelation::Founder ||
           r == FactRelation::Director;
}

// Offices and the countries that qualify them.
struct OfficeWord
{
    // prefix is matched against the start of a folded token; office is the word the facts table's
    // key uses, so "hlava" and "vládne" both ask for the president.
    QStringView prefix;
    QStringView office;
};
const OfficeWord kOffices[] = {
    {u"prezident", u"prezident"}, {u"premier", u"premier"}, {u"kancler", u"kancler"},
    {u"kral", u"kral"},           {u"papez", u"papez"},     {u"hlava", u"prezident"},
    {u"vladne", u"prezident"},    {u"vladce", u"prezident"},
};

struct CountryWord
{
    // country is the second word of the key office looks up in factByName, as in "prezident usa".
    QStringView prefix;
    QStringView country;
};
// Adjectives and names of the countries whose offices the table holds, or is often asked about.
const CountryWord kCountries[] = {
    {u"cesk", u"cesko"},      {u"cesko", u"cesko"},       {u"nas", u"cesko"},          {u"republik", u"cesko"},
    {u"americ", u"usa"},      {u"amerik", u"usa"},      {u"usa", u"usa"},           {u"spojen", u"usa"},         {u"us", u"usa"},
    {u"slovensk", u"slovensko"}, {u"nemeck", u"nemecko"}, {u"nemc", u"nemecko"},       {u"spolkov", u"nemecko"},
    {u"francouz", u"francie"}, {u"franci", u"francie"},   {u"britsk", u"britanie"},    {u"britani", u"britanie"},
    {u"anglick", u"britanie"}, {u"angli", u"britanie"},   {u"uk", u"britanie"},        {u"polsk", u"polsko"},
    {u"polsko", u"polsko"},   {u"rakousk", u"rakousko"},  {u"ukrajin", u"ukrajina"},   {u"rusk", u"rusko"},
    {u"rusko", u"rusko"},     {u"cinsk", u"cina"},        {u"ciny", u"cina"},          {u"cina", u"cina"},           {u"vatikan", u"vatikan"},
    {u"papez", u"vatikan"},
};

// Words that may stand beside an office without naming a country.
bool officeFiller(const QString& w)
{
    // These words are skipped before the country scan, so they are never taken for an unknown
    // country "?".
    return oneOf(w, {u"vlady", u"predseda", u"predsedou", u"soucasny", u"nynejsi", u"aktualni", u"novy", u"dnesni",
                     u"statu", u"zeme", u"ministr", u"prezidentem", u"premierem", u"kanclerem", u"kralem", u"jmeno",
                     u"papezem", u"hlavou", u"ted", u"zrovna", u"momentalne"});
}

// ---------------------------------------------------------------------------------------------
// The question as read

struct Query
{
    FactRelation relation = FactRelation::Any;
    bool related = false; // the relation was read from a word, not guessed
    std::vector<Token> tokens;
    std::vector<int> entity; // indices into tokens
    std::vector<int> bonus;  // the relation's own words: a record that has them is likelier
    QString office;          // "prezident", … when asked
    QString country;         // the office's country; "?" when named but not known
    QStringList officeWords; // the office as typed, for an honest "I don't know"
    bool anyRegion = false;  // a superlative names a region ("světa", "Evropy", "Česka")
    bool oldCues = false;    // the encyclopedia's own words for this relation are there
    bool plainWords = false; // "kolik metrů", "první", "kde se narodil": words that leave no doubt
    bool anyMeasure = false; // "kolik měří": a height or a length, whichever the record gives
};

bool hasFolded(const Query& q, std::initializer_list<QStringView> words)
{
    for (const Token& t : q.tokens)
        if (oneOf(t.folded, words))
            return true;
    return false;
}

template <typename Words>
bool hasPrefix(const Query& q, const Words& prefixes)
{
    for (const Token& t : q.tokens)
        if (startsWithAny(t.folded, prefixes))
            return true;
    return false;
}
bool hasPrefix(const Query& q, std::initializer_list<QStringView> prefixes)
{
    return hasPrefix<std::initializer_list<QStringView>>(q, prefixes);
}

bool isRegionWord(const QString& w)
{
    // A region among the entity words sets Query::anyRegion, which stops "světa" from being added
    // as a bonus term for a superlative.
    return startsWithAny(w, {u"svet", u"evrop", u"cesk", u"cesko", u"slovensk", u"afri", u"asi", u"amer", u"zem"});
}

// Words that only say what kind of thing is asked about are no part of the entity.
bool relationWord(FactRelation r, const QString& w)
{
    // readQuery moves these words to the bonus list: they raise a record's score, but covers never
    // requires them.
    switch (r) {
    case FactRelation::Capital:
        return oneOf(w, {u"hlavni", u"mesto", u"mesta", u"mestem", u"metropole", u"metropoli", u"krajske", u"krajskym",
                         u"krajskem"});
    case FactRelation::Population:
        return startsWithAny(w, {u"obyvatel", u"lidnat"}) || oneOf(w, {u"lidi", u"lidu", u"lide", u"zije"});
    case FactRelation::Area:
        return startsWithAny(w, {u"rozloh", u"velk", u"velik"}) || oneOf(w, {u"km", u"ctverecnich", u"plochu"});
    case FactRelation::Height:
    case FactRelation::Length:
        return startsWithAny(w, {u"vysok", u"vysk", u"nadmorsk", u"dlouh", u"delk", u"meri"}) ||
               oneOf(w, {u"m", u"metru", u"metry", u"km", u"kilometru", u"kilometry"});
    case FactRelation::BirthPlace:
    case FactRelation::DeathPlace:
        return startsWithAny(w, {u"rodist", u"rodne", u"pochaz"}) ||
               oneOf(w, {u"meste", u"miste", u"jakem", u"kterem", u"zemi", u"state", u"odkud"});
    case FactRelation::First:
        return oneOf(w, {u"prvni", u"prvnim", u"prvniho", u"prvnimu", u"poprve", u"jmenoval", u"jmenovala"});
    case FactRelation::River:
        return oneOf(w, {u"rece", u"reku", u"rekou", u"reka", u"reci", u"lezi", u"proteka", u"tece", u"stoji",
                         u"mesto", u"jake", u"ktere", u"jaka", u"ktera", u"kterou", u"jakou"});
    case FactRelation::Source:
        return startsWithAny(w, {u"pramen"}) || oneOf(w, {u"reka", u"zacina", u"vznika"});
    case FactRelation::Mouth:
        return startsWithAny(w, {u"vlev", u"vtek", u"odtek"}) ||
               oneOf(w, {u"tece", u"teci", u"usti", u"reka", u"konci", u"ceho"});
    case FactRelation::Where:
        return oneOf(w, {u"lezi", u"nachazi", u"stoji", u"tyci", u"tece", u"proteka", u"najdu", u"najdes", u"lezet"});
    case FactRelation::Currency:
        return startsWithAny(w, {u"men", u"plat"});
    case FactRelation::Abbreviation:
        return oneOf(w, {u"znamena", u"zkratka", u"zkratku", u"zkratky"});
    case FactRelation::When:
        return oneOf(w, {u"stalo", u"stala", u"stal", u"zacala", u"zacal", u"zacalo", u"skoncila", u"skoncil",
                         u"skoncilo", u"probehla", u"probehl", u"vznikla", u"vzniklo", u"vznikl", u"vznikly",
                         u"datum", u"kdy"});
    default:
        return false;
    }
}

// A country asked about by its adjective or its people ("francouzské", "u Slováků", "Holandska"):
// the name the state table knows it by; empty for a word that only helps to name it.
struct CountryForm
{
    QStringView prefix;
    QStringView country;
};
const CountryForm kCountryForms[] = {
    {u"slovak", u"slovensko"},  {u"holand", u"nizozemsko"}, {u"nizozem", u"nizozemsko"}, {u"francouz", u"francie"},
    {u"nemeck", u"nemecko"},    {u"nemc", u"nemecko"},      {u"rakous", u"rakousko"},     {u"polsk", u"polsko"},
    {u"polak", u"polsko"},      {u"madar", u"madarsko"},    {u"italsk", u"italie"},       {u"ital", u"italie"},
    {u"spanel", u"spanelsko"},  {u"portugal", u"portugalsko"}, {u"britsk", u"britanie"},  {u"brit", u"britanie"},
    {u"anglick", u"britanie"},  {u"kralovstv", u"britanie"}, {u"americ", u"usa"},         {u"rusk", u"rusko"},
    {u"cinsk", u"cina"},        {u"cinan", u"cina"},        {u"japon", u"japonsko"},      {u"svycar", u"svycarsko"},
    {u"svedsk", u"svedsko"},    {u"sved", u"svedsko"},      {u"norsk", u"norsko"},        {u"finsk", u"finsko"},
    {u"dansk", u"dansko"},      {u"belgi", u"belgie"},      {u"chorvat", u"chorvatsko"},  {u"srbsk", u"srbsko"},
    {u"bulhar", u"bulharsko"},  {u"rumun", u"rumunsko"},    {u"ukrajin", u"ukrajina"},    {u"turec", u"turecko"},
    {u"slovensk", u"slovensko"}, {u"reck", u"recko"},        {u"egypt", u"egypt"},         {u"indick", u"indie"},
    {u"kanad", u"kanada"},      {u"mexic", u"mexiko"},      {u"brazil", u"brazilie"},     {u"australsk", u"australie"},
    {u"irsk", u"irsko"},        {u"islands", u"island"},    {u"estons", u"estonsko"},     {u"lotys", u"lotyssko"},
    {u"litev", u"litva"},       {u"belorus", u"belorusko"}, {u"slovin", u"slovinsko"},    {u"argentin", u"argentina"},
    {u"cesk", u"ceska"},        {u"cech", u"ceska"},
};

QString countryForm(const Query& q, const QString& w)
{
    // "Spojené království", "Spojené státy": the second word names the country.
    if (w.startsWith(u"spojen")) {
        for (const Token& t : q.tokens)
            if (t.folded.startsWith(u"stat"))
                return u"usa"_s;
        return {};
    }
    // "státy" in "Spojené státy" is dropped, since the "spojen" word already stands for the USA.
    if (w.startsWith(u"stat") && hasPrefix(q, {u"spojen"}))
        return {};
    // The first matching prefix wins and a word matching none comes back unchanged: "rakouska"
    // becomes "rakousko", "madarska" becomes "madarsko", while "praha" stays as it is.
    for (const CountryForm& c : kCountryForms)
        if (w.startsWith(c.prefix))
            return c.country.toString();
    return w;
}

bool cueWord(const QString& w)
{
    // readQuery uses this to keep verbs out of the entity and out of the office's country, and to
    // let a verb outrank an office.
    for (const Cue& cue : kVerbCues)
        if (startsWithAny(w, cue.prefixes))
            return true;
    return false;
}

Query readQuery(const QString& sentence, std::optional<FactRelation> given, const QStringList& entityWords = {})
{
    Query q;
    q.tokens = tokenize(sentence);
    const auto has = [&](std::initializer_list<QStringView> words) { return hasFolded(q, words); };

    // Offices first: "kdo je americký prezident" is about the office, not about America.
    int officeAt = -1;
    // The first token that begins with an office prefix is the office; "hlava" counts only beside
    // "státu". When one token matches several entries, the last of kOffices names the office.
    for (int i = 0; i < static_cast<int>(q.tokens.size()) && officeAt < 0; ++i)
        for (const OfficeWord& o : kOffices)
            if (q.tokens[i].folded.startsWith(o.prefix) &&
                (o.office != u"prezident" || o.prefix != u"hlava" || has({u"statu"}))) {
                officeAt = i;
                q.office = o.office.toString();
            }
    // "předseda vlády" asks for the prime minister; the office position becomes the last token
    // beginning with "predsed".
    if (officeAt < 0 && has({u"predseda", u"predsedou"}) && has({u"vlady"})) {
        for (int i = 0; i < static_cast<int>(q.tokens.size()); ++i)
            if (q.tokens[i].folded.startsWith(u"predsed"))
                officeAt = i;
        q.office = u"premier"_s;
    }
    const bool asksWho = has({u"kdo", u"koho", u"jmenuje"}) || (given && *given == FactRelation::Office);
    // "kdo napsal Obsluhoval jsem anglického krále" asks for an author, not a king.
    const bool verbCue = std::any_of(q.tokens.begin(), q.tokens.end(), [](const Token& t) { return cueWord(t.folded); });
    // "byl", "první" and similar words ask about a past or ordinal holder, which the search below
    // answers from the tables instead.
    if (officeAt >= 0 && asksWho && !verbCue &&
        !has({u"byl", u"byla", u"prvni", u"prvnim", u"posledni", u"druhy", u"kolikaty"})) {
        q.relation = FactRelation::Office;
        q.related = true;
        for (int i = 0; i < static_cast<int>(q.tokens.size()); ++i) {
            const QString& w = q.tokens[i].folded;
            if (i == officeAt || stopWords().contains(w) || officeFiller(w) || w.startsWith(u"prezident") ||
                w.startsWith(u"premier") || w.startsWith(u"kancler"))
                continue;
            QString country;
            for (const CountryWord& c : kCountries)
                if (c.prefix.size() <= 3 ? w == c.prefix : w.startsWith(c.prefix))
                    country = c.country.toString();
            // A word of three or more letters that names no known country and is no cue marks the
            // country as asked but unknown, "?", for which office gives the don't-know line.
            if (country.isEmpty() && w.size() >= 3 && !cueWord(w))
                country = u"?"_s;
            // The first known country wins, and "?" stays only while no known one follows: "kdo je
            // prezident Francie" takes "francie" from the prefix "franci".
            if (!country.isEmpty() && (q.country.isEmpty() || q.country == u"?"))
                q.country = country;
        }
        // Without a country the office is taken as the Czech one; the pope's country is always the
        // Vatican.
        if (q.country.isEmpty() || (q.office == u"papez"))
            q.country = q.office == u"papez" ? u"vatikan"_s : u"cesko"_s;
        // German and Austrian heads of government are chancellors.
        if (q.office == u"premier" && (q.country == u"nemecko" || q.country == u"rakousko"))
            q.office = u"kancler"_s;
        // The office as typed, from its first qualifier to its last word.
        int first = officeAt, last = officeAt;
        // Example: "kdo je americký prezident" gives office "prezident", country "usa" and office
        // words "americký prezident", since the stop word "je" ends the backward walk.
        for (int i = officeAt - 1; i >= 0 && !stopWords().contains(q.tokens[i].folded); --i)
            first = i;
        for (int i = officeAt + 1; i < static_cast<int>(q.tokens.size()) &&
                                   !oneOf(q.tokens[i].folded, {u"je", u"jsou", u"byl", u"ted", u"dnes"});
             ++i)
            last = i;
        for (int i = first; i <= last; ++i)
            q.officeWords << q.tokens[i].typed;
        return q;
    }

    // A given relation, from an intent, replaces all the reading below.
    if (given) {
        q.relation = *given;
        q.related = true;
    } else {
        // Cues are tried in kVerbCues order, and the first found sticks.
        for (const Cue& cue : kVerbCues)
            if (!q.related && hasPrefix(q, cue.prefixes)) {
                q.relation = cue.relation;
                q.related = true;
            }
        const bool superlative = std::any_of(q.tokens.begin(), q.tokens.end(), [](const Token& t) {
            return t.folded.size() >= 6 && t.folded.startsWith(u"nej") && !t.folded.startsWith(u"nejak");
        });
        // set keeps only the first relation read, so the order of the tests below is their
        // precedence; plain also records that the words leave no doubt.
        const auto set = [&](FactRelation r) {
            if (!q.related) {
                q.relation = r;
                q.related = true;
            }
        };
        const auto plain = [&](FactRelation r) {
            if (!q.related) {
                set(r);
                q.plainWords = true;
            }
        };
        // "kdy objevil Kolumbus Ameriku" asks when; the maker is named already.
        if (q.related && isMaker(q.relation) && has({u"kdy"}))
            q.relation = FactRelation::When;
        // "kde se narodil" asks the place, which the people's records do not give.
        const bool asksPlace = has({u"kde", u"odkud"}) || hasPrefix(q, {u"rodist"}) ||
                               (has({u"jakem", u"kterem"}) && has({u"meste", u"miste", u"zemi", u"state"}));
        if (asksPlace && (q.relation == FactRelation::Born || q.relation == FactRelation::Died)) {
            q.relation = q.relation == FactRelation::Born ? FactRelation::BirthPlace : FactRelation::DeathPlace;
            q.plainWords = true;
        }
        if (hasPrefix(q, {u"rodist"}) || (has({u"odkud"}) && hasPrefix(q, {u"pochaz"})))
            plain(FactRelation::BirthPlace);
        // "kdo byl první prezident", "první člověk ve vesmíru"; "kdy začala první světová válka" asks when.
        if (has({u"prvni", u"prvnim", u"prvniho", u"prvnimu", u"poprve"}) &&
            !has({u"kdy", u"kde", u"kolik", u"proc", u"kolikaty", u"kolikata"}) &&
            (!has({u"jak"}) || hasPrefix(q, {u"jmenoval"})))
            plain(FactRelation::First);
        // A superlative ("nejvyšší") outranks every test below it; words starting with "nejak"
        // ("nějaký") are no superlative.
        if (superlative)
            set(FactRelation::Superlative);
        if (has({u"hlavni", u"krajske", u"krajskym", u"krajskem"}) && has({u"mesto", u"mesta", u"mestem"}))
            set(FactRelation::Capital);
        if (hasPrefix(q, {u"obyvatel", u"lidnat"}) || (has({u"kolik"}) && has({u"lidi", u"lidu"})))
            set(FactRelation::Population);
        if (hasPrefix(q, {u"rozloh"}) || (has({u"jak"}) && hasPrefix(q, {u"velk", u"velik"})))
            set(FactRelation::Area);
        if (hasPrefix(q, {u"dlouh", u"delk"}))
            set(FactRelation::Length);
        if (has({u"kolik"}) && hasPrefix(q, {u"ctverec"}))
            set(FactRelation::Area);
        if (hasPrefix(q, {u"vysok", u"vysk", u"nadmorsk"}))
            set(FactRelation::Height);
        if (has({u"kolik"}) && has({u"metru", u"metry", u"m"}))
            plain(FactRelation::Height);
        if (has({u"kolik"}) && has({u"kilometru", u"kilometry", u"km"}))
            plain(FactRelation::Length);
        if (has({u"kolik"}) && has({u"meri"})) {
            // "kolik měří" with nothing read yet accepts a height or a length; a relation read
            // earlier keeps anyMeasure false.
            q.anyMeasure = !q.related;
            set(FactRelation::Height);
        }
        // Which river a town lies on, where a river rises and where it flows to.
        if (has({u"jake", u"ktere", u"jaka", u"ktera", u"kterou", u"jakou", u"jaky", u"ktery"}) &&
            has({u"rece", u"reku", u"rekou", u"reka", u"reci"}))
            plain(FactRelation::River);
        if (hasPrefix(q, {u"pramen"}))
            plain(FactRelation::Source);
        // "kde ústí" asks the mouth, but not beside "nad", as in the name of a town on a river.
        if (hasPrefix(q, {u"vleva", u"vteka"}) || (has({u"kam"}) && hasPrefix(q, {u"tec", u"tek", u"odtek"})) ||
            (has({u"kde", u"kam"}) && has({u"usti"}) && !has({u"nad"})))
            plain(FactRelation::Mouth);
        if (hasPrefix(q, {u"men"}) && has({u"jakou", u"jaka", u"jakej", u"jaky"}))
            set(FactRelation::Currency);
        if (has({u"znamena", u"zkratka"}))
            set(FactRelation::Abbreviation);
        if (has({u"kdy"}) || (has({u"roku", u"roce"}) && has({u"kterem", u"jakem", u"ktereho"})))
            set(FactRelation::When);
        if (has({u"kde"}))
            set(FactRelation::Where);
        // Still Any after all tests means nothing was read.
        q.related = q.relation != FactRelation::Any;
    }
    // The word pairs askState and askMountain in the encyclopedia react to; answerFactsFirst
    // leaves such questions, when they carry a question mark, to that stage.
    q.oldCues = (has({u"kolik"}) && has({u"obyvatel"})) || (has({u"jakou"}) && has({u"rozlohu"})) ||
                (has({u"hlavni"}) && has({u"mesto"})) || (has({u"jak"}) && has({u"vysoka", u"vysoky", u"vysoke"})) ||
                (has({u"kolik"}) && has({u"meri"})) || (has({u"kde"}) && has({u"je", u"lezi"}));

    if (!entityWords.isEmpty()) {
        // The intent model names the entity itself.
        std::vector<Token> named;
        for (const QString& word : entityWords)
            for (Token& t : tokenize(word))
                named.push_back(std::move(t));
        // Each named word claims the first sentence token of the same folded form not yet claimed,
        // so a repeated word claims its next occurrence.
        for (const Token& t : named) {
            for (int i = 0; i < static_cast<int>(q.tokens.size()); ++i)
                if (q.tokens[i].folded == t.folded &&
                    std::find(q.entity.begin(), q.entity.end(), i) == q.entity.end()) {
                    q.entity.push_back(i);
                    break;
                }
        }
        // None of the named words is in the sentence: the named words become the tokens, and all
        // of them the entity.
        if (q.entity.empty()) {
            q.tokens = named;
            for (int i = 0; i < static_cast<int>(named.size()); ++i)
                q.entity.push_back(i);
        }
    } else {
        // Only this path fills bonus; entity words named by the intent model come with no relation
        // words.
        for (int i = 0; i < static_cast<int>(q.tokens.size()); ++i) {
            const QString& w = q.tokens[i].folded;
            if (stopWords().contains(w))
                continue;
            // Cue and relation words go to bonus rather than the entity.
            if (cueWord(w) || relationWord(q.relation, w)) {
                q.bonus.push_back(i);
                continue;
            }
            if (q.relation == FactRelation::Where && relationWord(FactRelation::Where, w))
                continue;
            // For country relations each word becomes the state table's name ("francouzske" gives
            // "francie") or is dropped when countryForm gives nothing.
            if (q.relation == FactRelation::Capital || q.relation == FactRelation::Population ||
                q.relation == FactRelation::Area || q.relation == FactRelation::Currency) {
                QString country = countryForm(q, w);
                if (country.isEmpty())
                    continue;
                q.tokens[i].folded = std::move(country);
            }
            q.entity.push_back(i);
        }
    }
    for (int i : q.entity)
        if (isRegionWord(q.tokens[i].folded))
            q.anyRegion = true;
    return q;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The index

enum class Source : std::uint8_t { Person, State, Mountain, Place, Thing, Abbreviation, Fact };

// One indexed record: source and row locate it in its table, level is checked by levelKnown, and
// length is the sum of its postings' weights, for BM25's length normalization.
struct FactDoc
{
    Source source;
    int row;
    int level;
    float length = 0;
};

// tf sums the weights of the record's occurrences of the term, 3 for a name and 1 for a text word;
// inName says the term is in the record's name.
struct Posting
{
    int doc;
    float tf;
    bool inName;
};

// Built by makeFactIndex and only read afterwards, except for the sound table made under
// soundsMade; postings and stems are indexed by term id, docs by the order records were begun.
struct FactIndex
{
    WordMap<int> terms;        // stem → term id
    WordMap<int> foldedTerms;  // a folded word met in the tables → its term id, stemmed once
    std::vector<std::vector<Posting>> postings;
    std::vector<QString> stems; // by term id
    std::vector<FactDoc> docs;
    float averageLength = 1;
    WordMap<int> factByName; // the facts table by its key words
    qsizetype facts = 0;
    // Words of the tables by their sound, made when a name typed as it sounds is first asked, not at load.
    mutable std::once_flag soundsMade;
    mutable WordMap<int> termsBySound;
};

namespace {

// The folded form of one word into a buffer on the stack: the index folds every word of the
// tables at load, and most of them are met before.
qsizetype foldInto(QStringView word, std::array<char16_t, 64>& out)
{
    // The folding of fold into a fixed buffer: only the first 64 kept characters of a word are
    // written.
    qsizetype n = 0;
    for (QChar c : word) {
        if (n == static_cast<qsizetype>(out.size()))
            break;
        char16_t u = c.unicode();
        // ASCII capitals are lower-cased by their offset; other characters are looked up after
        // toLower.
        if (u >= u'A' && u <= u'Z') {
            u = static_cast<char16_t>(u + 32);
        } else if (u >= 0x80) {
            const qsizetype at = kAccented.indexOf(c.toLower());
            if (at < 0)
                continue;
            u = kPlain[at].unicode();
        }
        if ((u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9'))
            out[static_cast<size_t>(n++)] = u;
    }
    return n;
}

// Adds records in order: begin opens a record as the last of docs, name and text add its words,
// and alias adds a name to an earlier record.
class IndexBuilder
{
public:
    explicit IndexBuilder(FactIndex& index) : m_index(index)
    {
        // Words that name nothing are known and skipped with the same one lookup.
        for (const QString& word : stopWords())
            m_index.foldedTerms.emplace(word, -1);
    }

    int termOf(QStringView folded)
    {
        // Each folded form is stemmed once; later meetings cost one lookup, and stop words give
        // -1.
        if (const auto it = m_index.foldedTerms.find(folded); it != m_index.foldedTerms.end())
            return it->second;
        const QString word = folded.toString();
        const QString stem = stemOf(word);
        // A new stem takes the next term id, the size of postings, and gets an empty posting list
        // and its stem at that same index.
        auto [it, added] = m_index.terms.try_emplace(stem, static_cast<int>(m_index.postings.size()));
        if (added) {
            m_index.postings.emplace_back();
            m_index.stems.push_back(stem);
        }
        m_index.foldedTerms.emplace(word, it->second);
        return it->second;
    }

    void begin(Source source, int row, int level)
    {
        m_doc = static_cast<int>(m_index.docs.size());
        // The record starts with length 0; count adds each posting's weight to it.
        m_index.docs.push_back({source, row, level, 0});
    }
    // The name counts three times: a record is first of all about what it is called.
    void name(QStringView text) { add(text, 3.0f, true); }
    void text(QStringView text) { add(text, 1.0f, false); }
    void end() {}
    void alias(int doc, QStringView name)
    {
        // alias writes postings itself rather than through count, which assumes the record is the
        // last in docs.
        const int current = m_doc;
        m_doc = doc;
        std::array<char16_t, 64> buffer;
        // Only spaces split the name here: punctuation inside a word is folded away, not a split.
        for (QStringView word : name.tokenize(u' ', Qt::SkipEmptyParts)) {
            const qsizetype n = foldInto(word, buffer);
            const int term = n > 0 ? termOf(QStringView(buffer.data(), n)) : -1;
            // m_none only gives the reference something to bind to when the word has no term;
            // nothing is written to it.
            auto& list = term >= 0 ? m_index.postings[static_cast<size_t>(term)] : m_none;
            // Each name word joins the record once, with the name weight.
            if (term >= 0 && std::none_of(list.begin(), list.end(), [doc](const Posting& p) { return p.doc == doc; })) {
                list.push_back({doc, 3.0f, true});
                m_index.docs[static_cast<size_t>(doc)].length += 3.0f;
            }
        }
        m_doc = current;
    }

private:
    void add(QStringView text, float weight, bool inName)
    {
        std::array<char16_t, 64> buffer;
        // The split of tokenize without joining dotted initials: "R.U.R." gives three one-letter
        // words here.
        for (qsizetype i = 0; i < text.size();) {
            while (i < text.size() && !isWordChar(text[i]))
                ++i;
            qsizetype end = i;
            while (end < text.size() && isWordChar(text[end]))
                ++end;
            if (end > i) {
                const qsizetype n = foldInto(text.sliced(i, end - i), buffer);
                const int term = n > 0 ? termOf(QStringView(buffer.data(), n)) : -1;
                if (term >= 0)
                    count(term, weight, inName);
            }
            i = end;
        }
    }

    // A term's postings end with the record being built, if it has the term already.
    void count(int term, float weight, bool inName)
    {
        auto& list = m_index.postings[static_cast<size_t>(term)];
        FactDoc& doc = m_index.docs.back();
        if (list.empty() || list.back().doc != m_doc) {
            list.push_back({m_doc, weight, inName});
            doc.length += weight;
            return;
        }
        Posting& p = list.back();
        if (inName && p.inName)
            return; // a name counts once, however many name fields repeat it
        // Example: a name word followed by the same word in the text gives one posting with tf 3 +
        // 1 = 4, still marked inName.
        p.tf += weight;
        p.inName = p.inName || inName;
        doc.length += weight;
    }

    FactIndex& m_index;
    int m_doc = 0;
    std::vector<Posting> m_none;
};

// The level parse of askMountain in the encyclopedia, except that text which is no number counts
// as 0 instead of failing.
int mountainLevel(const Core::Mountain& m)
{
    bool ok = false;
    const double value = m.level.trimmed().toDouble(&ok);
    return ok && (value == 1 || value == 2 || value == 3) ? static_cast<int>(value) : 0;
}

} // namespace

// Records of every table go into one index, each with its name fields weighted as names, so a
// question is matched against all tables at once.
std::shared_ptr<const FactIndex> makeFactIndex(const Core::KnowledgeBase& kb)
{
    auto index = std::make_shared<FactIndex>();
    index->terms.reserve(8192);
    index->foldedTerms.reserve(12288);
    IndexBuilder b(*index);
    // A person under several names is one record.
    QHash<QString, int> personDocs;
    for (int row = 0; row < kb.persons.size(); ++row) {
        const Core::Person& p = kb.persons[row];
        // Rows with the same answer text are one record; later rows only add their full name as an
        // alias.
        if (const auto it = personDocs.constFind(p.personAnswer); it != personDocs.cend()) {
            // Another name of the same person: its words join the name.
            b.alias(*it, p.fullName);
            continue;
        }
        personDocs.insert(p.personAnswer, static_cast<int>(index->docs.size()));
        b.begin(Source::Person, row, p.level);
        b.name(p.fullName);
        b.name(p.personKey);
        // The part of the answer before " (" is the name the record starts with, and is weighted
        // as a name too.
        const qsizetype paren = p.personAnswer.indexOf(u" ("_s);
        if (paren > 0)
            b.name(QStringView(p.personAnswer).first(paren));
        b.text(p.personAnswer);
        b.end();
    }
    for (int row = 0; row < kb.states.size(); ++row) {
        const Core::State& st = kb.states[row];
        b.begin(Source::State, row, st.level);
        b.name(st.nameWord1);
        b.name(st.nameWord2);
        b.name(st.displayName);
        // The table's own word ("stat", and "hora" below) is added as text, so a question using
        // that word leans towards these records.
        b.text(u"stat"_s);
        b.text(st.capital);
        b.text(st.location);
        b.end();
    }
    for (int row = 0; row < kb.mountains.size(); ++row) {
        const Core::Mountain& m = kb.mountains[row];
        b.begin(Source::Mountain, row, mountainLevel(m));
        b.name(m.nameWord1);
        b.name(m.nameWord2);
        b.name(m.nameWord3);
        b.name(m.displayName);
        b.text(u"hora"_s);
        b.text(m.location);
        b.end();
    }
    for (int row = 0; row < kb.places.size(); ++row) {
        b.begin(Source::Place, row, kb.places[row].level);
        b.name(kb.places[row].placeName);
        b.text(kb.places[row].placeAnswer);
        b.end();
    }
    for (int row = 0; row < kb.things.size(); ++row) {
        b.begin(Source::Thing, row, kb.things[row].level);
        b.name(kb.things[row].thingName);
        b.text(kb.things[row].thingAnswer);
        b.end();
    }
    for (int row = 0; row < kb.abbreviations.size(); ++row) {
        b.begin(Source::Abbreviation, row, kb.abbreviations[row].level);
        b.name(kb.abbreviations[row].abbreviation);
        b.text(kb.abbreviations[row].meaning);
        b.end();
    }
    for (int row = 0; row < kb.facts.size(); ++row) {
        b.begin(Source::Fact, row, kb.facts[row].level);
        b.name(kb.facts[row].thingName);
        b.text(kb.facts[row].thingAnswer);
        b.end();
        // try_emplace keeps the first row of a name, the one office finds by "office country".
        index->factByName.try_emplace(kb.facts[row].thingName, row);
    }
    // factIndexOf compares this with the table's size to tell whether a stored index still fits.
    index->facts = kb.facts.size();
    float total = 0;
    for (const FactDoc& d : index->docs)
        total += d.length;
    // The average is at least 1, so the length ratio in the score never divides by zero.
    index->averageLength = index->docs.empty() ? 1 : std::max(1.0f, total / static_cast<float>(index->docs.size()));
    return index;
}

namespace {

// ---------------------------------------------------------------------------------------------
// Ranking

constexpr float kK1 = 1.2f;
// BM25's term-frequency saturation and length normalization.
constexpr float kB = 0.75f;
// At most this many entity words are searched; each gets one bit of Candidate::matched.
constexpr int kMostTerms = 12;

struct QueryTerm
{
    int term = -1; // -1: no record has it
    float idf = 0;
    int token = 0;
};

bool withinOneEdit(QStringView a, QStringView b)
{
    // One substitution, insertion or deletion: "everst" against "everest" skips one letter of the
    // longer word at the first mismatch and the rest agree. A trailing extra letter, as "abc"
    // against "abcd", ends the loop unedited and also passes.
    if (std::abs(a.size() - b.size()) > 1)
        return false;
    qsizetype i = 0, j = 0;
    bool edited = false;
    while (i < a.size() && j < b.size()) {
        if (a[i] == b[j]) {
            ++i;
            ++j;
            continue;
        }
        if (edited)
            return false;
        edited = true;
        if (a.size() > b.size())
            ++i;
        else if (b.size() > a.size())
            ++j;
        else {
            ++i;
            ++j;
        }
    }
    return !edited || (i == a.size() && j == b.size());
}

// A name as it sounds, for names typed the way they are said ("Ajnštajn", "Frojd", "Nevton").
QString soundOf(QStringView word)
{
    QString out;
    out.reserve(word.size());
    for (qsizetype i = 0; i < word.size(); ++i) {
        const QChar c = word[i];
        if (!out.isEmpty() && out.back() == c)
            continue; // doubled letters sound once
        out += c;
    }
    static const std::pair<QStringView, QStringView> kSounds[] = {
        {u"tsch", u"c"}, {u"sch", u"s"}, {u"ph", u"f"}, {u"th", u"t"}, {u"ck", u"k"}, {u"qu", u"kv"},
        {u"ei", u"aj"},  {u"ey", u"aj"}, {u"ai", u"aj"}, {u"ay", u"aj"}, {u"eu", u"oj"}, {u"w", u"v"},
        {u"q", u"k"},    {u"x", u"ks"},  {u"y", u"i"},   {u"sh", u"s"},  {u"tz", u"c"}};
    // Replacements run in table order over the whole word, each on the output of the ones before,
    // after doubled letters collapse: "weiss" becomes "weis", then "wajs", then "vajs".
    for (const auto& [from, to] : kSounds)
        out.replace(from.toString(), to.toString());
    return out;
}

// The score of one record in one search, with bit masks over the query terms.
struct Candidate
{
    int doc = -1;
    float score = 0;
    unsigned matched = 0;     // query terms found in the record
    unsigned nameMatched = 0; // … in its name
    unsigned bonusMatched = 0; // the relation's words found in the record
};

// One search of the index for one query; run is its only entry, and readTerms fills the terms
// before any scoring.
class Search
{
public:
    Search(const Core::KnowledgeBase& kb, const FactIndex& index, const Query& q, int knowledgeLevel)
        : kb(kb), index(index), q(q), m_level(knowledgeLevel)
    {
    }

    FactReply run();

private:
    void readTerms();
    bool compatible(const FactDoc& doc) const;
    float preference(const FactDoc& doc) const;
    bool covers(const Candidate& c) const;
    QString render(const FactDoc& doc) const;
    FactReply dontKnow(bool entityKnown) const;
    FactReply office() const;
    bool levelKnown(int level) const
    {
        // The rule of the encyclopedia's thing stage, plus knowledge level 0, which knows every
        // level; answerFactText passes 0.
        return level == 3 || (level == 2 && m_level > 1) || (level == 1 && m_level == 4) || m_level == 0;
    }

    const Core::KnowledgeBase& kb;
    const FactIndex& index;
    const Query& q;
    int m_level;
    std::vector<QueryTerm> m_terms;
    std::vector<int> m_bonusTerms; // the relation's words, and "světa" when a superlative names no region
    bool m_named = false;          // a record is called by every word of the question's topic
};

void Search::readTerms()
{
    const float n = static_cast<float>(index.docs.size());
    float rarest = 0;
    for (int i : q.entity) {
        if (static_cast<int>(m_terms.size()) == kMostTerms)
            break;
        const Token& t = q.tokens[static_cast<size_t>(i)];
        QueryTerm term;
        term.token = i;
        // Lookup order: the folded word, its stem, then, for words of five letters or more, a stem
        // one edit away, then a word of the same sound. A stop word, possible among named entity
        // words, maps to -1.
        if (const auto it = index.foldedTerms.find(t.folded); it != index.foldedTerms.end())
            term.term = it->second;
        else if (const auto st = index.terms.find(stemOf(t.folded)); st != index.terms.end())
            term.term = st->second;
        else if (t.folded.size() >= 5) {
            // A typo of a name ("everst"): one edit from a stem of the tables.
            const QString stem = stemOf(t.folded);
            // The first such stem in the map's iteration order wins; a stem must share the first
            // letter and have postings.
            for (const auto& [known, id] : index.terms)
                if (known.size() >= 5 && known.front() == stem.front() && withinOneEdit(known, stem) &&
                    !index.postings[static_cast<size_t>(id)].empty()) {
                    term.term = id;
                    break;
                }
            // A name typed as it sounds: the same sound as a stem of the tables.
            if (term.term < 0) {
                // The sound table is made by the first search that needs it and only read after;
                // call_once keeps concurrent searches from building it twice, and the first folded
                // word met keeps each sound.
                std::call_once(index.soundsMade, [&] {
                    index.termsBySound.reserve(index.foldedTerms.size());
                    for (const auto& [known, id] : index.foldedTerms)
                        if (id >= 0 && known.size() >= 4 && !index.postings[static_cast<size_t>(id)].empty())
                            index.termsBySound.try_emplace(soundOf(known), id);
                });
                if (const auto it = index.termsBySound.find(soundOf(t.folded)); it != index.termsBySound.end())
                    term.term = it->second;
            }
        }
        const float df = term.term < 0 ? 0 : static_cast<float>(index.postings[static_cast<size_t>(term.term)].size());
        // BM25's idf: a term no record has gets df 0 and the highest idf. Example: 1000 records
        // and df 9 give log(1 + 991.5 / 9.5), about 4.66.
        term.idf = std::log(1.0f + (n - df + 0.5f) / (df + 0.5f));
        rarest = std::max(rarest, term.idf);
        m_terms.push_back(term);
    }
    // Bonus words are found by their folded or stemmed form only, with no typo or sound match.
    for (int i : q.bonus) {
        const QString& folded = q.tokens[static_cast<size_t>(i)].folded;
        if (const auto it = index.foldedTerms.find(folded); it != index.foldedTerms.end()) {
            if (it->second >= 0)
                m_bonusTerms.push_back(it->second);
        }
        else if (const auto st = index.terms.find(stemOf(folded)); st != index.terms.end())
            m_bonusTerms.push_back(st->second);
    }
    // A superlative naming no region, "nejvyšší hora", is taken as of the world.
    if (q.relation == FactRelation::Superlative && !q.anyRegion)
        if (const auto it = index.foldedTerms.find(u"sveta"_s); it != index.foldedTerms.end())
            m_bonusTerms.push_back(it->second);
}

// A number with its unit: "1 603 m", "asi 2 850 km", not "2 milionu" nor "km čtverečních".
bool measures(const QString& text, QStringView unit)
{
    // Each occurrence of unit is tried: "1 603 m" passes, with a space and a digit before the "m"
    // and no letter after it; "2 milionu" fails on the letter after "m", and "5 km" fails for unit
    // "m" since "k" precedes it.
    for (qsizetype at = text.indexOf(unit); at >= 0; at = text.indexOf(unit, at + 1)) {
        const qsizetype end = at + unit.size();
        if (at < 2 || !text[at - 1].isSpace() || !text[at - 2].isDigit())
            continue;
        if (end < text.size() && text[end].isLetter())
            continue;
        if (QStringView(text).sliced(end).startsWith(u" čtvereč"))
            continue;
        return true;
    }
    return false;
}

// Compared with the folded text, while kWhereWords keep their diacritics and are compared with the
// raw text.
const QStringView kDeathWords[] = {u"zemrel", u"zahynul", u"upalen", u"popraven", u"zavrazden", u"zastrelen"};
const QStringView kWhereWords[] = {u"leží", u"stojí", u"nachází", u"tyčí", u"sídlí", u"pramení"};

// The verbs a fact names its maker with.
const std::vector<QStringView>& factCues(FactRelation relation)
{
    static const std::vector<QStringView> kNone;
    const RelationCues* cues = cuesOf(relation);
    return cues ? cues->fact : kNone;
}

bool Search::compatible(const FactDoc& doc) const
{
    // State and mountain records have no text here, so every test on text() fails for them.
    const auto text = [&]() -> const QString& {
        static const QString none;
        switch (doc.source) {
        case Source::Person: return kb.persons[doc.row].personAnswer;
        case Source::Place: return kb.places[doc.row].placeAnswer;
        case Source::Thing: return kb.things[doc.row].thingAnswer;
        case Source::Abbreviation: return kb.abbreviations[doc.row].meaning;
        case Source::Fact: return kb.facts[doc.row].thingAnswer;
        default: return none;
        }
    };
    const auto hasDigit = [&] { return std::any_of(text().begin(), text().end(), [](QChar c) { return c.isDigit(); }); };
    // The tables whose records are free sentences rather than fixed fields.
    const bool prose = doc.source == Source::Place || doc.source == Source::Thing || doc.source == Source::Fact;
    switch (q.relation) {
    case FactRelation::Any:
        return true;
    case FactRelation::Author:
    case FactRelation::Composer:
    case FactRelation::Painter:
    case FactRelation::Inventor:
    case FactRelation::Discoverer:
    case FactRelation::Founder:
    case FactRelation::Director: {
        if (doc.source != Source::Person && doc.source != Source::Fact)
            return false;
        // A fact names its maker with the verb asked for: who filmed a book is not who wrote it.
        const QString folded = fold(text());
        // Facts must use the relation's verb, persons the words a record of such a maker shows.
        for (QStringView cue : doc.source == Source::Fact ? factCues(q.relation) : recordCues(q.relation))
            if (folded.contains(cue))
                return true;
        return false;
    }
    case FactRelation::Born:
    case FactRelation::Died:
        // render takes the years from the parentheses of a person's record, so only records that
        // have one qualify.
        return doc.source == Source::Person && text().contains(u'(');
    case FactRelation::BirthPlace:
        return doc.source == Source::Fact && fold(text()).contains(u"narodil");
    case FactRelation::DeathPlace: {
        if (doc.source != Source::Fact)
            return false;
        const QString folded = fold(text());
        return std::any_of(std::begin(kDeathWords), std::end(kDeathWords),
                           [&](QStringView w) { return folded.contains(w); });
    }
    case FactRelation::First: {
        const QString folded = fold(text());
        // Any table but abbreviations, when the text mentions a first.
        return doc.source != Source::Abbreviation && (folded.contains(u"prvn") || folded.contains(u"poprv"));
    }
    case FactRelation::River:
        return (doc.source == Source::Fact && kb.facts[doc.row].thingName.contains(u"reka"_s) &&
                text().contains(u"leží"_s)) ||
               (doc.source == Source::Place && (text().contains(u"na řece"_s) || text().contains(u"soutoku"_s)));
    case FactRelation::Source:
        return prose && (text().contains(u"pramen"_s) || text().contains(u"vzniká"_s) || text().contains(u"vytéká"_s));
    case FactRelation::Mouth:
        return prose && (text().contains(u"vlév"_s) || text().contains(u"ústí do"_s) || text().contains(u"ústí v"_s));
    case FactRelation::When:
        // Any digit in a fact, person or thing record may be a date.
        return (doc.source == Source::Fact || doc.source == Source::Person || doc.source == Source::Thing) && hasDigit();
    case FactRelation::Capital:
        return doc.source == Source::State ||
               (doc.source == Source::Fact && (text().contains(u"hlavní"_s) || text().contains(u"Hlavní"_s) ||
                                               text().contains(u"rajsk"_s) || text().contains(u"sídlí"_s)));
    case FactRelation::Population:
        return doc.source == Source::State || (prose && text().contains(u"obyvatel"_s));
    case FactRelation::Area:
        return doc.source == Source::State || (prose && (text().contains(u"čtvereč"_s) || text().contains(u"rozloh"_s)));
    case FactRelation::Height:
        // Mountains give height by field; prose must state a number in metres, or in kilometres
        // when anyMeasure accepts a length.
        return doc.source == Source::Mountain || (prose && (measures(text(), u"m") || (q.anyMeasure && measures(text(), u"km"))));
    case FactRelation::Length:
        return prose && measures(text(), u"km");
    case FactRelation::Where:
        // A fact answers where only when it says where: not a capital for "kde leží", nor the river
        // a town lies on.
        if (doc.source == Source::Fact)
            return !kb.facts[doc.row].thingName.contains(u"reka"_s) &&
                   std::any_of(std::begin(kWhereWords), std::end(kWhereWords),
                               [&](QStringView w) { return text().contains(w); });
        return doc.source != Source::Person && doc.source != Source::Abbreviation;
    case FactRelation::Superlative:
        return prose;
    case FactRelation::Abbreviation:
        return doc.source == Source::Abbreviation;
    case FactRelation::Currency:
        return prose && (text().contains(u"ěn"_s) || text().contains(u"korun"_s) || text().contains(u"eur"_s));
    case FactRelation::Office:
        // Office questions never reach this test: run answers them through office first.
        return false;
    }
    return false;
}

// The table made for the relation comes first: states for a population, facts for a maker.
float Search::preference(const FactDoc& doc) const
{
    // Example: a population question weighs a state record by 1.5, a fact by 1.25 and any other
    // record by 1.
    float factor = 1;
    switch (q.relation) {
    case FactRelation::Population:
    case FactRelation::Area:
    case FactRelation::Capital:
        factor = doc.source == Source::State ? 1.5f : doc.source == Source::Fact ? 1.25f : 1;
        break;
    case FactRelation::Height:
        factor = doc.source == Source::Mountain ? 1.5f : doc.source == Source::Fact ? 1.25f : 1;
        break;
    case FactRelation::Any:
    case FactRelation::Where:
    case FactRelation::Born:
    case FactRelation::Died:
        break;
    default:
        factor = doc.source == Source::Fact ? 1.25f : 1;
        break;
    }
    // "Masaryk" is the person whose key is "masaryk", not another of the name.
    if (doc.source == Source::Person)
        for (int i : q.entity)
            if (kb.persons[doc.row].personKey == q.tokens[static_cast<size_t>(i)].folded)
                factor *= 1.5f;
    return factor;
}

// Every word that names something specific must be found; a common word may be missing.
bool Search::covers(const Candidate& c) const
{
    // A record touched only by bonus words never counts.
    if (c.matched == 0)
        return false;
    float all = 0, found = 0;
    for (size_t i = 0; i < m_terms.size(); ++i) {
        all += m_terms[i].idf;
        const bool hit = (c.matched >> i) & 1U;
        if (hit)
            found += m_terms[i].idf;
        else if (m_terms[i].term < 0 || m_terms[i].idf >= 3.0f)
            return false;
    }
    if (found < 0.75f * all)
        return false;
    // Who made a work: every word of its title that is not common is there, and a fact has it in
    // its key ("kolo" is not the "kolem" of another fact's text).
    if (isMaker(q.relation)) {
        for (size_t i = 0; i < m_terms.size(); ++i)
            if (!((c.matched >> i) & 1U) && m_terms[i].idf >= 2.0f)
                return false;
        // Facts must match every entity word in their key, not only in their text.
        if (index.docs[static_cast<size_t>(c.doc)].source == Source::Fact && c.nameMatched != c.matched)
            return false;
    }
    // When, how and where a person was born or died: the question names the person.
    if (q.relation == FactRelation::Born || q.relation == FactRelation::Died || q.relation == FactRelation::BirthPlace ||
        q.relation == FactRelation::DeathPlace)
        return c.nameMatched == c.matched;
    return true;
}

QString capitalized(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

// The name a person's record starts with, and whether it speaks of a woman.
QString personName(const QString& answer)
{
    // Empty when the answer has no " (", so render then gives the record's text instead of a maker
    // sentence.
    const qsizetype paren = answer.indexOf(u" ("_s);
    return paren > 0 ? answer.first(paren) : QString();
}

bool feminine(const QString& answer)
{
    const QString name = personName(answer);
    const qsizetype close = answer.indexOf(u") "_s);
    const QStringView after = close > 0 ? QStringView(answer).sliced(close + 2) : QStringView();
    // Feminine when the text after the parenthesis begins with a feminine form of "be", or the
    // name ends in a feminine surname ending.
    return after.startsWith(u"byla ") || after.startsWith(u"je bývalá") || name.endsWith(u"ová") ||
           name.endsWith(u"ská") || name.endsWith(u"cká") || after.startsWith(u"byla,");
}

// The sentence shown for the best record, shaped by the relation.
QString Search::render(const FactDoc& doc) const
{
    switch (doc.source) {
    case Source::Person: {
        const QString& answer = kb.persons[doc.row].personAnswer;
        const QString name = personName(answer);
        const bool fem = feminine(answer);
        const QString suffix = fem ? u"a"_s : QString();
        if (q.relation == FactRelation::Born || q.relation == FactRelation::Died) {
            const qsizetype open = answer.indexOf(u'(');
            const qsizetype close = answer.indexOf(u')', open);
            // A person with no years in parentheses renders nothing, which run turns into
            // don't-know.
            if (open < 0 || close < 0)
                return {};
            const QString years = answer.mid(open + 1, close - open - 1);
            QString born, died;
            // Example: "(1850–1937)" gives born 1850 and died 1937, so a Born question renders "…
            // se narodil roku 1850."; "(nar. 1950)" has only a birth year, and a Died question
            // gets the still-living line.
            if (years.startsWith(u"nar. "_s)) {
                born = years.mid(5);
            } else {
                // The years are split at an en dash; a line without one renders nothing.
                const qsizetype dash = years.indexOf(u'–');
                if (dash < 0)
                    return {};
                born = years.left(dash).trimmed();
                died = years.mid(dash + 1).trimmed();
            }
            const auto when = [](const QString& year) -> QString {
                return year.startsWith(u"asi "_s) ? u"asi roku "_s + year.mid(4) : u"roku "_s + year;
            };
            const auto closed = [](const QString& text) -> QString { return text.endsWith(u'.') ? text : text + u'.'; };
            if (q.relation == FactRelation::Born)
                return closed(name + u" se narodil"_s + suffix + u" "_s + when(born));
            if (died.isEmpty())
                return closed(name + u" pokud vím žije; narodil"_s + suffix + u" se "_s + when(born));
            return closed(name + u" zemřel"_s + suffix + u" "_s + when(died));
        }
        if (isMaker(q.relation) && !name.isEmpty()) {
            QStringList object;
            for (int i : q.entity)
                object << q.tokens[static_cast<size_t>(i)].typed;
            if (object.isEmpty())
                return answer;
            // The entity words as typed come first, capitalized, then the verb in the right gender
            // and the name.
            return capitalized(object.join(u' ')) + u' ' + makerVerb(q.relation, fem) + u' ' + name + u'.';
        }
        return answer;
    }
    case Source::State: {
        const Core::State& st = kb.states[doc.row];
        switch (q.relation) {
        case FactRelation::Capital: return st.displayName + u" má hlavní město "_s + st.capital + u"."_s;
        case FactRelation::Population: return st.displayName + u" má "_s + st.population + u" obyvatel."_s;
        case FactRelation::Area: return st.displayName + u" se rozkládá na "_s + st.area + u"."_s;
        case FactRelation::Where: return st.displayName + u" leží "_s + st.location + u"."_s;
        default:
            return st.displayName + u" je stát, leží "_s + st.location + u" a má hlavní město "_s + st.capital + u"."_s;
        }
    }
    case Source::Mountain: {
        const Core::Mountain& m = kb.mountains[doc.row];
        switch (q.relation) {
        case FactRelation::Height: return m.displayName + u" měří "_s + m.height + u" m."_s;
        case FactRelation::Where: return m.displayName + u" leží "_s + m.location + u"."_s;
        default: return m.displayName + u" je hora, leží "_s + m.location + u" a měří "_s + m.height + u" m."_s;
        }
    }
    case Source::Place: return kb.places[doc.row].placeAnswer;
    case Source::Thing: return kb.things[doc.row].thingAnswer;
    case Source::Abbreviation: return kb.abbreviations[doc.row].meaning;
    case Source::Fact: return kb.facts[doc.row].thingAnswer;
    }
    return {};
}

// ---------------------------------------------------------------------------------------------
// Not knowing, in the bot's words

// The locative of a word as typed, for "o …": guessed from its ending, the way a reader would.
QString locative(const QString& word, bool accusative, bool person, bool lastWord)
{
    // Endings are tried from the most specific: "Praha" ends in "a" and its stem "Prah" in "h",
    // giving "Praze"; "Brno" gives "Brnu"; "Babičku" as an accusative gives "Babičce".
    const QString w = word;
    const QString lower = w.toLower();
    const auto swap = [&](int cut, const QString& ending) -> QString { return w.left(w.size() - cut) + ending; };
    if (lower.endsWith(u"ie") || lower.endsWith(u"ia"))
        return swap(1, u"i"_s);
    if (lower.endsWith(u"ého"))
        return swap(3, u"ém"_s);
    if (lower.endsWith(u"ou") && accusative)
        return swap(2, u"é"_s);
    if (lower.endsWith(u"á"))
        return swap(1, u"é"_s);
    if (lower.endsWith(u"ý"))
        return swap(1, u"ém"_s);
    const bool feminineA = lower.endsWith(u'a') || (accusative && lower.endsWith(u'u'));
    if (feminineA && w.size() >= 3) {
        const QString stem = w.left(w.size() - 1);
        const QString low = stem.toLower();
        static const std::pair<QStringView, QStringView> kSoftened[] = {
            {u"ch", u"še"}, {u"k", u"ce"}, {u"g", u"ze"}, {u"h", u"ze"}, {u"r", u"ře"}, {u"n", u"ně"},
            {u"t", u"tě"},  {u"d", u"dě"}, {u"m", u"mě"}, {u"p", u"pě"}, {u"b", u"bě"}, {u"v", u"vě"},
            {u"f", u"fě"},  {u"l", u"le"}, {u"s", u"se"}, {u"z", u"ze"}};
        for (const auto& [from, to] : kSoftened)
            if (low.endsWith(from))
                return stem.left(stem.size() - from.size()) + to.toString();
        return stem + u"i"_s;
    }
    if (lower.endsWith(u'o'))
        return swap(1, u"u"_s);
    // An adjective in "í" before its noun takes "m"; as the last word it stays as typed.
    if (lower.endsWith(u"í") && !lastWord)
        return w + u"m"_s;
    if ((lower.endsWith(u'e') || lower.endsWith(u"ě")) && w.size() >= 4)
        return swap(1, u"i"_s);
    const QChar last = lower.back();
    if (!person && QStringView(u"čšžřcjťďň").contains(last))
        return w + u"i"_s;
    if (QStringView(u"aeiouyěéíýáůú").contains(last) || last.isDigit())
        return w;
    // Otherwise persons take "ovi" and other words "u".
    return w + (person ? u"ovi"_s : u"u"_s);
}

QString topicOf(const Query& q)
{
    QStringList words;
    const bool accusative = isMaker(q.relation);
    const bool person = q.relation == FactRelation::Born || q.relation == FactRelation::Died;
    // Names written with a capital are the topic; otherwise every word of the entity.
    std::vector<int> topic;
    for (int i : q.entity)
        if (q.tokens[static_cast<size_t>(i)].typed.front().isUpper())
            topic.push_back(i);
    if (topic.empty())
        topic = q.entity;
    for (size_t k = 0; k < topic.size(); ++k) {
        const Token& t = q.tokens[static_cast<size_t>(topic[k])];
        // Single letters and numbers are left out, and at most three words are used.
        if (t.folded.size() < 2 || t.folded.front().isDigit())
            continue;
        words << locative(t.typed, accusative, person, k + 1 == topic.size());
        if (words.size() == 3)
            break;
    }
    if (words.isEmpty())
        return {};
    // Names keep their capitals; the first word of a common noun gets none.
    return words.join(u' ');
}

FactReply Search::dontKnow(bool entityKnown) const
{
    // Without a topic the line names nothing; m_named goes out as the reply's topicKnown, which
    // mayNotKnowEarly reads.
    const QString topic = topicOf(q);
    if (topic.isEmpty())
        return {u"Tohle nevím."_s, FactKind::DontKnow, false, m_named};
    if (entityKnown)
        return {u"Tohle o "_s + topic + u" nevím."_s, FactKind::DontKnow, false, m_named};
    return {u"O "_s + topic + u" toho moc nevím."_s, FactKind::DontKnow, false, m_named};
}

FactReply Search::office() const
{
    const QString typed = q.officeWords.join(u' ');
    // Example: office "prezident" and country "usa" look up the fact keyed "prezident usa"; a
    // missing fact, an unknown level or country "?" give "Nevím, kdo je …" with the office as
    // typed.
    if (q.country != u"?") {
        const auto it = index.factByName.find(QString(q.office + u' ' + q.country));
        if (it != index.factByName.end() && levelKnown(kb.facts[it->second].level))
            return {kb.facts[it->second].thingAnswer, FactKind::Answer};
    }
    return {u"Nevím, kdo je "_s + (typed.isEmpty() ? q.office : typed) + u"."_s, FactKind::DontKnow};
}

FactReply Search::run()
{
    if (q.relation == FactRelation::Office)
        return office();
    // With no entity the reply stays empty; the callers test its kind.
    if (q.entity.empty())
        return {};
    readTerms();
    const size_t docs = index.docs.size();
    // Reused per thread: assign resets every record, and touched lists the scored records in
    // first-touch order, so only those are visited afterwards.
    thread_local std::vector<Candidate> scores;
    scores.assign(docs, Candidate{});
    std::vector<int> touched;
    touched.reserve(64);
    const auto score = [&](int term, float idf, unsigned bit, unsigned bonusBit) {
        for (const Posting& p : index.postings[static_cast<size_t>(term)]) {
            Candidate& c = scores[static_cast<size_t>(p.doc)];
            if (c.doc < 0) {
                c.doc = p.doc;
                touched.push_back(p.doc);
            }
            // Example: idf 2 and tf 3 in a record of average length give norm 1.2 and a
            // contribution of 2 · 3 · 2.2 / (3 + 1.2), about 3.14.
            const float norm = kK1 * (1 - kB + kB * index.docs[static_cast<size_t>(p.doc)].length / index.averageLength);
            c.score += idf * p.tf * (kK1 + 1) / (p.tf + norm);
            c.matched |= bit;
            c.bonusMatched |= bonusBit;
            if (p.inName)
                c.nameMatched |= bit;
        }
    };
    for (size_t i = 0; i < m_terms.size(); ++i)
        if (m_terms[i].term >= 0)
            score(m_terms[i].term, m_terms[i].idf, 1U << i, 0);
    // Bonus words score at half their idf and set only bonusMatched, so covers ignores them; at
    // most 32 fit the mask.
    for (size_t i = 0; i < m_bonusTerms.size() && i < 32; ++i) {
        const int term = m_bonusTerms[i];
        const float df = static_cast<float>(index.postings[static_cast<size_t>(term)].size());
        const float n = static_cast<float>(docs);
        score(term, 0.5f * std::log(1.0f + (n - df + 0.5f) / (df + 0.5f)), 0, 1U << i);
    }

    const Candidate* best = nullptr;
    const Candidate* second = nullptr;
    bool entityKnown = false;
    for (int d : touched) {
        const Candidate& c = scores[static_cast<size_t>(d)];
        if (!covers(c))
            continue;
        entityKnown = true;
        m_named = m_named || c.nameMatched == c.matched;
        const FactDoc& doc = index.docs[static_cast<size_t>(d)];
        if (!levelKnown(doc.level) || !compatible(doc))
            continue;
        // A record that also has the relation's own words ("skončila", "světa") is the likelier one.
        scores[static_cast<size_t>(d)].score *=
            preference(doc) * (1.0f + 0.25f * static_cast<float>(std::popcount(c.bonusMatched)));
        // When a new best arrives, the old best becomes second.
        if (!best || c.score > best->score) {
            second = best;
            best = &c;
        } else if (!second || c.score > second->score) {
            second = &c;
        }
    }
    if (!best)
        return dontKnow(entityKnown);
    const QString text = render(index.docs[static_cast<size_t>(best->doc)]);
    if (text.isEmpty())
        return dontKnow(true);
    // Two records as good as each other: rather no answer than the wrong one.
    const FactDoc& first = index.docs[static_cast<size_t>(best->doc)];
    // A tie here: within 8% of the best score, the same entity words, at least the best's bonus
    // words, the same table and a different sentence.
    if (second && second->score > 0.92f * best->score && second->matched == best->matched &&
        (second->bonusMatched & best->bonusMatched) == best->bonusMatched &&
        index.docs[static_cast<size_t>(second->doc)].source == first.source &&
        render(index.docs[static_cast<size_t>(second->doc)]) != text)
        return dontKnow(true);
    // fromFacts tells answerFactsEarly that the facts table answered, which it requires of a
    // "where" answer.
    return {text, FactKind::Answer, first.source == Source::Fact};
}

const FactIndex& factIndexOf(const Core::KnowledgeBase& kb, std::shared_ptr<const FactIndex>& scratch)
{
    // The knowledge base's own index is used when it is non-empty and counts as many facts as the
    // table now has; otherwise a new one is built into scratch, which the caller keeps alive.
    if (kb.factIndex && kb.factIndex->docs.size() > 0 && kb.factIndex->facts == kb.facts.size())
        return *kb.factIndex;
    scratch = makeFactIndex(kb);
    return *scratch;
}

FactReply answer(const Core::KnowledgeBase& kb, const Query& q, int level)
{
    std::shared_ptr<const FactIndex> scratch;
    // scratch lives until the end of this statement, past the whole search.
    return Search(kb, factIndexOf(kb, scratch), q, level).run();
}

// Name days, holidays and birthdays are the calendar's.
bool isCalendarQuestion(const Query& q)
{
    return hasFolded(q, {u"svatek", u"svatky", u"svatku", u"jmeniny", u"narozeniny", u"narozeninam"});
}

// A short sentence with a question word asks even without a question mark.
bool asksInWords(const Query& q)
{
    return q.tokens.size() <= 8 && hasFolded(q, {u"kde", u"kam", u"kdy", u"kdo", u"kolik", u"odkud", u"jaky", u"jaka",
                                                 u"jake", u"jakou", u"jakem", u"ktery", u"ktera", u"ktere", u"kterou",
                                                 u"kterem"});
}

// A sentence that begins with a question word ("na jaké řece …") asks, with or without "?".
bool startsAsking(const Query& q)
{
    static const std::initializer_list<QStringView> kAsking{
        u"kde", u"kam", u"kdy", u"kdo", u"kolik", u"odkud", u"jaky", u"jaka", u"jake", u"jakou", u"jakem",
        u"ktery", u"ktera", u"ktere", u"kterou", u"kterem", u"jak"};
    // Only the first two tokens are looked at; the first may be a preposition or "a".
    for (size_t i = 0; i < q.tokens.size() && i < 2; ++i) {
        if (oneOf(q.tokens[i].folded, kAsking))
            return true;
        if (!oneOf(q.tokens[i].folded, {u"na", u"v", u"ve", u"do", u"z", u"a", u"od"}))
            return false;
    }
    return false;
}

// Before the intents, "I don't know" only about a topic the tables name, a person asked where born,
// or a name typed with a capital: "kde se narodil Pepa Zdepa", not "na jaké řece leží město, kde bydlím".
bool mayNotKnowEarly(const Query& q, const FactReply& reply)
{
    if (reply.kind != FactKind::DontKnow || reply.topicKnown || q.relation == FactRelation::BirthPlace ||
        q.relation == FactRelation::DeathPlace)
        return true;
    // Position 0 is skipped: the first word of a sentence is capitalized anyway and proves no
    // name.
    return std::any_of(q.entity.begin(), q.entity.end(),
                       [&](int i) { return i > 0 && q.tokens[static_cast<size_t>(i)].typed.front().isUpper(); });
}

// A question to the bot itself, or about the user, is no fact question.
bool aboutUs(const Query& q)
{
    return hasFolded(q, {u"ty", u"tebe", u"tobe", u"te", u"tebou", u"tvuj", u"tvoje", u"tva", u"tve", u"tvym", u"tvoji",
                         u"jsi", u"ses", u"sis",
                         u"mas", u"umis", u"muzes", u"chces", u"mam", u"jsem", u"muj", u"moje", u"me", u"mi",
                         u"vy", u"vas", u"jste", u"jsme", u"moji", u"mych", u"mojeho", u"bydlim", u"bydlis",
                         u"zijes", u"ziju", u"zijem", u"delam", u"delas", u"umim", u"vim", u"myslim", u"myslis",
                         u"chodim", u"chodis", u"pracuju", u"pracujes", u"studuju"});
}

void say(Core::Turn& turn, const FactReply& reply)
{
    Core::ConversationState& s = turn.state;
    const bool dontKnow = reply.kind == FactKind::DontKnow;
    s.setAnswer(reply.text, dontKnow ? Core::AnswerKind::DontKnow : Core::AnswerKind::Specific);
    // The tag is "nevim" or "fakt", and the repeat count is skipped as for the encyclopedia's
    // answers.
    s.answerTag = dontKnow ? u"nevim"_s : u"fakt"_s;
    s.skipRepeatCount = true;
}

} // namespace

std::optional<FactRelation> relationOfIntent(QStringView intent)
{
    static const std::pair<QStringView, FactRelation> kIntents[] = {
        {u"fakt-autor", FactRelation::Author},        {u"fakt-vynalez", FactRelation::Inventor},
        {u"fakt-narozeni", FactRelation::Born},       {u"fakt-umrti", FactRelation::Died},
        {u"fakt-prezident", FactRelation::Office},    {u"fakt-premier", FactRelation::Office},
        {u"fakt-hlavni-mesto", FactRelation::Capital}, {u"fakt-obyvatele", FactRelation::Population},
        {u"fakt-rozloha", FactRelation::Area},        {u"fakt-vyska", FactRelation::Height},
        {u"fakt-delka", FactRelation::Length},        {u"fakt-kde", FactRelation::Where},
        {u"fakt-nej", FactRelation::Superlative},     {u"fakt-historie", FactRelation::When},
        {u"fakt-zkratka", FactRelation::Abbreviation}, {u"fakt-mena", FactRelation::Currency},
        {u"fakt-entita", FactRelation::Any}};
    // An exact match of the intent name; an unknown intent gives nothing, and "fakt-entita" gives
    // Any, which compatible accepts for every record.
    for (const auto& [name, relation] : kIntents)
        if (intent == name)
            return relation;
    return std::nullopt;
}

FactReply answerFactText(const Core::KnowledgeBase& knowledge, const QString& sentence,
                         std::optional<FactRelation> relation)
{
    // Knowledge level 0 makes every record's level known.
    const Query q = readQuery(sentence, relation);
    return answer(knowledge, q, 0);
}

FactReply answerFactQuestion(const Core::Turn& turn)
{
    const Query q = readQuery(turn.state.rawSentence, std::nullopt);
    return answer(turn.knowledge(), q, turn.state.knowledgeLevel);
}

FactReply answerFact(const Core::Turn& turn, FactRelation relation, const QStringList& entityWords)
{
    const Query q = readQuery(turn.state.rawSentence, relation, entityWords);
    return answer(turn.knowledge(), q, turn.state.knowledgeLevel);
}

Core::Outcome answerFactsFirst(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    // Only while the bot understands the sentence and databases are on.
    if (!s.understanding || s.databasesOff)
        return Core::Outcome::Continue;
    const Query q = readQuery(s.rawSentence, std::nullopt);
    // Nothing read, or a calendar question: other stages answer it.
    if (!q.related || isCalendarQuestion(q))
        return Core::Outcome::Continue;
    // "hlavní město Rakouska", "nejvyšší hora Česka": a few words that can only be asking.
    const bool asking = s.isQuestion || ((q.relation == FactRelation::Capital || q.relation == FactRelation::Superlative ||
                                          q.relation == FactRelation::First) &&
                                         q.tokens.size() <= 5) ||
                        asksInWords(q);
    // Plain words about the bot or the user, such as "kde ses narodil", are no fact question.
    if (!asking || (q.plainWords && aboutUs(q)))
        return Core::Outcome::Continue;
    switch (q.relation) {
    case FactRelation::Any:
    case FactRelation::Where:
    case FactRelation::Abbreviation:
        return Core::Outcome::Continue; // the encyclopedia's own questions
    case FactRelation::Capital:
    case FactRelation::Population:
    case FactRelation::Area:
    case FactRelation::Height:
        // The encyclopedia's own word pairs with a question mark are left to askState and
        // askMountain.
        if (q.oldCues && s.isQuestion)
            return Core::Outcome::Continue;
        break;
    default:
        break;
    }
    const FactReply reply = answer(turn.knowledge(), q, s.knowledgeLevel);
    // The reply is dropped when empty, when there is no question mark and it is no answer, or when
    // plain words bring a don't-know that may not be said this early.
    if (reply.kind == FactKind::None || (!s.isQuestion && reply.kind != FactKind::Answer) ||
        (q.plainWords && !mayNotKnowEarly(q, reply)))
        return Core::Outcome::Continue;
    say(turn, reply);
    return Core::Outcome::Done;
}

bool answerFactsEarly(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    if (!s.understanding || s.databasesOff)
        return false;
    const Query q = readQuery(s.rawSentence, std::nullopt);
    // "kde stojí Eiffelova věž" too, when the facts table says where it stands.
    const bool where = q.relation == FactRelation::Where && q.related;
    // Only questions whose words leave no doubt, or a "where" question, and only with an entity.
    if ((!q.plainWords && !where) || q.entity.empty() || isCalendarQuestion(q) || aboutUs(q))
        return false;
    // "první člověk ve vesmíru", "na jaké řece leží Brno": asking without a question mark.
    const bool question = s.isQuestion || startsAsking(q);
    if (!question && !(q.relation == FactRelation::First && q.tokens.size() <= 5) && !asksInWords(q))
        return false;
    const FactReply reply = answer(turn.knowledge(), q, s.knowledgeLevel);
    // Before the intents, "I don't know" only about what the tables know under another relation:
    // "kde se narodil Václav Klaus", not "na jaké řece leží město, kde bydlím".
    if (reply.kind == FactKind::None || (!question && reply.kind != FactKind::Answer) ||
        !mayNotKnowEarly(q, reply) || (where && (reply.kind != FactKind::Answer || !reply.fromFacts)))
        return false;
    say(turn, reply);
    return true;
}

bool answerFactsLast(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    // Only sentences with a question mark reach this last pass.
    if (!s.understanding || !s.isQuestion || s.databasesOff)
        return false;
    const Query q = readQuery(s.rawSentence, std::nullopt);
    if (isCalendarQuestion(q))
        return false;
    if (aboutUs(q))
        return false;
    const bool named = q.related || hasFolded(q, {u"kdo", u"co"});
    // Without a relation or a question word, a sentence that only ends in "?" is small talk.
    if (!named && !hasFolded(q, {u"kolik", u"jaky", u"jaka", u"jake", u"ktery", u"ktera", u"ktere"}))
        return false;
    // Without a relation, more than three entity words end the attempt.
    if (q.relation == FactRelation::Any && q.entity.size() > 3)
        return false;
    const FactReply reply = answer(turn.knowledge(), q, s.knowledgeLevel);
    // Without a relation or "kdo" or "co", only a real answer is said, never a don't-know.
    if (reply.kind == FactKind::None || (!named && reply.kind != FactKind::Answer))
        return false;
    say(turn, reply);
    return true;
}

} // namespace Knowledge
