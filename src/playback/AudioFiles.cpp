#include "playback/AudioFiles.h"

#include "platform/FileNames.h"
#include "platform/RawPaths.h"
#include "playback/ConvertFormat.h"
#include "playback/FlacFiles.h"
#include "playback/MidiLength.h"
#include "playback/OggComments.h"

#include <QFile>
#include <QtEndian>

namespace AudioFiles {

namespace {

constexpr qint64 kHeadBytes = 4096;
// A WAV file's header and the chunks before its audio data fit well within this.
constexpr qint64 kWavHeaderBytes = 64 * 1024;
// Larger than an Ogg page (at most 65,307 bytes) and than TiMidity++'s FLAC
// frames, so the tail always holds a whole one once the file has any.
constexpr qint64 kTailBytes = 128 * 1024;
// How much shorter than the length read from the MIDI file a whole rendering
// may be: the reader comes out up to a few seconds long on some real files
// (see bench/bench_midilength). A cut that a full disk makes within a frame
// is found without it.
constexpr qint64 kPieceLengthSlackMs = 2000;
constexpr qint64 kPieceLengthSlackPercent = 5;

template<typename T>
T littleEndianAt(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<T>(bytes.constData() + at);
}

std::optional<qint64> wavMs(const QByteArray &head, qint64 fileSize)
{
    const qsizetype data = head.indexOf("data", 12);
    if (!head.startsWith("RIFF") || data < 0 || head.size() < 36)
        return std::nullopt;
    const qint64 rate = littleEndianAt<quint32>(head, 24);
    const qint64 channels = littleEndianAt<quint16>(head, 22);
    const qint64 bits = littleEndianAt<quint16>(head, 34);
    const qint64 bytesPerSecond = rate * channels * ((bits + 7) / 8);
    if (bytesPerSecond <= 0)
        return std::nullopt;
    return qMax<qint64>(fileSize - (data + 8), 0) * 1000 / bytesPerSecond;
}

std::optional<qint64> oggMs(const QByteArray &head, const QByteArray &tail)
{
    // The Vorbis identification header: "\x01vorbis", version, channels, rate.
    const qsizetype id = head.indexOf("\x01vorbis");
    if (id < 0 || head.size() < id + 16)
        return std::nullopt;
    const qint64 rate = littleEndianAt<quint32>(head, id + 12);
    // The last page that ends a packet carries the number of samples so far.
    for (qsizetype page = tail.lastIndexOf("OggS"); page >= 0; page = tail.lastIndexOf("OggS", page - 1)) {
        if (tail.size() < page + 14 || tail.at(page + 4) != 0)
            continue;
        const qint64 granule = littleEndianAt<qint64>(tail, page + 6);
        if (granule >= 0 && rate > 0)
            return granule * 1000 / rate;
        if (page == 0)
            break;
    }
    return std::nullopt;
}

quint8 crc8(const uchar *bytes, int count)
{
    quint8 crc = 0;
    for (int i = 0; i < count; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = quint8(crc & 0x80 ? (crc << 1) ^ 0x07 : crc << 1);
    }
    return crc;
}

// The frame or sample number of a FLAC frame header at `at`, when the bytes
// there are one (its CRC-8 matches).
std::optional<qint64> flacFrameNumber(const QByteArray &bytes, qsizetype at)
{
    const auto *header = reinterpret_cast<const uchar *>(bytes.constData()) + at;
    const qsizetype available = bytes.size() - at;
    if (available < 6 || header[0] != 0xFF || (header[1] & 0xFE) != 0xF8 || (header[3] & 0x01))
        return std::nullopt;
    // Reserved codes never appear in a real header.
    const int blockCode = header[2] >> 4;
    const int rateCode = header[2] & 0x0F;
    const int channelCode = header[3] >> 4;
    if (blockCode == 0 || rateCode == 15 || channelCode > 10 || ((header[3] >> 1) & 0x07) == 3)
        return std::nullopt;
    // The number, coded as UTF-8 codes a character, in one to seven bytes.
    int ones = 0;
    while (ones < 8 && (header[4] & (0x80 >> ones)))
        ++ones;
    if (ones == 1 || ones > 7)
        return std::nullopt;
    const int length = ones == 0 ? 1 : ones;
    if (available < 4 + length + 3)
        return std::nullopt;
    qint64 number = length == 1 ? header[4] : header[4] & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if ((header[4 + i] & 0xC0) != 0x80)
            return std::nullopt;
        number = (number << 6) | (header[4 + i] & 0x3F);
    }
    int size = 4 + length;
    size += blockCode == 6 ? 1 : blockCode == 7 ? 2 : 0;
    size += rateCode == 12 ? 1 : (rateCode == 13 || rateCode == 14) ? 2 : 0;
    if (available < size + 1 || crc8(header, size) != header[size])
        return std::nullopt;
    return number;
}

std::optional<qint64> flacMs(const QByteArray &head, const QByteArray &tail)
{
    // STREAMINFO, the first metadata block: block sizes, then the sample rate.
    if (!head.startsWith("fLaC") || head.size() < 8 + 18)
        return std::nullopt;
    const qint64 blockSize = qFromBigEndian<quint16>(head.constData() + 8);
    const qint64 rate = qFromBigEndian<quint32>(head.constData() + 18) >> 12;
    if (rate <= 0)
        return std::nullopt;
    for (qsizetype at = tail.size() - 6; at >= 0; --at) {
        if (const std::optional<qint64> number = flacFrameNumber(tail, at)) {
            const bool variableBlocks = tail.at(at + 1) & 0x01;
            return (variableBlocks ? *number : *number * blockSize) * 1000 / rate;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<qint64> millisecondsIn(ConvertFormat format, const QByteArray &head, const QByteArray &tail,
                                     qint64 fileSize)
{
    switch (format) {
    case ConvertFormat::Wav:
        return wavMs(head, fileSize);
    case ConvertFormat::OggVorbis:
        return oggMs(head, tail);
    case ConvertFormat::Flac:
        return flacMs(head, tail);
    }
    return std::nullopt;
}

namespace {

struct HeadAndTail
{
    QByteArray head;
    QByteArray tail;
    qint64 size = -1;
};

HeadAndTail readHeadAndTail(const QString &path)
{
    HeadAndTail bytes;
    QFile file;
    if (path.isEmpty() || !openForReading(file, path))
        return bytes;
    bytes.size = file.size();
    bytes.head = file.read(kHeadBytes);
    file.seek(qMax<qint64>(bytes.size - kTailBytes, 0));
    bytes.tail = file.readAll();
    return bytes;
}

} // namespace

std::optional<qint64> milliseconds(const QString &path, ConvertFormat format)
{
    const HeadAndTail bytes = readHeadAndTail(path);
    if (bytes.size < 0)
        return std::nullopt;
    return millisecondsIn(format, bytes.head, bytes.tail, bytes.size);
}

bool holdsCompleteWave(const QString &path)
{
    QFile file;
    if (!openForReading(file, path))
        return false;
    const qint64 fileSize = file.size();
    const QByteArray header = file.read(kWavHeaderBytes);
    if (header.size() < 12 || !header.startsWith("RIFF") || header.mid(8, 4) != "WAVE")
        return false;
    if (qint64(littleEndianAt<quint32>(header, 4)) + 8 > fileSize)
        return false;
    for (qsizetype chunk = 12; chunk + 8 <= header.size();) {
        const quint32 size = littleEndianAt<quint32>(header, chunk + 4);
        if (header.mid(chunk, 4) == "data")
            return size > 0 && chunk + 8 + qint64(size) <= fileSize;
        chunk += 8 + qsizetype(size) + (size & 1);
    }
    return false;
}

bool holdsCompleteFlac(const QString &path)
{
    return FlacFiles::holdsComplete(path);
}

bool completeFlac(const QString &path, const QString &midiPath)
{
    // The renderer's audio runs from the first note to the last note-off and
    // then its tail; the reader's length may come out a little long.
    const std::optional<qint64> pieceMs = MidiLength::fileLengthMs(midiPath);
    if (!pieceMs)
        return FlacFiles::fillStreamInfo(path, std::nullopt);
    return FlacFiles::fillStreamInfo(path, *pieceMs - kPieceLengthSlackMs - *pieceMs * kPieceLengthSlackPercent / 100);
}

bool completeOgg(const QString &path, const QString &midiPath)
{
    return OggComments::setLocation(path, encodeFileName(absoluteFileName(midiPath)));
}

bool holdsCompleteOgg(const QString &path)
{
    const HeadAndTail bytes = readHeadAndTail(path);
    const qsizetype lastPage = bytes.tail.lastIndexOf("OggS");
    const bool endsStream = lastPage >= 0 && bytes.tail.size() > lastPage + 5 && (bytes.tail.at(lastPage + 5) & 0x04);
    return endsStream && oggMs(bytes.head, bytes.tail).has_value();
}

} // namespace AudioFiles
