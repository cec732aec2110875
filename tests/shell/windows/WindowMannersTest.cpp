#include "MainWindowRig.h"

#include "shell/AboutWindow.h"
#include "shell/HelpWindow.h"
#include "shell/HistoryPanel.h"
#include "shell/MessageBox.h"
#include "shell/Readability.h"
#include "shell/RegistrationWindow.h"
#include "shell/SettingsDialog.h"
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
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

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
        QCOMPARE(QApplication::focusWidget(), input);

        // The tutorial disables the whole window; afterwards Enter must not send an empty line.
        r.aux->setTutorialPause([](double) {});
        r.window->actions().tutor->trigger();
        QTRY_VERIFY(!r.aux->tutorialPlaying());
        QTRY_COMPARE(QApplication::focusWidget(), input);
        QTest::keyClicks(QApplication::focusWidget(), u"ahoj"_s);
        QCOMPARE(input->text(), u"ahoj"_s);

        // The settings dialog disables the window while it is open.
        r.window->actions().mainopt->trigger();
        auto* dialog = r.window->findChild<Shell::SettingsDialog*>();
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isActiveWindow());
        dialog->cancel();
        QTRY_COMPARE(QApplication::focusWidget(), input);

        // The help window, closed by its "Konec" from the keyboard.
        r.window->actions().index->trigger();
        auto* help = r.window->findChild<Shell::HelpWindow*>();
        QVERIFY(help);
        QTRY_VERIFY(help->isActiveWindow());
        help->item(2)->setFocus();
        QTest::keyClick(help->item(2), Qt::Key_Return);
        QVERIFY(!help->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), input);
    }

    void boxesSpeakCzechAndShowTheirWholeTitle()
    {
        using Shell::BoxButtons;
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
        r.window->move(3, 180);
        QTRY_COMPARE(r.window->pos(), QPoint(3, 180));
        const QPoint mainCentre = r.window->frameGeometry().center();
        const auto box = Shell::buildBox({nullptr, u"Ikona již existuje !"_s, u"Chybka"_s, Shell::BoxButtons::Ok,
                                          Shell::BoxIcon::None});
        box->show();
        QVERIFY((box->frameGeometry().center() - mainCentre).manhattanLength() <= 2);

        Core::MemorySettingsStore settings;
        FakePlatform platform;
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
        QCOMPARE(name->geometry().right() + 1, Shell::MainWindow::kLabel1Right);
        QVERIFY(name->x() >= 0);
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
        for (const QWidget* field : form.findChildren<QLineEdit*>())
            if (field->parentWidget() == &form)
                QVERIFY(field->height() >= field->sizeHint().height());
        QComboBox* sex = form.sexField();
        QVERIFY(sex->height() >= sex->sizeHint().height());
        for (const QWidget* child : form.findChildren<QWidget*>())
            if (child->parentWidget() == &form)
                QVERIFY2(form.rect().contains(child->geometry()), qPrintable(child->objectName()));
        sex->showPopup();
        const QRect womanRow = sex->view()->visualRect(sex->model()->index(1, 0));
        QVERIFY(womanRow.height() >= sex->fontMetrics().height());
        sex->hidePopup();
    }

    void historyShowsWholeLinesAtOnePitch()
    {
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
        QTest::keyClick(r.window->inputLine(), Qt::Key_F10);
        QTRY_VERIFY(r.window->menuBar()->activeAction() != nullptr);
        QCOMPARE(r.window->menuBar()->activeAction()->text(), u"Program"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

        r.window->actions().mainopt->trigger();
        auto* dialog = r.window->findChild<Shell::SettingsDialog*>();
        QVERIFY(dialog);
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
        static QList<std::pair<QObject*, QAccessible::Event>> events;
        events.clear();
        Shell::setAccessibilitySink([](QAccessibleEvent* event) {
            events << std::pair{event->object(), event->type()};
        });
        frontend.answerPresented(u"Ahoj."_s);
        Shell::setAccessibilitySink(nullptr);
        QCOMPARE(r.window->answerLine()->text(), u"Ahoj."_s);
        QVERIFY(events.contains(std::pair<QObject*, QAccessible::Event>{r.window->answerLine(), QAccessible::Alert}));
    }

    void dialogsFollowTheDesktopPaletteAndTheMainWindowKeepsItsLook()
    {
        const QPalette original = QApplication::palette();
        QPalette dark = original;
        dark.setColor(QPalette::Window, QColor(40, 40, 44));
        dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
        dark.setColor(QPalette::Base, QColor(28, 28, 30));
        dark.setColor(QPalette::Text, QColor(230, 230, 230));
        QApplication::setPalette(dark);
        {
            MainWindowRig r;
            QCOMPARE(r.window->inputLine()->palette().color(QPalette::Base), QColor(Qt::white));
            QCOMPARE(r.window->inputLine()->palette().color(QPalette::Text), QColor(0, 0, 192));
            QCOMPARE(Shell::shownLabelColor(r.window->historyLine(1)), (Core::Rgb{0, 0, 255}));

            r.window->actions().mainopt->trigger();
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
};

QTEST_MAIN(WindowMannersTest)
#include "WindowMannersTest.moc"
