#pragma once

#include "HistoryPanel.h"

#include "core/Session.h"

#include <QColor>
#include <QMainWindow>
#include <QPixmap>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;

namespace Shell {

class InputLine;

/// The items of the menu tree, named as the windows know them.
struct MenuActions
{
    // "Program"
    QAction* regist = nullptr;
    QAction* ulozeni = nullptr;
    QAction* kon = nullptr;
    // "Nastavení"
    QAction* mainopt = nullptr;
    QAction* transp = nullptr;
    QAction* fastwrite = nullptr;
    QAction* chGram = nullptr;
    QAction* porozumeni = nullptr; // "Lepší porozumění"
    QAction* RychVyp = nullptr;
    QAction* PrKeSp = nullptr;
    QAction* FontColor = nullptr;
    // "Vzdělanost"
    QAction* vypnac = nullptr;
    QAction* small = nullptr;
    QAction* normal = nullptr;
    QAction* big = nullptr;
    QAction* genius = nullptr;
    // "Povaha", in the order of Core::natureNames()
    std::array<QAction*, 8> natures{};
    // "Vzhled"
    QAction* chooseskin = nullptr;
    QAction* laNormal = nullptr;
    QAction* clnoon = nullptr;
    QAction* clevening = nullptr;
    QAction* clnight = nullptr;
    QAction* Animations = nullptr;
    // "Nápověda"
    QAction* index = nullptr;
    QAction* tutor = nullptr;
    QAction* credits = nullptr;
    QAction* aboutme = nullptr;
    // the pop-up menu "Special"
    QAction* mainopt2 = nullptr;
    QAction* index2 = nullptr;
    QAction* kon2 = nullptr;
};

/// Sets the text colour of a label or of the input line.
void setTextColor(QWidget* widget, const QColor& color);
QColor textColor(const QWidget* widget);

/// The main window `chat`: input line, history panel, mood indicator and the menu tree.
/// Check marks live in the session's state (`state.menus`); the menus only mirror them.
class MainWindow final : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainWindow)

public:
    static constexpr int kClientWidth = 794;
    static constexpr int kClientHeight = 241;
    static constexpr int kLabel1Right = 217; // the user's name ends just left of the input line
    static const QColor kInputColor;      // RGB(0, 0, 192)
    static const QColor kFadedInputColor; // RGB(252, 252, 255)

    MainWindow(Core::Session& session, QWidget* parent = nullptr);
    ~MainWindow() override;

    Core::Session& session() { return m_session; }

    // Controls, for the windows that change the look or feed the hidden fields.
    QWidget* clientArea() const { return m_client; }
    HistoryPanel& history() { return *m_history; }
    QLabel* historyLine(int index) const { return m_history->row(index); } // Label2(index)
    QLabel* answerLine() const { return m_history->answerLine(); }         // odp
    QLabel* userNameLabel() const { return m_label1; }                     // Label1
    QLabel* moodIndicator() const { return m_label7; }                     // Label7
    QLabel* versionLabel() const { return m_label8; }                      // Label8
    QLabel* tagLabel() const { return m_label5; }                          // Label5, hidden
    QLabel* moodNumbersLabel() const { return m_label6; }                  // Label6, hidden
    QFrame* whitePanel() const { return m_shape1; }                        // Shape1
    QLineEdit* inputLine() const;                                          // ja
    /// A parent below the visible area for controls that must exist but never be seen.
    QWidget* hiddenArea() const { return m_hidden; }

    /// The picture behind everything; a null picture brings back the plain grey.
    void setBackgroundPicture(const QPixmap& picture);
    const QPixmap& backgroundPicture() const;

    const MenuActions& actions() const { return m_actions; }
    QMenu* menu(const QString& name) const; // "Prog", "options", "learn", "charisma", "lookable", "help", "SpecialMenu"
    /// Runs `handler` when the item is chosen and the window is not locked for a turn; the check
    /// marks are brought back in step with `state.menus` afterwards.
    void connectItem(QAction* action, std::function<void()> handler);
    /// Sets every check mark from `state.menus`.
    void refreshChecks();
    /// The default (bold) item of each menu.
    void setDefaultMenuItems();

    /// Disables the input line and the seven menus for a turn, or enables them again.
    void setLocked(bool locked);
    bool isLocked() const { return m_locked; }
    void showUserName(const QString& name);
    void showMood(const QString& label);

    /// Opens the pop-up menu at a global position.
    void openSpecialMenu(const QPoint& globalPosition);

signals:
    /// Enter anywhere in the window (the hidden default button).
    void enterPressed();
    /// Items whose windows the program opens, and the endings.
    void registrationRequested();
    void typingSpeedRequested();
    void endRequested();
    void transcriptToggleRequested();
    /// The window is closing (the user, the system or the program closed it).
    void closing();
    /// The window is being destroyed.
    void destroying();
    /// The window itself, not one of its controls, took the keyboard focus.
    void focusedItself();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void chooseKnowledge(int level);
    void chooseNature(int index);
    bool acceptsMenuClick() const { return !m_locked; }
    void giveTypingBack();

    Core::Session& m_session;
    QWidget* m_client = nullptr;
    QWidget* m_hidden = nullptr;
    std::unique_ptr<HistoryPanel> m_history;
    InputLine* m_ja = nullptr;
    QLabel* m_label1 = nullptr;
    QLabel* m_label5 = nullptr;
    QLabel* m_label6 = nullptr;
    QLabel* m_label7 = nullptr;
    QLabel* m_label8 = nullptr;
    QFrame* m_shape1 = nullptr;
    MenuActions m_actions;
    std::array<QMenu*, 7> m_menus{};
    QMenu* m_special = nullptr;
    QPixmap m_picture;
    bool m_locked = false;
    bool m_activeWhenDisabled = false;
};

} // namespace Shell
