/*
 * Builds the about dialog: a heading, fixed Czech lines about the program, and an underlined
 * homepage label that acts as a link. The label has no link handling of its own. The dialog
 * filters the label's events: it turns the label red on hover or focus and back to link blue
 * afterwards. It passes the homepage to the platform's openDocument on a mouse release or on
 * Return, Enter or Space.
 */
#include "AboutWindow.h"
#include "Placement.h"

#include "Appearance.h"
#include "DrmlikVersion.h"
#include "core/AppPaths.h"
#include "core/Platform.h"

#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace Shell {

namespace {

constexpr Core::Rgb kLink{0, 0, 192};
constexpr Core::Rgb kRed{255, 0, 0};

} // namespace

QString productPage()
{
    // QStringLiteral needs DRMLIK_HOMEPAGE to be a string literal, so the address is fixed when
    // the program is built.
    return QStringLiteral(DRMLIK_HOMEPAGE);
}

AboutWindow::AboutWindow(Core::Platform& platform, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_platform(platform)
{
    setObjectName(u"OProgramu"_s);
    setWindowTitle(u"O programu"_s);
    // The dialog deletes itself on close, so a caller must not use its pointer afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    centreWhenShown(this);
    setMouseTracking(true);

    auto* heading = new QLabel(u"Drmlik"_s, this);
    heading->setFont(QFont(u"Verdana"_s, 20, QFont::Bold));
    // The navy may be adjusted so that it stays readable on the dialog's window colour.
    setReadableLabelColor(heading, {0, 0, 128});

    const QString lines[] = {
        QStringLiteral("Verze " DRMLIK_VERSION),
        u"Společník na pokec, který mluví česky."_s,
        u"Odpovídá podle nálady a povahy, pamatuje si, co mu řeknete,"_s,
        u"zná svátky, počasí, hory, státy i slavné osobnosti."_s,
        u"Program je zdarma; data, obrázky i nápověda jsou jeho součástí."_s,
    };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 20);
    layout->addWidget(heading);
    for (const QString& text : lines)
        layout->addWidget(new QLabel(text, this));

    auto* web = new QHBoxLayout;
    web->addWidget(new QLabel(u"Na Internetu :"_s, this));
    m_link = new QLabel(productPage(), this);
    m_link->setObjectName(u"homepageLink"_s);
    QFont linkFont = m_link->font();
    linkFont.setUnderline(true);
    m_link->setFont(linkFont);
    m_link->setCursor(Qt::PointingHandCursor);
    // Strong focus lets Tab reach the label, which the FocusIn and KeyPress branches of the filter
    // need.
    m_link->setFocusPolicy(Qt::StrongFocus);
    m_link->setAccessibleName(u"Na Internetu : "_s + productPage());
    setReadableLabelColor(m_link, kLink);
    m_link->installEventFilter(this);
    web->addWidget(m_link);
    web->addStretch();
    layout->addLayout(web);
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_link) {
        switch (event->type()) {
        case QEvent::Enter:
        case QEvent::FocusIn:
            setReadableLabelColor(m_link, kRed);
            break;
        case QEvent::Leave:
        case QEvent::FocusOut:
            setReadableLabelColor(m_link, kLink);
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Other keys are not consumed and go on to the label and its parents as usual.
            if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space)
                break;
            m_platform.openDocument(productPage());
            // Returning true consumes the key, so nothing else handles it.
            return true;
        }
        case QEvent::MouseButtonRelease:
            // The page opens on release rather than on press, and any mouse button counts.
            m_platform.openDocument(productPage());
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace Shell
