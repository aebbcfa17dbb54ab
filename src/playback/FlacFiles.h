#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// FLAC files as TiMidity++ 2.14 leaves them, and as players want them.
// TiMidity++ writes its FLAC stream without going back to the stream header,
// so STREAMINFO says neither how many samples there are (players show no
// length and seek poorly) nor their MD5 (nothing can be verified). Decoding
// the file gives both; they are then written into the header in place.
namespace FlacFiles {

// What decoding a whole file tells.
struct Decoded
{
    bool whole = false;          // every byte belongs to a frame that decoded without error
    qint64 samples = 0;          // per channel
    int sampleRate = 0;          // from STREAMINFO
    quint64 declaredSamples = 0; // STREAMINFO's total, 0 when unknown
    QByteArray declaredMd5;      // STREAMINFO's MD5, all zero when unknown
    QByteArray md5;              // the MD5 of the decoded audio, as STREAMINFO keeps it
};

// Decodes the file at `path`; nothing when it is no FLAC file at all.
std::optional<Decoded> decode(const QString &path);

// Fills STREAMINFO's total samples and MD5 from the decoded audio. False when
// the file is not whole: a frame cut or broken, or less audio than the
// piece's length `pieceMs` (when known) asks for, as a renderer cut short by
// a full disk leaves.
bool fillStreamInfo(const QString &path, std::optional<qint64> pieceMs);

// Whether the file is a whole FLAC stream that says so itself: STREAMINFO
// names as many samples as decode, and their MD5.
bool holdsComplete(const QString &path);

} // namespace FlacFiles
