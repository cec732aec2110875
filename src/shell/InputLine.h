#pragma once

#include <QKeySequence>
#include <QLineEdit>
#include <QList>

namespace Shell {

/// The input line: at most 79 characters kept, and the window's shortcuts win over the
/// line's own editing keys (Ctrl+A, Ctrl+K, Ctrl+U …).
class InputLine final : public QLineEdit
{
public:
    static constexpr int kLimit = 79;

    explicit InputLine(QWidget* parent);
    void setWindowShortcuts(QList<QKeySequence> shortcuts) { m_windowShortcuts = std::move(shortcuts); }

protected:
    bool event(QEvent* event) override;

private:
    void textEdited(const QString& text);

    QList<QKeySequence> m_windowShortcuts;
};

} // namespace Shell
