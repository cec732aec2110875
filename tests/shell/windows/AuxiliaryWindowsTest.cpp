#include "MainWindowRig.h"

#include "shell/AboutWindow.h"
#include "shell/AuxiliaryWindows.h"
#include "shell/HelpWindow.h"
#include "shell/HistoryPanel.h"
#include "shell/MainWindow.h"
#include "shell/ProgramListWindow.h"
#include "shell/SettingsDialog.h"
#include "shell/TeachingPanel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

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
    void settingsFromTheMenuUpdateTheCheckMarks()
    {
        MainWindowRig r;
        r.settings.write(u"Options"_s, u"Knowledge"_s, u"4"_s);
        r.window->actions().mainopt->trigger();
        const auto dialogs = openWindows<Shell::SettingsDialog>(*r.window);
        QCOMPARE(dialogs.size(), 1);
        dialogs.first()->findChild<QComboBox*>(u"Combo3"_s)->setCurrentText(u"Velká"_s);
        dialogs.first()->findChild<QComboBox*>(u"Combo4"_s)->setCurrentText(u"Oblaka - Noc"_s);
        dialogs.first()->save();
        QVERIFY(r.window->actions().big->isChecked());
        QVERIFY(!r.window->actions().genius->isChecked());
        QVERIFY(r.window->actions().clnight->isChecked());
        QVERIFY(!r.window->actions().laNormal->isChecked());
        QCOMPARE(r.settings.read(u"Options"_s, u"Knowledge"_s), u"3"_s);

        // The pop-up item opens the same dialog, once.
        r.window->actions().mainopt2->trigger();
        r.window->actions().mainopt->trigger();
        QCOMPARE(openWindows<Shell::SettingsDialog>(*r.window).size(), 1);
    }

    void programListHidesTheMainWindowUntilOk()
    {
        MainWindowRig r;
        r.window->actions().PrKeSp->trigger();
        QVERIFY(!r.window->isVisible());
        const auto lists = openWindows<Shell::ProgramListWindow>(*r.window);
        QCOMPARE(lists.size(), 1);
        lists.first()->finish();
        QVERIFY(r.window->isVisible());
    }

    void helpAboutAndCreditsOpenOnceAndCloseWithTheWindowsFocus()
    {
        MainWindowRig r;
        r.window->actions().index->trigger();
        r.window->actions().index2->trigger();
        r.window->actions().aboutme->trigger();
        r.window->actions().credits->trigger();
        QCOMPARE(openWindows<Shell::HelpWindow>(*r.window).size(), 1);
        QCOMPARE(openWindows<Shell::AboutWindow>(*r.window).size(), 1);
        QCOMPARE(openWindows<QDialog>(*r.window).size(), 3);
        emit r.window->focusedItself();
        QVERIFY(openWindows<QDialog>(*r.window).isEmpty());
    }

    void developerShortcutShowsTheTeachingConsole()
    {
        MainWindowRig r;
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

    void tutorialLeavesTheMoodColour()
    {
        MainWindowRig r;
        Shell::setLabelColor(r.window->moodIndicator(), {0, 0, 255});
        r.window->showMood(u"Dobrá"_s);
        int pauses = 0;
        r.aux->setTutorialPause([&](double) { ++pauses; });
        r.window->actions().tutor->trigger();
        QTRY_VERIFY(pauses > 0 && !r.aux->tutorialPlaying());
        QCOMPARE(Shell::labelColor(r.window->moodIndicator()), (Core::Rgb{0, 0, 255}));
        QVERIFY(r.window->isEnabled());
        QVERIFY(r.window->inputLine()->text().isEmpty());
        QCOMPARE(r.window->moodIndicator()->text(), u"Dobrá"_s);
    }
};

QTEST_MAIN(AuxiliaryWindowsTest)
#include "AuxiliaryWindowsTest.moc"
