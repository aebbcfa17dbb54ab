#pragma once

#include "soundfont/SoundFontPresets.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <utility>

// TiMidity++ takes an instrument that a configuration file maps to a program
// before any SoundFont named by a "soundfont" line. So when the system's
// configuration maps instruments of its own (Debian's fluid-soundfont-gm maps
// them all), the SoundFonts chosen here go unheard. The program therefore
// hands the renderer, after timidity.cfg, a map of its own that names every
// preset of the chosen SoundFonts explicitly, each from the SoundFont that
// would win without any map: the one of the last "soundfont" line that has it.

// A place of an instrument: a bank and program, or a drum set and key.
using InstrumentSlot = std::pair<int, int>;

// What plays in a slot: a SoundFont (its path as timidity.cfg names it) and
// the slot it is taken from there, the same one or the one TiMidity++ falls
// back on.
struct MappedInstrument
{
    QString path;
    InstrumentSlot from;
    bool operator==(const MappedInstrument &) const = default;
};

struct InstrumentMap
{
    QMap<InstrumentSlot, MappedInstrument> programs; // (bank, program)
    QMap<InstrumentSlot, MappedInstrument> drumKeys; // (drum set, key)
    bool operator==(const InstrumentMap &) const = default;
};

struct StackedSoundFont
{
    QString path; // as timidity.cfg names it
    QList<SoundFontPreset> presets;
};

// The map of a SoundFont stack in timidity.cfg's order: a later SoundFont
// wins over an earlier one, program by program and drum key by drum key.
InstrumentMap instrumentMapOf(const QList<StackedSoundFont> &stack);

// Where a SoundFont stack lacks a program of a bank, TiMidity++ plays that
// program of bank 0, and where it lacks a key of a drum set, that key of drum
// set 0; where it lacks that too, nothing sounds. A slot the system's
// configuration maps takes the system's instrument instead. So each slot of
// `systemPrograms` and `systemDrumKeys` that `map` lacks is mapped to what the
// renderer would fall back on, and where the map lacks that too, to the same
// slot of `anySoundFont` (the stack's last), which lacks it: TiMidity++ then
// plays nothing there, as it would without the system's map. Without
// `anySoundFont` such slots stay unmapped.
void addFallbacks(InstrumentMap &map, const QList<InstrumentSlot> &systemPrograms,
                  const QList<InstrumentSlot> &systemDrumKeys, const QString &anySoundFont);

// The map file's text: "bank B" and "P %font "<path>" B P" for each program,
// "drumset S" and "K %font "<path>" 128 S K" for each drum key (with the
// bank and drum set it is taken from).
QByteArray soundFontMapText(const InstrumentMap &map);

// The SoundFonts of timidity.cfg as the renderer finds them: relative paths
// in the program directory. A path that is no readable file is left out (the
// check before rendering names it); one that is no SoundFont is left out and
// named in `notSoundFonts`, with the reason.
struct SoundFontStack
{
    QList<StackedSoundFont> soundFonts;
    QStringList notSoundFonts; // "<file>: <reason>"
};
SoundFontStack readSoundFontStack(const QStringList &paths, const QString &programDir);

// Replaces the map file at `mapPath` with `text` unless it holds that
// already. Throws FileError.
void writeSoundFontMap(const QString &mapPath, const QByteArray &text);
