#pragma once

#include "ProgramBrowser.h"

#include "core/ProgramList.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Core {
struct Session;
}

namespace Shell {


/// The entry editor `AddProg`. A new entry goes to the end of the list; an edited one replaces
/// the chosen entry. Whenever it closes, the list window opens again. It deletes itself on close.
class ProgramEditor final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProgramEditor)

public:
    /// Empty, for a new entry ("Storno" enabled).
    ProgramEditor(Core::Session& session, QWidget* mainWindow);
    /// Filled from entry `chosen` (1-based), for editing ("Storno" disabled).
    ProgramEditor(Core::Session& session, QWidget* mainWindow, int chosen);

    bool editing() const { return m_chosen > 0; }
    QLineEdit* nameField() const { return m_name; }
    QLineEdit* designationField() const { return m_designation; }
    QLineEdit* pathField() const { return m_path; }
    QRadioButton* normal() const { return m_normal; }
    QRadioButton* minimised() const { return m_minimised; }
    QRadioButton* maximised() const { return m_maximised; }
    QCheckBox* closeFirst() const { return m_closeFirst; }
    ProgramBrowser* browser() const { return m_browser; }

    /// "OK": stores the entry and rewrites the list file.
    void confirm();
    /// "Storno".
    void cancel();
    /// "...": the program-file browser.
    void browse();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build();
    void backToList();

    Core::Session& m_session;
    QWidget* m_mainWindow;
    int m_chosen = 0;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_designation = nullptr;
    QLineEdit* m_path = nullptr;
    QRadioButton* m_normal = nullptr;    // Option2
    QRadioButton* m_minimised = nullptr; // Option1
    QRadioButton* m_maximised = nullptr; // Option3
    QCheckBox* m_closeFirst = nullptr;
    QPushButton* m_cancel = nullptr;
    // Cleared by Qt when the window goes, even while this dialog is being destroyed itself.
    QPointer<ProgramBrowser> m_browser;
};

/// The most entries the list windows handle: the chosen entry's number is a byte.
inline constexpr int kProgramListCapacity = 255;

} // namespace Shell
