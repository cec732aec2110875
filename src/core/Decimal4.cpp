/*
 * Rounding and text output for the fixed-point value, computed on its signed count of
 * ten-thousandths.
 */
#include "Decimal4.h"

using namespace Qt::Literals::StringLiterals;

namespace Core {

Decimal4 Decimal4::halved() const
{
    std::int64_t q = m_units / 2;
    // Division truncates toward zero; for an odd count, an odd q moves away from zero to the even
    // neighbour: 3 gives 2, 5 gives 2, -3 gives -2.
    if (m_units % 2 != 0 && q % 2 != 0)
        q += m_units > 0 ? 1 : -1; // a tie goes to the even neighbour
    return Decimal4(q);
}

Decimal4 Decimal4::floored() const
{
    std::int64_t whole = m_units / kScale;
    // Truncation rounds negatives up, so -15000 gives -1 and needs one less.
    if (m_units % kScale != 0 && m_units < 0)
        --whole;
    return fromInt(whole);
}

QString Decimal4::toBasicText() const
{
    const bool negative = m_units < 0;
    const std::int64_t magnitude = negative ? -m_units : m_units;
    QString text = negative ? u"-"_s : u" "_s;
    const std::int64_t whole = magnitude / kScale;
    std::int64_t fraction = magnitude % kScale;
    if (whole != 0 || fraction == 0)
        text += QString::number(whole);
    if (fraction != 0) {
        QString digits = QString::number(fraction).rightJustified(4, u'0');
        while (digits.endsWith(u'0'))
            digits.chop(1);
        text += u"."_s + digits;
    }
    return text;
}

} // namespace Core
