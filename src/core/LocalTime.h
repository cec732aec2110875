#pragma once

namespace Core {

/// Names the system's time-zone file in TZ when nothing else is named there. Without it the C
/// library reads that file's status again at every local-time conversion, and every turn
/// converts the times of the data files it checks. Call it first thing in main().
void pinLocalTimeZone();

} // namespace Core
