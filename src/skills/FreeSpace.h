#pragma once

#include <QChar>
#include <QString>

namespace Core {
class Platform;
}

namespace Skills {

/// Free space of a drive letter in megabytes; 0 when the system cannot tell.
double freeMegabytes(Core::Platform& platform, QChar drive);

/// The value with "." as the decimal point, its written decimals rounded half up to `places`;
/// "0" before the point below 1, no trailing zeros.
QString roundDecimals(double value, int places);

} // namespace Skills
