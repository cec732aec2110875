#pragma once

#include "teaching/TeachingConsole.h"

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QShortcut;

namespace Shell {

/// The teaching console in the main window's lower panel, with the two diagnostic labels.
/// The panel stays hidden until the developer shortcut (Ctrl+Shift+F12) enlarges the window.
class TeachingPanel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TeachingPanel)

public:
    static constexpr int kHeight = 176;

    /// `parent` is the widget below whose visible part the panel sits.
    TeachingPanel(QString appDir, QWidget* parent);

    /// Places the panel at `top` of its parent and lets Ctrl+Shift+F12 on `window` show it,
    /// making the window (and the widget below it that holds the panel) tall enough to show it,
    /// and back again.
    void attach(QWidget* window, int top);
    /// Shows the window's own diagnostic labels in the panel instead of the panel's.
    void adoptDiagnostics(QLabel* tag, QLabel* moodNumbers);
    /// The developer shortcut's action.
    void toggleDeveloperView();

    /// The start of every turn empties the keyword fields, the answer, both topics and the saved mark.
    void clearForTurn();
    /// The last turn's tag and the mood numbers.
    void showDiagnostics(const QString& tag, const QString& moodNumbers);

    /// One of the four save buttons.
    void save(Teaching::TemplateButton button);

    QLineEdit* keyword(int i) const { return m_keywords.at(i); }
    QLineEdit* answer() const { return m_answer; }
    QLineEdit* moreAnswer(int i) const { return m_moreAnswers.at(i); }
    QLineEdit* requiredTag() const { return m_requiredTag; }
    QLineEdit* tag() const { return m_tag; }
    QLabel* savedLabel() const { return m_saved; }
    QLabel* tagLabel() const { return m_lastTag; }
    QLabel* moodNumbersLabel() const { return m_moodNumbers; }
    QPushButton* button(Teaching::TemplateButton button) const { return m_buttons.at(static_cast<int>(button)); }

private:
    Teaching::TeachingFields fields() const;
    /// Moves the window up when the console would reach below the screen.
    void keepOnScreen();
    void clearFields();

    QString m_appDir;
    QWidget* m_window = nullptr;
    struct Saved
    {
        int windowHeight = 0;
        int hostMinimum = 0;
        int hostMaximum = 0;
        QSize windowMinimum;
        QSize windowMaximum;
    } m_restore;
    std::array<QLineEdit*, 5> m_keywords{};
    QLineEdit* m_answer = nullptr;
    std::array<QLineEdit*, 5> m_moreAnswers{};
    QLineEdit* m_requiredTag = nullptr;
    QLineEdit* m_tag = nullptr;
    QLabel* m_saved = nullptr;
    QLabel* m_lastTag = nullptr;
    QLabel* m_moodNumbers = nullptr;
    std::array<QPushButton*, 4> m_buttons{};
};

} // namespace Shell
