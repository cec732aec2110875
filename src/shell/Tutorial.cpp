/*
 * Plays a scripted demo on the main window's own controls. Text is typed letter by letter into the
 * input line, the answer and the first history line, with pauses supplied by the caller, and the
 * mood label blinks red. Player holds QPointers, so a control deleted during a pause reads as
 * null. After every step alive checks the window, input, answer, mood and first history line, and
 * play stops as soon as one is gone. A skip flag read through a pointer ends play at the next
 * wait. runTutorial hands the window back only when play stopped because of that skip.
 */
#include "Tutorial.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>

using namespace Qt::Literals::StringLiterals;

namespace Shell {

namespace {

/// Closing the window mid-pause ends the program; the steps must then stop touching it.
class Player
{
public:
    Player(const TutorialView& view, const TutorialPause& pause)
        : m_window(view.window), m_input(view.input), m_answer(view.answer), m_mood(view.mood),
          m_skipped(view.skipped), m_pause(pause)
    {
        // Each history line of the view is copied by index; only the first one is needed by alive.
        for (std::size_t i = 0; i < view.history.size(); ++i)
            m_history[i] = view.history[i];
    }

    bool alive() const { return m_window && m_input && m_answer && m_mood && m_history[0]; }
    bool skipped() const { return m_skipped && *m_skipped; }

    // The skip flag is read both before and after the pause, because events handled during the
    // pause can set it or close the window.
    bool wait(double seconds)
    {
        if (skipped())
            return false;
        m_pause(seconds);
        return alive() && !skipped();
    }

    /// After Esc: the lines emptied, the mood in its own colour, the window usable again.
    void giveBack()
    {
        if (!alive())
            return;
        m_input->clear();
        m_answer->clear();
        m_history[0]->clear();
        setMoodColor(m_ownMood);
        m_window->setEnabled(true);
    }

    template <typename Control>
    bool type(Control* control, const QString& text)
    {
        // Spaces are typed without a pause. Because wait is skipped for them, alive is checked
        // separately after every character.
        for (const QChar c : text) {
            control->setText(control->text() + c);
            if (c != u' ' && !wait(0.03))
                return false;
            if (!alive())
                return false;
            // The repaint draws each letter right away, before the next pause.
            control->repaint();
        }
        return true;
    }

    bool play()
    {
        // The mood colour is kept for giveBack; the window is disabled so the user cannot type
        // during the demo.
        m_ownMood = m_mood->palette().color(QPalette::WindowText);
        m_window->setEnabled(false);
        m_input->clear();
        m_answer->clear();
        m_answer->show();
        for (const QPointer<QLabel>& line : m_history)
            if (line)
                line->clear();

        // Every step is typing followed by a pause. Any false return leaves at once with the
        // window still disabled; runTutorial gives it back only after a skip.
        if (!type(m_input.data(), u"Tento tutoriál vám předvede základní funkce programu."_s) || !wait(2))
            return false;
        m_input->clear();
        if (!type(m_input.data(), u"Toto je příkazový řádek, sem píšete věty, které programu chcete sdělit."_s) ||
            !wait(2))
            return false;
        m_answer->clear();
        if (!type(m_answer.data(), u"A tady vám program odepíše."_s) || !wait(2))
            return false;
        m_answer->clear();
        m_input->clear();
        if (!type(m_input.data(), u"Takže tady mu něco napíšete, stisknete ENTER"_s) || !wait(0.5))
            return false;
        m_answer->clear();
        m_history[0]->clear();
        if (!type(m_history[0].data(), u" ... a tady se ona věta objeví."_s) || !wait(1))
            return false;
        m_answer->clear();
        if (!type(m_answer.data(), u"Následně se objeví i adekvátní odpověď."_s) || !wait(2))
            return false;
        m_history[0]->clear();
        m_answer->clear();
        m_input->clear();
        if (!type(m_input.data(), u"Tohle je ukazatel nálady."_s))
            return false;
        if (!blinkMood() || !wait(2))
            return false;
        m_input->clear();
        if (!type(m_input.data(),
                  u"To je asi tak všechno, co potřebujete nutně vědět k tomu, abyste si pokecali."_s) ||
            !wait(2))
            return false;
        m_input->clear();
        if (!type(m_input.data(), u"Jistě, je tu i menu se spoustou voleb, ale to je důkladně probráno v nápovědě."_s) ||
            !wait(2))
            return false;
        m_input->clear();
        if (!type(m_input.data(), u"Hezký pokec."_s) || !wait(1))
            return false;
        m_input->clear();
        // The window is enabled here only at the normal end of the script.
        m_window->setEnabled(true);
        return true;
    }

private:
    void setMoodColor(const QColor& color)
    {
        QPalette palette = m_mood->palette();
        palette.setColor(QPalette::WindowText, color);
        m_mood->setPalette(palette);
    }

    bool blinkMood()
    {
        // The label goes red, then runs seven cycles of its own colour and red at 0.3 s each, and
        // ends on its own colour. That is 15 pauses, about 4.5 s.
        const QColor own = m_mood->palette().color(QPalette::WindowText);
        const QColor red(255, 0, 0);
        setMoodColor(red);
        if (!wait(0.3))
            return false;
        for (int i = 0; i < 7; ++i) {
            setMoodColor(own);
            if (!wait(0.3))
                return false;
            setMoodColor(red);
            if (!wait(0.3))
                return false;
        }
        setMoodColor(own);
        return true;
    }

    QPointer<QWidget> m_window;
    QPointer<QLineEdit> m_input;
    QPointer<QLabel> m_answer;
    std::array<QPointer<QLabel>, 9> m_history;
    QPointer<QLabel> m_mood;
    QColor m_ownMood;
    // A null pointer means the tutorial cannot be skipped; skipped() then stays false.
    const bool* m_skipped = nullptr;
    // The pause callback is held by reference and lives as long as the runTutorial call that owns
    // the Player.
    const TutorialPause& m_pause;
};

} // namespace

void runTutorial(const TutorialView& view, const TutorialPause& pause)
{
    Player player(view, pause);
    // If a control that alive checks is already gone, nothing plays.
    if (!player.alive())
        return;
    // A false result without a skip means a control vanished, so nothing is touched; after a
    // normal end the window is already enabled.
    if (!player.play() && player.skipped())
        player.giveBack();
}

} // namespace Shell
