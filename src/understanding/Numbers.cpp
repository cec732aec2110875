/*
 * Answers arithmetic, date and countdown questions, and reads numbers written in digits or in
 * Czech number words. Number words and their values come from the phrase section "cisla".
 * wordValue and gluedValue look single words up there, and numberFrom builds whole numbers from
 * runs of them. tokens, operatorOf and operationOf turn a sentence into exactly one "number
 * operator number" operation for answerArithmetic. counted and spokenDate build the noun and date
 * forms that answerDaysUntil and answerDate use.
 */
#include "Numbers.h"

#include "Phrases.h"
#include "core/Arithmetic.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace Understanding {

namespace {

// The value of one number word of the section "cisla" ("dvanact 12"); -1 when it is none.
long long wordValue(const Core::Turn& turn, QStringView word)
{
    // A line of the section is the word, one blank, then its value, so the value starts at
    // word.size() + 1.
    const QString* line = lineStartingWith(turn, u"cisla", word);
    if (!line)
        return -1;
    bool ok = false;
    // A line whose tail is not an integer counts as no number, the same as a missing line.
    const long long value = QStringView(*line).mid(word.size() + 1).toLongLong(&ok);
    return ok ? value : -1;
}

// Glued tens and units ("dvacetpet") split into their two words.
long long gluedValue(const Core::Turn& turn, QStringView word)
{
    // Every cut leaves at least four characters for the tens and three for the units. For
    // "dvacetpet" (nine characters) the cuts 4 to 6 are tried. If the section maps "dvacet" to 20
    // and "pet" to 5, cut 6 returns 25.
    for (qsizetype cut = 4; cut + 3 <= word.size(); ++cut) {
        const long long tens = wordValue(turn, word.left(cut));
        const long long units = wordValue(turn, word.mid(cut));
        // Only whole tens from 20 to 90 with a unit from 1 to 9 count, so a glued word can never
        // mean something like 15 or 100.
        if (tens >= 20 && tens <= 90 && tens % 10 == 0 && units >= 1 && units <= 9)
            return tens + units;
    }
    return -1;
}

std::optional<double> digits(QStringView word)
{
    bool ok = false;
    QString text = word.toString();
    // A decimal comma becomes a point, so "2,5" reads as 2.5.
    text.replace(u',', u'.');
    const double value = text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

struct Operation
{
    QChar op;
    double left = 0;
    double right = 0;
};

// The lower-cased input as tokens: numbers, operator signs and folded words.
QStringList tokens(const Core::ConversationState& s)
{
    QString text;
    for (QChar c : s.inputText) {
        // Operator signs get blanks on both sides, so "3+4" splits into three tokens.
        if (c == u'+' || c == u'*' || c == u'/' || c == u'×' || c == u':' || c == u'=') {
            text += u' ';
            text += c;
            text += u' ';
        } else if (c == u'-' && !text.isEmpty() && !text.endsWith(u' ')) {
            text += u" - "_s;
        } else {
            text += c;
        }
    }
    QStringList out;
    for (QStringView part : QStringView(text).tokenize(u' ', Qt::SkipEmptyParts)) {
        QString word = part.toString();
        // Trailing sentence marks and a trailing "=" are chopped, so "3 + 4 =" and "kolik je 3+4?"
        // end on a bare number.
        while (!word.isEmpty() && (word.endsWith(u'?') || word.endsWith(u'!') || word.endsWith(u'.') ||
                                   word.endsWith(u',') || word.endsWith(u'=')))
            word.chop(1);
        if (word.isEmpty())
            continue;
        // Folded like the words of the sentence, but keeping digits' decimal commas.
        QString folded;
        for (QChar c : word) {
            // Each character keeps only the first code point of its canonical decomposition, which
            // drops accents ("krát" becomes "krat"). A comma inside a token has no decomposition
            // and is kept.
            const QString decomposed = QString(c).normalized(QString::NormalizationForm_D);
            folded += decomposed.isEmpty() ? c : decomposed[0];
        }
        out << folded;
    }
    return out;
}

QChar operatorOf(QStringView word)
{
    // "a" also counts as plus, so "dva a tri" is read as an addition.
    if (word == u"+" || word == u"plus" || word == u"a")
        return u'+';
    if (word == u"-" || word == u"minus" || word == u"bez")
        return u'-';
    if (word == u"*" || word == u"x" || word == u"krat" || word == u"×" || word == u"nasobeno")
        return u'*';
    if (word == u"/" || word == u":" || word == u"deleno" || word == u"lomeno")
        return u'/';
    return {};
}

std::optional<double> numberFrom(const Core::Turn& turn, const QStringList& words, qsizetype& i)
{
    // A token in digits is taken whole, and no number words after it are joined to it.
    if (i < words.size())
        if (const auto number = digits(words[i])) {
            ++i;
            return number;
        }
    long long total = 0;
    long long current = 0;
    bool any = false;
    while (i < words.size()) {
        long long value = wordValue(turn, words[i]);
        if (value < 0)
            value = gluedValue(turn, words[i]);
        if (value < 0)
            break;
        any = true;
        // A thousand multiplies everything gathered since the last thousand, or stands for one
        // thousand when nothing came before it. A hundred multiplies only the current group. "dve
        // ste tri" gives 2, then 200, then 203. "tisic pet" gives 1000 + 5.
        if (value == 1000) {
            total += (current == 0 ? 1 : current) * 1000;
            current = 0;
        } else if (value == 100) {
            current = (current == 0 ? 1 : current) * 100;
        } else {
            current += value;
        }
        ++i;
    }
    // A run that stops at its first word yields no number, and i is left where it was.
    if (!any)
        return std::nullopt;
    return static_cast<double>(total + current);
}

std::optional<Operation> operationOf(const Core::Turn& turn)
{
    const QStringList words = tokens(turn.state);
    qsizetype i = 0;
    // The first lead phrase from "pocitani-uvod" that the tokens start with is skipped, for
    // example "kolik je".
    for (const QString& lead : entries(turn, u"pocitani-uvod")) {
        const QStringList leadWords = lead.split(u' ');
        if (words.mid(0, leadWords.size()) == leadWords) {
            i = leadWords.size();
            break;
        }
    }
    Operation operation;
    const auto left = numberFrom(turn, words, i);
    if (!left || i >= words.size())
        return std::nullopt;
    operation.op = operatorOf(words[i]);
    if (operation.op.isNull())
        return std::nullopt;
    ++i;
    const auto right = numberFrom(turn, words, i);
    // The right number must use up every remaining token, so "3 + 4 + 5" or any trailing word
    // rejects the sentence.
    if (!right || i != words.size())
        return std::nullopt;
    operation.left = *left;
    operation.right = *right;
    return operation;
}

} // namespace

std::optional<double> numberAt(const Core::Turn& turn, int& slot)
{
    QStringList words;
    // The words are gathered from slot onward until the first empty slot, so the number can only
    // take words up to that gap.
    for (int i = slot; i <= Core::kScannedSlots && !turn.state.words[i].isEmpty(); ++i)
        words << turn.state.words[i];
    qsizetype used = 0;
    const auto number = numberFrom(turn, words, used);
    // The caller's slot moves past the words that were used. When no number was found, slot is
    // unchanged.
    slot += static_cast<int>(used);
    return number;
}

bool answerArithmetic(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    // The stage does nothing when the answer already carries an arithmetic tag or when there are
    // no number words to read.
    if (s.answerTag == u"vysledek" || s.answerTag == u"jenjedenop" || entries(turn, u"cisla").isEmpty())
        return false;
    // Only a sentence with a number in it is worth taking apart.
    bool number = false;
    // A cheap scan looks for a slot that starts with a digit or is a number word before the full
    // tokenising is done.
    for (int slot = 1; slot <= Core::kScannedSlots && !s.words[slot].isEmpty() && !number; ++slot)
        number = s.words[slot][0].isDigit() || wordValue(turn, s.words[slot]) >= 0;
    if (!number)
        return false;
    const auto operation = operationOf(turn);
    if (!operation)
        return false;
    // The same sums as the quick command, with its number rules.
    double value = 0;
    switch (operation->op.unicode()) {
    case u'+':
        value = operation->left + operation->right;
        break;
    case u'-':
        value = operation->left - operation->right;
        break;
    case u'*':
        value = operation->left * operation->right;
        break;
    // Every other operator is a division, because operatorOf yields only four signs.
    default:
        if (operation->right == 0) {
            s.setAnswer(u"Sorry, ale nulou dělit jaksi nejde."_s);
            // The division-by-zero reply carries no tag, unlike a real result.
            s.answerTag.clear();
            return true;
        }
        value = operation->left / operation->right;
        break;
    }
    const QString text = Core::resultText(value);
    // An empty text from resultText is answered with the refusal to count with such big numbers.
    s.setAnswer(text.isEmpty() ? u"Ne, s tak velkýma číslama nepočítám, tečka."_s : text);
    s.answerTag = u"vysledek"_s;
    return true;
}

QString counted(const Core::Turn& turn, long long n, QStringView section)
{
    const QStringList& forms = entries(turn, section);
    if (forms.size() < 3)
        return QString::number(n);
    const long long a = std::llabs(n);
    // Czech plural choice uses the absolute value: 1 takes the first form, 2 to 4 the second, and
    // 0, 5 and more the third. For example, -3 gives "-3" plus the second form.
    const QString& form = a == 1 ? forms[0] : (a >= 2 && a <= 4) ? forms[1] : forms[2];
    return QString::number(n) + u' ' + form;
}

QString spokenDate(const Core::Turn& turn, QDate date, bool withYear)
{
    const QStringList& months = entries(turn, u"mesice");
    QString text = QString::number(date.day()) + u". "_s +
                   (months.size() == 12 ? months[date.month() - 1] : QString::number(date.month()) + u'.');
    if (withYear)
        text += u' ' + QString::number(date.year());
    return text;
}

bool answerDaysUntil(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    int at = 0;
    if (!hasLine(turn, u"dny-otazka"))
        return false;
    const QDate today = turn.services.clock.now().date();
    QString what;
    int day = 0;
    int month = 0;
    // Each holiday line is a word pattern, the day, the month and the name. The first line whose
    // pattern matches any slot wins.
    for (const QString& line : entries(turn, u"dny-svatky")) {
        // "vanoc* 24 12 Vánoc"
        const QStringList parts = line.split(u' ');
        if (parts.size() < 4)
            continue;
        for (int slot = 1; slot <= Core::kScannedSlots && !s.words[slot].isEmpty(); ++slot)
            if (matchesAt(s, parts[0], slot)) {
                day = parts[1].toInt();
                month = parts[2].toInt();
                what = parts.mid(3).join(u' ');
                break;
            }
        if (month)
            break;
    }
    bool birthday = false;
    // The birthday is asked about only when no holiday matched. The day and month come from the
    // user's "day.month" birth date.
    if (!month && hasLine(turn, u"dny-narozeniny", 1, &at)) {
        const QStringList parts = s.user.birthDate.split(u'.');
        // A birth date without a usable day and month gets the "unknown birthday" reply, under the
        // countdown tag.
        if (parts.size() < 2 || parts[0].toInt() < 1 || parts[1].toInt() < 1) {
            s.setAnswer(say(turn, u"narozeniny-nevim"));
            s.answerTag = u"dokdy"_s;
            return !s.answer.isEmpty();
        }
        day = parts[0].toInt();
        month = parts[1].toInt();
        birthday = true;
    }
    if (!month)
        return false;
    QDate next(today.year(), month, 1);
    // The day is clamped to the month's length, so 29 February becomes the 28th in a year without
    // a leap day.
    next = QDate(today.year(), month, std::min(day, next.daysInMonth()));
    // A date already past this year moves to next year and is clamped again for that year's month.
    if (next < today)
        next = QDate(today.year() + 1, month, std::min(day, QDate(today.year() + 1, month, 1).daysInMonth()));
    const long long days = today.daysTo(next);
    // Zero days picks the "today" sections instead of the countdown sections.
    const QString section = birthday ? (days == 0 ? u"narozeniny-dnes"_s : u"dny-do-narozenin"_s)
                                     : (days == 0 ? u"dny-dnes"_s : u"dny-do"_s);
    // The verb takes its second entry for 2 to 4 days and its first otherwise. A missing entry
    // gives an empty string.
    const QString verb = entries(turn, u"zbyva").value(days >= 2 && days <= 4 ? 1 : 0);
    s.setAnswer(say(turn, section, {{u"co", what}, {u"zbyva", verb}, {u"dni", counted(turn, days, u"dny")},
                                   {u"datum", spokenDate(turn, next, false)},
                                   {u"osloveni", s.user.salutation}}));
    s.answerTag = u"dokdy"_s;
    return !s.answer.isEmpty();
}

bool answerDate(Core::Turn& turn)
{
    Core::ConversationState& s = turn.state;
    QDate date = turn.services.clock.now().date();
    QString section;
    int at = 0;
    // The sections are checked in a fixed order: tomorrow, yesterday, year, then day. The first
    // one that matches decides the date and the reply.
    if (hasLine(turn, u"datum-zitra", 1, &at)) {
        date = date.addDays(1);
        section = u"datum-zitra-odpoved"_s;
    } else if (hasLine(turn, u"datum-vcera", 1, &at)) {
        date = date.addDays(-1);
        section = u"datum-vcera-odpoved"_s;
    } else if (hasLine(turn, u"datum-rok", 1, &at)) {
        section = u"datum-rok-odpoved"_s;
    } else if (hasLine(turn, u"datum-den", 1, &at)) {
        section = u"datum-den-odpoved"_s;
    } else {
        return false;
    }
    const QStringList& days = entries(turn, u"dny-tydne"); // Monday first
    // dayOfWeek runs from 1 for Monday, which matches the Monday-first list. The day name is left
    // empty unless the list has all seven names.
    const QString dayName = days.size() == 7 ? days[date.dayOfWeek() - 1] : QString();
    s.setAnswer(say(turn, section, {{u"den", dayName}, {u"datum", spokenDate(turn, date, true)},
                                   {u"rok", QString::number(date.year())}}));
    s.answerTag = u"datum"_s;
    return !s.answer.isEmpty();
}

} // namespace Understanding
