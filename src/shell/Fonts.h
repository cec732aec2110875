#pragma once

#include <QFont>

namespace Shell {

/// Arial 9 bold; the metric-compatible free font stands in where Arial is missing.
QFont arialBold9();
/// Verdana bold at a size in pixels (96 dots per inch: 11.25 pt is 15 px).
QFont verdanaBold(int pixelSize);

} // namespace Shell
