#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <bitset>

class QIODevice;

// The presets of a SoundFont (SF2) file, read from its preset table (the
// "phdr" chunk) and the zones behind it: what TiMidity++ finds in the file
// when a configuration asks it for a bank and program, or for a drum set and
// key.

// The bank number SoundFonts give their drum kits.
inline constexpr int kDrumKitBank = 128;

struct SoundFontPreset
{
    QString name;
    int bank = 0;   // kDrumKitBank for a drum kit
    int number = 0; // the program, or the drum set of a kit
    // The keys on which a sample sounds. TiMidity++ takes a drum kit key by
    // key: a key the kit lacks is looked up further down the stack.
    std::bitset<128> keys;

    bool isDrumKit() const { return bank == kDrumKitBank; }
    bool operator==(const SoundFontPreset &) const = default;
};

struct SoundFontReading
{
    QList<SoundFontPreset> presets; // in the order of the file's preset table
    QString problem;                // why the file cannot be read as a SoundFont; empty when it can
    bool isSoundFont() const { return problem.isEmpty(); }
};

// A real SoundFont lists a few hundred presets; a table longer than this is
// refused rather than turned into a map without end.
inline constexpr qsizetype kMostSoundFontPresets = 16384;

// Reads the presets from a SoundFont on `device` (open for reading, of a
// known size: a file or a buffer). Every size the file gives is checked
// against the bytes that are there, and only the preset tables are read, so a
// damaged or hostile file costs a bounded amount of memory and time.
SoundFontReading readSoundFontPresets(QIODevice &device);
SoundFontReading readSoundFontPresets(const QByteArray &bytes);

// The same for the file at `path`, which must be a regular file.
SoundFontReading readSoundFontFile(const QString &path);
