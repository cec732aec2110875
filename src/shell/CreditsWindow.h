#pragma once

#include <QDialog>

namespace Shell {

/// The credits window `credits2`: who made the program, by role. It deletes itself when it closes.
class CreditsWindow final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CreditsWindow)

public:
    explicit CreditsWindow(QWidget* parent = nullptr);
};

} // namespace Shell
