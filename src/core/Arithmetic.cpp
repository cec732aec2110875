/*
 * Checks, computes and words the one-operator sums the user types. isArithmetic only filters the
 * characters. calculate splits the text at its last operator and reads the leading number of each
 * side, so anything after a stray character is ignored. resultText rounds to ten-thousandths and
 * writes the shortest form.
 */
#include "Arithmetic.h"

#include <cmath>
#include <cstdint>

using namespace Qt::Literals::StringLiterals;

namespace Core {

namespace {

bool isOperator(QChar c)
{
    return c == u'+' || c == u'-' || c == u'*' || c == u'/';
}

// The longest leading decimal number of the text; a text without one reads as 0.
double leadingNumber(QStringView text)
{
    qsizetype end = 0;
    bool point = false;
    while (end < text.size()) {
        const QChar c = text[end];
        // Only ASCII digits count; any other Unicode digit ends the number.
        if (c.isDigit() && c.unicode() < 128) {
            ++end;
        } else if (c == u'.' && !point) {
            point = true;
            ++end;
        } else {
            break;
        }
    }
    // "12.5x" reads 12.5, "1.2.3" reads 1.2, "7." is chopped to "7", ".5" becomes "0.5", and "" or
    // "." read 0.
    QString number = text.left(end).toString();
    if (number.isEmpty() || number == u".")
        return 0;
    if (number.endsWith(u'.'))
        number.chop(1);
    if (number.startsWith(u'.'))
        number.prepend(u'0');
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? value : 0;
}

} // namespace

bool isArithmetic(const QString& expression)
{
    bool significantDigit = false;
    for (QChar c : expression) {
        if (!(c.unicode() < 128 && (c.isDigit() || isOperator(c) || c == u'.' || c == u',')))
            return false;
        // Zeros alone are not enough: "0+0" and "0.0" are refused, while "10" is accepted.
        if (c >= u'1' && c <= u'9')
            significantDigit = true;
    }
    return significantDigit;
}

Calculation calculate(const QString& expression)
{
    int operators = 0;
    qsizetype last = -1;
    for (qsizetype i = 0; i < expression.size(); ++i) {
        if (isOperator(expression[i])) {
            ++operators;
            last = i;
        }
    }
    if (operators == 0)
        return {Calculation::Kind::NoOperator, 0};

    // For "3+4*2" the last operator is '*' at index 3, so left reads "3+4" as 3 and right reads 2.
    // The two operators then give ManyOperators. "-5" reads an empty left side as 0 and gives 0-5.
    const double left = leadingNumber(QStringView(expression).left(last));
    const double right = leadingNumber(QStringView(expression).mid(last + 1));
    double value = 0;
    switch (expression[last].unicode()) {
    case u'+':
        value = left + right;
        break;
    case u'-':
        value = left - right;
        break;
    case u'*':
        value = left * right;
        break;
    default:
        // Any other operator here is '/'. Division by zero is checked before the operator count,
        // so "1+2/0" gives DivisionByZero rather than ManyOperators.
        if (right == 0)
            return {Calculation::Kind::DivisionByZero, 0};
        value = left / right;
        break;
    }
    if (operators > 1)
        return {Calculation::Kind::ManyOperators, 0};
    return {Calculation::Kind::Number, value};
}

QString resultText(double value)
{
    // Roughly the range of a 64-bit count of ten-thousandths.
    if (!(value > -922337203685479.0 && value < 922337203685477.0))
        return {};
    // Extended precision keeps the ten-thousandths of the largest values exact; ties go to even.
    // The lowest values in range need more ten-thousandths than a signed 64-bit count holds.
    const long double units = std::nearbyintl(static_cast<long double>(value) * 10000.0L);
    const bool negative = units < 0;
    const auto magnitude = static_cast<std::uint64_t>(negative ? -units : units);
    const std::uint64_t whole = magnitude / 10000;
    // The fraction is padded to four digits and then stripped of trailing zeros: 2.5 gives units
    // 25000, whole 2 and "5000", then "5", so "2.5".
    QString fraction = u"%1"_s.arg(magnitude % 10000, 4, 10, QChar(u'0'));
    while (fraction.endsWith(u'0'))
        fraction.chop(1);

    QString text = negative ? u"-"_s : QString();
    // -0.5 has whole 0 and fraction "5", so only the sign is written: "-.5". 0 gives "0", and so
    // does -0.00004, which rounds to a unit count that is not below zero.
    if (whole != 0 || fraction.isEmpty())
        text += QString::number(whole);
    else if (!negative)
        text += u'0';
    if (!fraction.isEmpty())
        text += u'.' + fraction;
    return text;
}

} // namespace Core
