/*
 * The single-line input field of the main window, in bold Arial with a white base and the window's
 * input colour. It keeps at most kLimit characters by cutting longer text back on every change,
 * and turns faded text back to the normal colour as soon as the text changes. When a key press
 * matches one of the window's shortcuts, it lets the window act on that key rather than editing
 * with it.
 */
#include "InputLine.h"

#include "Fonts.h"
#include "MainWindow.h"

#include <QKeyEvent>

using namespace Qt::Literals::StringLiterals;

namespace Shell {

InputLine::InputLine(QWidget* parent)
    : QLineEdit(parent)
{
    setObjectName(u"input"_s);
    setFont(arialBold9());
    // The field accepts one character over the limit, 80; textEdited cuts anything longer back to
    // 79. Example: pasting 100 characters leaves 80, and the handler keeps the first 79.
    setMaxLength(kLimit + 1);
    setFrame(true);
    setToolTip(u"Sem mi napiš větu."_s);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, MainWindow::kInputColor);
    setPalette(colours);
    // The connection is to textChanged, so text set by code is trimmed and recoloured too.
    connect(this, &QLineEdit::textChanged, this, &InputLine::textEdited);
}

void InputLine::textEdited(const QString& text)
{
    if (text.size() > kLimit) {
        setText(text.left(kLimit));
        setCursorPosition(kLimit);
    }
    if (textColor(this) == MainWindow::kFadedInputColor)
        setTextColor(this, MainWindow::kInputColor);
}

bool InputLine::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        for (const QKeySequence& shortcut : std::as_const(m_windowShortcuts)) {
            // An exact match is ignored and reported as handled, which keeps the line from
            // claiming the key so the window's action gets it.
            if (shortcut.matches(pressed) == QKeySequence::ExactMatch) {
                event->ignore();
                return true;
            }
        }
    }
    return QLineEdit::event(event);
}

} // namespace Shell
