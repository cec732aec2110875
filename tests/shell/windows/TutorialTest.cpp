#include "LookFixture.h"

#include "shell/Tutorial.h"

#include <QLineEdit>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

/// One pause of the tutorial, with what the window showed at that moment.
struct Step
{
    double seconds;
    QString input;
    QString answer;
    QString firstLine;
    Core::Rgb mood;
    bool windowEnabled;
};

} // namespace

class TutorialTest : public QObject
{
    Q_OBJECT

private slots:
    void playsTheStepsAndLeavesTheWindowAsItWas()
    {
        LookWidgets w;
        auto* input = new QLineEdit(&w.window);
        input->setText(u"rozepsaná věta"_s);
        w.answer->setText(u"stará odpověď"_s);
        for (QLabel* line : w.history)
            line->setText(u"starý řádek"_s);
        const Core::Rgb moodColour{0, 0, 255};
        Shell::setLabelColor(w.mood, moodColour);

        Shell::TutorialView view;
        view.window = &w.window;
        view.input = input;
        view.answer = w.answer;
        view.history = w.history;
        view.mood = w.mood;
        QList<Step> steps;
        Shell::runTutorial(view, [&](double seconds) {
            steps << Step{seconds, input->text(), w.answer->text(), w.history[0]->text(), Shell::labelColor(w.mood),
                          w.window.isEnabled()};
        });

        // Locked throughout, open again afterwards, with everything emptied.
        QVERIFY(std::none_of(steps.begin(), steps.end(), [](const Step& s) { return s.windowEnabled; }));
        QVERIFY(w.window.isEnabled());
        QVERIFY(input->text().isEmpty());
        QVERIFY(w.answer->text().isEmpty());
        for (const QLabel* line : w.history)
            QVERIFY(line->text().isEmpty());
        QCOMPARE(Shell::labelColor(w.mood), moodColour);

        // "Hezký pokec." pauses after each of its eleven letters and the dot, not after the blank.
        const auto closing = std::count_if(steps.begin(), steps.end(), [](const Step& s) {
            return s.seconds == 0.03 && !s.input.isEmpty() && u"Hezký pokec."_s.startsWith(s.input);
        });
        QCOMPARE(closing, 11);
        QCOMPARE(steps.last().seconds, 1.0);
        QCOMPARE(steps.last().input, u"Hezký pokec."_s);

        // The answer line and the first history line get their texts typed in.
        QVERIFY(std::any_of(steps.begin(), steps.end(),
                            [](const Step& s) { return s.answer == u"A tady vám program odepíše."_s; }));
        QVERIFY(std::any_of(steps.begin(), steps.end(),
                            [](const Step& s) { return s.firstLine == u" ... a tady se ona věta objeví."_s; }));

        // The mood indicator blinks: red first, then seven times its own colour and red.
        QList<Core::Rgb> blink;
        for (const Step& s : steps)
            if (s.seconds == 0.3)
                blink << s.mood;
        QCOMPARE(blink.size(), 15);
        for (int i = 0; i < blink.size(); ++i)
            QCOMPARE(blink[i], (i % 2 == 0 ? Core::Rgb{255, 0, 0} : moodColour));

        // Every typed character but blanks pauses; the long pauses come where the script has them.
        const QString texts[] = {
            u"Tento tutoriál vám předvede základní funkce programu."_s,
            u"Toto je příkazový řádek, sem píšete věty, které programu chcete sdělit."_s,
            u"A tady vám program odepíše."_s,
            u"Takže tady mu něco napíšete, stisknete ENTER"_s,
            u" ... a tady se ona věta objeví."_s,
            u"Následně se objeví i adekvátní odpověď."_s,
            u"Tohle je ukazatel nálady."_s,
            u"To je asi tak všechno, co potřebujete nutně vědět k tomu, abyste si pokecali."_s,
            u"Jistě, je tu i menu se spoustou voleb, ale to je důkladně probráno v nápovědě."_s,
            u"Hezký pokec."_s,
        };
        qsizetype letters = 0;
        for (const QString& text : texts)
            letters += text.size() - text.count(u' ');
        QCOMPARE(std::count_if(steps.begin(), steps.end(), [](const Step& s) { return s.seconds == 0.03; }), letters);
        QList<double> longPauses;
        for (const Step& s : steps)
            if (s.seconds >= 0.5)
                longPauses << s.seconds;
        QCOMPARE(longPauses, (QList<double>{2, 2, 2, 0.5, 1, 2, 2, 2, 2, 1}));
    }

    void stopsWhenTheWindowGoesAway()
    {
        auto* w = new LookWidgets;
        auto* input = new QLineEdit(&w->window);
        Shell::TutorialView view;
        view.window = &w->window;
        view.input = input;
        view.answer = w->answer;
        view.history = w->history;
        view.mood = w->mood;
        int pauses = 0;
        Shell::runTutorial(view, [&](double) {
            if (++pauses == 3)
                delete w; // the user closed the window in a pause
        });
        QCOMPARE(pauses, 3);
    }
};

QTEST_MAIN(TutorialTest)
#include "TutorialTest.moc"
