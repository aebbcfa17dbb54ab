#pragma once

#include "playback/ConvertFormat.h"

#include <QString>

#include <optional>

// How much audio a renderer has written so far into a file it is still
// writing, read from the file's own framing: the data bytes of a WAV file,
// the sample count of the last complete Ogg page, the number of the last
// FLAC frame. Only the start and the tail of the file are read, so asking a
// few times a second costs next to nothing.
namespace AudioFiles {

// Milliseconds of audio in the file at `path`, in `format`; nothing while
// the file does not yet tell (no header yet, or no complete frame).
std::optional<qint64> milliseconds(const QString &path, ConvertFormat format);

// The same, from the file's first bytes and its last bytes (`tail` ends at
// the end of the file, `fileSize` bytes long); for tests.
std::optional<qint64> millisecondsIn(ConvertFormat format, const QByteArray &head, const QByteArray &tail,
                                     qint64 fileSize);

// Whether a renderer that ended by itself left a whole file: RIFF/WAVE whose
// header sizes, which the renderer fills in when it has finished, agree with
// the file, with a data chunk that is not empty; FLAC whose every byte
// decodes, to as many samples as its stream header names, with their MD5;
// Ogg Vorbis whose last page ends the stream.
bool holdsCompleteWave(const QString &path);
bool holdsCompleteFlac(const QString &path);
bool holdsCompleteOgg(const QString &path);

// What TiMidity++ leaves undone in a file it wrote from `midiPath`. FLAC: the
// stream header gets the total samples and their MD5, once the whole file has
// decoded to at least the piece's length (see FlacFiles.h). Ogg: the LOCATION
// comment names the MIDI file, as a direct run of the renderer does, rather
// than the temporary file written.
bool completeFlac(const QString &path, const QString &midiPath);
bool completeOgg(const QString &path, const QString &midiPath);

} // namespace AudioFiles
