/*
 * Centres top-level windows over the visible main window (the top-level widget named "chat") or
 * over the screen, and gives focus back to the main window's "input" line after another window
 * hides. Each event filter is created as a child of the window it watches, so it lives and dies
 * with that window and keeps that window's own state. Focus is handed back through a zero-delay
 * timer, so it runs after the hide has finished.
 */
#include "Placement.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace Shell {

namespace {

// On Show it centres the window and records its frame size. The first later Move or Resize that
// changes that size is taken as the window manager adding its frame, and the window is centred
// once more. m_framed then blocks any further centring until the next Show.
class CentreOnShow final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QWidget*>(watched);
        if (!window || !window->isWindow())
            return false;
        if (event->type() == QEvent::Show) {
            centreWindow(window);
            m_frame = window->frameGeometry().size();
            m_framed = false;
        } else if (!m_framed && (event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
                   window->isVisible() && window->frameGeometry().size() != m_frame) {
            // The window manager has put its frame round the window: centre the whole of it once more.
            m_framed = true;
            centreWindow(window);
        }
        return false;
    }

private:
    QSize m_frame;
    // Starts true, so Move and Resize events before the first Show never re-centre.
    bool m_framed = true;
};

class FocusOnHide final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The zero-delay timer runs focusInputLine only once the hide and any change of active
        // window have been handled.
        if (event->type() == QEvent::Hide && watched == parent())
            QTimer::singleShot(0, qApp, &focusInputLine);
        return false;
    }
};

} // namespace

void focusInputLineWhenClosed(QWidget* window)
{
    window->installEventFilter(new FocusOnHide(window));
}

QWidget* visibleMainWindow()
{
    // A hidden main window counts as none, so callers fall back to the screen.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"chat" && w->isVisible())
            return w;
    return nullptr;
}

void centreWindow(QWidget* window)
{
    if (!window)
        return;
    const QWidget* anchor = visibleMainWindow();
    // The main window itself is centred on its screen, not over itself.
    if (anchor == window)
        anchor = nullptr;
    QRect area;
    if (anchor) {
        area = anchor->frameGeometry();
    } else {
        const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
        if (!screen)
            return;
        area = screen->availableGeometry();
    }
    QRect client = window->geometry();
    // Before the first show the geometry can still be empty, so the size hint gives the size.
    if (client.size().isEmpty())
        client.setSize(window->sizeHint());
    // Before the window manager has framed the window its frame is unknown: the main window's
    // frame is the best guess, so the whole framed window ends up centred, not just its inside.
    const QRect frame = window->frameGeometry();
    // Frame minus client on each side: a client at (8,30) inside a frame at (0,0) gives a left
    // margin of 8 and a top margin of 30.
    QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                     frame.bottom() - client.bottom());
    if (margins.isNull() && anchor)
        margins = QMargins(anchor->geometry().left() - anchor->frameGeometry().left(),
                           anchor->geometry().top() - anchor->frameGeometry().top(),
                           anchor->frameGeometry().right() - anchor->geometry().right(),
                           anchor->frameGeometry().bottom() - anchor->geometry().bottom());
    QRect framed = client.marginsAdded(margins);
    framed.moveCenter(area.center());
    // A box wider than the main window must still open on the screen.
    if (const QScreen* screen = window->screen()) {
        const QRect screenArea = screen->availableGeometry();
        // The max keeps clamp's upper bound at or above its lower bound. Example: on a screen
        // spanning x 0 to 1919, a frame 2000 wide gets the bound max(0, -80) = 0, so it opens at
        // the left edge.
        framed.moveLeft(std::clamp(framed.left(), screenArea.left(),
                                   std::max(screenArea.left(), screenArea.right() - framed.width() + 1)));
        framed.moveTop(std::clamp(framed.top(), screenArea.top(),
                                  std::max(screenArea.top(), screenArea.bottom() - framed.height() + 1)));
    }
    // setGeometry takes the client rectangle, so the margins are taken off again after the frame
    // has been placed.
    window->setGeometry(framed.marginsRemoved(margins));
}

void centreWhenShown(QWidget* window)
{
    window->installEventFilter(new CentreOnShow(window));
}

void focusInputLine()
{
    QWidget* main = visibleMainWindow();
    // Focus is left alone while a modal window is open or the main window or its input line is
    // disabled.
    if (!main || !main->isEnabled() || QApplication::activeModalWidget())
        return;
    auto* input = main->findChild<QLineEdit*>(u"input"_s);
    if (!input || !input->isEnabled())
        return;
    // The main window is activated only when none of the program's windows is active. If another
    // window is active, the focus stays where the user has it.
    if (!QApplication::activeWindow())
        main->activateWindow();
    else if (QApplication::activeWindow() != main)
        return;
    input->setFocus(Qt::OtherFocusReason);
}

} // namespace Shell
