/*
 * Qt Test cases for the program list, its entry editor and the program browser, run against a
 * plain QWidget that plays the main window and a list file in a temporary app folder. The list
 * window hides its owner, and the editor replaces the list while it is open and brings the list
 * back when it closes. Each confirmed change rewrites the file as Windows-1250 lines of name,
 * designation, path and two numbers. Rig reads and writes that file and finds whichever window is
 * visible, while BoxRecorder collects error boxes. One case also runs a whole turn to show that a
 * saved entry can be started by name.
 */
#include "LookFixture.h"

#include "fakes/FakeServices.h"
#include "fakes/FakeFrontend.h"
#include "fakes/FakePlatform.h"

#include "core/ProgramListFile.h"
#include "core/Services.h"
#include "core/Session.h"
#include "turn/TurnPipeline.h"
#include "core/Windows1250.h"
#include "shell/ProgramBrowser.h"
#include "shell/ProgramEditor.h"
#include "shell/ProgramListWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using Shell::ProgramEditor;
using Shell::ProgramListWindow;

namespace {

struct Rig
{
    // The owner widget is shown first so the tests can see the list hide it and finish() show it
    // again.
    Rig()
    {
        session.appDir = app.path();
        mainWindow.show();
    }
    QString listFile() const { return ProgramListWindow::listPath(app.path()); }
    QByteArray fileBytes() const
    {
        QFile file(listFile());
        // A missing or unreadable file reads as empty bytes, the same as an empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void writeList(const QString& text)
    {
        QFile file(listFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The text is written in Windows-1250, the encoding the expected bytes in these tests use.
        file.write(Core::Windows1250::encode(text).value());
    }
    /// The window of a kind that is open now.
    template <typename Window>
    Window* open() const
    {
        for (Window* w : mainWindow.findChildren<Window*>())
            if (w->isVisible())
                return w;
        return nullptr;
    }
    static void settle() { settleDeletes(); }

    AppFolder app;
    BoxRecorder boxes;
    Core::Session session;
    QWidget mainWindow;
};

// Three entries with different fourth and fifth fields, so a delete that moves the wrong line
// shows up in the bytes.
const QString kThree = u"Jedna,j,/bin/jedna, 1, 0\r\nDva,d,/bin/dva, 2, 1\r\nTri,t,/bin/tri, 3, 0\r\n"_s;

} // namespace

class ProgramWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    // Opening creates an empty list file. A new entry with minimised checked and closeFirst off is
    // written with 2 and 0 as its last two fields, and the list shows only its name and path.
    void newEntryIsWrittenAsItsLineAndStartsByName()
    {
        Rig r;
        Shell::openProgramList(r.session, &r.mainWindow);
        QVERIFY(!r.mainWindow.isVisible());
        QVERIFY(QFile::exists(r.listFile())); // created empty
        auto* list = r.open<ProgramListWindow>();
        QVERIFY(list);
        QCOMPARE(list->windowTitle(), u"Určení programů pro spouštění"_s);
        list->newEntry();
        auto* editor = r.open<ProgramEditor>();
        QVERIFY(editor);
        // While the editor is open the list window is hidden, so only one of the two is visible.
        QVERIFY(!r.open<ProgramListWindow>());
        QCOMPARE(editor->windowTitle(), u"Nový záznam (upravit stávající)"_s);
        QVERIFY(editor->normal()->isChecked());
        QVERIFY(!editor->closeFirst()->isChecked());
        editor->nameField()->setText(u"Poznámky"_s);
        editor->designationField()->setText(u"poz"_s);
        editor->pathField()->setText(u"C:\\WINDOWS\\NOTEPAD.EXE"_s);
        editor->minimised()->setChecked(true);
        editor->confirm();
        // Settling runs any deferred deletes, so the closed editor no longer counts and the list
        // window is found again.
        r.settle();

        QCOMPARE(r.fileBytes(), Core::Windows1250::encode(u"Poznámky,poz,C:\\WINDOWS\\NOTEPAD.EXE, 2, 0\r\n"_s).value());
        auto* again = r.open<ProgramListWindow>();
        QVERIFY(again);
        QCOMPARE(again->list()->count(), 1);
        QCOMPARE(again->list()->item(0)->text(), u"Poznámky,C:\\WINDOWS\\NOTEPAD.EXE"_s);
        // The new entry becomes the chosen one, recorded in the session state as 1.
        QCOMPARE(r.session.state.programs.chosen, 1);
        again->finish();
        QVERIFY(r.mainWindow.isVisible());
        QVERIFY(r.boxes.boxes.isEmpty());

        // "spusť poznámky" starts it through the platform.
        FakeServices<> fakes;
        FakePlatform& platform = fakes.platform;
        platform.existingPrograms << u"C:\\WINDOWS\\NOTEPAD.EXE"_s;
        r.session.state.user = {u"Josef"_s, u"01.05"_s, u"Josefe"_s, u"Muž"_s};
        r.session.state.menus.fastWrite = true;
        r.session.state.inputText = u"spusť poznámky"_s;
        // The turn reads the input text from the session. The expected platform call is "start"
        // with the stored path and the 2 written for minimised.
        Conversation::runTurn(r.session, fakes.services);
        QVERIFY2(platform.calls.contains(u"start C:\\WINDOWS\\NOTEPAD.EXE 2"_s), qPrintable(platform.calls.join(u"; ")));
    }

    // An entry stored with closeFirst 1 opens in the editor with both boxes checked. Clearing
    // closeFirst rewrites the line with 0, and confirming without changes writes identical bytes.
    void editingShowsTheEntryAndSavesItsChanges()
    {
        Rig r;
        r.writeList(u"Poznámky,poz,C:\\WINDOWS\\NOTEPAD.EXE, 2, 1\r\n"_s);
        auto* list = Shell::openProgramList(r.session, &r.mainWindow);
        list->editEntry(); // the first entry is chosen from the start
        r.settle();
        auto* editor = r.open<ProgramEditor>();
        QVERIFY(editor && editor->editing());
        QVERIFY(!editor->findChild<QPushButton*>(u"cancel"_s)->isEnabled());
        QCOMPARE(editor->nameField()->text(), u"Poznámky"_s);
        QCOMPARE(editor->pathField()->text(), u"C:\\WINDOWS\\NOTEPAD.EXE"_s);
        QVERIFY(editor->minimised()->isChecked());
        QVERIFY(editor->closeFirst()->isChecked());

        editor->closeFirst()->setChecked(false);
        editor->confirm();
        r.settle();
        QCOMPARE(r.fileBytes(), Core::Windows1250::encode(u"Poznámky,poz,C:\\WINDOWS\\NOTEPAD.EXE, 2, 0\r\n"_s).value());

        // Saving unchanged writes the same line.
        r.open<ProgramListWindow>()->editEntry();
        r.settle();
        r.open<ProgramEditor>()->confirm();
        r.settle();
        QCOMPARE(r.fileBytes(), Core::Windows1250::encode(u"Poznámky,poz,C:\\WINDOWS\\NOTEPAD.EXE, 2, 0\r\n"_s).value());
    }

    // Deleting row 0 of three moves the last line, Tri, into the gap instead of shifting Dva up,
    // as the expected bytes show. Two more deletes empty the file, and a delete on the empty list
    // leaves zero entries and raises no box.
    void deletingMovesTheLastEntryIntoThePlace()
    {
        Rig r;
        r.writeList(kThree);
        auto* list = Shell::openProgramList(r.session, &r.mainWindow);
        list->list()->setCurrentRow(0);
        list->deleteEntry();
        QCOMPARE(r.fileBytes(), QByteArray("Tri,t,/bin/tri, 3, 0\r\nDva,d,/bin/dva, 2, 1\r\n"));
        QCOMPARE(list->list()->count(), 2);
        // Row 1 is the last row, so there is nothing to move; the following delete works on
        // whichever row is current after that.
        list->list()->setCurrentRow(1);
        list->deleteEntry();
        list->deleteEntry();
        QCOMPARE(r.fileBytes(), QByteArray());
        list->deleteEntry(); // an empty list stays empty
        QCOMPARE(r.session.state.programs.entries.size(), 0);
        QVERIFY(r.boxes.boxes.isEmpty());
    }

    void emptyListHasNothingToEdit()
    {
        Rig r;
        auto* list = Shell::openProgramList(r.session, &r.mainWindow);
        QCOMPARE(r.fileBytes(), QByteArray());
        // Editing with no entry to select raises one error box and leaves the list open.
        list->editEntry();
        QCOMPARE(r.boxes.texts(), QStringList{u"Není nic vybráno"_s});
        QCOMPARE(r.boxes.boxes.first().title, u"Chyba"_s);
        QVERIFY(list->isVisible());
    }

    // Each row is refused with its own message: an empty name or path, a comma anywhere in the
    // name, or a quote at the start of it.
    void editorRefusesIncompleteOrUnstorableEntries_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty name") << QString() << u"/bin/ls"_s << u"Špatně vyplněné."_s;
        QTest::newRow("empty path") << u"Výpis"_s << QString() << u"Špatně vyplněné."_s;
        QTest::newRow("comma") << u"Výpis, dlouhý"_s << u"/bin/ls"_s
                               << u"Čárka ani uvozovky na začátku nesmí být v názvu, označení ani cestě."_s;
        QTest::newRow("quote") << u"\"Výpis"_s << u"/bin/ls"_s
                               << u"Čárka ani uvozovky na začátku nesmí být v názvu, označení ani cestě."_s;
    }
    // A refused entry leaves the editor open and writes no file. Cancel then closes the editor,
    // and the list window appears even though it was never opened before.
    void editorRefusesIncompleteOrUnstorableEntries()
    {
        QFETCH(QString, name);
        QFETCH(QString, path);
        QFETCH(QString, message);
        Rig r;
        auto* editor = new ProgramEditor(r.session, &r.mainWindow);
        editor->show();
        editor->nameField()->setText(name);
        editor->designationField()->setText(u"v"_s);
        editor->pathField()->setText(path);
        editor->confirm();
        QCOMPARE(r.boxes.texts(), QStringList{message});
        QCOMPARE(r.boxes.boxes.first().title, u"Chyba"_s);
        QVERIFY(editor->isVisible());
        QVERIFY(!QFile::exists(r.listFile()));
        editor->cancel();
        r.settle();
        QVERIFY(r.open<ProgramListWindow>()); // closing the editor brings the list back
    }

    // The browser starts in the folder of the path field even though nic.exe does not exist there.
    // It lists files ending in .exe in either letter case; on other systems it also lists files
    // with the owner's execute bit. pozn.txt never appears, and the subfolder goes to the folders
    // list instead.
    void browserListsProgramsAndFillsThePath()
    {
        Rig r;
        QTemporaryDir folder;
        for (const char* name : {"hra.exe", "NASTROJ.EXE", "skript", "pozn.txt"}) {
            QFile file(folder.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // Only skript gets the owner's execute bit, so on non-Windows systems it joins the list
        // while pozn.txt stays out.
        QFile::setPermissions(folder.filePath(u"skript"_s), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir(folder.path()).mkdir(u"podslozka"_s);

        auto* editor = new ProgramEditor(r.session, &r.mainWindow);
        editor->show();
        editor->pathField()->setText(folder.filePath(u"nic.exe"_s));
        editor->browse();
        Shell::ProgramBrowser* browser = editor->browser();
        QVERIFY(browser);
        QCOMPARE(browser->windowTitle(), u"Najít program"_s);
        QCOMPARE(browser->folder(), QDir(folder.path()).absolutePath());
        QStringList files;
        for (int i = 0; i < browser->files()->count(); ++i)
            files << browser->files()->item(i)->text();
#ifdef Q_OS_WIN
        QCOMPARE(files, (QStringList{u"hra.exe"_s, u"NASTROJ.EXE"_s}));
#else
        QCOMPARE(files, (QStringList{u"hra.exe"_s, u"NASTROJ.EXE"_s, u"skript"_s}));
#endif
        QVERIFY(!browser->folders()->findItems(u"podslozka"_s, Qt::MatchExactly).isEmpty());
        QVERIFY(browser->drives()->count() >= 1);

        browser->files()->setCurrentRow(0);
        // Confirming with row 0 chosen writes that file's full path, with native separators, into
        // the editor's path field.
        browser->confirm();
        QCOMPARE(editor->pathField()->text(), QDir::toNativeSeparators(folder.filePath(u"hra.exe"_s)));

        // A second browse confirmed with no file chosen raises one error box and leaves the path
        // as it was.
        editor->browse();
        editor->browser()->confirm();
        QCOMPARE(r.boxes.texts(), QStringList{u"Nejdřív vyberte program"_s});
        QCOMPARE(r.boxes.boxes.first().title, u"Chyba"_s);
        QCOMPARE(editor->pathField()->text(), QDir::toNativeSeparators(folder.filePath(u"hra.exe"_s)));
    }
};

QTEST_MAIN(ProgramWindowsTest)
#include "ProgramWindowsTest.moc"
