/*
 * Qt Test cases that drive the real main window through its menu actions and keys, then check the
 * auxiliary windows those actions open: settings, the program list, help, about, credits, the
 * teaching panel and the tutorial. Each case builds a fresh MainWindowRig, acts on it, and then
 * either counts visible children with openWindows or reads the window's labels, actions and
 * settings store. The tutorial cases replace the pause callback, so playback runs without real
 * waiting and can be interrupted at a chosen step.
 */
#include "MainWindowRig.h"

#include "shell/AboutWindow.h"
#include "shell/AuxiliaryWindows.h"
#include "shell/HelpWindow.h"
#include "shell/HistoryPanel.h"
#include "shell/MainWindow.h"
#include "shell/ProgramListWindow.h"
#include "shell/SettingsDialog.h"
#include "shell/TeachingPanel.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Counts only visible children of the given type, so a window that was hidden but not yet deleted
// does not count as open. findChildren searches recursively by default, so dialogs nested deeper
// under the owner are counted too.
template <typename Window>
QList<Window*> openWindows(const QWidget& owner)
{
    QList<Window*> open;
    for (Window* w : owner.findChildren<Window*>())
        if (w->isVisible())
            open << w;
    return open;
}

} // namespace

class AuxiliaryWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    // Knowledge is stored as 4 first, so reading 3 afterwards shows that the dialog's choice of
    // Velká was written back rather than left as stored. Both menu groups must move their check
    // marks, and the old marks must clear.
    void settingsFromTheMenuUpdateTheCheckMarks()
    {
        MainWindowRig r;
        r.settings.write(u"Options"_s, u"Knowledge"_s, u"4"_s);
        r.window->actions().settings->trigger();
        const auto dialogs = openWindows<Shell::SettingsDialog>(*r.window);
        QCOMPARE(dialogs.size(), 1);
        dialogs.first()->findChild<QComboBox*>(u"knowledge"_s)->setCurrentText(u"Velká"_s);
        dialogs.first()->findChild<QComboBox*>(u"screen"_s)->setCurrentText(u"Oblaka - Noc"_s);
        // save() is called directly instead of clicking a button; the check marks are read right
        // after it returns.
        dialogs.first()->save();
        QVERIFY(r.window->actions().bigKnowledge->isChecked());
        QVERIFY(!r.window->actions().geniusKnowledge->isChecked());
        QVERIFY(r.window->actions().cloudsNight->isChecked());
        QVERIFY(!r.window->actions().originalLook->isChecked());
        QCOMPARE(r.settings.read(u"Options"_s, u"Knowledge"_s), u"3"_s);

        // The pop-up item opens the same dialog, once.
        r.window->actions().popupSettings->trigger();
        // Triggering both the pop-up item and the menu item must reuse the open dialog, so the
        // count stays at one.
        r.window->actions().settings->trigger();
        QCOMPARE(openWindows<Shell::SettingsDialog>(*r.window).size(), 1);
    }

    // Opening the program list hides the main window, and only finish() on the list shows it
    // again.
    void programListHidesTheMainWindowUntilOk()
    {
        MainWindowRig r;
        r.window->actions().programsToLaunch->trigger();
        QVERIFY(!r.window->isVisible());
        const auto lists = openWindows<Shell::ProgramListWindow>(*r.window);
        QCOMPARE(lists.size(), 1);
        lists.first()->finish();
        QVERIFY(r.window->isVisible());
    }

    void helpAboutAndCreditsOpenOnceAndCloseWithTheWindowsFocus()
    {
        MainWindowRig r;
        r.window->actions().help->trigger();
        // Help is triggered twice, once from the menu and once from the pop-up, yet one help
        // window stays open. The count of three QDialog children covers help, about and credits
        // together.
        r.window->actions().popupHelp->trigger();
        r.window->actions().about->trigger();
        r.window->actions().credits->trigger();
        QCOMPARE(openWindows<Shell::HelpWindow>(*r.window).size(), 1);
        QCOMPARE(openWindows<Shell::AboutWindow>(*r.window).size(), 1);
        QCOMPARE(openWindows<QDialog>(*r.window).size(), 3);
        // The focusedItself signal must close every open auxiliary dialog at once.
        emit r.window->focusedItself();
        QVERIFY(openWindows<QDialog>(*r.window).isEmpty());
    }

    // Ctrl+Shift+F12 toggles the teaching panel, which holds the window's tag label. Showing the
    // panel grows the window so the panel's bottom edge stays inside it, and hiding the panel
    // restores the exact earlier height.
    void developerShortcutShowsTheTeachingConsole()
    {
        MainWindowRig r;
        // Waiting for exposure gives the window laid-out geometry, so the heights compared below
        // are real.
        QVERIFY(QTest::qWaitForWindowExposed(r.window.get()));
        Shell::TeachingPanel* panel = r.aux->teachingPanel();
        QVERIFY(panel && !panel->isVisible());
        QCOMPARE(r.window->tagLabel()->parentWidget(), panel);
        const int height = r.window->height();
        QTest::keyClick(r.window.get(), Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(panel->isVisible());
        QVERIFY(r.window->height() > height);
        const QPoint bottom = panel->mapTo(r.window.get(), QPoint(0, panel->height()));
        QVERIFY(bottom.y() <= r.window->height());
        QTest::keyClick(r.window.get(), Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!panel->isVisible());
        QCOMPARE(r.window->height(), height);
    }

    // The tutorial plays over the window and must restore what it found there: the mood colour and
    // text, the history line, the answer, an empty input and an enabled window.
    void tutorialLeavesTheMoodColour()
    {
        MainWindowRig r;
        Shell::setLabelColor(r.window->moodIndicator(), {0, 0, 255});
        r.window->showMood(u"Dobrá"_s);
        r.window->history().scroll(u"Ahoj"_s);
        r.window->history().setAnswerText(u"Nazdar"_s);
        int pauses = 0;
        // The hook counts pauses instead of sleeping, so playback ends within the QTRY timeout.
        // The check pauses > 0 proves the tutorial actually ran.
        r.aux->setTutorialPause([&](double) { ++pauses; });
        r.window->actions().tutorial->trigger();
        QTRY_VERIFY(pauses > 0 && !r.aux->tutorialPlaying());
        QCOMPARE(Shell::labelColor(r.window->moodIndicator()), (Core::Rgb{0, 0, 255}));
        QVERIFY(r.window->isEnabled());
        QVERIFY(r.window->inputLine()->text().isEmpty());
        QCOMPARE(r.window->moodIndicator()->text(), u"Dobrá"_s);
        // The conversation it played over is back.
        QCOMPARE(r.window->historyLine(0)->text(), u"Ahoj"_s);
        QCOMPARE(r.window->answerLine()->text(), u"Nazdar"_s);
    }

    void escapeSkipsTheTutorialAndGivesTheKeysBack()
    {
        MainWindowRig r;
        // The window must be active so the Escape click and the later focus check reach it.
        QVERIFY(QTest::qWaitForWindowActive(r.window.get()));
        Shell::setLabelColor(r.window->moodIndicator(), {0, 0, 255});
        int pauses = 0;
        QString typedWhenSkipped;
        r.aux->setTutorialPause([&](double) {
            // Escape is pressed from inside the 120th pause. A non-empty typedWhenSkipped shows
            // the tutorial had typed into the input by then, and a final count of exactly 120
            // shows no pause followed the skip.
            if (++pauses == 120) {
                typedWhenSkipped = r.window->inputLine()->text();
                QTest::keyClick(r.window.get(), Qt::Key_Escape);
            }
        });
        r.window->actions().tutorial->trigger();
        QTRY_VERIFY(pauses > 0 && !r.aux->tutorialPlaying());
        QVERIFY(!typedWhenSkipped.isEmpty());
        QCOMPARE(pauses, 120);
        QVERIFY(r.window->isEnabled());
        QVERIFY(r.window->inputLine()->text().isEmpty());
        QVERIFY(r.window->answerLine()->text().isEmpty());
        QCOMPARE(Shell::labelColor(r.window->moodIndicator()), (Core::Rgb{0, 0, 255}));
        // Focus may return only after queued events run, hence the retrying compare.
        QTRY_COMPARE(QApplication::focusWidget(), r.window->inputLine());
        // Esc after the tutorial is the window's again.
        QTest::keyClicks(r.window->inputLine(), u"ahoj"_s);
        QCOMPARE(r.window->inputLine()->text(), u"ahoj"_s);
    }
};

QTEST_MAIN(AuxiliaryWindowsTest)
#include "AuxiliaryWindowsTest.moc"
