#include "LookFixture.h"

#include "core/RecordCodec.h"
#include "core/RecordFile.h"
#include "shell/TeachingPanel.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using Teaching::TemplateButton;

namespace {

// Seeds databaze/kompsl.dbf with two encoded records, numbered from 1 and ended by CRLF. A failing
// QVERIFY here returns only from this helper, not from the calling test.
void writeCorrections(const AppFolder& app)
{
    QFile file(app.file(u"databaze/kompsl.dbf"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QStringList words{u"tys"_s, u"ty"_s};
    for (int i = 0; i < words.size(); ++i)
        file.write(Core::encodeRecordLine(Core::joinFields({words[i]}), static_cast<std::int16_t>(i + 1)) +
                   "\r\n");
}

/// A window like the main one: a fixed client area with the panel below its visible part.
struct Window
{
    // The window is 260 high and its client area 241. The panel's host starts at y 251, below what
    // the client shows, so the panel is out of sight until the client grows.
    Window()
    {
        window.setFixedSize(794, 260);
        client = new QWidget(&window);
        client->setFixedSize(794, 241);
        hidden = new QWidget(client);
        hidden->setGeometry(0, 251, 794, 400);
    }
    QWidget window;
    QWidget* client = nullptr;
    QWidget* hidden = nullptr;
};

} // namespace

class TeachingPanelTest : public QObject
{
    Q_OBJECT

private slots:
    void developerShortcutShowsAndHidesThePanel()
    {
        AppFolder app;
        Window w;
        // The panel is parented to the hidden host and starts invisible; attaching it to the
        // window is what makes the shortcut reach it.
        auto* panel = new Shell::TeachingPanel(app.path(), w.hidden);
        panel->attach(&w.window, 0);
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        QVERIFY(!panel->isVisible());

        QTest::keyClick(&w.window, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(panel->isVisible());
        // Showing the panel makes the client the host's top plus the panel, and the window grows
        // by the panel plus 10. For a 200 px panel the client would be 451 and the window 470.
        QCOMPARE(w.client->height(), 251 + panel->height());
        QCOMPARE(w.window.height(), 260 + 10 + panel->height());
        const QPoint bottom = panel->mapTo(&w.window, QPoint(0, panel->height()));
        QVERIFY(bottom.y() <= w.window.height());

        // A second press hides the panel and restores exactly 241 and 260.
        QTest::keyClick(&w.window, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!panel->isVisible());
        QCOMPARE(w.client->height(), 241);
        QCOMPARE(w.window.height(), 260);

        // A larger font: the console grows, and every button and label stays whole inside it.
        QFont large = panel->font();
        // With a font 1.6 times larger the panel must grow past kHeight. Each visible child must
        // lie wholly inside it and be no shorter than its minimum size hint.
        large.setPointSizeF(large.pointSizeF() * 1.6);
        panel->setFont(large);
        QTest::keyClick(&w.window, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(panel->height() > Shell::TeachingPanel::kHeight);
        for (const QWidget* child : panel->findChildren<QWidget*>()) {
            if (!child->isVisibleTo(panel))
                continue;
            // geometry().bottom() is y plus height minus 1, so "less than the panel's height"
            // means the child's last row is still inside.
            QVERIFY2(child->geometry().bottom() < panel->height(), qPrintable(child->objectName()));
            QVERIFY2(child->height() >= child->minimumSizeHint().height(), qPrintable(child->objectName()));
        }
        QTest::keyClick(&w.window, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(w.window.height(), 260);
    }

    void savedTemplateIsReportedAndTheFieldsEmptied()
    {
        AppFolder app;
        writeCorrections(app);
        BoxRecorder boxes;
        Window w;
        Shell::TeachingPanel panel(app.path(), w.hidden);
        // The answer field accepts at most 133 characters.
        QCOMPARE(panel.answer()->maxLength(), 133);
        const QStringList keywords{u"jak"_s, u"se"_s, u"mas"_s};
        for (int i = 0; i < keywords.size(); ++i)
            panel.keyword(i)->setText(keywords[i]);
        panel.answer()->setText(u"Dobře."_s);
        for (int i = 0; i < 5; ++i)
            panel.moreAnswer(i)->setText(u"Odpověď %1"_s.arg(i));
        panel.tag()->setText(u"jaksemas"_s);
        // The QuestionClassic template writes a single record whose last decoded field is the tag.
        // No message box is raised, the saved label is filled, and every field used is emptied.
        panel.button(TemplateButton::QuestionClassic)->click();

        QVERIFY(boxes.boxes.isEmpty());
        QCOMPARE(panel.savedLabel()->text(), u"Uloženo"_s);
        QVERIFY(panel.keyword(0)->text().isEmpty());
        QVERIFY(panel.moreAnswer(4)->text().isEmpty());
        QVERIFY(panel.tag()->text().isEmpty());
        QFile file(app.file(u"inteligence/int3ot.dbf"_s));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const auto lines = Core::splitLines(file.readAll());
        QCOMPARE(lines.size(), 1);
        QCOMPARE(Core::decodeRecord(lines[0], 1, 10).last(), u"jaksemas"_s);

        // A new turn empties the fields and the saved mark, not the further answers.
        panel.keyword(0)->setText(u"ahoj"_s);
        panel.moreAnswer(0)->setText(u"zůstane"_s);
        // clearForTurn empties the keywords, the tag and the saved mark but keeps the further
        // answers.
        panel.clearForTurn();
        QVERIFY(panel.keyword(0)->text().isEmpty());
        QVERIFY(panel.savedLabel()->text().isEmpty());
        QCOMPARE(panel.moreAnswer(0)->text(), u"zůstane"_s);
    }

    void refusalsKeepTheFields()
    {
        AppFolder app;
        writeCorrections(app);
        BoxRecorder boxes;
        Window w;
        Shell::TeachingPanel panel(app.path(), w.hidden);
        panel.keyword(0)->setText(u"jak"_s);
        // With a keyword but no answer, the first refusal complains of empty answers and keeps the
        // keyword.
        panel.button(TemplateButton::StatementTopic)->click();
        QCOMPARE(boxes.texts(), QStringList{u"Prázdné odpovědi"_s});
        QCOMPARE(boxes.boxes.first().title, u"Ale no tak ..."_s);
        QCOMPARE(panel.keyword(0)->text(), u"jak"_s);

        panel.keyword(0)->setText(u"blbej"_s);
        panel.answer()->setText(u"No dovol."_s);
        panel.requiredTag()->setText(u"nadavka"_s);
        panel.tag()->setText(u"urazka"_s);
        // With answer and tags filled, the first word "blbej" is refused and nothing is marked as
        // saved.
        panel.button(TemplateButton::StatementTopic)->click();
        QCOMPARE(boxes.texts().last(), u"V prvním slově je chyba"_s);
        QCOMPARE(panel.keyword(0)->text(), u"blbej"_s);
        QVERIFY(panel.savedLabel()->text().isEmpty());

        // Without the corrections file, saving fails on opening it. The box text starts with the
        // could-not-open message, and the keyword is still kept.
        QFile::remove(app.file(u"databaze/kompsl.dbf"_s));
        panel.keyword(0)->setText(u"pes"_s);
        panel.button(TemplateButton::StatementTopic)->click();
        QVERIFY(boxes.texts().last().startsWith(u"Nemohl být otevřen soubor:'"_s));
        QCOMPARE(panel.keyword(0)->text(), u"pes"_s);
    }

    void diagnosticsShowTheTurnsTagAndMood()
    {
        AppFolder app;
        Window w;
        Shell::TeachingPanel panel(app.path(), w.hidden);
        QLabel tag;
        QLabel numbers;
        // Adopting moves both labels into the panel, and showDiagnostics writes the tag and the
        // numbers into them as given.
        panel.adoptDiagnostics(&tag, &numbers);
        QCOMPARE(tag.parentWidget(), &panel);
        panel.showDiagnostics(u"cas"_s, u"1,0.5,0.5"_s);
        QCOMPARE(tag.text(), u"cas"_s);
        QCOMPARE(numbers.text(), u"1,0.5,0.5"_s);
        // Detaching the stack labels before the end of the scope leaves their ownership with the
        // test rather than with the panel.
        tag.setParent(nullptr);
        numbers.setParent(nullptr);
    }
};

QTEST_MAIN(TeachingPanelTest)
#include "TeachingPanelTest.moc"
