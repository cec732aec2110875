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
    QLineEdit* input = nullptr;       // ja
    QLabel* answer = nullptr;         // odp
    std::array<QLabel*, 9> history{}; // Label2(0) … Label2(8)
    QLabel* mood = nullptr;           // Label7
};

/// Waits the given seconds while the window keeps processing events (the window's `Pause`).
using TutorialPause = std::function<void(double seconds)>;

/// `RunTutorial`: the fifteen scripted steps. The mood indicator ends in the colour it had.
/// Stops early when the window goes away during a pause.
void runTutorial(const TutorialView& view, const TutorialPause& pause);

} // namespace Shell
