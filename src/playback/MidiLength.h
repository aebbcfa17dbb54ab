#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// How long a Standard MIDI File plays, read from the file itself: formats 0,
// 1 and 2, running status, SysEx and meta events, the tempo map, and SMPTE
// time division.
//
// The length is the piece as the renderer plays it: from the first note to
// the end of the last one. TiMidity++ drops the silence before the first
// note and plays until the last note-off, then lets the notes still sounding
// fade out; controllers, meta and end-of-track events after the last note-off
// do not lengthen it, nor do note-offs of the drum channel (10). An SMPTE division counts as TiMidity++ 2.14 counts it
// (see ticksPerQuarter in the source), tempo events included.
//
// A file that is not a MIDI file, or whose tracks hold no readable event, has
// no length (nothing is returned). A track cut short, or broken in the
// middle, counts up to where it can be read, as the renderer plays it. Time
// and memory grow with the file's size alone, whatever the file claims.
namespace MidiLength {

// Files larger than this are not read: no MIDI piece comes near it, and the
// window reads the length while it waits.
constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;

// Lengths beyond this are taken as a broken file rather than a piece.
constexpr qint64 kMaxLengthMs = qint64(100) * 3600 * 1000;

// The texts of a file's text events (text, copyright, names, lyrics,
// markers, cue points) as they stand in it: the longest one's size, and as
// many of them as fit a sample, each ended by a line break, for guessing
// their encoding.
struct TextEvents
{
    static constexpr qsizetype kSampleBytes = 64 * 1024;
    qsizetype longest = 0;
    QByteArray sample;
    void take(QByteArrayView text);
};

// What the program reads of a file: its length and its texts.
struct Facts
{
    std::optional<qint64> lengthMs;
    TextEvents texts;
};
Facts readFacts(const QByteArray &smf);
Facts fileFacts(const QString &path); // nothing known when it cannot be read

// The length in milliseconds of the file held in `smf`.
std::optional<qint64> lengthMs(const QByteArray &smf);

// The same for a file on disk; nothing when it cannot be read.
std::optional<qint64> fileLengthMs(const QString &path);

// "mm:ss" for a length (rounded to whole seconds, minutes without an upper
// bound), "--:--" for a length that is unknown.
QString lengthText(std::optional<qint64> ms);

} // namespace MidiLength
