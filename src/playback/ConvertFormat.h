#pragma once

#include "playback/OutputFormat.h"

#include <QList>
#include <QString>

// The formats a conversion can write, as TiMidity++ names them, with the
// captions of the Convert controls for each. WAV keeps the captions the
// window has always had.
enum class ConvertFormat { Wav, Flac, OggVorbis };

struct ConvertFormatInfo
{
    ConvertFormat format;
    QString settingValue; // in playerConfig.ini
    QString menuText;     // Options > Convert to
    OutputFormat output;  // what the renderer is asked to write
    QString english;      // Convert button and menu item, in English (the window translates it)
};

// Every format, in the order of the menu.
const QList<ConvertFormatInfo> &convertFormats();
const ConvertFormatInfo &convertFormatInfo(ConvertFormat format);

// The format a setting names; WAV for anything else.
ConvertFormat convertFormatFromSetting(const QString &value);

// How many conversions may run side by side: at least one, at most `cores`.
int conversionsAtOnceWithin(int requested, int cores);
