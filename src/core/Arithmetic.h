#pragma once

#include <QString>

namespace Core {

/// The outcome of one arithmetic operation typed by the user.
struct Calculation
{
    enum class Kind { Number, NoOperator, ManyOperators, DivisionByZero };
    Kind kind = Kind::NoOperator;
    double value = 0;
};

/// True when the text may be computed: only digits, ".", ",", "+", "-", "*", "/" and at least
/// one digit 1–9.
bool isArithmetic(const QString& expression);

/// Applies the last operator of the expression to the numbers before and after it.
/// Commas must already be decimal points.
Calculation calculate(const QString& expression);

/// The result as the bot says it: four places at most (a half goes to the even digit), no trailing
/// zeros, "0.5" but "-.5"; an empty text when the value is too large to say.
QString resultText(double value);

} // namespace Core
