#pragma once

#include <QPixmap>
#include <QString>

class QWidget;

namespace Shell {

/// Loads a shipped picture for the screen `on` shows on: on a screen scaled to 150 % or more its
/// sharp copy ("name@2x.ext") when there is one, drawn at the same size. Null when neither loads.
QPixmap loadPicture(const QString& path, const QWidget* on = nullptr);

} // namespace Shell
