/*
 * Decides whether folded words speak ill of a group, so that Memory can refuse to store or repeat
 * them. The lists are written without diacritics, so the words must be folded the same way. One
 * slur alone is enough. Otherwise a group word and a demeaning word must both occur somewhere in
 * the sentence, in any order. refusalToRemember supplies the fixed answer used when the test
 * holds.
 */
#include "Hate.h"

using namespace Qt::Literals::StringLiterals;

namespace Personality {

namespace {

// Recognised only, never said: the words that make a sentence hateful have to be listed to be
// caught. "*" ends the beginning of a word.
const std::initializer_list<QStringView> kSlurs{
    u"negr", u"negra", u"negre", u"negri", u"negru", u"negrum", u"negry", u"negrem", u"negrik*",
    u"negrou*", u"cernoprd*", u"cigos*", u"cikanak*", u"zidak*", u"zidacek", u"zidacci", u"buzerant*", u"buzna",
    u"buzny", u"buzno", u"buzik*", u"teplous*", u"homous*", u"prdelak*", u"kripl*", u"retard*", u"mongoloid*",
    u"kozojeb*", u"skopcak*", u"zabozrout*", u"sikmook*", u"pica", u"pico", u"picu", u"pice", u"kunda",
    u"kundo", u"kundy"};

// A group word alone never triggers the test; it needs a demeaning word in the same sentence.
const std::initializer_list<QStringView> kGroups{
    u"rom", u"romove", u"romy", u"romu", u"romum", u"romech", u"romka", u"romky", u"romsk*",
    u"cikan*", u"cigan*", u"zid", u"zide", u"zidi", u"zidu", u"zidy", u"zidum", u"zidech", u"zidovk*", u"zidovs*",
    u"muslim*", u"muslimov*", u"islam*", u"arab*", u"cernoch*", u"cernos*", u"cernous*", u"barevn*", u"asiat*",
    u"vietnam*", u"ukrajin*", u"rus", u"rusove", u"rusy", u"polac*", u"polak*", u"nemc*", u"nemec",
    u"slovac*", u"slovak", u"slovaci", u"madar*", u"cinan*", u"cizin*", u"imigrant*", u"migrant*", u"uprchli*",
    u"utecen*", u"privandrovalc*", u"katolik*", u"krestan*", u"ateist*", u"buddhist*", u"budhist*",
    u"hinduist*", u"gay", u"gayove", u"gaye", u"gayum", u"gayu", u"homosexual*", u"lesb*", u"bisexual*",
    u"transgender*", u"transsexual*", u"trans", u"postizen*", u"vozickar*", u"invalid*", u"autist*",
    u"slepci", u"hluchi", u"zeny", u"zenske", u"zensky", u"holky", u"holcicky", u"divky", u"baby", u"muzi",
    u"chlapi", u"kluci", u"stari", u"duchodci", u"bezdomovc*", u"bezdaci"};

// Multi-word entries such as "k nicemu" are matched across adjacent words by hasPhrase.
const std::initializer_list<QStringView> kDemeaning{
    u"zlodej*", u"kradou", u"kradu", u"spin*", u"smrad*", u"smrdi", u"smrdut*", u"hloup*", u"blb*", u"debil*",
    u"idiot*", u"tup*", u"pitom*", u"liny", u"lini", u"lina", u"linej*", u"podradn*", u"menecen*", u"zvir*", u"pras*",
    u"dobytek", u"dobytci", u"opic*", u"parazit*", u"hnus*", u"nechutn*", u"kriminal*", u"zlocin*", u"vrah*",
    u"teroris*", u"havet", u"svin*", u"odpad", u"odpadky", u"smejd*", u"nemocn*", u"uchyl*", u"zvrhl*",
    u"zvracen*", u"nenormal*", u"abnormal*", u"mentaln*", u"nebezpecn*", u"zli", u"zly", u"zle",
    u"horsi", u"nejhorsi", u"k nicemu", u"nicemov*", u"nicemn*", u"nenavidim", u"nesnasim", u"nesnesu",
    u"vyhladit", u"vyhubit", u"vystrilet", u"postrilet", u"zabit", u"plyn*", u"nepatri",
    u"kurvy", u"devky", u"coury", u"kravy", u"slepice", u"hovada", u"kreteni", u"lhari", u"lzou",
    u"podvod*", u"flakac*", u"socky", u"neschopn*", u"primitiv*", u"negramot*", u"pakaz"};

// An entry ending in "*" matches as a prefix and any other entry as a whole word. For example,
// "abc*" matches "abc" and "abcde" but not "xabc", while "abc" matches only "abc".
bool isListed(const std::initializer_list<QStringView>& list, const QString& word)
{
    for (QStringView entry : list)
        if (entry.endsWith(u'*') ? word.startsWith(entry.chopped(1)) : word == entry)
            return true;
    return false;
}

// The joined sentence and each phrase are padded with spaces, so a phrase matches only on word
// boundaries. For example, "k nicemu" is found in "je k nicemu" but not in "xk nicemu".
// Single-word entries are skipped here.
bool hasPhrase(const std::initializer_list<QStringView>& list, const QStringList& words)
{
    for (QStringView entry : list) {
        if (!entry.contains(u' '))
            continue;
        const QString joined = u' ' + words.join(u' ') + u' ';
        if (joined.contains(u' ' + entry + u' '))
            return true;
    }
    return false;
}

} // namespace

bool demeansGroup(const QStringList& foldedWords)
{
    bool group = false;
    // Phrases are checked once, up front. The loop then returns at the first slur and otherwise
    // only collects the two flags, so an empty list gives false.
    bool demeaning = hasPhrase(kDemeaning, foldedWords);
    for (const QString& word : foldedWords) {
        if (isListed(kSlurs, word))
            return true;
        group = group || isListed(kGroups, word);
        demeaning = demeaning || isListed(kDemeaning, word);
    }
    return group && demeaning;
}

QString refusalToRemember()
{
    return u"Tohle si pamatovat nebudu. Nikoho nesoudím podle toho, odkud je, čemu věří, koho miluje "
           u"nebo jaký je."_s;
}

} // namespace Personality
