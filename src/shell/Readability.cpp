#include "Readability.h"

#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cmath>

namespace Shell {

namespace {

double linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

QColor shade(const QColor& from, const QColor& towards, double amount)
{
    const auto mix = [amount](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * amount)); };
    return QColor(mix(from.red(), towards.red()), mix(from.green(), towards.green()), mix(from.blue(), towards.blue()));
}

} // namespace

double relativeLuminance(const QColor& color)
{
    const QColor c = color.toRgb();
    return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}

double contrastRatio(double a, double b)
{
    const double light = std::max(a, b);
    const double dark = std::min(a, b);
    return (light + 0.05) / (dark + 0.05);
}

double contrastRatio(const QColor& a, const QColor& b)
{
    return contrastRatio(relativeLuminance(a), relativeLuminance(b));
}

Backdrop Backdrop::plain(const QColor& color)
{
    return Backdrop{{relativeLuminance(color)}};
}

Backdrop Backdrop::ofPicture(const QImage& picture, const QRect& region)
{
    Backdrop backdrop;
    if (picture.isNull() || region.isEmpty())
        return backdrop;
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    // One table lookup per channel value instead of a power per pixel.
    std::array<double, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[static_cast<size_t>(i)] = linear(i);
    for (int y = region.top(); y <= region.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y % image.height()));
        double sum = 0;
        for (int x = region.left(); x <= region.right(); ++x) {
            const QRgb p = line[x % image.width()];
            sum += 0.2126 * table[static_cast<size_t>(qRed(p))] + 0.7152 * table[static_cast<size_t>(qGreen(p))] +
                   0.0722 * table[static_cast<size_t>(qBlue(p))];
        }
        backdrop.rows << sum / region.width();
    }
    return backdrop;
}

bool readableOn(const QColor& color, const Backdrop& backdrop, double minimum)
{
    if (backdrop.rows.isEmpty())
        return true;
    const double text = relativeLuminance(color) + 0.05;
    const bool darker = std::all_of(backdrop.rows.begin(), backdrop.rows.end(),
                                    [&](double row) { return row + 0.05 >= minimum * text; });
    const bool lighter = std::all_of(backdrop.rows.begin(), backdrop.rows.end(),
                                     [&](double row) { return text >= minimum * (row + 0.05); });
    return darker || lighter;
}

QColor readableColor(const QColor& wanted, const QColor& alternative, const Backdrop& backdrop, double minimum)
{
    if (readableOn(wanted, backdrop, minimum))
        return wanted;
    if (alternative.isValid() && readableOn(alternative, backdrop, minimum))
        return alternative;
    // The least darkening or lightening of either colour; the wanted one first at equal steps.
    for (int step = 1; step <= 20; ++step) {
        const double amount = step / 20.0;
        for (const QColor& base : {wanted, alternative}) {
            if (!base.isValid())
                continue;
            for (const QColor& end : {QColor(Qt::black), QColor(Qt::white)}) {
                const QColor candidate = shade(base, end, amount);
                if (readableOn(candidate, backdrop, minimum))
                    return candidate;
            }
        }
    }
    // Neither end alone may clear a backdrop that spans dark and light rows, or one near the middle
    // grey; the one that stands out more from the backdrop as a whole stays.
    double sum = 0;
    for (double row : backdrop.rows)
        sum += row;
    const double mean = backdrop.rows.isEmpty() ? 0 : sum / static_cast<double>(backdrop.rows.size());
    // Near the middle grey a picture's measured lightness is a little off from what the screen
    // shows; white still clears the minimum where black falls just short, so it is the safer end.
    if (contrastRatio(1.0, mean) >= kMinimumContrast)
        return QColor(Qt::white);
    return contrastRatio(0.0, mean) >= contrastRatio(1.0, mean) ? QColor(Qt::black) : QColor(Qt::white);
}

QColor readableOnWindow(const QWidget* widget, const QColor& wanted)
{
    const QColor window = widget->palette().color(QPalette::Window);
    return readableColor(wanted, QColor(), Backdrop::plain(window));
}

} // namespace Shell
