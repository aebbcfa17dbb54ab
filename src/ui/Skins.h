#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The colour skins of the Options menu. They are not remembered: every start
// shows the designed colours.
enum class Skin { Default, SillyXp, NoctaDark };

// The colours a skin uses, by meaning rather than by value; the widget side
// turns them into colours (see SkinPainter.h).
enum class SkinColour {
    ControlDefault, // what the control draws when no colour is set
    SystemWindow,   // the system's window colour: the background of text areas
    Black,
    White,
};

// One colour that a skin sets: on the control with this object name, this
// property takes this colour.
struct SkinSetting
{
    QString control;
    enum Property { Background, Text, ButtonFace } property;
    SkinColour colour;
};

// The eleven colours of a skin, in the order they are set. Every skin sets the
// same controls and properties; only the colours differ.
QList<SkinSetting> skinSettings(Skin skin);

// The texts the program adds on the window's background (the position and
// the conversion progress). They are not in a skin's table; every skin gives
// them the text colour of Label1, which lies on the same background.
const QStringList &textsReadingLikeLabel1();
