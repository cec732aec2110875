#include "Memory.h"

#include "Hate.h"
#include "SupplementFile.h"
#include "core/RecordLines.h"
#include "core/TextFold.h"

using namespace Qt::Literals::StringLiterals;

namespace Personality {

namespace {

// Needs exactly three words (slot 3 filled, slot 4 empty), no question, no bot's name first, and a
// linking verb. For example, "obloha je modra" and "ja jsem unaveny" qualify, but "ja je unaveny"
// does not.
bool isRememberable(const Core::ConversationState& s)
{
    const auto& w = s.words;
    if (s.isQuestion || w[3].isEmpty() || !w[4].isEmpty() || w[1] == s.bot.myName.toLower())
        return false;
    return w[2] == u"je" || w[2] == u"jsou" || (w[1] == u"ja" && w[2] == u"jsem") || (w[1] == u"ty" && w[2] == u"jsi");
}

bool isNonWord(Core::Turn& turn, const QString& word)
{
    const Core::RecordLines& file = Core::readRecordLines(turn, u"\\databaze\\neslova.dbf"_s, 1);
    if (file.lines.isEmpty())
        Core::failPastEnd();
    // Only the subject is looked up. An empty non-word file is treated as an input error.
    return Core::firstLineWithField1(file, {&word}) >= 0;
}

bool isHateful(const Fact& fact)
{
    // Stored facts keep the typed form, so they are folded and re-split before the hate test.
    return demeansGroup(Core::foldText(fact.subject + u' ' + fact.verb + u' ' + fact.complement).split(u' '));
}

bool keepsFromMemory(const QString& tag)
{
    // Answers with these tags have already reacted to what was said of the user or the bot, so
    // such a fact is not stored.
    return tag == u"nadavka" || tag == u"kompliment" || tag == u"superkompliment" || tag == u"nejlepsi";
}

QString traitOf(Core::Turn& turn, const QString& subject)
{
    Core::ConversationState& s = turn.state;
    QString trait;
    if (subject == u"ja") {
        trait = userTrait(turn);
        // "nothing" is what traitOfSubject returns when there are no facts. Both it and empty fall
        // back to a fixed compliment.
        if (trait.isEmpty() || trait == u"nothing")
            trait = s.user.isMale() ? u"zajímavej"_s : u"zajímavá"_s;
    } else {
        trait = botTrait(turn);
        if (trait.isEmpty() || trait == u"nothing")
            trait = u"chytrej"_s;
    }
    return trait;
}

QString traitOfSubject(Core::Turn& turn, const QString& subject)
{
    QStringList traits;
    SupplementReader file(turn);
    while (!file.atEnd()) {
        const Fact fact = file.next();
        if (fact.subject == subject && !isHateful(fact))
            traits << fact.complement;
    }
    if (traits.isEmpty())
        return u"nothing"_s;
    // Each stored fact adds its complement once, so a trait told twice is twice as likely to be
    // picked.
    return traits[turn.services.random.draw(static_cast<int>(traits.size())) - 1];
}

} // namespace

Core::Outcome memoriseStatement(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    // The shape is checked before the file lookup, so sentences that cannot be facts never read
    // the non-word file.
    if (!isRememberable(s) || isNonWord(turn, s.words[1]))
        return Core::Outcome::Continue;
    // The three words are checked before anything is opened or written, and the refusal ends the
    // search.
    if (demeansGroup({s.words[1], s.words[2], s.words[3]})) {
        s.setAnswer(refusalToRemember());
        s.answerTag = u"nepamatuju"_s;
        return Core::Outcome::Done;
    }

    // Opening read-write first makes an opening failure throw here, before the duplicate search.
    touchSupplementFile(turn);
    // The fact keeps the typed words, while the checks above use words. A duplicate must equal all
    // three typed words exactly.
    const Fact told{s.typedWords[1], s.typedWords[2], s.typedWords[3]};
    {
        SupplementReader file(turn);
        while (!file.atEnd()) {
            const Fact fact = file.next();
            if (fact.subject == told.subject && fact.verb == told.verb && fact.complement == told.complement) {
                const int r = turn.services.random.draw(3);
                if (r == 1)
                    s.setAnswer(u"Já vím."_s);
                else if (r == 2)
                    s.setAnswer(u"Vím, vím ..."_s);
                else
                    s.setAnswer(s.user.isMale() ? u"Já vím, to už's říkal."_s : u"Já vím, to už's říkala."_s);
                return Core::Outcome::Done;
            }
        }
    }
    s.currentDataFile.clear();
    s.currentDataFolder.clear();

    // A fact about "ja" or "ty" is dropped when an earlier stage already answered with an insult
    // or compliment tag.
    if ((s.words[1] == u"ja" || s.words[1] == u"ty") && keepsFromMemory(s.answerTag) && !s.answer.isEmpty())
        return Core::Outcome::Continue;
    appendFact(turn, told);
    // The draw is taken even when an answer already stands.
    const int r = turn.services.random.draw(4);
    if (s.answer.isEmpty()) {
        static const char16_t* const kThanks[] = {u"To si musím zapamatovat.", u"Zajímavý poznatek.",
                                                  u"Já ti teda budu věřit.", u"Fajn, to si musím zapamatovat."};
        s.setAnswer(QString::fromUtf16(kThanks[r - 1]));
        // A negative push moves the mood toward the better labels.
        s.moodImpulseA = Core::Decimal4::fromInt(-1);
        s.answerTag = u"pamet"_s;
    }
    return Core::Outcome::Continue;
}

Core::Outcome recallStatement(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    SupplementReader file(turn);
    if (file.isEmpty())
        return Core::Outcome::Continue;
    const auto& w = s.words;
    const bool asks = s.isQuestion && (w[1] == u"kdo" || w[1] == u"co" || w[1] == u"jaka" || w[1] == u"jake" ||
                                       w[1] == u"jaky" || w[1] == u"jaci");
    while (!file.atEnd()) {
        const Fact fact = file.next();
        // Only questions starting with kdo, co or a form of "jaký" recall anything. The fact's
        // subject must equal the typed third word and its verb the second word. For example, "co
        // je obloha" finds "obloha je modra" and answers "Obloha je modra, …".
        if (!asks || fact.subject != s.typedWords[3] || fact.verb != w[2] || isHateful(fact))
            continue;
        const int r = turn.services.random.draw(3);
        QString subject = fact.subject;
        QString verb = fact.verb;
        QString trait = fact.complement;
        // A fact on "ja" is told back as "Ty jsi …" and one on "ty" as "Já jsem …". The trait is a
        // random one for that subject, not the matched complement.
        if (subject == u"ja" || subject == u"ty") {
            trait = traitOf(turn, subject);
            const bool user = subject == u"ja";
            subject = user ? u"ty"_s : u"já"_s;
            verb = user ? u"jsi"_s : u"jsem"_s;
        }
        if (!subject.isEmpty())
            subject[0] = subject[0].toUpper();
        QString ending;
        if (r == 1)
            ending = u", asi to tak bude."_s;
        else if (r == 2)
            ending = u", to je přece jasný."_s;
        else
            ending = s.user.isMale() ? u", sám jsi to říkal."_s : u", sama jsi to říkala."_s;
        s.setAnswer(subject + u' ' + verb + u' ' + trait + ending);
        // Returns Continue even with an answer set; the first matching fact wins.
        return Core::Outcome::Continue;
    }
    return Core::Outcome::Continue;
}

QString userTrait(Core::Turn& turn)
{
    return traitOfSubject(turn, u"ja"_s);
}

QString botTrait(Core::Turn& turn)
{
    return traitOfSubject(turn, u"ty"_s);
}

} // namespace Personality
