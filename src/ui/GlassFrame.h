#pragma once

#include <QRgb>

class QWidget;

// Makes the window's background see-through where a compositor runs; changes
// nothing, silently, where none runs. Call it before the window is first
// shown: the window's surface gets an alpha channel only when it is created.
//
// The margins say how far the compositor's glass reaches in from each edge
// (negative: the whole window). Linux compositors offer no glass to extend, so
// they only matter where there is one; the background itself is see-through
// as a whole either way. The colour key is what the background is painted
// with, fully transparent; a colour set on the window later (a skin) makes it
// opaque again.
void applyGlassFrame(QWidget *window, int left, int right, int top, int bottom, QRgb colourKey);
