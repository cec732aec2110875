#pragma once

class QWidget;

namespace Shell {

/// The main window when it is on screen, otherwise null.
QWidget* visibleMainWindow();

/// Moves a top-level window so that its frame is centred over the visible main window, or over
/// the available area of the screen while there is none.
void centreWindow(QWidget* window);

/// Centres the window each time it is shown (after its size is final).
void centreWhenShown(QWidget* window);

/// Gives the keyboard focus back to the main window's input line, when the window is usable;
/// activates the main window when none of the program's windows is active any more.
void focusInputLine();

/// Calls `focusInputLine` once the window has been closed or hidden.
void focusInputLineWhenClosed(QWidget* window);

} // namespace Shell
