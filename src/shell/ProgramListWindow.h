#pragma once

#include <QDialog>

class QListWidget;

namespace Core {
struct Session;
}

namespace Shell {

/// The program list window `ProgKeSp`: the user's programs to start, with "Nový", "Upravit",
/// "Smazat" and "OK". It and the entry editor replace each other; the main window stays hidden
/// until "OK". It deletes itself when it closes.
class ProgramListWindow final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProgramListWindow)

public:
    /// Reads the list file (creating it when missing) and shows one line an entry.
    ProgramListWindow(Core::Session& session, QWidget* mainWindow);

    QListWidget* list() const { return m_list; }
    void newEntry();
    void editEntry();
    void deleteEntry();
    /// "OK": the main window comes back.
    void finish();

    /// The path of the list file in the app folder.
    static QString listPath(const QString& appDir);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void reload();

    Core::Session& m_session;
    QWidget* m_mainWindow;
    QListWidget* m_list = nullptr;
};

/// The menu item `PrKeSp`: hides the main window and opens the program list window.
ProgramListWindow* openProgramList(Core::Session& session, QWidget* mainWindow);

} // namespace Shell
