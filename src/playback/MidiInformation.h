#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// What a Standard MIDI File says about itself, read from the file alone:
// its layout, its tempos and signatures, its names and texts, the
// instruments each channel is given and whether it holds lyrics. Texts are
// decoded in the encoding guessed from all the file's texts, as the lyrics
// shown while it plays are. Time and memory grow with the file's size alone;
// a broken track is read up to where it breaks, as the renderer reads it.
struct MidiInformation
{
    static constexpr int kChannels = 16;
    static constexpr int kMostTexts = 200; // of each kind, however many the file holds

    int format = 0;
    int tracks = 0;          // track chunks found
    int declaredTracks = 0;  // as the header says
    int ticksPerQuarter = 0; // or, for an SMPTE division, these two:
    int framesPerSecond = 0;
    int ticksPerFrame = 0;
    std::optional<qint64> lengthMs;
    QList<double> tempos;       // beats a minute, in the order they come, repeats left out
    QStringList timeSignatures; // "3/4"
    struct Key
    {
        QString tonic; // "D", "F♯"
        bool minor = false;
        bool operator==(const Key &) const = default;
    };
    QList<Key> keySignatures;
    QString sequenceName; // the first track's name (format 0 and 1)
    QStringList trackNames;
    QStringList copyrights;
    QStringList texts;
    QStringList markers;
    bool hasLyrics = false;
    QString reset; // "GM", "GS", "XG", "GM2", or empty
    // The programs (0-127) each channel is given, in the order given, repeats left out.
    std::array<QList<int>, kChannels> programs;
    bool anyNote = false;

    // The title a player shows: the sequence name, else nothing.
    QString title() const { return sequenceName; }
};

// Nothing when `smf` is no MIDI file.
std::optional<MidiInformation> readMidiInformation(const QByteArray &smf);

// The same for a file on disk; nothing when it cannot be read or is no MIDI file.
std::optional<MidiInformation> midiInformationOf(const QString &path);
