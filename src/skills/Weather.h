#pragma once

#include "core/Turn.h"

namespace Skills {

/// The forecast for the forecast day ("dnes" or "zitra"; empty means tomorrow) from the weather table.
void forecastWeather(Core::Turn& turn);

} // namespace Skills
