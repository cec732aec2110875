#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>

class QWidget;

namespace Shell {

/// The least contrast text may have against what lies behind it (WCAG 2.1 AA for normal text).
inline constexpr double kMinimumContrast = 4.5;

/// WCAG relative luminance of an sRGB colour, 0 (black) to 1 (white).
double relativeLuminance(const QColor& color);
/// WCAG contrast ratio of two luminances or colours, 1 to 21.
double contrastRatio(double luminanceA, double luminanceB);
double contrastRatio(const QColor& a, const QColor& b);

/// What lies behind a piece of text: the mean relative luminance of each pixel row.
struct Backdrop
{
    QList<double> rows;

    static Backdrop plain(const QColor& color);
    /// The rows of `region` of a picture drawn from the top left corner, repeated like a brush.
    static Backdrop ofPicture(const QImage& picture, const QRect& region);
};

/// True when `color` keeps the minimum contrast against every row, staying on one side (all
/// lighter or all darker), so any band of rows is readable too.
bool readableOn(const QColor& color, const Backdrop& backdrop, double minimum = kMinimumContrast);

/// `wanted` when it is readable; otherwise `alternative` when that is; otherwise the least darkened
/// or lightened shade of either that is; black or white as the last resort.
QColor readableColor(const QColor& wanted, const QColor& alternative, const Backdrop& backdrop,
                     double minimum = kMinimumContrast);

/// For the texts of the dialogs, which follow the desktop's light or dark palette: `wanted`, or
/// the nearest shade of it that reads on the window's own background colour.
QColor readableOnWindow(const QWidget* widget, const QColor& wanted);

} // namespace Shell
