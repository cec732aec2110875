/*
 * Builds a small fixed-size window where the user edits the pause after each typed character, then
 * checks and stores it. The constructor lays out the label, the field and the OK button from the
 * current font. OK or Enter runs confirm, which parses the text with readDelay, writes the value
 * into the session state and the settings store, and closes the window. A failed parse keeps the
 * window open and shows a message, while Esc closes it without saving. The window deletes itself
 * when closed.
 */
#include "TypingSpeedWindow.h"

#include "MessageBox.h"
#include "Placement.h"

#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace Shell {

TypingSpeedWindow::TypingSpeedWindow(Core::Session& session, Core::SettingsStore& settings, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_session(session)
    , m_settings(settings)
{
    setObjectName(u"RychVypis"_s);
    setWindowTitle(u"Rychlost"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    // A provisional size, replaced further down once the font metrics are known.
    setFixedSize(260, 110);

    auto* label = new QLabel(u"Zadejte rychlost vypisování :"_s, this);
    label->setGeometry(10, 10, 240, 20);
    label->setAlignment(Qt::AlignHCenter);
    const QString delay = QString::number(session.state.typingDelay);
    m_delayField = new QLineEdit(this);
    m_delayField->setObjectName(u"delay"_s);
    // Three characters for typing, but a longer stored delay is shown whole, not cut.
    m_delayField->setMaxLength(std::max<int>(3, delay.size()));
    m_delayField->setText(delay);
    m_delayField->setAlignment(Qt::AlignHCenter);
    m_delayField->setAccessibleName(label->text());
    label->setBuddy(m_delayField);
    m_ok = new QPushButton(u"OK"_s, this);
    m_ok->setObjectName(u"OK"_s);
    m_ok->setDefault(true);

    // Sized from the font, wide enough for the window's title as well.
    const QFontMetrics metrics(font());
    // The width is the largest of 260, the label plus 10 pixels on each side, and the title plus
    // 140. For example, a label 300 pixels wide gives 320.
    const int width = std::max({260, metrics.horizontalAdvance(label->text()) + 20,
                                metrics.horizontalAdvance(windowTitle()) + 140});
    const int lineHeight = std::max(20, metrics.height() + 4);
    const int fieldHeight = std::max(22, m_delayField->sizeHint().height());
    const int buttonHeight = std::max(28, m_ok->sizeHint().height());
    label->setGeometry(10, 10, width - 20, lineHeight);
    // The field and the button are 80 wide and centred. The gaps are 10 above the label, 8 above
    // the field and 10 above the button, which leaves 12 below it in the window height.
    m_delayField->setGeometry(width / 2 - 40, 18 + lineHeight, 80, fieldHeight);
    m_ok->setGeometry(width / 2 - 40, 28 + lineHeight + fieldHeight, 80, buttonHeight);
    setFixedSize(width, 40 + lineHeight + fieldHeight + buttonHeight);
    centreWhenShown(this);
    connect(m_ok, &QPushButton::clicked, this, &TypingSpeedWindow::confirm);
    connect(m_delayField, &QLineEdit::returnPressed, this, &TypingSpeedWindow::confirm);
}

std::optional<int> TypingSpeedWindow::readDelay(const QString& text)
{
    // Accepts an optional sign with digits and an optional fraction, or a bare leading point, with
    // surrounding spaces allowed. Empty text, "1,5" and "1e3" fail.
    static const QRegularExpression number(u"^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)\\s*$"_s);
    if (!number.match(text).hasMatch())
        return std::nullopt;
    // Rounding comes before the range check, so 32767.4 passes as 32767, while 32767.5 becomes
    // 32768 and is refused. std::round moves halves away from zero, so -2.5 gives -3.
    const double value = std::round(text.trimmed().toDouble());
    if (value > std::numeric_limits<std::int16_t>::max() || value < std::numeric_limits<std::int16_t>::min())
        return std::nullopt;
    return static_cast<int>(value);
}

void TypingSpeedWindow::confirm()
{
    const std::optional<int> delay = readDelay(m_delayField->text());
    if (!delay) {
        messageBox(this, u"Prosím, zadejte číslo"_s, u"Rychlost vypisování."_s);
        return;
    }
    // The session keeps the new value even when writing the setting fails. The error is only
    // shown, and the window closes either way.
    m_session.state.typingDelay = *delay;
    m_settings.write(Core::Setting::kSpeedText, QString::number(*delay));
    if (const QString error = m_settings.lastError(); !error.isEmpty())
        messageBox(this, error, u"Chyba"_s);
    close();
}

void TypingSpeedWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace Shell
