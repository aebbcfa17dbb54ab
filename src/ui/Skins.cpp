/*
 * Turns a skin into a flat list of control, property and colour settings. A three-colour scheme is
 * picked for the skin and then spread over a fixed set of controls, so a new skin needs only one
 * more scheme. Colours stay symbolic here and no widget is touched.
 */
#include "ui/Skins.h"

namespace {

// The colours of one skin for the three groups of controls it recolours.
struct SkinScheme
{
    SkinColour background; // the window and the two static texts
    SkinColour text;       // the static texts and the two labels
    SkinColour buttonFace; // Play, Stop, Convert and Pause
};

SkinScheme schemeOf(Skin skin)
{
    switch (skin) {
    case Skin::Default:
        return {SkinColour::SystemWindow, SkinColour::ControlDefault, SkinColour::ControlDefault};
    case Skin::SillyXp:
        // Not an empty skin: ControlDefault is still set on each control, which undoes the colours
        // an earlier skin left there.
        return {SkinColour::ControlDefault, SkinColour::ControlDefault, SkinColour::ControlDefault};
    case Skin::NoctaDark:
        return {SkinColour::Black, SkinColour::White, SkinColour::Black};
    }
    // Reached only by a value outside the enumerators; the Default case returns, so the recursion
    // is one level deep.
    return schemeOf(Skin::Default);
}

} // namespace

QList<SkinSetting> skinSettings(Skin skin)
{
    const SkinScheme scheme = schemeOf(skin);
    // The labels get a text colour but no background: NoctaDark makes Form1 black and Label1
    // white.
    return {
        {QStringLiteral("Form1"), SkinSetting::Background, scheme.background},
        {QStringLiteral("StaticText1"), SkinSetting::Background, scheme.background},
        {QStringLiteral("StaticText1"), SkinSetting::Text, scheme.text},
        {QStringLiteral("StaticText2"), SkinSetting::Background, scheme.background},
        {QStringLiteral("StaticText2"), SkinSetting::Text, scheme.text},
        {QStringLiteral("Label1"), SkinSetting::Text, scheme.text},
        {QStringLiteral("Label2"), SkinSetting::Text, scheme.text},
        {QStringLiteral("Button1"), SkinSetting::ButtonFace, scheme.buttonFace},
        {QStringLiteral("Button2"), SkinSetting::ButtonFace, scheme.buttonFace},
        {QStringLiteral("Button3"), SkinSetting::ButtonFace, scheme.buttonFace},
        {QStringLiteral("Button4"), SkinSetting::ButtonFace, scheme.buttonFace},
    };
}

const QStringList &textsReadingLikeLabel1()
{
    // Built once on the first call, so the returned reference stays valid.
    static const QStringList names{QStringLiteral("PositionText"), QStringLiteral("ProgressText"),
                                   QStringLiteral("TempoKeyVolumeText"), QStringLiteral("LyricText")};
    return names;
}
