#pragma once

#include "core/Turn.h"

#include <QDate>
#include <QString>

#include <optional>

namespace Understanding {

/// A number written in digits or in Czech words (folded), starting at slot `slot` of the words;
/// `slot` moves past it. "dvacet pět", "dvě stě tři", "12".
std::optional<double> numberAt(const Core::Turn& turn, int& slot);

/// One arithmetic operation typed with blanks or in words ("12 krát 7", "dvanáct plus tři",
/// "kolik je 3 + 4"); true when it answered with the result.
bool answerArithmetic(Core::Turn& turn);

/// "Kolik dní zbývá do Vánoc / Silvestra / mých narozenin?"; true when it answered.
bool answerDaysUntil(Core::Turn& turn);

/// "jaký je dnes den", "kolikátého je", "jaký je rok"; true when it answered.
bool answerDate(Core::Turn& turn);

/// "12. prosince" (with the year when asked).
QString spokenDate(const Core::Turn& turn, QDate date, bool withYear);

/// "1 den", "3 dny", "5 dní" and the like: the noun form for the count from a section of three.
QString counted(const Core::Turn& turn, long long n, QStringView section);

} // namespace Understanding
