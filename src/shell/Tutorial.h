#pragma once

#include <QPointer>

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QWidget;

namespace Shell {

/// The main window's controls the tutorial plays on.
struct TutorialView
{
    QWidget* window = nullptr;        // disabled while the tutorial plays
    QLineEdit* input = nullptr;
    QLabel* answer = nullptr;
    std::array<QLabel*, 9> history{};
    QLabel* mood = nullptr;
    /// Set (by Esc) to skip the rest; the window is then given back as it was before.
    const bool* skipped = nullptr;
};

/// Waits the given seconds while the window keeps processing events (the window's `Pause`).
using TutorialPause = std::function<void(double seconds)>;

/// `RunTutorial`: the fifteen scripted steps. The mood indicator ends in the colour it had.
/// Stops early when the window goes away during a pause, or when `view.skipped` is set.
void runTutorial(const TutorialView& view, const TutorialPause& pause);

} // namespace Shell
