/*
 * Reduces a text to lower-case ASCII letters, digits and single blanks, with Czech accents folded
 * first; for example "Žluťoučký kůň!" becomes "zlutoucky kun".
 */
#include "TextFold.h"

using namespace Qt::Literals::StringLiterals;

namespace Core {

QString foldText(const QString& text)
{
    static const QString kAccented = u"ěščřžýáíéďťľňúůóäöüß"_s;
    static const QString kPlain = u"escrzyaiedtlnuuoaous"_s;
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text.toLower()) {
        const qsizetype accented = kAccented.indexOf(c);
        if (accented >= 0)
            c = kPlain[accented];
        const char16_t u = c.unicode();
        if (u == u' ' || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9'))
            kept += c;
    }
    // simplified() trims the ends and collapses blank runs left where punctuation was dropped.
    return kept.simplified();
}

} // namespace Core
