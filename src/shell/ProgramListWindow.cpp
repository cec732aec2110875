/*
 * A window listing the user's programs to start, read from the list file.
 * session.state.programs.chosen is the chosen entry's 1-based number, 0 for none, and it follows
 * the current row. "Nový" and "Upravit" open a ProgramEditor and close this window. "Smazat"
 * removes the chosen entry, saves the file and reads it again. "OK", Escape or a close by the
 * window manager shows the main window again. openProgramList hides the main window while the list
 * and the editor are open.
 */
#include "ProgramListWindow.h"
#include "Placement.h"

#include "MessageBox.h"
#include "ProgramEditor.h"
#include "core/AppPaths.h"
#include "core/ProgramListFile.h"
#include "core/Session.h"
#include "core/TurnFailure.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace Shell {

QString ProgramListWindow::listPath(const QString& appDir)
{
    return Core::userFilePath(appDir, u"\\databaze\\programy.dbf"_s);
}

ProgramListWindow::ProgramListWindow(Core::Session& session, QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_session(session),
      m_mainWindow(mainWindow)
{
    setObjectName(u"ProgKeSp"_s);
    setWindowTitle(u"Určení programů pro spouštění"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    centreWhenShown(this);

    m_list = new QListWidget(this);
    m_list->setObjectName(u"List1"_s);
    m_list->setAccessibleName(u"Programy ke spouštění"_s);
    auto* buttons = new QHBoxLayout;
    // Each caption is paired with its slot. None of the buttons is auto-default, so Enter presses
    // none of them.
    const std::pair<QString, void (ProgramListWindow::*)()> actions[] = {
        {u"Nový"_s, &ProgramListWindow::newEntry},
        {u"Upravit"_s, &ProgramListWindow::editEntry},
        {u"Smazat"_s, &ProgramListWindow::deleteEntry},
        {u"OK"_s, &ProgramListWindow::finish},
    };
    for (const auto& [caption, handler] : actions) {
        auto* button = new QPushButton(caption, this);
        button->setAutoDefault(false);
        buttons->addWidget(button);
        connect(button, &QPushButton::clicked, this, handler);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    resize(420, 260);

    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        // A row of -1, which comes while the list is cleared, leaves chosen unchanged.
        if (row >= 0)
            m_session.state.programs.chosen = row + 1;
    });
    connect(m_list, &QListWidget::itemDoubleClicked, this, &ProgramListWindow::editEntry);
    reload();
}

void ProgramListWindow::reload()
{
    Core::ProgramList& programs = m_session.state.programs;
    // chosen is cleared first, so a failed open leaves nothing chosen.
    programs.chosen = 0;
    m_list->clear();
    const QString path = listPath(m_session.appDir);
    {
        // Opening for read and write creates a missing file and leaves an existing one alone.
        QFile file(path);
        if (!file.open(QIODevice::ReadWrite)) {
            // When the file can't be opened, the list in memory is emptied and the file message is
            // shown.
            programs = {};
            messageBox(this, Core::fileMessage(path));
            return;
        }
    }
    // An empty file gives an empty list without being read.
    programs = QFileInfo(path).size() > 0 ? Core::readProgramList(path) : Core::ProgramList{};
    programs.chosen = 0;
    if (programs.entries.isEmpty())
        return;
    for (const Core::ProgramEntry& entry : programs.entries)
        m_list->addItem(entry.itemName + u","_s + entry.programPath);
    m_list->setCurrentRow(0);
    // A non-empty list always starts with its first entry chosen.
    programs.chosen = 1;
}

void ProgramListWindow::newEntry()
{
    auto* editor = new ProgramEditor(m_session, m_mainWindow);
    editor->show();
    close();
}

void ProgramListWindow::editEntry()
{
    const int chosen = m_session.state.programs.chosen;
    // Chosen must be between 1 and the entry count.
    if (chosen <= 0 || chosen > m_session.state.programs.entries.size()) {
        messageBox(this, u"Není nic vybráno"_s, u"Chyba"_s);
        return;
    }
    auto* editor = new ProgramEditor(m_session, m_mainWindow, chosen);
    editor->show();
    close();
}

void ProgramListWindow::deleteEntry()
{
    Core::ProgramList& programs = m_session.state.programs;
    if (programs.entries.isEmpty())
        return;
    // Without a chosen entry the swap would drop the last entry the user never picked.
    if (programs.chosen <= 0 || programs.chosen > programs.entries.size()) {
        messageBox(this, u"Není nic vybráno"_s, u"Chyba"_s);
        return;
    }
    // The chosen entry swaps places with the last one, then the last is removed, so order is not
    // kept. Example: A, B, C, D with B chosen becomes A, D, C.
    const int last = static_cast<int>(programs.entries.size());
    if (programs.chosen != last)
        std::swap(programs.entries[programs.chosen - 1], programs.entries[last - 1]);
    programs.entries.removeLast();
    // After saving, reload reads the file back, so the window shows what is stored and entry 1 is
    // chosen.
    const QString error = Core::saveProgramList(programs, listPath(m_session.appDir));
    if (!error.isEmpty())
        messageBox(this, error, u"Chyba"_s);
    reload();
}

void ProgramListWindow::finish()
{
    // With no main window, "OK" just closes.
    if (m_mainWindow)
        m_mainWindow->show();
    close();
}

void ProgramListWindow::keyPressEvent(QKeyEvent* event)
{
    // The window has no way out but "OK", which brings the main window back.
    if (event->key() == Qt::Key_Escape) {
        finish();
        return;
    }
    QDialog::keyPressEvent(event);
}

ProgramListWindow* openProgramList(Core::Session& session, QWidget* mainWindow)
{
    // The window is built before the main window hides, so reload's messages still come while the
    // main window is on screen.
    auto* window = new ProgramListWindow(session, mainWindow);
    if (mainWindow)
        mainWindow->hide();
    window->show();
    return window;
}

void ProgramListWindow::closeEvent(QCloseEvent* event)
{
    // Closed by the window manager: the hidden main window must not stay out of reach.
    if (event->spontaneous() && m_mainWindow)
        m_mainWindow->show();
    QDialog::closeEvent(event);
}

} // namespace Shell
