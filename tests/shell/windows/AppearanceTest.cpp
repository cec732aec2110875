/*
 * Tests `Shell::Appearance` through a Rig that builds it over an AppFolder, a set of LookWidgets
 * and a ConversationState, with a BoxRecorder catching message boxes. Each test calls Appearance's
 * choosers, toggles or `applyStored`, then reads the shown colours with `shownColors` and the menu
 * marks with `backgroundChecks`. The expected marks are five 0/1 characters: one for each of the
 * four built-in backgrounds, then one for the skin item. Separate tests drive `SkinPicker` on its
 * own and through `openSkinPicker`.
 */
#include "LookFixture.h"

#include "shell/SkinPicker.h"

#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using Core::Rgb;
using Shell::Appearance;
using Shell::BoxReply;

// Lets Rgb serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Core::Rgb)

namespace {

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kLightYellow{255, 255, 128};
constexpr Rgb kGrey{192, 192, 192};

// Transparency is set in the state before Appearance is built, so the object starts from the
// wanted state.
struct Rig
{
    explicit Rig(bool transparent = true)
    {
        state.menus.transparency = transparent;
        look = std::make_unique<Appearance>(state, app.path(), w.view(), w.actions());
    }
    AppFolder app;
    LookWidgets w;
    Core::ConversationState state;
    BoxRecorder boxes;
    // Declared last, so it is destroyed first, before the widgets and state it was given.
    std::unique_ptr<Appearance> look;
};

} // namespace

class AppearanceTest : public QObject
{
    Q_OBJECT

private slots:
    // In every row the mark sits at position `kind`. Night with a transparent panel shows white
    // and yellow, and every other row shows red and blue.
    void builtInBackgroundsShowTheirColourSets_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("transparent");
        QTest::addColumn<Rgb>("answers");
        QTest::addColumn<Rgb>("userLines");
        QTest::addColumn<Rgb>("status");
        QTest::addColumn<QString>("checks");
        QTest::newRow("original") << 1 << true << kRed << kBlue << kBlue << u"10000"_s;
        QTest::newRow("noon") << 2 << true << kRed << kBlue << kBlue << u"01000"_s;
        QTest::newRow("evening") << 3 << false << kRed << kBlue << kBlue << u"00100"_s;
        QTest::newRow("night, transparent") << 4 << true << kWhite << kYellow << kYellow << u"00010"_s;
        QTest::newRow("night, opaque") << 4 << false << kRed << kBlue << kBlue << u"00010"_s;
    }
    void builtInBackgroundsShowTheirColourSets()
    {
        QFETCH(int, kind);
        QFETCH(bool, transparent);
        QFETCH(Rgb, answers);
        QFETCH(Rgb, userLines);
        QFETCH(Rgb, status);
        QFETCH(QString, checks);
        Rig r(transparent);
        // A stale skin mark is set first, so the expected marks prove that choosing clears it.
        r.w.skin.setChecked(true);
        // Exactly one `changed` emission is expected for each choice.
        QSignalSpy changed(r.look.get(), &Appearance::changed);

        QVERIFY(r.look->chooseBackground(kind));
        const ShownColors shown = shownColors(r.w);
        QVERIFY(shown.consistent);
        QCOMPARE(shown.answers, answers);
        QCOMPARE(shown.userLines, userLines);
        QCOMPARE(shown.status, status);
        QCOMPARE(r.w.backgroundChecks(), checks);
        QCOMPARE(r.look->backgroundKind(), kind);
        QVERIFY(!r.look->picture().isNull());
        // The chosen picture becomes the window brush's texture, which is expected at 794×241.
        QCOMPARE(r.w.window.palette().brush(QPalette::Window).texture().size(), QSize(794, 241));
        QCOMPARE(changed.count(), 1);
        QVERIFY(r.boxes.boxes.isEmpty());
    }

    // Night swaps colour sets with transparency. Switching off changes only the line colours and
    // leaves the status yellow, and switching on again gives light yellow and white rather than
    // the starting white and yellow.
    void nightFollowsTheTransparencyToggle()
    {
        Rig r;
        QVERIFY(r.look->chooseBackground(4));
        QCOMPARE(shownColors(r.w).answers, kWhite);
        QCOMPARE(shownColors(r.w).userLines, kYellow);

        r.look->toggleTransparency();
        QVERIFY(!r.state.menus.transparency);
        QVERIFY(!r.w.transparency.isChecked());
        QVERIFY(r.w.panel->isVisibleTo(&r.w.window));
        QCOMPARE(shownColors(r.w).answers, kRed);
        QCOMPARE(shownColors(r.w).userLines, kBlue);
        QCOMPARE(shownColors(r.w).status, kYellow); // the lines-only set leaves the status labels

        r.look->toggleTransparency();
        QVERIFY(r.state.menus.transparency);
        QVERIFY(!r.w.panel->isVisibleTo(&r.w.window));
        QCOMPARE(shownColors(r.w).answers, kLightYellow);
        QCOMPARE(shownColors(r.w).userLines, kWhite);
        QCOMPARE(shownColors(r.w).status, kYellow);
        QVERIFY(r.boxes.boxes.isEmpty());
    }

    // Text colour can change only on a skin. On a built-in background both calls show an error box
    // and leave the scheme Dark, so after the skin toggles the total is still 2 boxes.
    void textColourChangesOnlyOnSkins()
    {
        Rig r;
        QVERIFY(r.look->chooseBackground(1));
        r.look->toggleFontColor();
        QCOMPARE(r.boxes.texts(), QStringList{u"Barvu lze měnit jen u skinů"_s});
        QCOMPARE(r.boxes.boxes.last().title, u"Chyba"_s);
        QCOMPARE(shownColors(r.w).answers, kRed);
        r.look->applyLightFont();
        QCOMPARE(r.boxes.texts().last(), u"Barvu písma lze měnit jen u skinů"_s);
        QCOMPARE(shownColors(r.w).userLines, kBlue);
        QCOMPARE(r.look->fontScheme(), u"Dark"_s);

        // A newly chosen skin keeps the current Dark scheme, so the answers stay red until the
        // toggle.
        QVERIFY(r.look->chooseSkin(u"hory.jpg"_s));
        QCOMPARE(r.look->backgroundKind(), Shell::kSkinBackground);
        QCOMPARE(shownColors(r.w).answers, kRed);
        r.look->toggleFontColor();
        QCOMPARE(shownColors(r.w).answers, kLightYellow);
        QCOMPARE(shownColors(r.w).userLines, kWhite);
        QCOMPARE(shownColors(r.w).status, kGrey);
        QCOMPARE(r.look->fontScheme(), u"Light"_s);
        r.look->toggleFontColor();
        QCOMPARE(shownColors(r.w).answers, kRed);
        QCOMPARE(shownColors(r.w).status, kBlue);
        QCOMPARE(r.look->fontScheme(), u"Dark"_s);
        QCOMPARE(r.boxes.boxes.size(), 2);
    }

    // Light was set before the skin, so the skin starts light yellow. After transparency goes off
    // and back on, the skin keeps the red it got.
    void skinKeepsItsColoursWhenTransparencyComesBack()
    {
        Rig r;
        r.look->setFontScheme(u"Light"_s);
        QVERIFY(r.look->chooseBackground(4));
        QVERIFY(r.look->chooseSkin(u"hory.jpg"_s));
        QCOMPARE(r.w.backgroundChecks(), u"00001"_s);
        QCOMPARE(shownColors(r.w).answers, kLightYellow);
        r.look->toggleTransparency(); // off: lines only
        QCOMPARE(shownColors(r.w).answers, kRed);
        r.look->toggleTransparency(); // on again: a skin keeps what it has
        QCOMPARE(shownColors(r.w).answers, kRed);
        QVERIFY(r.state.menus.transparency);
    }

    void transparencyFollowsTheMarkedItemNotThePicture()
    {
        // The settings dialog's picker marks a skin while "Noc" is still shown.
        Rig r(false);
        QVERIFY(r.look->chooseBackground(4));
        // Only the mark moves to the skin while the night picture stays shown. Turning
        // transparency on then follows the skin rule and keeps red and blue.
        r.look->markSkinChosen();
        QCOMPARE(r.w.backgroundChecks(), u"00001"_s);
        r.look->toggleTransparency();
        QVERIFY(r.state.menus.transparency);
        QCOMPARE(shownColors(r.w).answers, kRed);
        QCOMPARE(shownColors(r.w).userLines, kBlue);
    }

    // The first box is answered No from `answers`, and later boxes get the recorder's default Yes.
    // There are four boxes in all: the refused animations question, the accepted animations
    // question, the transparency question and the animations question again.
    void transparencyAndAnimationsExcludeEachOther()
    {
        Rig r;
        QVERIFY(r.look->chooseBackground(1));
        r.boxes.answers = {BoxReply::No};
        r.w.animations.setChecked(true); // the click's own toggle
        r.look->toggleAnimations();
        // Refusing undoes the click's own check, so both the state and the menu item stay off.
        QCOMPARE(r.boxes.texts(),
                 QStringList{u"Pro zapnutí animací musí být průhlednost vypnuta. Chcete ji vypnout?"_s});
        QCOMPARE(r.boxes.boxes.last().title, u"Upozornění"_s);
        QVERIFY(!r.state.menus.animations);
        QVERIFY(!r.w.animations.isChecked());
        QVERIFY(r.state.menus.transparency);

        r.look->toggleAnimations(); // Yes
        QVERIFY(r.state.menus.animations);
        QVERIFY(r.w.animations.isChecked());
        QVERIFY(!r.state.menus.transparency);
        QVERIFY(!r.w.transparency.isChecked());
        QVERIFY(r.w.panel->isVisibleTo(&r.w.window));

        r.look->toggleTransparency(); // Yes
        QCOMPARE(r.boxes.texts().last(), u"Nejdřív musí být vypnuté animace. Chcete je nyní vypnout?"_s);
        QCOMPARE(r.boxes.boxes.last().title, u"Dotaz"_s);
        QVERIFY(!r.state.menus.animations);
        QVERIFY(r.state.menus.transparency);
        QVERIFY(!r.w.panel->isVisibleTo(&r.w.window));

        r.look->toggleAnimations(); // Yes: transparency off again, then animations on
        // Turning animations off asks nothing, so the count stays at the four boxes that switching
        // on raised.
        r.look->toggleAnimations(); // on → off, no question
        QVERIFY(!r.state.menus.animations);
        QCOMPARE(r.boxes.boxes.size(), 4);
    }

    void storedLookIsRestoredInStartUpOrder()
    {
        // "Noc" with an opaque panel keeps the colours chosen while the panel was still transparent.
        Rig r;
        // The arguments are background, transparency flag and font scheme. The background is
        // applied while the panel is still transparent and transparency comes after, so night
        // keeps white and the opaque panel fills its background.
        QVERIFY(r.look->applyStored(u"4"_s, u"0"_s, u"Dark"_s));
        QCOMPARE(shownColors(r.w).answers, kWhite);
        QVERIFY(!r.state.menus.transparency);
        QVERIFY(r.w.panel->isVisibleTo(&r.w.window));
        QVERIFY(r.w.answer->autoFillBackground());

        Rig skin;
        // A stored file name restores a skin, and with transparency on, the answer area is left
        // unfilled.
        QVERIFY(skin.look->applyStored(u"pisek.jpg"_s, u"1"_s, u"Light"_s));
        QCOMPARE(skin.look->backgroundKind(), Shell::kSkinBackground);
        QCOMPARE(skin.w.backgroundChecks(), u"00001"_s);
        QCOMPARE(shownColors(skin.w).answers, kLightYellow);
        QVERIFY(!skin.w.answer->autoFillBackground());

        // "01" is a skin file name, not background 1.
        Rig named;
        // With the fourth argument false, a skin file that does not exist returns false without a
        // box, yet the kind and mark still go to the skin.
        QVERIFY(!named.look->applyStored(u"01"_s, u"1"_s, u"Dark"_s, false));
        QVERIFY(named.boxes.boxes.isEmpty());
        QCOMPARE(named.look->backgroundKind(), Shell::kSkinBackground);
        QCOMPARE(named.w.backgroundChecks(), u"00001"_s);
    }

    void missingPictureChangesNothing()
    {
        Rig r;
        // Noon is shown first, so a failed load must fall back to it.
        QVERIFY(r.look->chooseBackground(2));
        QFile::remove(r.app.file(u"pictures/pozadi3.jpg"_s));
        r.w.evening.setChecked(true); // the click's own toggle
        // The failed load shows one box naming the file, and both the kind and the marks return to
        // noon even though the click had already checked evening.
        QVERIFY(!r.look->chooseBackground(3));
        QCOMPARE(r.boxes.boxes.size(), 1);
        QVERIFY(r.boxes.texts().first().startsWith(u"Nemohl být otevřen soubor:'"_s));
        QVERIFY(r.boxes.texts().first().contains(u"pozadi3.jpg"_s));
        QCOMPARE(r.look->backgroundKind(), 2);
        QCOMPARE(r.w.backgroundChecks(), u"01000"_s);
        r.w.skin.setChecked(true); // "Nastav ..." toggled by its click
        // A missing skin also leaves the kind and marks on noon.
        QVERIFY(!r.look->chooseSkin(u"chybi.jpg"_s));
        QCOMPARE(r.look->backgroundKind(), 2);
        QCOMPARE(r.w.backgroundChecks(), u"01000"_s);
    }

    // The text file placed among the skins must not be listed. Only the three pictures appear, in
    // name order.
    void skinPickerListsPicturesAndAsksForAChoice()
    {
        AppFolder app;
        BoxRecorder boxes;
        QFile other(app.file(u"skins/popis.txt"_s));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();
        auto* picker = new Shell::SkinPicker(app.path());
        QCOMPARE(picker->windowTitle(), u"Vyber Obrázek"_s);
        QSignalSpy picked(picker, &Shell::SkinPicker::picked);
        picker->open();
        QStringList names;
        for (int i = 0; i < picker->fileList()->count(); ++i)
            names << picker->fileList()->item(i)->text();
        QCOMPARE(names, (QStringList{u"hory.jpg"_s, u"louka.jpg"_s, u"pisek.jpg"_s}));

        // Confirming with no row chosen shows a box and keeps the dialog open. After row 1 is
        // chosen, it emits `picked` once with that file name.
        picker->confirm();
        QCOMPARE(boxes.texts(), QStringList{u"Nejdřív vyber soubor."_s});
        QVERIFY(picker->isVisible());
        picker->fileList()->setCurrentRow(1);
        picker->confirm();
        QCOMPARE(picked.count(), 1);
        QCOMPARE(picked.first().first().toString(), u"louka.jpg"_s);
    }

    // A missing skins folder is reported with its native path, and the dialog still opens.
    // `cancel` then closes it.
    void skinPickerReportsAMissingFolder()
    {
        AppFolder app;
        BoxRecorder boxes;
        QDir(app.file(u"skins"_s)).removeRecursively();
        auto* picker = new Shell::SkinPicker(app.path());
        picker->open();
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.texts().first(), u"Nebyl nalezen adresář "_s + QDir::toNativeSeparators(app.file(u"skins"_s)));
        QCOMPARE(boxes.boxes.first().title, u"CHYBA"_s);
        QVERIFY(picker->isVisible());
        picker->cancel();
    }

    void pickerFromTheMenuShowsTheSkinWithTheFontScheme()
    {
        Rig r;
        r.look->setFontScheme(u"Light"_s);
        QVERIFY(r.look->chooseBackground(2));
        // The picker is created as a child of the window, which is how `findChild` reaches it.
        // Confirming row 0 applies the first skin with the Light scheme set earlier.
        r.look->openSkinPicker();
        auto* picker = r.w.window.findChild<Shell::SkinPicker*>();
        QVERIFY(picker);
        picker->fileList()->setCurrentRow(0);
        picker->confirm();
        QCOMPARE(r.look->backgroundKind(), Shell::kSkinBackground);
        QCOMPARE(r.look->skinFile(), u"hory.jpg"_s);
        QCOMPARE(r.w.backgroundChecks(), u"00001"_s);
        QCOMPARE(shownColors(r.w).answers, kLightYellow);
    }
};

// QTEST_MAIN supplies `main`. The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(AppearanceTest)
#include "AppearanceTest.moc"
