#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

// Pieces of Standard MIDI Files, for tests that build their own.
namespace Smf {

inline QByteArray varLength(quint32 value)
{
    QByteArray bytes(1, char(value & 0x7F));
    while (value >>= 7)
        bytes.prepend(char((value & 0x7F) | 0x80));
    return bytes;
}

inline QByteArray bigEndian(quint32 value, int bytes)
{
    QByteArray out(bytes, '\0');
    for (int i = 0; i < bytes; ++i)
        out[i] = char(value >> (8 * (bytes - 1 - i)));
    return out;
}

// One event: its delta time, then its bytes.
inline QByteArray timed(quint32 delta, const QByteArray &bytes)
{
    return varLength(delta) + bytes;
}

inline QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int value : values)
        out += char(value);
    return out;
}

inline QByteArray noteOn(int note, int velocity = 100, int channel = 0)
{
    return bytes({0x90 | channel, note, velocity});
}

inline QByteArray noteOff(int note, int channel = 0)
{
    return bytes({0x80 | channel, note, 0});
}

inline QByteArray tempo(quint32 microsecondsPerQuarter)
{
    return bytes({0xFF, 0x51, 0x03}) + bigEndian(microsecondsPerQuarter, 3);
}

inline QByteArray endOfTrack()
{
    return bytes({0xFF, 0x2F, 0x00});
}

inline QByteArray chunk(const QByteArray &id, const QByteArray &body)
{
    return id + bigEndian(quint32(body.size()), 4) + body;
}

// A whole file; `division` is ticks per quarter note, or an SMPTE division
// with its top bit set.
inline QByteArray file(int format, int division, const QList<QByteArray> &tracks)
{
    QByteArray out = chunk("MThd", bigEndian(quint32(format), 2) + bigEndian(quint32(tracks.size()), 2)
                                       + bigEndian(quint32(division), 2));
    for (const QByteArray &track : tracks)
        out += chunk("MTrk", track);
    return out;
}

inline bool write(const QString &path, const QByteArray &bytes)
{
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

} // namespace Smf

// Writes a short Standard MIDI File: a few notes on one instrument, enough
// for the renderer to produce audible, instrument-dependent sound.
inline bool writeTestMidi(const QString &path, int program = 0, int noteCount = 4)
{
    using namespace Smf;
    QByteArray track = timed(0, bytes({0xC0, program}));
    for (int i = 0; i < noteCount; ++i) {
        track += timed(0, noteOn(60 + 4 * i));
        track += timed(240, noteOff(60 + 4 * i));
    }
    track += timed(0, endOfTrack());
    return write(path, file(0, 480, {track}));
}
