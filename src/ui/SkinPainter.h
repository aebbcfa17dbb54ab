#pragma once

#include "ui/Skins.h"

class QWidget;

// Gives one property of a widget a skin colour through its palette:
// Background is the Window role (and the widget fills its background),
// Text the WindowText role, ButtonFace the Button role. ControlDefault
// restores the role to what the application's palette gives this kind of
// widget. A palette role set on a window reaches every child that does not
// set that role itself.
void applySkinColour(QWidget *widget, SkinSetting::Property property, SkinColour colour);

// Applies every colour of a skin to `form` and its children, found by object
// name (`form` itself when its own name matches). A control that is not there
// is passed over.
void applySkin(QWidget *form, Skin skin);
