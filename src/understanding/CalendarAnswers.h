#pragma once

#include "core/Turn.h"

#include <QString>

namespace Understanding {

/// Name days and days off asked in any wording, once the intent model knows which question it is:
/// "svatek-dnes", "svatek-zitra", "svatek-jmena", "svatek-muj", "statni-svatek",
/// "statni-svatek-dalsi". True when it answered.
bool answerCalendarIntent(Core::Turn& turn, const QString& intent);

} // namespace Understanding
