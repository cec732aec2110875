/*
 * Drives the settings dialog against an in-memory settings store and a session. It checks that the
 * rows show what the "Options" section holds, that saving writes every row back and applies it to
 * the conversation state and the appearance, and that a refused speed or the "nothing" button
 * leaves the store as it was. Each test builds a fresh Rig, which seeds the store, the user and a
 * background, and then opens a dialog over the rig's window. The test edits rows found by object
 * name and ends with save, the OK button or a cancel. Deletion of the dialog is observed through a
 * QPointer after settleDeletes.
 */
#include "LookFixture.h"

#include "fakes/FakeServices.h"
#include "fakes/FakeFrontend.h"
#include "fakes/FakePlatform.h"

#include "core/Services.h"
#include "core/Session.h"
#include "core/SettingsStore.h"
#include "turn/Startup.h"
#include "shell/SettingsDialog.h"
#include "shell/SkinPicker.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using Shell::SettingsDialog;

namespace {

/// A running program's options without its main window.
struct Rig
{
    Rig()
    {
        // The session's folder is the temporary app folder, so files the session writes on saving,
        // such as the transcript pokec.txt, land there and the tests can look for them.
        session.appDir = app.path();
        // This is the baseline the tests measure against: Knowledge "4" and Screen "1" are what
        // the "nothing" button must leave, and SpeedText "15" and Nature "Stroj" are what a
        // refused speed must leave.
        const std::pair<const char16_t*, const char16_t*> options[] = {
            {u"MyName", u"Jan"},      {u"MySalutation", u"Honzo"}, {u"SaveTalk", u"0"},  {u"TypeItNow", u"0"},
            {u"Knowledge", u"4"},     {u"Screen", u"1"},           {u"Transparency", u"1"}, {u"Nature", u"Stroj"},
            {u"Grammar", u"Ano"},     {u"SpeedText", u"15"},       {u"Font", u"Dark"},   {u"Shities", u"Off"},
        };
        for (const auto& [key, value] : options)
            settings.write(u"Options"_s, QString::fromUtf16(key), QString::fromUtf16(value));
        session.state.user = {u"Josef"_s, u"01.05"_s, u"Josefe"_s, u"Muž"_s};
        // The appearance is built after the session state is filled, and it works on the fixture's
        // view and actions. Background 1 is the starting kind that the tests compare against to
        // show that a chosen picture is applied only by saving.
        look = std::make_unique<Shell::Appearance>(session.state, app.path(), w.view(), w.actions());
        look->chooseBackground(1);
    }

    // The dialog is parented to the rig's window and shown without a modal loop, so the test keeps
    // control. The QPointer turns null once the dialog has deleted itself after OK, save or
    // "nothing".
    QPointer<SettingsDialog> open()
    {
        auto* dialog = new SettingsDialog(session, services, *look, &w.window);
        dialog->show();
        return dialog;
    }
    // Rows are looked up by object name; a wrong name gives nullptr, and the following call would
    // crash rather than fail the check.
    static QComboBox* combo(SettingsDialog* d, const char16_t* name) { return d->findChild<QComboBox*>(QString::fromUtf16(name)); }
    // Reads straight from the store's "Options" section, so it shows what was written, not what
    // the dialog displays.
    QString option(const char16_t* key) const { return settings.read(u"Options"_s, QString::fromUtf16(key)); }

    // Members are built in declaration order: fakes must come before the two references that bind
    // into it, and session before look, which the constructor fills from the session state.
    AppFolder app;
    LookWidgets w;
    // Collects the message boxes that the code under test raises, with title, text and buttons, so
    // the tests can inspect them instead of showing them.
    BoxRecorder boxes;
    FakeServices<> fakes;
    Core::Services& services = fakes.services;
    Core::MemorySettingsStore& settings = fakes.settings;
    Core::Session session;
    std::unique_ptr<Shell::Appearance> look;
};

} // namespace

class SettingsDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void showsTheStoredOptions()
    {
        Rig r;
        // These values overwrite the rig's baseline before the dialog opens, because the dialog
        // reads the store when it is built. Screen holds a file name here rather than a number.
        const std::pair<const char16_t*, const char16_t*> stored[] = {
            {u"Knowledge", u"0"}, {u"Screen", u"hory.jpg"}, {u"Nature", u"Vzteklá"}, {u"SaveTalk", u"1"},
            {u"Transparency", u"0"}, {u"Grammar", u"Ne"}, {u"Font", u"Light"}, {u"Shities", u"On"},
            {u"SpeedText", u"25"},
        };
        for (const auto& [key, value] : stored)
            r.settings.write(u"Options"_s, QString::fromUtf16(key), QString::fromUtf16(value));
        auto d = r.open();
        QCOMPARE(d->windowTitle(), u"Nastavení"_s);
        // SaveTalk "1" shows as "Ano". Screen "hory.jpg" selects the "Skin" row and keeps the file
        // as chosenSkinFile rather than as a row of its own.
        QCOMPARE(Rig::combo(d, u"saveTalk")->currentText(), u"Ano"_s);
        QCOMPARE(Rig::combo(d, u"saveTalk")->toolTip(), u"Jo nebo ne, nic těžkýho."_s);
        QCOMPARE(Rig::combo(d, u"typeItNow")->currentText(), u"Ne"_s);
        QCOMPARE(Rig::combo(d, u"knowledge")->currentText(), u"Žádná"_s);
        QCOMPARE(Rig::combo(d, u"screen")->currentText(), u"Skin"_s);
        QCOMPARE(d->chosenSkinFile(), u"hory.jpg"_s);
        QCOMPARE(Rig::combo(d, u"font")->currentText(), u"Světlé"_s);
        QCOMPARE(Rig::combo(d, u"transparency")->currentText(), u"Ne"_s);
        QCOMPARE(Rig::combo(d, u"nature")->currentText(), u"Vzteklá"_s);
        QCOMPARE(Rig::combo(d, u"grammar")->currentText(), u"Ne"_s);
        QCOMPARE(Rig::combo(d, u"rudeness")->currentText(), u"Povolit"_s);
        QCOMPARE(d->findChild<QLineEdit*>(u"speed"_s)->text(), u"25"_s);
        // Opening alone already copies SpeedText into the session's typing delay, 25 here.
        QCOMPARE(r.session.state.typingDelay, 25);
        QVERIFY(!d->skinPicker()); // filling the rows opens no picker
        QCOMPARE(r.look->backgroundKind(), 1); // the picture waits for saving

        // Saving unchanged writes the same values back.
        d->save();
        // Saving rewrites the unchanged values and applies them: the skin file becomes
        // kSkinBackground, and knowledge "0" both sets the knowledge to None and turns
        // databasesOff on.
        QCOMPARE(r.option(u"Knowledge"), u"0"_s);
        QCOMPARE(r.option(u"Screen"), u"hory.jpg"_s);
        QCOMPARE(r.look->backgroundKind(), Shell::kSkinBackground);
        QVERIFY(r.session.state.menus.knowledge == Core::KnowledgeItem::None);
        QVERIFY(r.session.state.databasesOff);
        // Saving closes the dialog and schedules its deletion; settleDeletes runs the deferred
        // deletes, so the QPointer reads null.
        settleDeletes();
        QVERIFY(!d);
    }

    // Knowledge "7" matches no row, so the combo has index -1. Saving with no row selected writes
    // "4" and sets Genius, the same as the baseline value.
    void knowledgeOutsideTheListShowsNothingAndSavesGenius()
    {
        Rig r;
        r.settings.write(u"Options"_s, u"Knowledge"_s, u"7"_s);
        auto d = r.open();
        QCOMPARE(Rig::combo(d, u"knowledge")->currentIndex(), -1);
        d->save();
        QCOMPARE(r.option(u"Knowledge"), u"4"_s);
        QVERIFY(r.session.state.menus.knowledge == Core::KnowledgeItem::Genius);
    }

    void savingWritesEveryRowAndAppliesIt()
    {
        Rig r;
        // The session starts with knowledge None and the databases off, so choosing "Malá" must
        // switch both back, as the check on s.databasesOff shows.
        r.session.state.menus.knowledge = Core::KnowledgeItem::None;
        r.session.state.databasesOff = true;
        auto d = r.open();
        // The spy is attached before any edit; clicking OK must emit applied exactly once.
        QSignalSpy applied(d.data(), &SettingsDialog::applied);
        Rig::combo(d, u"saveTalk")->setCurrentText(u"Ano"_s);
        Rig::combo(d, u"typeItNow")->setCurrentText(u"Ano"_s);
        Rig::combo(d, u"knowledge")->setCurrentText(u"Malá"_s);
        Rig::combo(d, u"screen")->setCurrentText(u"Oblaka - Noc"_s);
        Rig::combo(d, u"font")->setCurrentText(u"Světlé"_s);
        Rig::combo(d, u"transparency")->setCurrentText(u"Ano"_s);
        Rig::combo(d, u"nature")->setCurrentText(u"Nedůvěřivá - Výbušná"_s);
        Rig::combo(d, u"grammar")->setCurrentText(u"Ne"_s);
        Rig::combo(d, u"rudeness")->setCurrentText(u"Povolit"_s);
        // "7.6" shows the rounding: it is saved as "8" and becomes a typing delay of 8.
        d->findChild<QLineEdit*>(u"speed"_s)->setText(u"7.6"_s);
        d->findChild<QPushButton*>(u"ok"_s)->click();

        settleDeletes();
        QVERIFY(!d);
        QCOMPARE(applied.count(), 1);
        // Combo texts are stored as the store's own values: "Oblaka - Noc" becomes Screen "4",
        // "Světlé" becomes Font "Light", "Povolit" becomes Shities "On", and Knowledge "Malá"
        // becomes "1".
        const std::pair<const char16_t*, const char16_t*> expected[] = {
            {u"SaveTalk", u"1"},     {u"TypeItNow", u"1"}, {u"Knowledge", u"1"}, {u"Screen", u"4"},
            {u"Transparency", u"1"}, {u"Nature", u"Nedůvěřivá - Výbušná"}, {u"Grammar", u"Ne"},
            {u"SpeedText", u"8"},    {u"Font", u"Light"},  {u"Shities", u"On"},
        };
        for (const auto& [key, value] : expected)
            QCOMPARE(r.option(key), QString::fromUtf16(value));

        const Core::ConversationState& s = r.session.state;
        QVERIFY((s.menus.knowledge == Core::KnowledgeItem::Small) && !s.databasesOff);
        // The chosen nature marks exactly one entry, index 7, in the menu checks.
        QVERIFY(s.menus.nature[7]);
        QCOMPARE(std::count(s.menus.nature.begin(), s.menus.nature.end(), true), 1);
        QVERIFY(s.menus.fastWrite);
        QVERIFY(!s.menus.grammarCheck);
        QCOMPARE(s.typingDelay, 8);
        QVERIFY(s.pranksAllowed);
        // Background kind 4 checks the fourth of the five background menu entries ("00010"). The
        // light font scheme turns the answer label white.
        QCOMPARE(r.look->backgroundKind(), 4);
        QCOMPARE(r.w.backgroundChecks(), u"00010"_s);
        QCOMPARE(Shell::labelColor(r.w.answer), (Core::Rgb{255, 255, 255}));
        QCOMPARE(r.look->fontScheme(), u"Light"_s);
        // The transcript's check mark and the open file stay in step.
        QVERIFY(s.menus.transcript);
        // SaveTalk "1" opens the transcript file in the app folder as well as checking its menu
        // item.
        QVERIFY(r.session.transcript.isOpen());
        QVERIFY(QFile::exists(r.app.file(u"pokec.txt"_s)));
        // A valid save raises no message box.
        QVERIFY(r.boxes.boxes.isEmpty());
    }

    void aRestartRestoresWhatWasSavedNotWhatTheMenusChanged()
    {
        // Options are saved first and the running menus are changed afterwards; a fresh session
        // restored from the same store must see only the saved values.
        Rig r;
        auto d = r.open();
        Rig::combo(d, u"nature")->setCurrentText(u"Mrzutá"_s);
        Rig::combo(d, u"knowledge")->setCurrentText(u"Velká"_s);
        Rig::combo(d, u"transparency")->setCurrentText(u"Ne"_s);
        d->save();

        // The menus change the running program only.
        Core::MenuChecks& m = r.session.state.menus;
        // The menu checks are changed directly, the way the menus change the running program,
        // without touching the store.
        m.nature.fill(false);
        m.nature[0] = true;
        m.knowledge = Core::KnowledgeItem::Small;
        m.transparency = true;

        // The new session shares only the app folder and the store with the old one, so
        // restoreProfile can take the values only from what save wrote: "Mrzutá" gives nature
        // index 5, "Velká" gives Big, and "Ne" clears transparency.
        Core::Session restarted;
        restarted.appDir = r.app.path();
        Conversation::Startup::restoreProfile(restarted, r.settings);
        const Core::MenuChecks& again = restarted.state.menus;
        QVERIFY(again.nature[5]);
        QVERIFY(again.knowledge == Core::KnowledgeItem::Big);
        QVERIFY(!again.transparency);
    }

    void aSpeedThatIsNoNumberIsRefused_data()
    {
        // Each row must be refused: letters, an empty text, 40000 (above the 32767 limit that
        // typingDelayTexts shows) and a negative value.
        QTest::addColumn<QString>("speed");
        QTest::newRow("letters") << u"abc"_s;
        QTest::newRow("empty") << QString();
        QTest::newRow("too large for the delay") << u"40000"_s;
        QTest::newRow("negative") << u"-5"_s;
    }
    void aSpeedThatIsNoNumberIsRefused()
    {
        QFETCH(QString, speed);
        Rig r;
        auto d = r.open();
        // Another row is changed first to show that a refused speed writes nothing at all, not
        // even the rows that are valid.
        Rig::combo(d, u"nature")->setCurrentText(u"Veselá"_s);
        d->findChild<QLineEdit*>(u"speed"_s)->setText(speed);
        d->save();
        // Exactly one box is raised, with the OK and Cancel buttons.
        QCOMPARE(r.boxes.texts(), QStringList{u"Prosím, zadejte číslo"_s});
        QCOMPARE(r.boxes.boxes.first().title, u"Rychlost vypisování."_s);
        QCOMPARE(r.boxes.boxes.first().buttons, Shell::BoxButtons::OkCancel);
        // The dialog stays open after a refusal, so the user can correct the speed.
        QVERIFY(d && d->isVisible());
        QCOMPARE(r.option(u"Nature"), u"Stroj"_s);
        QCOMPARE(r.option(u"SpeedText"), u"15"_s);
    }

    void typingDelayTexts()
    {
        using Shell::parseTypingDelay;
        // The parser trims blanks (" 3 " gives 3), rounds "7.6" to 8, and accepts 0 to 32767. It
        // refuses 32768, a decimal comma and exponent notation.
        QCOMPARE(parseTypingDelay(u"15"_s), std::optional<int>(15));
        QCOMPARE(parseTypingDelay(u"7.6"_s), std::optional<int>(8));
        QCOMPARE(parseTypingDelay(u" 3 "_s), std::optional<int>(3));
        QCOMPARE(parseTypingDelay(u"0"_s), std::optional<int>(0));
        QCOMPARE(parseTypingDelay(u"32767"_s), std::optional<int>(32767));
        QCOMPARE(parseTypingDelay(u"32768"_s), std::nullopt);
        QCOMPARE(parseTypingDelay(u"7,6"_s), std::nullopt);
        QCOMPARE(parseTypingDelay(u"1e3"_s), std::nullopt);
    }

    void nothingButtonWritesNothing()
    {
        Rig r;
        auto d = r.open();
        // Both rows are changed but then discarded: the store keeps "4" and "1", and the
        // background stays 1.
        Rig::combo(d, u"knowledge")->setCurrentText(u"Žádná"_s);
        Rig::combo(d, u"screen")->setCurrentText(u"Oblaka - Večer"_s);
        d->findChild<QPushButton*>(u"nothing"_s)->click();
        settleDeletes();
        QVERIFY(!d);
        QCOMPARE(r.option(u"Knowledge"), u"4"_s);
        QCOMPARE(r.option(u"Screen"), u"1"_s);
        QCOMPARE(r.look->backgroundKind(), 1);
        QVERIFY(r.session.state.menus.knowledge != Core::KnowledgeItem::None);
    }

    void choosingSkinOpensThePicker()
    {
        Rig r;
        auto d = r.open();
        QComboBox* screen = Rig::combo(d, u"screen");
        // setCurrentIndex does not emit activated, which Qt sends only for user interaction, so
        // the test emits it itself to open the picker the way a click on the "Skin" row would.
        screen->setCurrentIndex(4);
        emit screen->activated(4);
        QVERIFY(d->skinPicker());
        // Row 2 of the picker's list is pisek.jpg, as the next check shows. Confirming fills
        // chosenSkinFile and marks the menu at once, but leaves the background kind alone.
        d->skinPicker()->fileList()->setCurrentRow(2);
        d->skinPicker()->confirm();
        QCOMPARE(d->chosenSkinFile(), u"pisek.jpg"_s);
        QCOMPARE(screen->currentText(), u"Skin"_s);
        QCOMPARE(r.w.backgroundChecks(), u"00001"_s); // the picker marks the menu at once
        QCOMPARE(r.look->backgroundKind(), 1);       // the picture waits for saving
        d->save();
        QCOMPARE(r.option(u"Screen"), u"pisek.jpg"_s);
        QCOMPARE(r.look->backgroundKind(), Shell::kSkinBackground);
        QCOMPARE(r.look->skinFile(), u"pisek.jpg"_s);

        // A second dialog opens over a store that now holds a skin file. Cancelling the picker
        // there drops the row to "Original" rather than keeping "Skin".
        auto again = r.open();
        QComboBox* row = Rig::combo(again, u"screen");
        emit row->activated(4);
        again->skinPicker()->cancel();
        QCOMPARE(row->currentText(), u"Original"_s);
        again->cancel();
    }

    void doubleClickOnTheFontLabelGivesAHint()
    {
        Rig r;
        auto d = r.open();
        // Double-clicking the lblFont label raises a single message box with the hint text.
        QLabel* label = d->findChild<QLabel*>(u"lblFont"_s);
        QVERIFY(label);
        QTest::mouseDClick(label, Qt::LeftButton);
        QCOMPARE(r.boxes.texts(), QStringList{u"Zkus mi napsat 'zrcadlovyklicekmodrehobuk"_s});
        d->cancel();
    }
};

QTEST_MAIN(SettingsDialogTest)
#include "SettingsDialogTest.moc"
