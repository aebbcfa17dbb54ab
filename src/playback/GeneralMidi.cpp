/*
 * Maps a MIDI program number to an English name, either of an instrument or of a drum kit.
 * Instruments are looked up directly by index, while a kit is found by the range its program falls
 * in. Both functions accept 0 to 127 and return an empty string for anything else.
 */
#include "playback/GeneralMidi.h"

#include <array>

namespace GeneralMidi {
namespace {

// The position in the table is the program number counted from 0, so the order must not change:
// "Violin" is entry 40. The fixed size makes a 129th name a compile error, but a name too few
// would compile and leave a null pointer at the end.
constexpr std::array<const char *, 128> kInstruments{
    "Acoustic Grand Piano",
    "Bright Acoustic Piano",
    "Electric Grand Piano",
    "Honky-tonk Piano",
    "Electric Piano 1",
    "Electric Piano 2",
    "Harpsichord",
    "Clavinet",
    "Celesta",
    "Glockenspiel",
    "Music Box",
    "Vibraphone",
    "Marimba",
    "Xylophone",
    "Tubular Bells",
    "Dulcimer",
    "Drawbar Organ",
    "Percussive Organ",
    "Rock Organ",
    "Church Organ",
    "Reed Organ",
    "Accordion",
    "Harmonica",
    "Tango Accordion",
    "Acoustic Guitar (nylon)",
    "Acoustic Guitar (steel)",
    "Electric Guitar (jazz)",
    "Electric Guitar (clean)",
    "Electric Guitar (muted)",
    "Overdriven Guitar",
    "Distortion Guitar",
    "Guitar Harmonics",
    "Acoustic Bass",
    "Electric Bass (finger)",
    "Electric Bass (pick)",
    "Fretless Bass",
    "Slap Bass 1",
    "Slap Bass 2",
    "Synth Bass 1",
    "Synth Bass 2",
    "Violin",
    "Viola",
    "Cello",
    "Contrabass",
    "Tremolo Strings",
    "Pizzicato Strings",
    "Orchestral Harp",
    "Timpani",
    "String Ensemble 1",
    "String Ensemble 2",
    "Synth Strings 1",
    "Synth Strings 2",
    "Choir Aahs",
    "Voice Oohs",
    "Synth Voice",
    "Orchestra Hit",
    "Trumpet",
    "Trombone",
    "Tuba",
    "Muted Trumpet",
    "French Horn",
    "Brass Section",
    "Synth Brass 1",
    "Synth Brass 2",
    "Soprano Sax",
    "Alto Sax",
    "Tenor Sax",
    "Baritone Sax",
    "Oboe",
    "English Horn",
    "Bassoon",
    "Clarinet",
    "Piccolo",
    "Flute",
    "Recorder",
    "Pan Flute",
    "Blown Bottle",
    "Shakuhachi",
    "Whistle",
    "Ocarina",
    "Lead 1 (square)",
    "Lead 2 (sawtooth)",
    "Lead 3 (calliope)",
    "Lead 4 (chiff)",
    "Lead 5 (charang)",
    "Lead 6 (voice)",
    "Lead 7 (fifths)",
    "Lead 8 (bass + lead)",
    "Pad 1 (new age)",
    "Pad 2 (warm)",
    "Pad 3 (polysynth)",
    "Pad 4 (choir)",
    "Pad 5 (bowed)",
    "Pad 6 (metallic)",
    "Pad 7 (halo)",
    "Pad 8 (sweep)",
    "FX 1 (rain)",
    "FX 2 (soundtrack)",
    "FX 3 (crystal)",
    "FX 4 (atmosphere)",
    "FX 5 (brightness)",
    "FX 6 (goblins)",
    "FX 7 (echoes)",
    "FX 8 (sci-fi)",
    "Sitar",
    "Banjo",
    "Shamisen",
    "Koto",
    "Kalimba",
    "Bagpipe",
    "Fiddle",
    "Shanai",
    "Tinkle Bell",
    "Agogo",
    "Steel Drums",
    "Woodblock",
    "Taiko Drum",
    "Melodic Tom",
    "Synth Drum",
    "Reverse Cymbal",
    "Guitar Fret Noise",
    "Breath Noise",
    "Seashore",
    "Bird Tweet",
    "Telephone Ring",
    "Helicopter",
    "Applause",
    "Gunshot",
};

// A kit covers the programs from its first one up to the one before the next kit's.
struct Kit
{
    int firstProgram;
    const char *name;
};

// Must stay sorted by first program, starting at 0: drumKitName() keeps the last match, and falls
// back on the first entry.
constexpr std::array<Kit, 9> kKits{{{0, "Standard Kit"},
                                    {8, "Room Kit"},
                                    {16, "Power Kit"},
                                    {24, "Electronic Kit"},
                                    {25, "TR-808 Kit"},
                                    {32, "Jazz Kit"},
                                    {40, "Brush Kit"},
                                    {48, "Orchestra Kit"},
                                    {56, "Sound Effects Kit"}}};

} // namespace

QString instrumentName(int program)
{
    // The range is checked before indexing, as the array's own operator checks nothing.
    return program >= 0 && program < int(kInstruments.size()) ? QString::fromLatin1(kInstruments[program]) : QString();
}

QString drumKitName(int program)
{
    // Without this check a negative program would get the first kit and one above 127 the last.
    if (program < 0 || program > 127)
        return {};
    // Never null, so the name can be read after the loop without a check.
    const Kit *picked = &kKits.front();
    // Each later kit that starts at or below the program replaces the one before. Program 30
    // passes 0, 8, 16, 24 and 25 but not 32, so it gets "TR-808 Kit"; program 24 alone gets
    // "Electronic Kit", and 56 to 127 get the last one.
    for (const Kit &kit : kKits)
        if (kit.firstProgram <= program)
            picked = &kit;
    return QString::fromLatin1(picked->name);
}

} // namespace GeneralMidi
