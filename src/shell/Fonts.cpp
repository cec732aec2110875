/*
 * Builds the two bold fonts the shell's labels and input line use, each with fallback families
 * tried in order when the first is missing, at sizes in pixels.
 */
#include "Fonts.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace Shell {

QFont arialBold9()
{
    QFont font;
    font.setFamilies(QStringList{u"Arial"_s, u"Liberation Sans"_s, u"DejaVu Sans"_s});
    font.setPixelSize(12);
    font.setBold(true);
    return font;
}

QFont verdanaBold(int pixelSize)
{
    QFont font;
    font.setFamilies(QStringList{u"Verdana"_s, u"DejaVu Sans"_s, u"Liberation Sans"_s});
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

} // namespace Shell
