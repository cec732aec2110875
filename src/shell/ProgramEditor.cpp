/*
 * A dialog that creates a program entry or replaces one in session.state.programs. Both
 * constructors share build(). m_chosen is 0 for a new entry and otherwise the entry's 1-based
 * number. confirm checks the fields, stores the entry, rewrites the list file, and then backToList
 * opens a fresh ProgramListWindow and closes this dialog. cancel, Escape and a close by the window
 * manager also bring the list window back, so the editor and the list window take turns on screen.
 */
#include "ProgramEditor.h"
#include "Placement.h"

#include "MessageBox.h"
#include "ProgramBrowser.h"
#include "ProgramListWindow.h"
#include "core/ProgramListFile.h"
#include "core/Session.h"
#include "core/Windows1250.h"

#include <QCloseEvent>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace Shell {

ProgramEditor::ProgramEditor(Core::Session& session, QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_session(session),
      m_mainWindow(mainWindow)
{
    build();
    // A new entry starts with "Normálně" chosen.
    m_normal->setChecked(true);
}

ProgramEditor::ProgramEditor(Core::Session& session, QWidget* mainWindow, int chosen)
    : QDialog(mainWindow, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_session(session),
      m_mainWindow(mainWindow),
      m_chosen(chosen)
{
    build();
    // While editing, Storno is disabled, and keyPressEvent then ignores Escape as well.
    m_cancel->setEnabled(false);
    // chosen - 1 turns the 1-based number into an index. ProgramListWindow::editEntry checks the
    // range before it builds this editor.
    const Core::ProgramEntry& entry = session.state.programs.entries.at(chosen - 1);
    m_name->setText(entry.itemName);
    m_designation->setText(entry.designation);
    m_path->setText(entry.programPath);
    m_normal->setChecked(true);
    // windowStyle 1 means normal, 2 minimised, 3 maximised. Any other value leaves "Normálně"
    // chosen.
    if (entry.windowStyle == 2)
        m_minimised->setChecked(true);
    else if (entry.windowStyle == 3)
        m_maximised->setChecked(true);
    // closeFirst is stored as 1 or 0. Any value but 1 leaves the box unchecked.
    m_closeFirst->setChecked(entry.closeFirst == 1);
}

void ProgramEditor::build()
{
    setObjectName(u"AddProg"_s);
    setWindowTitle(u"Nový záznam (upravit stávající)"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    centreWhenShown(this);

    m_name = new QLineEdit(this);
    m_name->setObjectName(u"name"_s);
    m_designation = new QLineEdit(this);
    m_designation->setObjectName(u"designation"_s);
    m_path = new QLineEdit(this);
    m_path->setObjectName(u"path"_s);
    auto* dots = new QPushButton(u"..."_s, this);
    dots->setObjectName(u"browse"_s);
    // "..." is not an auto-default button, so Enter presses OK, the default button, instead of
    // opening the browser.
    dots->setAutoDefault(false);
    dots->setAccessibleName(u"Najít program"_s);

    m_normal = new QRadioButton(u"Normálně"_s, this);
    m_normal->setObjectName(u"Option2"_s);
    m_minimised = new QRadioButton(u"Minimalizovaně"_s, this);
    m_minimised->setObjectName(u"Option1"_s);
    m_maximised = new QRadioButton(u"Maximalizovaně"_s, this);
    m_maximised->setObjectName(u"Option3"_s);
    // The button group makes the three options exclusive.
    auto* group = new QButtonGroup(this);
    for (QRadioButton* option : {m_normal, m_minimised, m_maximised})
        group->addButton(option);
    m_closeFirst = new QCheckBox(u"Před spuštěním programu zavřít Drmlik"_s, this);
    m_closeFirst->setObjectName(u"closeFirst"_s);

    auto* ok = new QPushButton(u"OK"_s, this);
    ok->setObjectName(u"ok"_s);
    ok->setDefault(true);
    m_cancel = new QPushButton(u"Storno"_s, this);
    m_cancel->setObjectName(u"cancel"_s);
    m_cancel->setAutoDefault(false);

    auto* fields = new QGridLayout;
    const auto caption = [this](const QString& text, QLineEdit* field) {
        auto* label = new QLabel(text, this);
        label->setBuddy(field);
        // The caption gives the field's accessible name. "Název položky : " becomes "Název položky
        // :" after trimming, "Název položky " after chopping the colon, and "Název položky" after
        // trimming again.
        field->setAccessibleName(text.trimmed().chopped(1).trimmed());
        return label;
    };
    fields->addWidget(caption(u"Název položky : "_s, m_name), 0, 0);
    // The name and designation fields span two columns. The path field spans one, leaving the
    // third column for "...".
    fields->addWidget(m_name, 0, 1, 1, 2);
    fields->addWidget(caption(u"Označení : "_s, m_designation), 1, 0);
    fields->addWidget(m_designation, 1, 1, 1, 2);
    fields->addWidget(caption(u"Cesta k programu :"_s, m_path), 2, 0);
    fields->addWidget(m_path, 2, 1);
    fields->addWidget(dots, 2, 2);
    auto* options = new QHBoxLayout;
    for (QRadioButton* option : {m_normal, m_minimised, m_maximised})
        options->addWidget(option);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(options);
    layout->addWidget(m_closeFirst);
    layout->addLayout(buttons);
    resize(460, 190);

    connect(ok, &QPushButton::clicked, this, &ProgramEditor::confirm);
    connect(m_cancel, &QPushButton::clicked, this, &ProgramEditor::cancel);
    connect(dots, &QPushButton::clicked, this, &ProgramEditor::browse);
}

void ProgramEditor::confirm()
{
    const QString name = m_name->text();
    const QString designation = m_designation->text();
    const QString path = m_path->text();
    const bool optionChosen = m_normal->isChecked() || m_minimised->isChecked() || m_maximised->isChecked();
    // All three texts and one window option are required.
    if (name.isEmpty() || designation.isEmpty() || path.isEmpty() || !optionChosen) {
        messageBox(this, u"Špatně vyplněné."_s, u"Chyba"_s);
        return;
    }
    // The file separates fields by commas and reads a leading quote as quoting: either would
    // shift the fields of this entry when the list is read again.
    for (const QString& text : {name, designation, path}) {
        // The leading quote is checked after trimming, so " \"x" is rejected too. Line breaks are
        // refused as well.
        if (text.contains(u',') || text.trimmed().startsWith(u'"') || text.contains(u'\n') || text.contains(u'\r')) {
            messageBox(this, u"Čárka ani uvozovky na začátku nesmí být v názvu, označení ani cestě."_s, u"Chyba"_s);
            return;
        }
        // Each text must pass Core::Windows1250::encode before anything is stored.
        if (!Core::Windows1250::encode(text)) {
            messageBox(this, u"Text '"_s + text + u"' obsahuje znak, který do seznamu nelze uložit."_s, u"Chyba"_s);
            return;
        }
    }
    Core::ProgramList& programs = m_session.state.programs;
    // Only a new entry can hit the capacity limit, because an edit replaces an entry in place and
    // the count stays the same.
    if (!editing() && programs.entries.size() >= kProgramListCapacity) {
        messageBox(this, u"Seznam je plný, víc než %1 programů nepojme."_s.arg(kProgramListCapacity), u"Chyba"_s);
        return;
    }

    Core::ProgramEntry entry;
    entry.itemName = name;
    entry.designation = designation;
    entry.programPath = path;
    // Minimised is stored as 2, normal as 1, and maximised, the remaining case, as 3.
    entry.windowStyle = m_minimised->isChecked() ? 2 : m_normal->isChecked() ? 1 : 3;
    entry.closeFirst = m_closeFirst->isChecked() ? 1 : 0;
    // When m_chosen lies past the end of the list, the entry is appended instead.
    if (editing() && m_chosen <= programs.entries.size())
        programs.entries[m_chosen - 1] = entry;
    else
        programs.entries.append(entry);

    // A save error is shown, but the entry stays in memory and the editor still goes back to the
    // list.
    const QString error = Core::saveProgramList(programs, ProgramListWindow::listPath(m_session.appDir));
    if (!error.isEmpty())
        messageBox(this, error, u"Chyba"_s);
    backToList();
}

void ProgramEditor::cancel()
{
    backToList();
}

void ProgramEditor::backToList()
{
    // The new list window reads the file again and chooses its first entry.
    auto* list = new ProgramListWindow(m_session, m_mainWindow);
    list->show();
    // A close from code is not spontaneous, so closeEvent does not open a second list window.
    close();
}

void ProgramEditor::browse()
{
    const QString current = m_path->text();
    // The browser starts in the folder of the current path. An empty path leaves the choice to the
    // browser's default folder.
    m_browser = new ProgramBrowser(current.isEmpty() ? QString() : QFileInfo(current).absolutePath(), this);
    // The browser writes the chosen path straight into the path field.
    connect(m_browser, &ProgramBrowser::chosen, m_path, &QLineEdit::setText);
    m_browser->open();
}

void ProgramEditor::keyPressEvent(QKeyEvent* event)
{
    // Escape is never passed on to QDialog, whose handling would reject the dialog without going
    // back to the list. While editing it does nothing.
    if (event->key() == Qt::Key_Escape) {
        if (m_cancel->isEnabled())
            cancel();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ProgramEditor::closeEvent(QCloseEvent* event)
{
    // Closed by the window manager: the list window comes back as after "Storno".
    if (event->spontaneous())
        (new ProgramListWindow(m_session, m_mainWindow))->show();
    QDialog::closeEvent(event);
}

} // namespace Shell
