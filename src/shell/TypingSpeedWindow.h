#pragma once

#include "core/Session.h"
#include "core/SettingsStore.h"

#include <QWidget>

#include <optional>

class QLineEdit;
class QPushButton;

namespace Shell {

/// The typing-speed window `RychVypis`: the pause after each typed character, in milliseconds.
class TypingSpeedWindow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TypingSpeedWindow)

public:
    TypingSpeedWindow(Core::Session& session, Core::SettingsStore& settings, QWidget* parent = nullptr);

    QLineEdit* speedField() const { return m_delayField; }
    QPushButton* okButton() const { return m_ok; }

    /// A whole or decimal number ("." as the point) that fits a 16-bit delay, rounded.
    static std::optional<int> readDelay(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void confirm();

    Core::Session& m_session;
    Core::SettingsStore& m_settings;
    QLineEdit* m_delayField = nullptr;
    QPushButton* m_ok = nullptr;
};

} // namespace Shell
