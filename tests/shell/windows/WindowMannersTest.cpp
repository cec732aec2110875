/*
 * Checks how the shell's windows behave toward the user. It covers focus returning to the input
 * line after the tutorial, the settings dialog and the help window, and Czech button texts and
 * whole titles in message boxes. It also checks boxes and windows opening centred, labels and
 * fields sized by their font, history lines at a fixed pitch, accessible names, menu mnemonics and
 * tab order, answer announcements, palette handling, editing shortcuts, resizing and Qt's own
 * Czech texts. Most tests build a MainWindowRig around a real main window. The helpers
 * buttonTexts, inkRows and lineStarts turn boxes and rendered text into lists the checks can
 * compare.
 */
#include "MainWindowRig.h"


#include "shell/AboutWindow.h"
#include "shell/HelpWindow.h"
#include "shell/HistoryPanel.h"
#include "shell/MessageBox.h"
#include "shell/Readability.h"
#include "shell/RegistrationWindow.h"
#include "shell/SettingsDialog.h"
#include "shell/Translations.h"
#include "shell/TypingSpeedWindow.h"
#include "shell/WidgetFrontend.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QMenu>
#include <QScrollArea>
#include <QSet>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// The texts are sorted, so the comparison does not depend on the order in which the platform style
// lays out the buttons.
QStringList buttonTexts(const QMessageBox& box)
{
    QStringList texts;
    for (const QAbstractButton* button : box.buttons())
        texts << button->text();
    texts.sort();
    return texts;
}

/// Rows of a picture that hold any pixel darker than the background (the ink of the letters).
QList<int> inkRows(const QImage& image)
{
    // A row counts as ink when any pixel is darker than gray 160. The inner loop stops at the
    // first such pixel, so each row appears once, in ascending order.
    QList<int> rows;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 160) {
                rows << y;
                break;
            }
    return rows;
}

/// The first row of each block of ink rows.
QList<int> lineStarts(const QList<int>& rows)
{
    // A new block starts wherever a row does not follow its predecessor: rows {3,4,5,20,21} give
    // starts {3,20}.
    QList<int> starts;
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (i == 0 || rows[i] != rows[i - 1] + 1)
            starts << rows[i];
    return starts;
}

} // namespace

class WindowMannersTest : public QObject
{
    Q_OBJECT

private slots:
    void typingGoesBackToTheInputLine()
    {
        MainWindowRig r;
        QVERIFY(QTest::qWaitForWindowActive(r.window.get()));
        QLineEdit* input = r.window->inputLine();
        // The input line has focus as soon as the window is active, before anything is typed.
        QCOMPARE(QApplication::focusWidget(), input);

        // The tutorial disables the whole window; afterwards Enter must not send an empty line.
        r.aux->setTutorialPause([](double) {});
        r.window->actions().tutorial->trigger();
        QTRY_VERIFY(!r.aux->tutorialPlaying());
        QTRY_COMPARE(QApplication::focusWidget(), input);
        // The keys go to whatever has focus, so the text reaching the input line proves that focus
        // came back there.
        QTest::keyClicks(QApplication::focusWidget(), u"ahoj"_s);
        QCOMPARE(input->text(), u"ahoj"_s);

        // The settings dialog disables the window while it is open.
        r.window->actions().settings->trigger();
        // The dialog is a child of the main window, so findChild locates the one that was just
        // opened.
        auto* dialog = r.window->findChild<Shell::SettingsDialog*>();
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isActiveWindow());
        dialog->cancel();
        QTRY_COMPARE(QApplication::focusWidget(), input);

        // The help window, closed by its "Konec" from the keyboard.
        r.window->actions().help->trigger();
        auto* help = r.window->findChild<Shell::HelpWindow*>();
        QVERIFY(help);
        QTRY_VERIFY(help->isActiveWindow());
        // Item 2 is the help window's "Konec". Return on it closes the window, and focus must
        // return to the input line.
        help->item(2)->setFocus();
        QTest::keyClick(help->item(2), Qt::Key_Return);
        QVERIFY(!help->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), input);

        // Esc closes it too.
        settleDeletes();
        r.window->actions().help->trigger();
        help = r.window->findChild<Shell::HelpWindow*>();
        QVERIFY(help);
        QTRY_VERIFY(help->isActiveWindow());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!help->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), input);
    }

    void boxesSpeakCzechAndShowTheirWholeTitle()
    {
        using Shell::BoxButtons;
        // Each case gives a title, the button set and the expected button texts, already in sorted
        // order to match buttonTexts.
        const QList<std::tuple<QString, BoxButtons, QStringList>> cases{
            {u"Chybka"_s, BoxButtons::Ok, {u"OK"_s}},
            {u"Sbohem"_s, BoxButtons::Ok, {u"OK"_s}},
            {u"Dotaz"_s, BoxButtons::YesNo, {u"Ano"_s, u"Ne"_s}},
            {u"Rychlost vypisování."_s, BoxButtons::OkCancel, {u"OK"_s, u"Zrušit"_s}},
            {u"Pravděpodobně dlouhý nadpis okna se zprávou"_s, BoxButtons::Ok, {u"OK"_s}}};
        for (const auto& [title, buttons, texts] : cases) {
            const auto box = Shell::buildBox({nullptr, u"Ahoj."_s, title, buttons, Shell::BoxIcon::None});
            QCOMPARE(buttonTexts(*box), texts);
            box->show();
            // The frame draws the title in bold beside its own buttons (about 100 px of them).
            QFont bold = QApplication::font("QMdiSubWindowTitleBar");
            bold.setBold(true);
            QVERIFY2(box->width() >= QFontMetrics(bold).horizontalAdvance(title) + 100, qPrintable(title));
            box->hide();
        }
    }

    void boxesAndWindowsOpenCentred()
    {
        // Before the main window is shown: over the screen.
        {
            // With no main window yet, a box without a parent is centred on the screen's available
            // area, within 2 px of Manhattan distance.
            const auto box = Shell::buildBox({nullptr, u"Pravděpodobně máte novou verzi programu, zkontrolujte prosím "
                                                       u"nastavení."_s,
                                              u"Nová verze"_s, Shell::BoxButtons::Ok, Shell::BoxIcon::None});
            box->show();
            const QPoint screenCentre = box->screen()->availableGeometry().center();
            QVERIFY((box->frameGeometry().center() - screenCentre).manhattanLength() <= 2);
        }
        // Over the main window once it is there, also for a box whose parent is another window.
        MainWindowRig r;
        QVERIFY(QTest::qWaitForWindowExposed(r.window.get()));
        // Moving the window off the screen centre lets the check tell "centred on the window"
        // apart from "centred on the screen".
        r.window->move(3, 180);
        QTRY_COMPARE(r.window->pos(), QPoint(3, 180));
        const QPoint mainCentre = r.window->frameGeometry().center();
        const auto box = Shell::buildBox({nullptr, u"Ikona již existuje !"_s, u"Chybka"_s, Shell::BoxButtons::Ok,
                                          Shell::BoxIcon::None});
        box->show();
        QVERIFY((box->frameGeometry().center() - mainCentre).manhattanLength() <= 2);

        Core::MemorySettingsStore settings;
        FakePlatform platform;
        // The registration window is built without a parent widget, yet it must open centred on
        // the main window.
        auto* form = new Shell::RegistrationWindow(settings, platform, r.app.path());
        form->open(false);
        QVERIFY((form->frameGeometry().center() - mainCentre).manhattanLength() <= 2);
        form->dismiss();

        auto* speed = new Shell::TypingSpeedWindow(r.session, r.fakes.settings, r.window.get());
        speed->show();
        QVERIFY((speed->frameGeometry().center() - mainCentre).manhattanLength() <= 2);
        speed->close();
    }

    void textsAreSizedByTheirFont()
    {
        MainWindowRig r;
        // A 12-letter name beside the input line, right-aligned up to it.
        r.window->showUserName(u"Maximiliánek"_s);
        const QLabel* name = r.window->userNameLabel();
        QVERIFY(name->width() >= name->fontMetrics().horizontalAdvance(u"Maximiliánek :"_s));
        // geometry().right() is x plus width minus 1, hence the +1 when comparing with
        // kUserNameRight. The label must also start at or after x 0.
        QCOMPARE(name->geometry().right() + 1, Shell::MainWindow::kUserNameRight);
        QVERIFY(name->x() >= 0);
        // Each mood text must fit its indicator, and the indicator must end inside kClientWidth.
        for (const QString& mood : {u"Průměrná"_s, u"Skvělá"_s, u"Hrozná"_s}) {
            r.window->showMood(mood);
            const QLabel* indicator = r.window->moodIndicator();
            QVERIFY(indicator->width() >= indicator->fontMetrics().horizontalAdvance(mood));
            QVERIFY(indicator->geometry().right() < Shell::MainWindow::kClientWidth);
        }
        const QLabel* version = r.window->versionLabel();
        QVERIFY(version->width() >= version->fontMetrics().horizontalAdvance(version->text()));

        // The questionnaire: every caption whole, every field as tall as its font needs (carons too).
        Core::MemorySettingsStore settings;
        FakePlatform platform;
        Shell::RegistrationWindow form(settings, platform, r.app.path());
        for (const QLabel* label : form.findChildren<QLabel*>())
            QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(label->text()), qPrintable(label->text()));
        // Only direct children of the form are checked, which leaves out line edits nested inside
        // other controls.
        for (const QWidget* field : form.findChildren<QLineEdit*>())
            if (field->parentWidget() == &form)
                QVERIFY(field->height() >= field->sizeHint().height());
        QComboBox* sex = form.sexField();
        QVERIFY(sex->height() >= sex->sizeHint().height());
        for (const QWidget* child : form.findChildren<QWidget*>())
            if (child->parentWidget() == &form)
                QVERIFY2(form.rect().contains(child->geometry()), qPrintable(child->objectName()));
        // The sex combo's popup is opened so the view lays out its rows; row 1 must be at least
        // one font line tall.
        sex->showPopup();
        const QRect womanRow = sex->view()->visualRect(sex->model()->index(1, 0));
        QVERIFY(womanRow.height() >= sex->fontMetrics().height());
        sex->hidePopup();
    }

    void historyShowsWholeLinesAtOnePitch()
    {
        // A white host keeps the background lighter than the gray 160 threshold, so inkRows sees
        // only the black text.
        QWidget host;
        host.resize(794, 241);
        QPalette white = host.palette();
        white.setColor(QPalette::Window, Qt::white);
        host.setPalette(white);
        host.setAutoFillBackground(true);
        Shell::HistoryPanel panel(&host);
        QLabel* row = panel.row(1);
        Shell::setLabelColor(row, {0, 0, 0});
        row->setText(u"Ahoj\nAhoj\nAhoj"_s);
        // fittedHeight for three lines gives exactly 3 × kLineHeight, and the rendered lines start
        // kLineHeight apart.
        row->resize(Shell::HistoryPanel::kWidth, panel.fittedHeight(row));
        QCOMPARE(row->height(), 3 * Shell::HistoryPanel::kLineHeight);
        const QList<int> starts = lineStarts(inkRows(row->grab().toImage()));
        QCOMPARE(starts.size(), 3);
        QCOMPARE(starts[1] - starts[0], Shell::HistoryPanel::kLineHeight);
        QCOMPARE(starts[2] - starts[1], Shell::HistoryPanel::kLineHeight);
        QVERIFY(inkRows(row->grab().toImage()).last() < row->height());

        // Cut at the panel's edge one and a half lines down: only the whole first line shows.
        row->resize(Shell::HistoryPanel::kWidth, Shell::HistoryPanel::kLineHeight + 7);
        const QList<int> cut = inkRows(row->grab().toImage());
        QVERIFY(!cut.isEmpty());
        QVERIFY(cut.last() < Shell::HistoryPanel::kLineHeight);
    }

    void everyControlHasANameAndTheKeyboardReachesTheMenus()
    {
        MainWindowRig r;
        QVERIFY(QTest::qWaitForWindowActive(r.window.get()));
        QVERIFY(!r.window->inputLine()->accessibleName().isEmpty());
        r.window->inputLine()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), r.window->inputLine());
        // F10 from the input line must activate the first menu of the bar and open its popup.
        QTest::keyClick(r.window->inputLine(), Qt::Key_F10);
        QTRY_VERIFY(r.window->menuBar()->activeAction() != nullptr);
        QCOMPARE(r.window->menuBar()->activeAction()->text(), u"&Program"_s);
        QTRY_VERIFY(QApplication::activePopupWidget());
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        // Esc leaves the menus altogether: what is typed next lands in the input line.
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QTRY_VERIFY(!r.window->menuBar()->activeAction());
        // The window's keyboard focus (the test platform may leave the window itself inactive).
        QTRY_COMPARE(r.window->focusWidget(), r.window->inputLine());
        QTest::keyClicks(r.window->focusWidget(), u"abc"_s);
        QCOMPARE(r.window->inputLine()->text(), u"abc"_s);
        r.window->inputLine()->clear();

        // Every menu of the bar has its own Alt+letter key.
        QSet<QChar> letters;
        for (QAction* menu : r.window->menuBar()->actions()) {
            const QString text = menu->text();
            const qsizetype amp = text.indexOf(u'&');
            QVERIFY2(amp >= 0 && amp + 1 < text.size(), qPrintable(text));
            letters.insert(text.at(amp + 1).toLower());
        }
        QCOMPARE(letters.size(), r.window->menuBar()->actions().size());
        QCOMPARE(QKeySequence::mnemonic(r.window->menu(u"settingsMenu"_s)->title()), QKeySequence(u"Alt+S"_s));

        r.window->actions().settings->trigger();
        auto* dialog = r.window->findChild<Shell::SettingsDialog*>();
        QVERIFY(dialog);
        // Each control that takes focus, is visible, and is a direct child of the dialog must have
        // an accessible name or a non-empty "text" property.
        for (const QWidget* control : dialog->findChildren<QWidget*>()) {
            if (control->focusPolicy() == Qt::NoFocus || !control->isVisibleTo(dialog) ||
                control->parentWidget() != dialog)
                continue;
            const QString name = control->accessibleName().isEmpty() ? control->property("text").toString()
                                                                     : control->accessibleName();
            QVERIFY2(!name.isEmpty(), qPrintable(control->objectName()));
        }
        dialog->cancel();

        Core::MemorySettingsStore settings;
        FakePlatform platform;
        Shell::RegistrationWindow form(settings, platform, r.app.path());
        QCOMPARE(form.nameField()->accessibleName(), u"Křestní jméno nebo přezdívka"_s);
        QCOMPARE(form.sexField()->accessibleName(), u"Pohlaví"_s);
        // Tab walks the rows from top to bottom and ends on "Hotovo !!".
        QList<QWidget*> order{form.nameField()};
        // The walk follows the focus chain until it returns to the name field, capped at 20 steps
        // for a chain that never closes. It keeps only direct children that accept Tab focus.
        for (QWidget* w = form.nameField()->nextInFocusChain(); w != form.nameField() && order.size() < 20;
             w = w->nextInFocusChain())
            if (w->focusPolicy() & Qt::TabFocus && w->parentWidget() == &form)
                order << w;
        const QList<QWidget*> expected{form.nameField(),   form.birthDateField(), form.salutationField(),
                                       form.sexField(),    form.botNameField(),   form.botSalutationField(),
                                       form.doneButton()};
        QCOMPARE(order, expected);
    }

    void eachNewAnswerIsAnnounced()
    {
        MainWindowRig r;
        Shell::WidgetFrontend frontend(r.session);
        frontend.setWindow(r.window.get());
        // The list is static because the sink lambda captures nothing; it is cleared first because
        // a static value outlives the test.
        static QList<std::pair<QObject*, QAccessible::Event>> events;
        events.clear();
        Shell::setAccessibilitySink([](QAccessibleEvent* event) {
            events << std::pair{event->object(), event->type()};
        });
        frontend.answerPresented(u"Ahoj."_s);
        // The sink is removed before the checks, so that nothing later is recorded into the static
        // list.
        Shell::setAccessibilitySink(nullptr);
        QCOMPARE(r.window->answerLine()->text(), u"Ahoj."_s);
        QVERIFY(events.contains(std::pair<QObject*, QAccessible::Event>{r.window->answerLine(), QAccessible::Alert}));
    }

    void dialogsFollowTheDesktopPaletteAndTheMainWindowKeepsItsLook()
    {
        // A dark palette is set for the whole application before the rig is built and put back at
        // the end.
        const QPalette original = QApplication::palette();
        QPalette dark = original;
        dark.setColor(QPalette::Window, QColor(40, 40, 44));
        dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
        dark.setColor(QPalette::Base, QColor(28, 28, 30));
        dark.setColor(QPalette::Text, QColor(230, 230, 230));
        QApplication::setPalette(dark);
        {
            MainWindowRig r;
            // The main window keeps its own colours whatever the palette: a white base, text of
            // (0,0,192) and a history line of (0,0,255).
            QCOMPARE(r.window->inputLine()->palette().color(QPalette::Base), QColor(Qt::white));
            QCOMPARE(r.window->inputLine()->palette().color(QPalette::Text), QColor(0, 0, 192));
            QCOMPARE(Shell::shownLabelColor(r.window->historyLine(1)), (Core::Rgb{0, 0, 255}));

            r.window->actions().settings->trigger();
            auto* dialog = r.window->findChild<Shell::SettingsDialog*>();
            QVERIFY(dialog);
            QCOMPARE(dialog->palette().color(QPalette::Window), QColor(40, 40, 44));
            // The dark blue headings of the dialogs turn to a shade that reads on the dark window.
            for (const QLabel* label : dialog->findChildren<QLabel*>()) {
                const Core::Rgb c = Shell::shownLabelColor(label);
                QVERIFY2(Shell::contrastRatio(QColor(c.red, c.green, c.blue), QColor(40, 40, 44)) >=
                             Shell::kMinimumContrast,
                         qPrintable(label->text()));
            }
            dialog->cancel();
            Shell::AboutWindow about(r.fakes.platform);
            for (const QLabel* label : about.findChildren<QLabel*>()) {
                const Core::Rgb c = Shell::shownLabelColor(label);
                QVERIFY2(Shell::contrastRatio(QColor(c.red, c.green, c.blue), QColor(40, 40, 44)) >=
                             Shell::kMinimumContrast,
                         qPrintable(label->text()));
            }
        }
        QApplication::setPalette(original);
    }

    void standardEditingKeysStayWithTheInputLine()
    {
        MainWindowRig r;
        QVERIFY(QTest::qWaitForWindowActive(r.window.get()));
        QLineEdit* input = r.window->inputLine();
        input->setFocus();
        QTest::keyClicks(input, u"ahoj"_s);
        const bool animations = r.session.state.menus.animations;
        // Ctrl+A must select the input's text and leave the animations setting as it was;
        // animations have F9 instead, as the last check shows.
        QTest::keyClick(input, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(input->selectedText(), u"ahoj"_s);
        QCOMPARE(r.session.state.menus.animations, animations);
        // Cut empties the line, paste brings "ahoj" back, and undo removes the paste again.
        QTest::keyClick(input, Qt::Key_X, Qt::ControlModifier);
        QVERIFY(input->text().isEmpty());
        QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(input->text(), u"ahoj"_s);
        QTest::keyClick(input, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(input->text().isEmpty());
        // No menu item takes a standard editing key.
        const QList<QKeySequence> editing{QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Cut,
                                          QKeySequence::Paste, QKeySequence::Undo, QKeySequence::Redo};
        // No QAction may carry one of the standard editing key sequences as its shortcut.
        for (const QAction* action : r.window->findChildren<QAction*>())
            for (const QKeySequence& key : editing)
                QVERIFY2(action->shortcut().isEmpty() || action->shortcut() != key, qPrintable(action->text()));
        QCOMPARE(r.window->actions().animations->shortcut(), QKeySequence(u"F9"_s));
    }

    void theWindowGrowsAndTheConversationTakesTheRoom()
    {
        MainWindowRig r;
        QVERIFY(QTest::qWaitForWindowExposed(r.window.get()));
        const QSize classic = r.window->size();
        // The classic size is also the minimum size, so the window can only grow.
        QCOMPARE(r.window->minimumSize(), classic);
        QLineEdit* input = r.window->inputLine();
        const QRect inputBefore = input->geometry();
        const int viewBefore = r.window->history().view()->height();

        // Growing by 300 × 200 gives the extra width to the input line and the history lines, and
        // the extra height to the history view, which moves the input line down by 200. The mood
        // and version labels stay inside the client area.
        r.window->resize(classic + QSize(300, 200));
        QTRY_COMPARE(r.window->clientArea()->width(), classic.width() + 300);
        QCOMPARE(input->width(), inputBefore.width() + 300);
        QCOMPARE(input->y(), inputBefore.y() + 200);
        QCOMPARE(r.window->history().view()->height(), viewBefore + 200);
        QCOMPARE(r.window->historyLine(0)->width(), Shell::HistoryPanel::kWidth + 300);
        const QRect client = r.window->clientArea()->rect();
        for (const QWidget* label : {static_cast<QWidget*>(r.window->moodIndicator()), static_cast<QWidget*>(r.window->versionLabel())})
            QVERIFY(client.contains(label->geometry()));
        // Shrinking back to the classic size restores the input line's exact geometry.
        r.window->resize(classic);
        QTRY_COMPARE(input->geometry(), inputBefore);
    }

    void qtsOwnTextsAreCzech()
    {
        // The test is skipped rather than failed when Qt's Czech translation files cannot be
        // installed.
        if (!Shell::installQtCzech())
            QSKIP("Qt's Czech translations are not installed (qt6-translations-l10n)");
        MainWindowRig r;
        std::unique_ptr<QMenu> menu(r.window->inputLine()->createStandardContextMenu());
        QStringList texts;
        for (const QAction* action : menu->actions())
            if (!action->isSeparator())
                texts << action->text();
        QVERIFY(!texts.isEmpty());
        // None of Qt's English defaults for the context menu may remain once the translation is
        // installed.
        for (const QString& english : {u"&Undo"_s, u"&Redo"_s, u"Cu&t"_s, u"&Copy"_s, u"&Paste"_s, u"Delete"_s, u"Select All"_s})
            QVERIFY2(!texts.contains(english), qPrintable(texts.join(u", "_s)));
    }
};

QTEST_MAIN(WindowMannersTest)
#include "WindowMannersTest.moc"
