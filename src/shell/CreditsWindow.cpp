/*
 * Builds the credits dialog: a large bold heading and, under it, one plain label per line, stacked
 * in a vertical layout with fixed margins.
 */
#include "CreditsWindow.h"
#include "Placement.h"

#include "Appearance.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace Shell {

CreditsWindow::CreditsWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(u"credits2"_s);
    setWindowTitle(u"Poděkování – síň slávy :-)"_s);
    // Each close frees the dialog, so the next "credits" click builds a fresh one.
    setAttribute(Qt::WA_DeleteOnClose);
    centreWhenShown(this);

    auto* heading = new QLabel(u"O autorech"_s, this);
    heading->setFont(QFont(u"Verdana"_s, 16, QFont::Bold));
    // The dark blue passes through setReadableLabelColor, which may show a nearer shade that is
    // readable on the desktop palette.
    setReadableLabelColor(heading, {0, 0, 119});

    const QString lines[] = {
        u"Nápad, povahy a nálady: tým projektu Drmlik"_s,
        u"Programování: vývojáři projektu Drmlik"_s,
        u"Databáze, šablony vět a vtipy: autoři dat projektu Drmlik"_s,
        u"Obrázky, pozadí a skiny: nakresleny skriptem projektu"_s,
        u"Nápověda a texty: autoři projektu Drmlik"_s,
        u"Testování: všichni, kdo si s Drmlikem pokecali"_s,
        u"Díky za trpělivost, nápady a nahlášené chyby!"_s,
    };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 20);
    layout->addWidget(heading);
    for (const QString& text : lines)
        layout->addWidget(new QLabel(text, this));
}

} // namespace Shell
