#pragma once

namespace Shell {

/// Loads Qt's own Czech texts (standard menus, buttons and dialogs); false when they are not
/// installed, and the English ones stay.
bool installQtCzech();

} // namespace Shell
