/*
 * Loads a picture, taking its "@2x" copy from the same folder when the screen is scaled above
 * 1.25, and the plain file otherwise.
 */
#include "Pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QWidget>

namespace Shell {

QPixmap loadPicture(const QString& path, const QWidget* on)
{
    const qreal ratio = on ? on->devicePixelRatioF() : qApp->devicePixelRatio();
    if (ratio > 1.25) {
        const QFileInfo file(path);
        const QString sharp = file.dir().filePath(file.completeBaseName() + QStringLiteral("@2x.") + file.suffix());
        QPixmap picture;
        if (QFileInfo::exists(sharp) && picture.load(sharp)) {
            // With ratio 2, a copy 64 pixels wide draws 32 logical pixels wide, the same as the
            // plain file.
            picture.setDevicePixelRatio(2.0);
            return picture;
        }
    }
    QPixmap picture;
    picture.load(path);
    return picture;
}

} // namespace Shell
