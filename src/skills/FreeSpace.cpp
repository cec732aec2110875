#include "FreeSpace.h"

#include "core/Platform.h"

#include <QLocale>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace Skills {

namespace {

// The value as plainly written with fifteen significant digits, without an exponent.
QString writtenNumber(double value)
{
    if (value == 0)
        return u"0"_s;
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    const int decimals = std::max(0, 14 - magnitude);
    QString text = QLocale::c().toString(value, 'f', decimals);
    text.remove(u',');
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text;
}

// Adds one to the last digit of a decimal text, carrying leftwards.
QString incrementLastDigit(QString digits)
{
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] == u'.')
            continue;
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = u'0';
    }
    return u'1' + digits;
}

} // namespace

double freeMegabytes(Core::Platform& platform, QChar drive)
{
    // Counted in 64 bits: a drive with 2 GiB or more free is the usual case today.
    const std::int64_t bytes = platform.freeBytes(drive);
    return bytes > 0 ? static_cast<double>(bytes) / 1048576.0 : 0.0;
}

QString roundDecimals(double value, int places)
{
    QString text = writtenNumber(value);
    const bool negative = text.startsWith(u'-');
    if (negative)
        text.remove(0, 1);
    const qsizetype point = text.indexOf(u'.');
    if (point >= 0 && text.size() - point - 1 > places) {
        const bool up = text[point + 1 + places] >= u'5';
        text.truncate(point + 1 + places);
        if (up)
            text = incrementLastDigit(text);
        while (text.contains(u'.') && (text.endsWith(u'0') || text.endsWith(u'.')))
            text.chop(1);
    }
    if (text.isEmpty())
        text = u"0"_s;
    return negative && text != u"0" ? u'-' + text : text;
}

} // namespace Skills
