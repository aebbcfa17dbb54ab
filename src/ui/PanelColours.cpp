/*
 * Chooses a panel's background and text from its designed colour and the desktop palette, using
 * luminance contrast to pick the text on dark desktops.
 */
#include "ui/PanelColours.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace {

double relativeLuminance(const QColor &colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

// How much darker a panel is drawn under a dark palette.
constexpr int kDarkShadeFactor = 300;

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double lighter = std::max(relativeLuminance(a), relativeLuminance(b));
    const double darker = std::min(relativeLuminance(a), relativeLuminance(b));
    // The 0.05 keeps the divisor above zero for black: white against black gives 1.05 / 0.05 = 21.
    return (lighter + 0.05) / (darker + 0.05);
}

QColor readableTextOn(const QColor &background)
{
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    // A tie goes to black.
    return contrastRatio(background, black) >= contrastRatio(background, white) ? black : white;
}

PanelColours panelColours(QRgb designed, bool darkDesktop, const QColor &desktopText)
{
    if (!darkDesktop)
        return {QColor(designed), desktopText};
    // A factor of 300 divides the colour's HSV value by three, so 128 becomes about 42, while hue
    // and saturation stay.
    const QColor background = QColor(designed).darker(kDarkShadeFactor);
    return {background, readableTextOn(background)};
}

PanelColours panelColours(QRgb designed)
{
    const QPalette desktop = QGuiApplication::palette();
    const QColor text = desktop.color(QPalette::WindowText);
    // The desktop counts as dark when its window is darker than its text; equal lightness counts
    // as light.
    return panelColours(designed, desktop.color(QPalette::Window).lightness() < text.lightness(), text);
}
