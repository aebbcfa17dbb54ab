#pragma once

#include <QColor>

// The designed colours of the two panels of the main window.
inline constexpr QRgb kConsolePanelColour = 0xA6CAF0;  // sky blue
inline constexpr QRgb kPlaylistPanelColour = 0x008080; // teal

struct PanelColours
{
    QColor background;
    QColor text;
};

// A panel's colours. Under a light desktop palette, the designed colour with
// the desktop's text colour. Under a dark one the panel takes a dark shade of
// its colour, so it does not glare beside dark controls, and its text is
// black or white, whichever reads better on it.
PanelColours panelColours(QRgb designed, bool darkDesktop, const QColor &desktopText);
// The same for the desktop palette in force.
PanelColours panelColours(QRgb designed);

// Black or white, whichever contrasts more with `background`.
QColor readableTextOn(const QColor &background);
// The contrast ratio of two colours, from 1 (alike) to 21 (black on white).
double contrastRatio(const QColor &a, const QColor &b);
