/*
 * Drives the whole desktop application through its widgets with Qt Test. ShellFixture supplies a
 * temporary data folder, settings, a fake platform, a clock and a random source. It records each
 * message box by title and text and answers boxes from its replies map by title. Each test starts
 * the app, types or clicks as a user would, and checks the windows, the session state and the
 * settings written. The frontend's waiter is called at each pause a turn makes, so a test can
 * record pause lengths or act in the middle of a turn while the window is locked.
 */
#include "ShellFixture.h"

#include "fakes/FakeSpeech.h"

#include "shell/HistoryPanel.h"
#include "shell/LoadingWindow.h"
#include "shell/TypingSpeedWindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

class DesktopTest : public QObject
{
    Q_OBJECT

private:
    // Key by key, with texts that have no key code of their own (Czech letters).
    static void typeText(QWidget* widget, const QString& text)
    {
        // Each character is sent as its own press and release, with Key_unknown and the character
        // as text, which a line edit inserts as typed.
        for (QChar c : text) {
            QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    static void say(Shell::MainWindow& window, const QString& sentence)
    {
        // Setting the text directly and pressing Return sends the sentence as a single turn.
        window.inputLine()->setFocus();
        window.inputLine()->setText(sentence);
        QTest::keyClick(window.inputLine(), Qt::Key_Return);
    }

private slots:
    void initTestCase()
    {
        // Test mode keeps standard paths away from the real user folders.
        QStandardPaths::setTestModeEnabled(true);
        // Tests close windows and then carry on, so closing the last window must not quit the
        // application.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void firstRunGoesThroughTheQuestionnaire()
    {
        ShellFixture f;
        // Yes to the box titled Ikonka leads to the single shortcut call checked below.
        f.replies.insert(u"Ikonka"_s, Shell::BoxReply::Yes);
        Shell::DesktopApp& app = f.start();
        // Someone who never registered gets the questionnaire without a word about versions.
        QVERIFY(f.titles().isEmpty());
        QVERIFY(!app.mainWindow());
        QVERIFY(app.session().state.registrationOpen);
        Shell::RegistrationWindow* form = app.registrationWindow();
        QVERIFY(form);
        // The questionnaire opens with a proposed name.
        QCOMPARE(form->nameField()->text(), u"Josef"_s);

        // The proposal is selected: the name typed replaces it.
        QVERIFY(QTest::qWaitForWindowActive(form));
        QTRY_VERIFY(form->nameField()->hasSelectedText());
        // The first letter typed is capitalised, and the salutation is derived from the name as it
        // is typed.
        typeText(form->nameField(), u"zdeněk"_s);
        QCOMPARE(form->nameField()->text(), u"Zdeněk"_s);
        QCOMPARE(form->salutationField()->text(), u"Zdeňku"_s);
        // A day and month written without zeros is stored as 01.05.
        form->birthDateField()->setText(u"1.5"_s);
        // Enter in any field presses "Hotovo !!".
        QTest::keyClick(form->birthDateField(), Qt::Key_Return);

        QVERIFY(Core::settingsComplete(f.settings));
        QCOMPARE(f.settings.read(u"User"_s, u"Name"_s), u"Zdeněk"_s);
        QCOMPARE(f.settings.read(u"User"_s, u"BirthDate"_s), u"01.05"_s);
        // The questionnaire writes a typing speed of 15.
        QCOMPARE(f.settings.read(u"Options"_s, u"SpeedText"_s), u"15"_s);
        QCOMPARE(f.platform.calls.size(), 1);
        QVERIFY(f.platform.calls[0].startsWith(u"shortcut Drmlik verze 1.15 "_s));
        QVERIFY(app.mainWindow());
        QVERIFY(app.mainWindow()->isVisible());
        QCOMPARE(app.mainWindow()->userNameLabel()->text(), u"Zdeněk :"_s);
        QVERIFY(!app.session().state.registrationOpen);
        QVERIFY(!app.finished());
        QVERIFY(!app.registrationWindow());
        // The loading window ran once: the tables stay loaded for the reopened window.
        QVERIFY(app.session().knowledgeLoaded);
    }

    void questionnaireRefusesBlanksAndBadAnswers()
    {
        ShellFixture f;
        Shell::DesktopApp& app = f.start();
        Shell::RegistrationWindow* form = app.registrationWindow();
        QVERIFY(form);
        f.boxes.clear();
        form->nameField()->clear();
        // The trailing space is not kept and brings up the Smůla. box once.
        typeText(form->nameField(), u"josef "_s);
        QCOMPARE(form->nameField()->text(), u"Josef"_s);
        QCOMPARE(form->salutationField()->text(), u"Josefe"_s);
        QCOMPARE(f.titles(), QStringList{u"Smůla."_s});

        // The bot's name gets the same capital letter and derived salutation as the user's.
        form->botNameField()->setText(u"bůh"_s);
        QCOMPARE(form->botNameField()->text(), u"Bůh"_s);
        QCOMPARE(form->botSalutationField()->text(), u"Bože"_s);

        f.boxes.clear();
        form->birthDateField()->setText(u"1a.05"_s);
        // A date containing a letter is refused with a user-error box; the settings stay
        // incomplete and the form stays open.
        QTest::mouseClick(form->doneButton(), Qt::LeftButton);
        QCOMPARE(f.titles(), QStringList{u"Chyba uživatele"_s});
        QVERIFY(!Core::settingsComplete(f.settings));
        QVERIFY(form->isVisible());

        // Closing the questionnaire on the first run ends the program without writing anything.
        form->close();
        QVERIFY(app.finished());
        QVERIFY(f.settings.read(u"User"_s, u"Name"_s).isEmpty());
    }

    void emptyBirthDateKeptByCancelLeavesTheQuestionnaireOpen()
    {
        ShellFixture f;
        f.replies.insert(u"Ikonka"_s, Shell::BoxReply::No);
        // The box with no title is answered Cancel, which keeps the empty birth date.
        f.replies.insert(QString(), Shell::BoxReply::Cancel);
        Shell::DesktopApp& app = f.start();
        Shell::RegistrationWindow* form = app.registrationWindow();
        QVERIFY(form);
        f.boxes.clear();
        form->birthDateField()->clear();
        QTest::mouseClick(form->doneButton(), Qt::LeftButton);
        // The untitled box comes first, then the shortcut question, then the new-version note.
        QCOMPARE(f.titles(), (QStringList{QString(), u"Ikonka"_s, u"Nová verze"_s}));
        // The answers are still incomplete: no window would be left, so the questionnaire stays.
        QVERIFY(!app.finished());
        QVERIFY(!app.mainWindow());
        QCOMPARE(app.registrationWindow(), form);
        QVERIFY(form->isVisible());
        QVERIFY(app.session().state.registrationOpen);
        form->close();
        QVERIFY(app.finished());
    }

    void sentenceAndAnswerAppearInThePanel()
    {
        ShellFixture f;
        f.completeSettings();
        Shell::DesktopApp& app = f.start();
        Shell::MainWindow* window = app.mainWindow();
        QVERIFY(window && window->isVisible());
        QVERIFY(f.boxes.isEmpty());
        QCOMPARE(window->windowTitle(), u"Drmlik Verze 1.15"_s);
        // The client area has the classic size of 794 by 241.
        QCOMPARE(window->clientArea()->size(), QSize(794, 241));

        say(*window, u"Ahoj"_s);
        QCOMPARE(window->historyLine(0)->text(), u"Ahoj"_s);
        QVERIFY(!window->answerLine()->text().isEmpty());
        // An answer starting with Nemohl would be a missing-file message, which would mean the
        // data did not load.
        QVERIFY2(!window->answerLine()->text().startsWith(u"Nemohl"_s), qPrintable(window->answerLine()->text()));
        QVERIFY(window->answerLine()->isVisibleTo(window));
        // The answer line shows the session's answer, and the mood indicator shows its label.
        QCOMPARE(window->answerLine()->text(), app.session().state.answer);
        QVERIFY(window->inputLine()->text().isEmpty());
        QVERIFY(window->inputLine()->isEnabled());
        QVERIFY(!window->isLocked());
        QCOMPARE(window->moodIndicator()->text(), app.session().state.moodLabel);
    }

    void sixTurnsKeepTheClassicRowsAndTheWholeConversation()
    {
        ShellFixture f;
        f.completeSettings();
        Shell::DesktopApp& app = f.start();
        Shell::MainWindow* window = app.mainWindow();
        const QStringList sentences{u"první"_s, u"druhá"_s, u"třetí"_s, u"čtvrtá"_s, u"pátá"_s, u"šestá"_s};
        QStringList answers;
        for (const QString& sentence : sentences) {
            say(*window, sentence);
            answers << window->answerLine()->text();
        }
        // The newest sentence sits in row 0, with its answer in the answer line. Each earlier turn
        // takes two rows, sentence then answer, going back in time, so the second turn ends up in
        // rows 7 and 8.
        QCOMPARE(window->historyLine(0)->text(), u"šestá"_s);
        QCOMPARE(window->historyLine(1)->text(), u"pátá"_s);
        QCOMPARE(window->historyLine(2)->text(), answers[4]);
        QCOMPARE(window->historyLine(3)->text(), u"čtvrtá"_s);
        QCOMPARE(window->historyLine(5)->text(), u"třetí"_s);
        QCOMPARE(window->historyLine(7)->text(), u"druhá"_s);
        QCOMPARE(window->historyLine(8)->text(), answers[1]);
        // The first sentence appears in none of the classic rows.
        for (int i = 0; i < Shell::HistoryPanel::kRows; ++i)
            QVERIFY(window->historyLine(i)->text() != u"první"_s);
        // The first exchange went on below, out of view until scrolled to.
        const std::vector<QLabel*>& older = window->history().olderRows();
        QCOMPARE(older.size(), size_t(2));
        QCOMPARE(older[0]->text(), u"první"_s);
        QCOMPARE(older[1]->text(), answers[0]);
        // The older rows begin below row 8. The scroll bar has room to move but starts at the top.
        QVERIFY(older[0]->y() >= window->historyLine(8)->y() + window->historyLine(8)->height());
        QScrollBar* bar = window->history().view()->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), 0);
        // The whole conversation, oldest first, goes to the clipboard from the pop-up menu.
        window->actions().copyConversation->trigger();
        const QStringList copied = QGuiApplication::clipboard()->text().split(u'\n');
        QCOMPARE(copied.first(), u"první"_s);
        QCOMPARE(copied.at(1), answers[0]);
        QCOMPARE(copied.last(), answers[5]);
        // Six sentences and six answers, one per line.
        QCOMPARE(copied.size(), 12);
    }

    void keysTypedDuringAnAnswerAreKept()
    {
        ShellFixture f;
        f.completeSettings();
        // With TypeItNow at 0 the answer is typed out with pauses, so the waiter below is reached
        // during the turn.
        f.settings.write(u"Options"_s, u"TypeItNow"_s, u"0"_s);
        f.settings.write(u"Options"_s, u"SpeedText"_s, u"5"_s);
        Shell::DesktopApp& app = f.start();
        Shell::MainWindow* window = app.mainWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        bool typed = false;
        // At the first pause the window is locked. The keys sent then go to whichever widget has
        // focus, and they are kept rather than lost.
        app.frontend().setWaiter([&](double, bool) {
            if (typed)
                return;
            typed = true;
            QVERIFY(window->isLocked() && !window->inputLine()->isEnabled());
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
            typeText(target, u"kdo je "_s);
            QTest::keyClick(target, Qt::Key_Backspace);
            typeText(target, u"Ž"_s);
        });
        say(*window, u"Kdo byl Karel IV.?"_s);
        QVERIFY(typed);
        QVERIFY(!window->isLocked());
        // After the turn the kept keys are applied in order: Backspace removed the space, then Ž
        // was added.
        QCOMPARE(window->inputLine()->text(), u"kdo jeŽ"_s);
        QCOMPARE(QApplication::focusWidget(), window->inputLine());
    }

    void scalingAloneNeverAsksAboutTheScreen()
    {
        // 1920×1080 at 200 % is 960×540 logical pixels: the window fits.
        ShellFixture f;
        f.completeSettings();
        f.app = std::make_unique<Shell::DesktopApp>(f.dir.path(), f.settings, f.platform, f.clock, f.random);
        // The screen probe stands in for the real screen in the size and colour checks at start.
        f.app->setScreenProbe([] { return Shell::ScreenInfo{{960, 540}, 24, 1}; });
        f.app->start();
        // No Dotaz question is asked at this logical size.
        QVERIFY(!f.titles().contains(u"Dotaz"_s));
        QVERIFY(f.app->mainWindow());
    }

    void answersAreReadAloudAndTypingStopsThem()
    {
        ShellFixture f;
        f.completeSettings();
        f.settings.write(u"Options"_s, u"ReadAloud"_s, u"1"_s);
        f.settings.write(u"Options"_s, u"SpeechRate"_s, u"-5"_s);
        FakeSpeech speech;
        f.app = std::make_unique<Shell::DesktopApp>(f.dir.path(), f.settings, f.platform, f.clock, f.random);
        f.app->setScreenProbe([] { return Shell::ScreenInfo{{1280, 1024}, 24, 1}; });
        f.app->setSpeech(speech);
        f.app->start();
        Shell::MainWindow* window = f.app->mainWindow();
        QAction* item = window->actions().readAloud;
        QVERIFY(item->isEnabled() && item->isChecked());
        QCOMPARE(item->text(), u"Číst odpovědi nahlas"_s);
        QVERIFY(window->menu(u"settingsMenu"_s)->actions().contains(item));

        say(*window, u"Ahoj"_s);
        QCOMPARE(speech.said, QStringList{window->answerLine()->text()});
        // The stored rate of -5 reaches the speech as -0.5, a tenth of the setting.
        QCOMPARE(speech.rates.last(), -0.5);
        QVERIFY(speech.speaking());
        // A key typed into the input line stops the reading.
        QTest::keyClick(window->inputLine(), Qt::Key_A);
        QVERIFY(!speech.speaking());

        // Off from the menu: remembered, and the next answer stays silent.
        item->trigger();
        QCOMPARE(f.settings.read(u"Options"_s, u"ReadAloud"_s), u"0"_s);
        QVERIFY(!item->isChecked());
        say(*window, u"Jak se máš?"_s);
        QCOMPARE(speech.said.size(), 1);
    }

    void withoutACzechVoiceTheItemSaysWhatToInstall()
    {
        ShellFixture f;
        f.completeSettings();
        f.settings.write(u"Options"_s, u"ReadAloud"_s, u"1"_s);
        FakeSpeech speech;
        // With a reason set, the fake speech cannot read. The item is disabled, unchecked and
        // shows the reason as its tooltip, even though ReadAloud is 1.
        speech.reason = u"Chybí český hlas. Nainstalujte speech-dispatcher-espeak-ng."_s;
        f.app = std::make_unique<Shell::DesktopApp>(f.dir.path(), f.settings, f.platform, f.clock, f.random);
        f.app->setScreenProbe([] { return Shell::ScreenInfo{{1280, 1024}, 24, 1}; });
        f.app->setSpeech(speech);
        f.app->start();
        QAction* item = f.app->mainWindow()->actions().readAloud;
        QVERIFY(!item->isEnabled());
        QVERIFY(!item->isChecked());
        QCOMPARE(item->toolTip(), speech.reason);
        say(*f.app->mainWindow(), u"Ahoj"_s);
        QVERIFY(speech.said.isEmpty());
    }

    void menusChangeTheLiveOptions()
    {
        ShellFixture f;
        f.completeSettings();
        Shell::DesktopApp& app = f.start();
        Shell::MainWindow* window = app.mainWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        const Core::MenuChecks& m = app.session().state.menus;
        // With complete settings the defaults are genius knowledge, grammar checking, fast writing
        // and the first nature.
        QVERIFY((m.knowledge == Core::KnowledgeItem::Genius) && m.grammarCheck && m.fastWrite && m.nature[0]);
        QVERIFY(window->actions().geniusKnowledge->isChecked());

        // F5 selects small knowledge, and pressing it again keeps that selection rather than
        // toggling it.
        QTest::keyClick(window->inputLine(), Qt::Key_F5);
        QVERIFY(m.knowledge == Core::KnowledgeItem::Small);
        QTest::keyClick(window->inputLine(), Qt::Key_F5);
        QVERIFY(m.knowledge == Core::KnowledgeItem::Small);
        QVERIFY(window->actions().smallKnowledge->isChecked() && !window->actions().geniusKnowledge->isChecked());

        // Choosing no knowledge twice also keeps it chosen and turns the databases off; F8 turns
        // them back on with genius knowledge.
        window->actions().noKnowledge->trigger();
        window->actions().noKnowledge->trigger();
        QVERIFY((m.knowledge == Core::KnowledgeItem::None) && app.session().state.databasesOff);
        QTest::keyClick(window->inputLine(), Qt::Key_F8);
        QVERIFY(!app.session().state.databasesOff && m.knowledge == Core::KnowledgeItem::Genius);

        // Ctrl+G toggles grammar checking. Ctrl+P turns fast writing off and unchecks instant
        // typing.
        QTest::keyClick(window->inputLine(), Qt::Key_G, Qt::ControlModifier);
        QVERIFY(!m.grammarCheck);
        QTest::keyClick(window->inputLine(), Qt::Key_G, Qt::ControlModifier);
        QVERIFY(m.grammarCheck);
        QTest::keyClick(window->inputLine(), Qt::Key_P, Qt::ControlModifier);
        QVERIFY(!m.fastWrite);
        QVERIFY(!window->actions().instantTyping->isChecked());

        // The natures are exclusive: choosing the seventh clears the first.
        window->actions().natures[6]->trigger();
        QVERIFY(m.nature[6] && !m.nature[0]);
        QVERIFY(window->actions().natures[6]->isChecked() && !window->actions().natures[0]->isChecked());

        // The transcript item: the check mark is the transcript's state.
        QTest::keyClick(window->inputLine(), Qt::Key_U, Qt::ControlModifier);
        QVERIFY(m.transcript && window->actions().saveTranscript->isChecked());
        // Turning the transcript on creates pokec.txt in the data folder.
        QVERIFY(QFile::exists(f.dir.filePath(u"pokec.txt"_s)));

        // A locked window ignores its menus.
        window->setLocked(true);
        QTest::keyClick(window, Qt::Key_F6);
        window->actions().natures[1]->trigger();
        // Neither F6 nor the nature item changed anything, and the triggered item's check mark is
        // put back.
        QVERIFY((m.knowledge == Core::KnowledgeItem::Genius) && m.nature[6]);
        QVERIFY(!window->actions().natures[1]->isChecked());
        window->setLocked(false);
    }

    void animationsFadeTheSentenceAndTheAnswer()
    {
        ShellFixture f;
        f.completeSettings();
        f.settings.write(u"Options"_s, u"TypeItNow"_s, u"0"_s);
        Shell::DesktopApp& app = f.start();
        Shell::MainWindow* window = app.mainWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        // F9 turns animations on with an Upozornění warning and leaves transparency off.
        QTest::keyClick(window->inputLine(), Qt::Key_F9);
        QVERIFY(f.titles().contains(u"Upozornění"_s));
        QVERIFY(app.session().state.menus.animations && !app.session().state.menus.transparency);
        QList<double> pauses;
        app.frontend().setWaiter([&pauses](double seconds, bool) { pauses << seconds; });
        say(*window, u"Ahoj"_s);
        // Three fades of eight steps: the input line, the sentence and the answer.
        QCOMPARE(pauses.count(0.015), 16);
        QCOMPARE(pauses.count(0.02), 8);
        // After the fades the sentence is blue and the input line has its own colour back.
        QCOMPARE(Shell::textColor(window->historyLine(0)), QColor(0, 0, 255));
        // Red, in the shade that reads on the background.
        QCOMPARE(Shell::labelColor(window->answerLine()), (Core::Rgb{255, 0, 0}));
        QCOMPARE(Shell::textColor(window->inputLine()), Shell::MainWindow::kInputColor);
        QVERIFY(!window->answerLine()->text().isEmpty());
    }

    void inputLineKeepsSeventyNineCharacters()
    {
        ShellFixture f;
        f.completeSettings();
        Shell::MainWindow* window = f.start().mainWindow();
        QLineEdit* input = window->inputLine();
        // Eighty keys leave seventy-nine characters, with the cursor at the end.
        QTest::keyClicks(input, QString(80, u'a'));
        QCOMPARE(input->text().size(), 79);
        QCOMPARE(input->cursorPosition(), 79);
        Shell::setTextColor(input, Shell::MainWindow::kFadedInputColor);
        // Editing after a fade gives the text its normal input colour back.
        QTest::keyClick(input, Qt::Key_Backspace);
        QCOMPARE(Shell::textColor(input), Shell::MainWindow::kInputColor);
    }

    void closingSavesTheMoodAndOtherEndingsDoNot()
    {
        {
            ShellFixture f;
            f.completeSettings();
            f.settings.write(u"Values"_s, u"Nalada"_s, u"2"_s);
            Shell::DesktopApp& app = f.start();
            // The stored level 2 is shown as Dobrá.
            QCOMPARE(app.mainWindow()->moodIndicator()->text(), u"Dobrá"_s);
            app.session().state.moodLevel = 5;
            // Closing the window stores the current level of 5.
            app.mainWindow()->close();
            QVERIFY(app.finished());
            QCOMPARE(f.settings.read(u"Values"_s, u"Nalada"_s), u"5"_s);
        }
        {
            ShellFixture f;
            f.completeSettings();
            f.settings.write(u"Values"_s, u"Nalada"_s, u"2"_s);
            Shell::DesktopApp& app = f.start();
            QVERIFY(QTest::qWaitForWindowActive(app.mainWindow()));
            app.session().state.moodLevel = 5;
            // Ctrl+K ends the program without storing the level.
            QTest::keyClick(app.mainWindow()->inputLine(), Qt::Key_K, Qt::ControlModifier);
            QVERIFY(app.finished());
            QCOMPARE(f.settings.read(u"Values"_s, u"Nalada"_s), u"2"_s);
        }
        {
            ShellFixture f;
            f.completeSettings();
            f.settings.write(u"Values"_s, u"Nalada"_s, u"2"_s);
            Shell::DesktopApp& app = f.start();
            app.session().state.moodLevel = 5;
            // Saying Konec! shows one box, ends the program and leaves the stored level unchanged.
            say(*app.mainWindow(), u"Konec!"_s);
            QCOMPARE(f.boxes.size(), 1);
            QVERIFY(app.finished());
            QCOMPARE(f.settings.read(u"Values"_s, u"Nalada"_s), u"2"_s);
        }
    }

    void closingDuringTypingEndsTheTurnAtOnce()
    {
        ShellFixture f;
        f.completeSettings();
        f.settings.write(u"Options"_s, u"TypeItNow"_s, u"0"_s);
        // SpeedText 40 with TypeItNow 0 makes the answer type out slowly, so the 60 ms timer below
        // fires while the turn is still running.
        f.settings.write(u"Options"_s, u"SpeedText"_s, u"40"_s);
        Shell::DesktopApp& app = f.start();
        Shell::MainWindow* window = app.mainWindow();
        app.session().state.moodLevel = 4;
        bool lockedWhileTyping = false;
        bool secondTurnStarted = false;
        QTimer::singleShot(60, window, [&] {
            lockedWhileTyping = !window->inputLine()->isEnabled() && window->isLocked();
            // Enter during the turn is ignored.
            const QString before = window->historyLine(0)->text();
            // If a second turn started, row 0 would show a new sentence; the flag records whether
            // it did.
            emit window->enterPressed();
            secondTurnStarted = window->historyLine(0)->text() != before;
            // Closing in the middle of a turn ends both the turn and the program, and the level
            // set before, 4, is stored.
            window->close();
        });
        say(*window, u"Jak se máš, kamaráde, co děláš dneska večer?"_s);
        QVERIFY(lockedWhileTyping);
        QVERIFY(!secondTurnStarted);
        QVERIFY(!app.turnRunning());
        QVERIFY(app.finished());
        QCOMPARE(f.settings.read(u"Values"_s, u"Nalada"_s), u"4"_s);
    }

    void dataFileEndingEarlySendsToTheQuestionnaire()
    {
        ShellFixture f;
        f.completeSettings();
        // An empty birthday table makes a question about birthdays fail with the missing-file
        // message, even though the file exists.
        KnowledgeFixture::writeBytes(f.dir.filePath(u"databaze/narozeniny.dbf"_s), {});
        Shell::DesktopApp& app = f.start();
        app.session().state.moodLevel = 2;
        say(*app.mainWindow(), u"Kdo má narozeniny?"_s);
        QCOMPARE(f.boxes.size(), 1);
        QVERIFY(f.boxes[0].text.contains(u"narozeniny.dbf'. Ujistěte se, že existuje!!"_s));
        // The main window goes and the questionnaire opens in its place, with the program still
        // running.
        QVERIFY(!app.mainWindow());
        QVERIFY(app.registrationWindow());
        QVERIFY(!app.finished());
        // The closing steps ran: the mood level is stored.
        QCOMPARE(f.settings.read(u"Values"_s, u"Nalada"_s), u"2"_s);
    }

    void typedAnswerWaitsAfterEveryLetter()
    {
        ShellFixture f;
        f.completeSettings();
        f.settings.write(u"Options"_s, u"TypeItNow"_s, u"0"_s);
        f.settings.write(u"Options"_s, u"SpeedText"_s, u"5"_s);
        Shell::DesktopApp& app = f.start();
        QList<double> pauses;
        app.frontend().setWaiter([&pauses](double seconds, bool) { pauses << seconds; });
        say(*app.mainWindow(), u"..."_s);
        const QString answer = app.mainWindow()->answerLine()->text();
        QVERIFY(!answer.isEmpty());
        const qsizetype letters = answer.size() - answer.count(u' ');
        // SpeedText 5 gives pauses of 0.005 s, at least one for each letter of the answer, spaces
        // not counted.
        QVERIFY2(pauses.count(0.005) >= letters, qPrintable(answer));
    }

    void smallScreenAsksAndLowColourWarns()
    {
        ShellFixture f;
        f.completeSettings();
        f.replies.insert(u"Dotaz"_s, Shell::BoxReply::No);
        f.app = std::make_unique<Shell::DesktopApp>(f.dir.path(), f.settings, f.platform, f.clock, f.random);
        // A screen one pixel narrower than 800 brings up Dotaz, and answering No ends the program
        // before the knowledge loads.
        f.app->setScreenProbe([] { return Shell::ScreenInfo{{799, 600}, 32, 1}; });
        f.app->start();
        QVERIFY(f.app->finished());
        QVERIFY(!f.app->session().knowledgeLoaded);
        QCOMPARE(f.titles(), QStringList{u"Dotaz"_s});

        f.boxes.clear();
        f.app = std::make_unique<Shell::DesktopApp>(f.dir.path(), f.settings, f.platform, f.clock, f.random);
        // At 800 by 600 with 8-bit colour, a Pozor warning about 256 colours comes first, then a
        // Dotaz question, and the program carries on; MsgBoxes/Colors then reads Ne.
        f.app->setScreenProbe([] { return Shell::ScreenInfo{{800, 600}, 8, 1}; });
        f.app->start();
        QVERIFY(!f.app->finished());
        QCOMPARE(f.titles(), (QStringList{u"Pozor"_s, u"Dotaz"_s}));
        QVERIFY(f.boxes[0].text.contains(u" 256 barev"_s));
        QCOMPARE(f.settings.read(u"MsgBoxes"_s, u"Colors"_s), u"Ne"_s);
    }

    void missingBackgroundEndsTheProgram()
    {
        ShellFixture f;
        f.completeSettings();
        // Screen 2 needs pozadi2.jpg, and with that file gone the program ends after one box.
        f.settings.write(u"Options"_s, u"Screen"_s, u"2"_s);
        QFile::remove(f.dir.filePath(u"pictures/pozadi2.jpg"_s));
        Shell::DesktopApp& app = f.start();
        QVERIFY(app.finished());
        QCOMPARE(f.boxes.size(), 1);
        QVERIFY(f.boxes[0].text.startsWith(u"Buď chybí obrázky na pozadí"_s));
    }

    void missingSkinIsReportedInTheAnswerLine()
    {
        ShellFixture f;
        f.completeSettings();
        // A named picture that does not exist is reported in the answer line, and the program
        // carries on.
        f.settings.write(u"Options"_s, u"Screen"_s, u"nic.jpg"_s);
        f.settings.write(u"Options"_s, u"SaveTalk"_s, u"1"_s);
        Shell::DesktopApp& app = f.start();
        QVERIFY(!app.finished());
        QVERIFY(app.mainWindow()->answerLine()->text().contains(u"nic.jpg'. Ujistěte se, že existuje!!"_s));
        // The later restore steps were skipped.
        QVERIFY(!app.session().state.menus.transcript);
    }

    void failedLoadEndsTheProgram()
    {
        ShellFixture f;
        f.completeSettings();
        // Without one intelligence table the load fails, giving exit code 1 and a single Chyba
        // box.
        QFile::remove(f.dir.filePath(u"inteligence/int3ot.dbf"_s));
        Shell::DesktopApp& app = f.start();
        QVERIFY(app.finished());
        QCOMPARE(app.exitCode(), 1);
        // The main window is either never made or never shown.
        QVERIFY(!app.mainWindow() || !app.mainWindow()->isVisible());
        QCOMPARE(f.titles(), QStringList{u"Chyba"_s});
        QVERIFY(f.boxes[0].text.startsWith(u"Vyskytla se chyba:\n"_s));
        QVERIFY(f.boxes[0].text.endsWith(u"Program bude ukončen."_s));
    }

    void historyRowsFollowOneAnotherAndScrollIntoView()
    {
        QWidget host;
        host.resize(794, 241);
        Shell::HistoryPanel panel(&host);
        panel.scroll(u"otázka"_s);
        // An answer of 150 words wraps to at least four lines, and its height is a whole number of
        // lines.
        panel.setAnswerText(QString(u"slovo "_s).repeated(150).trimmed());
        for (int i = 1; i < Shell::HistoryPanel::kRows; ++i)
            panel.row(i)->setText(u"řádek"_s);
        panel.layout(true);
        QVERIFY(panel.answerLine()->height() >= 4 * Shell::HistoryPanel::kLineHeight);
        QCOMPARE(panel.answerLine()->height() % Shell::HistoryPanel::kLineHeight, 0);
        // The view ends at the classic edge; the rows below it are there to scroll to, none overlaps.
        QCOMPARE(panel.view()->geometry().bottom() + 1, Shell::HistoryPanel::kBottomEdge);
        const QLabel* above = panel.answerLine();
        for (int i = 1; i < Shell::HistoryPanel::kRows; ++i) {
            const QLabel* row = panel.row(i);
            // Each row starts where the one above it ends, beginning below the answer line.
            QCOMPARE(row->y(), above->y() + above->height());
            above = row;
        }
        const QWidget* rows = panel.row(8)->parentWidget();
        QVERIFY(rows->height() >= above->y() + above->height());
        // The rows' container is taller than the viewport, so the view can scroll.
        QVERIFY(rows->height() > panel.view()->viewport()->height());
    }

    void typingSpeedWindowStoresTheDelay()
    {
        ShellFixture f;
        f.completeSettings();
        Shell::DesktopApp& app = f.start();
        QTest::keyClick(app.mainWindow()->inputLine(), Qt::Key_Escape);
        app.mainWindow()->actions().typingSpeed->trigger();
        auto* speed = app.mainWindow()->findChild<Shell::TypingSpeedWindow*>();
        QVERIFY(speed);
        QCOMPARE(speed->speedField()->text(), u"0"_s);
        speed->speedField()->setText(u"abc"_s);
        // Text that is not a number is refused with the Rychlost vypisování. box.
        QTest::mouseClick(speed->okButton(), Qt::LeftButton);
        QCOMPARE(f.titles(), QStringList{u"Rychlost vypisování."_s});
        speed->speedField()->setText(u"25"_s);
        QTest::mouseClick(speed->okButton(), Qt::LeftButton);
        QCOMPARE(f.settings.read(u"Options"_s, u"SpeedText"_s), u"25"_s);
        // A valid delay is stored and applied to the session at once.
        QCOMPARE(app.session().state.typingDelay, 25);

        // A longer delay set elsewhere is shown whole and kept by OK.
        app.session().state.typingDelay = 1500;
        // Waits until the window closed by OK is gone, so that findChild below finds the new one.
        QTRY_VERIFY(!app.mainWindow()->findChild<Shell::TypingSpeedWindow*>());
        app.mainWindow()->actions().typingSpeed->trigger();
        speed = app.mainWindow()->findChild<Shell::TypingSpeedWindow*>();
        QVERIFY(speed);
        // The delay of 1500 is shown in full, and OK stores it unchanged.
        QCOMPARE(speed->speedField()->text(), u"1500"_s);
        QTest::mouseClick(speed->okButton(), Qt::LeftButton);
        QCOMPARE(f.settings.read(u"Options"_s, u"SpeedText"_s), u"1500"_s);
    }

    void loadingWindowShowsTheProgress()
    {
        Shell::LoadingWindow loading{QPixmap()};
        // A bar length of 150 shows 100% with barEnd at 435, and a length of 45 shows 45%.
        loading.setBarLength(150);
        QCOMPARE(loading.percentText(), u"100%"_s);
        QCOMPARE(loading.barEnd(), 435);
        loading.setBarLength(45);
        QCOMPARE(loading.percentText(), u"45%"_s);
        // Marking one load step shows only that step's mark.
        loading.mark(Knowledge::LoadMark::People);
        QVERIFY(loading.markShown(Knowledge::LoadMark::People));
        QVERIFY(!loading.markShown(Knowledge::LoadMark::Geography));
    }
};

// QTEST_MAIN creates the application object the widgets need and runs each private slot as a test.
// The .moc include supplies the meta-object code for a Q_OBJECT class defined in a .cpp file.
QTEST_MAIN(DesktopTest)
#include "DesktopTest.moc"
