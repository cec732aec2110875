#include "Placement.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace Shell {

namespace {

class CentreOnShow final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* window = qobject_cast<QWidget*>(watched); window && window->isWindow())
                centreWindow(window);
        return false;
    }
};

class FocusOnHide final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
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
    // Before the window manager has framed it the frame equals the client rectangle.
    QRect frame = window->frameGeometry();
    if (frame.size().isEmpty())
        frame.setSize(window->sizeHint());
    frame.moveCenter(area.center());
    // A box wider than the main window must still open on the screen.
    if (const QScreen* screen = window->screen()) {
        const QRect screenArea = screen->availableGeometry();
        frame.moveLeft(std::clamp(frame.left(), screenArea.left(), std::max(screenArea.left(), screenArea.right() - frame.width() + 1)));
        frame.moveTop(std::clamp(frame.top(), screenArea.top(), std::max(screenArea.top(), screenArea.bottom() - frame.height() + 1)));
    }
    window->move(frame.topLeft());
}

void centreWhenShown(QWidget* window)
{
    window->installEventFilter(new CentreOnShow(window));
}

void focusInputLine()
{
    QWidget* main = visibleMainWindow();
    if (!main || !main->isEnabled() || QApplication::activeModalWidget())
        return;
    auto* input = main->findChild<QLineEdit*>(u"ja"_s);
    if (!input || !input->isEnabled())
        return;
    if (!QApplication::activeWindow())
        main->activateWindow();
    else if (QApplication::activeWindow() != main)
        return;
    input->setFocus(Qt::OtherFocusReason);
}

} // namespace Shell
