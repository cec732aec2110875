#pragma once

#include "HistoryPanel.h"

#include "core/Session.h"
#include "core/Speech.h"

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
    QAction* reregister = nullptr;
    QAction* saveTranscript = nullptr;
    QAction* quit = nullptr;
    // "Nastavení"
    QAction* settings = nullptr;
    QAction* transparency = nullptr;
    QAction* instantTyping = nullptr;
    QAction* grammarCheck = nullptr;
    QAction* betterUnderstanding = nullptr; // "Lepší porozumění"
    QAction* readAloud = nullptr;
    QAction* typingSpeed = nullptr;
    QAction* programsToLaunch = nullptr;
    QAction* fontShade = nullptr;
    // "Vzdělanost"
    QAction* noKnowledge = nullptr;
    QAction* smallKnowledge = nullptr;
    QAction* averageKnowledge = nullptr;
    QAction* bigKnowledge = nullptr;
    QAction* geniusKnowledge = nullptr;
    // "Povaha", in the order of Core::natureNames()
    std::array<QAction*, 8> natures{};
    // "Vzhled"
    QAction* chooseSkin = nullptr;
    QAction* originalLook = nullptr;
    QAction* cloudsNoon = nullptr;
    QAction* cloudsEvening = nullptr;
    QAction* cloudsNight = nullptr;
    QAction* animations = nullptr;
    // "Nápověda"
    QAction* help = nullptr;
    QAction* tutorial = nullptr;
    QAction* credits = nullptr;
    QAction* about = nullptr;
    // the pop-up menu "Special"
    QAction* popupSettings = nullptr;
    QAction* popupHelp = nullptr;
    QAction* popupQuit = nullptr;
    QAction* copyConversation = nullptr;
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
    static constexpr int kUserNameRight = 217; // the user's name ends just left of the input line
    static const QColor kInputColor;      // RGB(0, 0, 192)
    static const QColor kFadedInputColor; // RGB(252, 252, 255)

    MainWindow(Core::Session& session, QWidget* parent = nullptr);
    ~MainWindow() override;

    Core::Session& session() { return m_session; }

    // Controls, for the windows that change the look or feed the hidden fields.
    QWidget* clientArea() const { return m_client; }
    HistoryPanel& history() { return *m_history; }
    QLabel* historyLine(int index) const { return m_history->row(index); }
    QLabel* answerLine() const { return m_history->answerLine(); }
    QLabel* userNameLabel() const { return m_userName; }
    QLabel* moodIndicator() const { return m_mood; }
    QLabel* versionLabel() const { return m_version; }
    QLabel* tagLabel() const { return m_tagLabel; }
    QLabel* moodNumbersLabel() const { return m_moodNumbersLabel; }
    QFrame* whitePanel() const { return m_whitePanel; }
    QLineEdit* inputLine() const;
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

    /// Brings every text's shown colour back to a readable one (the look does it).
    void setReadabilityCheck(std::function<void()> check) { m_readabilityCheck = std::move(check); }
    void keepTextReadable()
    {
        if (m_readabilityCheck)
            m_readabilityCheck();
    }

    /// What reads the answers aloud; its item is disabled, with the reason, when it cannot.
    void setAnswerReader(Core::AnswerReader* reader);
    Core::AnswerReader* answerReader() const { return m_reader; }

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
    /// The user typed into the input line (or ahead of it during a turn).
    void userTyped();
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
    /// Places the controls for the client area's size.
    void placeControls();
    void chooseKnowledge(int level);
    void chooseNature(int index);
    bool acceptsMenuClick() const { return !m_locked; }
    void giveTypingBack();
    void leaveMenuBar();

    Core::Session& m_session;
    QWidget* m_client = nullptr;
    QWidget* m_hidden = nullptr;
    std::unique_ptr<HistoryPanel> m_history;
    InputLine* m_input = nullptr;
    QLabel* m_userName = nullptr;
    QLabel* m_tagLabel = nullptr;
    QLabel* m_moodNumbersLabel = nullptr;
    QLabel* m_mood = nullptr;
    QLabel* m_version = nullptr;
    QFrame* m_whitePanel = nullptr;
    MenuActions m_actions;
    std::array<QMenu*, 7> m_menus{};
    QMenu* m_special = nullptr;
    QPixmap m_picture;
    bool m_locked = false;
    QString m_typedAhead; // keys typed while a turn holds the line
    Core::AnswerReader* m_reader = nullptr;
    std::function<void()> m_readabilityCheck;
    bool m_activeWhenDisabled = false;
};

} // namespace Shell
