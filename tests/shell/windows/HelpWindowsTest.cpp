/*
 * Qt Test cases for the help, about and credits windows, built on their own without the main
 * window. FakePlatform records which documents or pages they ask to open, and BoxRecorder catches
 * any message box. Hover is simulated by sending enter and leave events straight to labels, and
 * readableRed accepts pure red or a darker red that meets the minimum contrast against the
 * window's background. Windows that delete on close are watched through a QPointer and settled
 * with settleDeletes; windows on the stack turn that attribute off.
 */
#include "LookFixture.h"

#include "fakes/FakePlatform.h"

#include "shell/AboutWindow.h"
#include "shell/CreditsWindow.h"
#include "shell/HelpWindow.h"
#include "shell/Readability.h"

#include <QEnterEvent>
#include <QLabel>
#include <QPointer>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr Core::Rgb kBlue{0, 0, 255};

/// The hover red as it reads on the window: pure red, or the darker shade that reaches 4.5:1.
bool readableRed(const QLabel* label)
{
    // The background is the window's Window brush colour when that brush is a solid fill, and
    // white otherwise.
    const Core::Rgb shown = Shell::labelColor(label);
    const QBrush brush = label->window()->palette().brush(QPalette::Window);
    // The help window's picture is light: white stands for it.
    const QColor behind = brush.style() == Qt::SolidPattern ? brush.color() : QColor(Qt::white);
    // With green and blue both zero, red must be at least 128 and must also reach kMinimumContrast
    // against the background. So 255,0,0 passes only on a background where that contrast holds,
    // and darker reds qualify down to 128,0,0.
    return shown.green == 0 && shown.blue == 0 && shown.red >= 128 &&
           Shell::contrastRatio(QColor(shown.red, 0, 0), behind) >= Shell::kMinimumContrast;
}

// Delivers the event synchronously, as the mouse entering at local point 1,1, without moving the
// real cursor.
void enter(QWidget* widget)
{
    QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(widget, &event);
}

void leave(QWidget* widget)
{
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

class HelpWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    // The fake platform records "open" plus the native path. The documents' absence from the
    // temporary folder must neither stop that request nor raise a box.
    void helpOpensTheDocumentsBesideTheProgram()
    {
        AppFolder app;
        BoxRecorder boxes;
        FakePlatform platform;
        // Help deletes itself on close, so it is held by a QPointer, which reads null once the
        // deferred delete has run.
        QPointer<Shell::HelpWindow> help = new Shell::HelpWindow(app.path(), platform);
        help->show();
        QCOMPARE(help->windowTitle(), u"Nápověda"_s);
        QCOMPARE(help->item(0)->text(), u"Obecné informace"_s);
        QCOMPARE(help->item(1)->text(), u"Verze programu"_s);
        QCOMPARE(help->item(2)->text(), u"Konec"_s);
        // With no close button, Esc and the Konec item are the only ways out, and both are tested
        // below.
        QVERIFY(!(help->windowFlags() & Qt::WindowCloseButtonHint));

        // The documents are missing from this folder: they are handed over all the same, silently.
        QTest::mouseClick(help->item(0), Qt::LeftButton);
        QTest::mouseClick(help->item(1), Qt::LeftButton);
        QCOMPARE(platform.calls, (QStringList{u"open "_s + QDir::toNativeSeparators(app.file(u"readme.htm"_s)),
                                               u"open "_s + QDir::toNativeSeparators(app.file(u"verze.htm"_s))}));
        QVERIFY(boxes.boxes.isEmpty());
        QVERIFY(help->isVisible());

        // Esc closes it, as "Konec" does.
        QTest::keyClick(help, Qt::Key_Escape);
        // Closing only posts the deletion; settling runs it, so the QPointer can then read null.
        settleDeletes();
        QVERIFY(!help);
        help = new Shell::HelpWindow(app.path(), platform);
        help->show();
        QTest::mouseClick(help->item(2), Qt::LeftButton);
        settleDeletes();
        QVERIFY(!help);
    }

    void hoveredHelpItemTurnsRed()
    {
        AppFolder app;
        FakePlatform platform;
        Shell::HelpWindow help(app.path(), platform);
        // The window lives on the stack here, so delete-on-close is turned off.
        help.setAttribute(Qt::WA_DeleteOnClose, false);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(Shell::labelColor(help.item(i)), kBlue);
        // Entering another item must clear the previous item's red, so at most one item is red at
        // a time.
        enter(help.item(1));
        QCOMPARE(Shell::labelColor(help.item(0)), kBlue);
        QVERIFY(readableRed(help.item(1)));
        enter(help.item(2));
        QCOMPARE(Shell::labelColor(help.item(1)), kBlue);
        QVERIFY(readableRed(help.item(2)));
        leave(help.item(2)); // back over the window
        for (int i = 0; i < 3; ++i)
            QCOMPARE(Shell::labelColor(help.item(i)), kBlue);
    }

    void aboutLinkOpensTheProductPage()
    {
        FakePlatform platform;
        Shell::AboutWindow about(platform);
        about.setAttribute(Qt::WA_DeleteOnClose, false);
        QCOMPARE(about.windowTitle(), u"O programu"_s);
        QVERIFY(about.link()->font().underline());
        QCOMPARE(Shell::labelColor(about.link()), (Core::Rgb{0, 0, 192}));
        enter(about.link());
        QVERIFY(readableRed(about.link()));
        leave(about.link());
        QCOMPARE(Shell::labelColor(about.link()), (Core::Rgb{0, 0, 192}));
        QTest::mouseClick(about.link(), Qt::LeftButton);
        QCOMPARE(platform.calls, QStringList{u"open "_s + Shell::productPage()});
        QVERIFY(Shell::productPage().startsWith(u"https://"_s));
        QVERIFY(!about.findChildren<QLabel*>(u""_s).isEmpty());
        bool heading = false;
        for (const QLabel* label : about.findChildren<QLabel*>())
            heading = heading || (label->text() == u"Drmlik"_s && Shell::labelColor(label) == Core::Rgb{0, 0, 128});
        QVERIFY(heading);
    }

    // findChildren returns children in creation order. So the first label is the 0,0,119 title,
    // and the second holds a role followed by a colon.
    void creditsNameTheContributorsByRole()
    {
        Shell::CreditsWindow credits;
        credits.setAttribute(Qt::WA_DeleteOnClose, false);
        QCOMPARE(credits.windowTitle(), u"Poděkování – síň slávy :-)"_s);
        const QList<QLabel*> labels = credits.findChildren<QLabel*>();
        QVERIFY(labels.size() > 3);
        QCOMPARE(labels.first()->text(), u"O autorech"_s);
        QCOMPARE(Shell::labelColor(labels.first()), (Core::Rgb{0, 0, 119}));
        QVERIFY(labels.at(1)->text().contains(u':'));
    }
};

QTEST_MAIN(HelpWindowsTest)
#include "HelpWindowsTest.moc"
