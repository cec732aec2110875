/*
 * Shows a small fixed-size help dialog with three clickable captions: the first two open a
 * document from the program's data folder through the platform, the third closes the dialog. Each
 * caption is a plain label that the dialog watches through its own event filter. Hover and
 * keyboard focus colour the label red and the rest blue, and a mouse release or Enter, Return or
 * Space chooses it. Esc closes the dialog as the third caption does, and closing deletes the
 * dialog.
 */
#include "HelpWindow.h"
#include "Placement.h"

#include "Appearance.h"
#include "Pictures.h"
#include "core/AppPaths.h"
#include "core/Platform.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace Shell {

namespace {

constexpr Core::Rgb kBlue{0, 0, 255};
// Pure red reads at 4:1 on the light picture; this shade at 6:1.
constexpr Core::Rgb kRed{200, 0, 0};

} // namespace

HelpWindow::HelpWindow(QString appDir, Core::Platform& platform, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_appDir(std::move(appDir)),
      m_platform(platform)
{
    setObjectName(u"napoveda"_s);
    setWindowTitle(u"Nápověda"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    centreWhenShown(this);
    // The three labels and the margins of 40 and 24 px are laid out inside this fixed 330 by 170
    // px area.
    setFixedSize(330, 170);

    // The palette starts as plain white, so the window stays white when the picture cannot be
    // loaded.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    const QPixmap picture =
        loadPicture(Core::absoluteDataPath(m_appDir, Core::relativeDataPath(u"\\pictures\\pozadi1.jpg"_s)), this);
    // The picture becomes the brush that fills the whole window background; autoFillBackground
    // below makes that fill happen.
    if (!picture.isNull())
        palette.setBrush(QPalette::Window, QBrush(picture));
    setPalette(palette);
    setAutoFillBackground(true);

    const QString captions[] = {u"Obecné informace"_s, u"Verze programu"_s, u"Konec"_s};
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 24, 40, 24);
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(captions[i], this);
        // Gives the object names command1, command2 and command3, one higher than the index into
        // m_items.
        label->setObjectName(u"command%1"_s.arg(QString::number(i + 1)));
        QFont font(u"Verdana"_s, 12, QFont::Bold);
        label->setFont(font);
        label->setCursor(Qt::PointingHandCursor);
        // Reachable from the keyboard too: Tab moves between the three, Enter or Space chooses.
        label->setFocusPolicy(Qt::StrongFocus);
        label->setAccessibleName(captions[i]);
        setLabelColor(label, kBlue);
        // Hover, focus, key and click events on each label come to eventFilter, which finds the
        // label's index in m_items.
        label->installEventFilter(this);
        layout->addWidget(label);
        m_items[i] = label;
    }
}

void HelpWindow::highlight(QLabel* hovered)
{
    // Exactly one label, or none when `hovered` is null, is red at a time; all the others are
    // reset to blue.
    for (QLabel* label : m_items)
        setLabelColor(label, label == hovered ? kRed : kBlue);
}

void HelpWindow::choose(int index)
{
    // Index 0 and 1 open the two documents; any other index, in practice 2, closes the dialog.
    if (index == 0)
        openGeneral();
    else if (index == 1)
        openVersions();
    else
        close();
}

void HelpWindow::openGeneral()
{
    m_platform.openDocument(Core::absoluteDataPath(m_appDir, Core::relativeDataPath(u"\\readme.htm"_s)));
}

void HelpWindow::openVersions()
{
    m_platform.openDocument(Core::absoluteDataPath(m_appDir, Core::relativeDataPath(u"\\verze.htm"_s)));
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The index is 3 when `watched` is not one of the labels, so only events on the three captions
    // are handled below.
    const auto index = std::find(m_items.begin(), m_items.end(), watched) - m_items.begin();
    if (index < 3) {
        switch (event->type()) {
        case QEvent::Enter:
            highlight(m_items[index]);
            break;
        case QEvent::Leave:
            // Leaving any label clears the red from all three, even if another label still has the
            // keyboard focus.
            highlight(nullptr);
            break;
        case QEvent::FocusIn:
            highlight(m_items[index]);
            break;
        case QEvent::FocusOut:
            highlight(nullptr);
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Other keys are not consumed, so Tab and the rest still move the focus in the usual
            // way.
            if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space)
                break;
            choose(static_cast<int>(index));
            return true;
        }
        case QEvent::MouseButtonRelease:
            // Choosing on release and returning true stops the label's own mouse handling from
            // seeing the click.
            choose(static_cast<int>(index));
            return true;
        default:
            break;
        }
    }
    // Events on other objects, and unhandled events on the labels, go on to the dialog's default
    // handling.
    return QDialog::eventFilter(watched, event);
}

void HelpWindow::keyPressEvent(QKeyEvent* event)
{
    // Esc closes the window like "Konec".
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace Shell
