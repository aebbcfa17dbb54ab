#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Writes a short Standard MIDI File: a few notes on one instrument, enough
// for the renderer to produce audible, instrument-dependent sound.
inline bool writeTestMidi(const QString &path, int program = 0, int noteCount = 4)
{
    auto varLength = [](quint32 value) {
        QByteArray bytes(1, char(value & 0x7F));
        while (value >>= 7)
            bytes.prepend(char((value & 0x7F) | 0x80));
        return bytes;
    };
    QByteArray track;
    track += varLength(0) + QByteArray("\xC0", 1) + char(program);
    for (int i = 0; i < noteCount; ++i) {
        const char note = char(60 + 4 * i);
        track += varLength(0) + QByteArray("\x90", 1) + note + char(100);
        track += varLength(240) + QByteArray("\x80", 1) + note + char(0);
    }
    track += varLength(0) + QByteArray("\xFF\x2F\x00", 3);

    auto be32 = [](quint32 v) {
        QByteArray bytes(4, '\0');
        for (int i = 0; i < 4; ++i)
            bytes[i] = char(v >> (24 - 8 * i));
        return bytes;
    };
    QByteArray file = "MThd" + be32(6) + QByteArray("\x00\x00\x00\x01\x01\xE0", 6);
    file += "MTrk" + be32(quint32(track.size())) + track;
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(file) == file.size();
}
