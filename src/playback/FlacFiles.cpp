/*
 * Decodes a FLAC file through libFLAC's callbacks to learn what it really holds, then compares
 * that with its header or writes it there. The callbacks gather into one Decoding, from which
 * decode judges whether the file is whole. fillStreamInfo patches the sample total and MD5 in
 * place without moving any other byte, and holdsComplete decodes afresh to check that header and
 * audio agree.
 */
#include "playback/FlacFiles.h"

#include "platform/FileNames.h"
#include "platform/RawPaths.h"

#include <FLAC/stream_decoder.h>

#include <QCryptographicHash>
#include <QFile>

#include <memory>

namespace FlacFiles {

namespace {

// Where STREAMINFO's fields lie: "fLaC", the block's 4-byte header, then the
// block; the total samples are the last 36 bits of its bytes 10 to 17.
constexpr qint64 kStreamInfoAt = 8;
// The 36 bits begin in the low half of block byte 13, so the total lies in the five bytes at file
// offsets 21 to 25.
constexpr qint64 kTotalSamplesAt = kStreamInfoAt + 13;
constexpr qint64 kMd5At = kStreamInfoAt + 18;
constexpr int kMd5Bytes = 16;
// The largest total that fits 36 bits.
constexpr quint64 kMostSamples = (quint64(1) << 36) - 1;

// What the libFLAC callbacks share during one decode; each gets it back through its data pointer.
struct Decoding
{
    Decoded result;
    QCryptographicHash md5{QCryptographicHash::Md5};
    QByteArray frameBytes;
    quint64 endOfLastFrame = 0;
    bool failed = false;
};

FLAC__StreamDecoderWriteStatus takeFrame(const FLAC__StreamDecoder *decoder, const FLAC__Frame *frame,
                                         const FLAC__int32 *const buffer[], void *data)
{
    auto &decoding = *static_cast<Decoding *>(data);
    const unsigned channels = frame->header.channels;
    const unsigned blockSize = frame->header.blocksize;
    // Rounds up to whole bytes, so 20-bit samples take 3.
    const int bytesPerSample = int(frame->header.bits_per_sample + 7) / 8;
    // The MD5 of STREAMINFO covers the samples interleaved, little-endian.
    decoding.frameBytes.resize(qsizetype(blockSize) * channels * bytesPerSample);
    char *out = decoding.frameBytes.data();
    for (unsigned i = 0; i < blockSize; ++i) {
        // libFLAC hands over one array per channel, so the inner loop takes one sample from each
        // in turn.
        for (unsigned channel = 0; channel < channels; ++channel) {
            const FLAC__int32 sample = buffer[channel][i];
            for (int byte = 0; byte < bytesPerSample; ++byte)
                *out++ = char(sample >> (8 * byte));
        }
    }
    decoding.md5.addData(decoding.frameBytes);
    decoding.result.samples += blockSize;
    FLAC__uint64 position = 0;
    // The frame has been read in full by now, so this is the offset just past it.
    if (FLAC__stream_decoder_get_decode_position(decoder, &position))
        decoding.endOfLastFrame = position;
    return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
}

void takeMetadata(const FLAC__StreamDecoder *, const FLAC__StreamMetadata *metadata, void *data)
{
    auto &decoding = *static_cast<Decoding *>(data);
    if (metadata->type != FLAC__METADATA_TYPE_STREAMINFO)
        return;
    const FLAC__StreamMetadata_StreamInfo &info = metadata->data.stream_info;
    decoding.result.sampleRate = int(info.sample_rate);
    decoding.result.declaredSamples = info.total_samples;
    decoding.result.declaredMd5 = QByteArray(reinterpret_cast<const char *>(info.md5sum), kMd5Bytes);
}

// The decoder may find its way back after an error and go on, so the flag stays set until decode
// looks at it.
void takeError(const FLAC__StreamDecoder *, FLAC__StreamDecoderErrorStatus, void *data)
{
    static_cast<Decoding *>(data)->failed = true;
}

// Demands the marker at byte 0, which the fixed header offsets rely on.
bool startsAsFlac(const QString &path)
{
    QFile file;
    return openForReading(file, path) && file.read(4) == "fLaC";
}

} // namespace

std::optional<Decoded> decode(const QString &path)
{
    if (!startsAsFlac(path))
        return std::nullopt;
    const std::unique_ptr<FLAC__StreamDecoder, void (*)(FLAC__StreamDecoder *)> decoder(FLAC__stream_decoder_new(),
                                                                                        FLAC__stream_decoder_delete);
    if (!decoder)
        return std::nullopt;
    Decoding decoding;
    if (FLAC__stream_decoder_init_file(decoder.get(), encodeFileName(path).constData(), takeFrame, takeMetadata,
                                       takeError, &decoding)
        != FLAC__STREAM_DECODER_INIT_STATUS_OK)
        return std::nullopt;
    // The state has to be read before finish, which resets the decoder.
    const bool ended = FLAC__stream_decoder_process_until_end_of_stream(decoder.get())
                       && FLAC__stream_decoder_get_state(decoder.get()) == FLAC__STREAM_DECODER_END_OF_STREAM;
    FLAC__stream_decoder_finish(decoder.get());
    // Stays 0 when no STREAMINFO arrived; refusing it here also spares fillStreamInfo a division
    // by zero.
    if (decoding.result.sampleRate <= 0)
        return std::nullopt;
    QFile file;
    // A size of -1 matches no frame end, so a file that cannot be reopened does not count as
    // whole.
    const qint64 size = openForReading(file, path) ? file.size() : -1;
    // A frame cut off at the end is passed over silently by the decoder; the
    // bytes after the last whole frame tell.
    decoding.result.whole = ended && !decoding.failed && decoding.result.samples > 0
                            && qint64(decoding.endOfLastFrame) == size;
    decoding.result.md5 = decoding.md5.result();
    return decoding.result;
}

bool fillStreamInfo(const QString &path, std::optional<qint64> pieceMs)
{
    const std::optional<Decoded> decoded = decode(path);
    // A larger total would spill into the bits per sample.
    if (!decoded || !decoded->whole || quint64(decoded->samples) > kMostSamples)
        return false;
    // 441000 samples at 44100 Hz are 10000 ms, which is too short for a piece of 10001 ms.
    if (pieceMs && decoded->samples * 1000 / decoded->sampleRate < *pieceMs)
        return false;
    QFile file;
    if (!openForUpdating(file, path) || !file.seek(kTotalSamplesAt))
        return false;
    // The top four bits of the total share their byte with the bits per sample.
    QByteArray total = file.read(5);
    if (total.size() != 5)
        return false;
    const quint64 samples = quint64(decoded->samples);
    total[0] = char((uchar(total[0]) & 0xF0) | uchar(samples >> 32));
    // Big-endian, highest byte first: 441000 becomes 00 06 BA A8.
    for (int byte = 1; byte < 5; ++byte)
        total[byte] = char(samples >> (8 * (4 - byte)));
    // Each step runs only if the one before it succeeded, and the flush brings out write errors
    // that buffering would hide.
    return file.seek(kTotalSamplesAt) && file.write(total) == total.size() && file.seek(kMd5At)
           && file.write(decoded->md5) == kMd5Bytes && file.flush();
}

bool holdsComplete(const QString &path)
{
    // A header that still gives 0 samples fails here even when the audio is whole, so
    // fillStreamInfo has to come first.
    const std::optional<Decoded> decoded = decode(path);
    return decoded && decoded->whole && decoded->declaredSamples == quint64(decoded->samples)
           && decoded->declaredMd5 == decoded->md5;
}

} // namespace FlacFiles
