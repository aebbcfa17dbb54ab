/*
 * Collects the descriptive facts of a MIDI file in one walk over its bytes. readMidiInformation
 * strips a RIFF wrapper, checks the header and hands each track chunk to one Reader, which writes
 * most findings straight into the result but sets texts aside as raw bytes. Those are decoded only
 * after the last track, because a single encoding is guessed from them together. The length comes
 * from a separate pass by MidiLength over the same bytes. Cursors only point into the caller's
 * byte array, so it must stay alive and unchanged during the walk.
 */
#include "playback/MidiInformation.h"

#include "platform/RegularFile.h"
#include "playback/MidiBytes.h"
#include "playback/MidiLength.h"
#include "playback/TextEncoding.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace {

// `count` bytes, or nothing when fewer are left.
std::optional<ByteCursor> takeWhole(ByteCursor &bytes, quint64 count)
{
    // ByteCursor::take would quietly hand back a shorter piece, so the size is checked first; on
    // failure the cursor has not moved.
    if (quint64(bytes.remaining()) < count)
        return std::nullopt;
    return bytes.take(count);
}

struct RawText
{
    int type;
    QByteArray bytes;
    int track;
};

// Expects a channel status, 0x80 to 0xEF: 0xC5 masks to 0xC0 and has one data byte, 0x93 masks to
// 0x90 and has two.
int dataBytesOf(int status)
{
    const int kind = status & 0xF0;
    return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

// Negative `sharps` count flats. Adding 7 turns -7..7 into an index of 0..14: -3 gives index 4, E♭
// major or C minor.
std::optional<MidiInformation::Key> keyOf(int sharps, bool minor)
{
    static const char *const majors[] = {"C♭", "G♭", "D♭", "A♭", "E♭", "B♭", "F", "C",
                                         "G",  "D",  "A",  "E",  "B",  "F♯", "C♯"};
    static const char *const minors[] = {"A♭", "E♭", "B♭", "F",  "C",  "G",  "D", "A",
                                         "E",  "B",  "F♯", "C♯", "G♯", "D♯", "A♯"};
    if (sharps < -7 || sharps > 7)
        return std::nullopt;
    return MidiInformation::Key{QString::fromUtf8((minor ? minors : majors)[sharps + 7]), minor};
}

// The reset a SysEx message is, if it is one of the four.
QString resetOf(QByteArrayView data)
{
    // The lengths are spelled out because some patterns contain zero bytes. They start after the
    // 0xF0 status, which the caller has already consumed.
    static const QByteArray gm("\x7E\x7F\x09\x01", 4);
    static const QByteArray gm2("\x7E\x7F\x09\x03", 4);
    static const QByteArray gs("\x41\x10\x42\x12\x40\x00\x7F\x00", 8);
    static const QByteArray xg("\x43\x10\x4C\x00\x00\x7E\x00", 7);
    if (data.startsWith(gm))
        return QStringLiteral("GM");
    if (data.startsWith(gm2))
        return QStringLiteral("GM2");
    if (data.size() >= 8 && data[0] == '\x41' && data.sliced(2).startsWith(gs.sliced(2)))
        return QStringLiteral("GS"); // any device number
    // Only the high half of the second byte is compared, so 0x10 to 0x1F all match. The size test
    // must come first, as sliced(2) needs at least two bytes.
    if (data.size() >= 7 && data[0] == '\x43' && (uchar(data[1]) & 0xF0) == 0x10
        && data.sliced(2).startsWith(xg.sliced(2)))
        return QStringLiteral("XG");
    return {};
}

// Comparing with the last entry first makes runs of repeats cheap, and `most` bounds the full
// search, so a file with masses of events still takes time in proportion to its size. New values
// beyond the limit are dropped.
template<typename T>
void addOnce(QList<T> &list, const T &value, int most)
{
    if (list.size() < most && (list.isEmpty() || list.last() != value) && !list.contains(value))
        list << value;
}

class Reader
{
public:
    explicit Reader(MidiInformation &information)
        : m_information(information)
    {
    }

    // Returns at the first broken event and keeps whatever was gathered before it. Delta times are
    // read only to get past them.
    void readTrack(ByteCursor track, int number)
    {
        // Running status belongs to one track; 0 means no channel status has come yet, and a data
        // byte in its place then ends the track.
        int runningStatus = 0;
        while (!track.atEnd()) {
            if (!track.varLength())
                return;
            int status = track.byte();
            if (status < 0)
                return;
            if (status == 0xFF) {
                if (!readMeta(track, number))
                    return;
            } else if (status == 0xF0 || status == 0xF7) {
                const std::optional<quint32> length = track.varLength();
                const std::optional<ByteCursor> data = length ? takeWhole(track, *length) : std::nullopt;
                if (!data)
                    return;
                // The first recognised reset wins; other SysEx messages yield an empty string and
                // leave the field open for a later one.
                if (m_information.reset.isEmpty())
                    m_information.reset = resetOf(viewOf(*data));
            } else if (status > 0xF0) {
                const int skip = status == 0xF2 ? 2 : (status == 0xF1 || status == 0xF3) ? 1 : 0;
                if (!takeWhole(track, quint64(skip)))
                    return;
            } else {
                int first;
                if (status < 0x80) {
                    if (runningStatus == 0)
                        return;
                    // After 90 3C 64, an event 40 50 has no status of its own: 0x40 is the first
                    // data byte and 0x90 applies again.
                    first = status;
                    status = runningStatus;
                } else {
                    runningStatus = status;
                    first = track.byte();
                }
                // At the track's end byte() gives -1, which the range check below turns into a
                // stop; one-byte messages get a harmless 0 here.
                const int second = dataBytesOf(status) == 2 ? track.byte() : 0;
                if (first < 0 || first > 0x7F || second < 0 || second > 0x7F)
                    return;
                takeChannelEvent(status, first, second);
            }
        }
    }

    QList<RawText> texts;

private:
    // False tells readTrack to stop, for a broken event and for the regular end of track alike.
    bool readMeta(ByteCursor &track, int number)
    {
        const int type = track.byte();
        const std::optional<quint32> length = track.varLength();
        std::optional<ByteCursor> data = (type >= 0 && length) ? takeWhole(track, *length) : std::nullopt;
        if (!data)
            return false;
        const QByteArrayView bytes = viewOf(*data);
        if (type == 0x2F)
            return false; // the track's end
        // Lyrics are only flagged. The other kinds share one limit of 800 texts over all tracks,
        // counted in file order.
        if (type >= 0x01 && type <= 0x07) {
            if (type == 0x05)
                m_information.hasLyrics = true;
            else if (texts.size() < 4 * MidiInformation::kMostTexts)
                texts << RawText{type, bytes.toByteArray(), number};
        } else if (type == 0x51 && bytes.size() >= 3) {
            // Microseconds per quarter note, high byte first: 07 A1 20 is 500000, which gives 120
            // beats a minute. Rounding to hundredths lets nearly equal tempos count as repeats.
            const quint32 perQuarter = (uchar(bytes[0]) << 16) | (uchar(bytes[1]) << 8) | uchar(bytes[2]);
            if (perQuarter > 0)
                addOnce(m_information.tempos, std::round(60e6 / perQuarter * 100) / 100, MidiInformation::kMostTexts);
        } else if (type == 0x58 && bytes.size() >= 2 && uchar(bytes[1]) < 16) {
            // The second byte is a power of two: 6 and 3 give "6/8". The limit of 16 above keeps
            // the shift within an int.
            addOnce(m_information.timeSignatures,
                    QStringLiteral("%1/%2").arg(uchar(bytes[0])).arg(1 << uchar(bytes[1])),
                    MidiInformation::kMostTexts);
        } else if (type == 0x59 && bytes.size() >= 2) {
            if (const std::optional<MidiInformation::Key> key = keyOf(qint8(bytes[0]), bytes[1] != 0))
                addOnce(m_information.keySignatures, *key, MidiInformation::kMostTexts);
        }
        return true;
    }

    void takeChannelEvent(int status, int first, int second)
    {
        const int channel = status & 0x0F;
        if ((status & 0xF0) == 0xC0)
            addOnce(m_information.programs[channel], first, 128);
        else if ((status & 0xF0) == 0x90 && second > 0)
            m_information.anyNote = true;
    }

    MidiInformation &m_information;
};

// The Standard MIDI File inside a RIFF "RMID" wrapper, or the bytes as they are.
ByteCursor unwrapped(const QByteArray &file)
{
    const ByteCursor all = cursorOver(file);
    // Probing a copy leaves `all` at the first byte for the returns that find no wrapper or no
    // data chunk.
    ByteCursor probe = all;
    if (probe.remaining() < 12 || probe.bigEndian(4) != 0x52494646 /* RIFF */ || !probe.skip(4)
        || probe.bigEndian(4) != 0x524D4944 /* RMID */)
        return all;
    while (probe.remaining() >= 8) {
        const quint32 id = probe.bigEndian(4);
        const quint32 size = qbswap(probe.bigEndian(4)); // RIFF sizes are little-endian
        const std::optional<ByteCursor> chunk = takeWhole(probe, size);
        if (!chunk)
            break;
        if (id == 0x64617461 /* data */)
            return *chunk;
        // RIFF pads chunks of odd size with one byte that the size leaves out.
        if (size & 1)
            probe.byte();
    }
    return all;
}

void decodeTexts(MidiInformation &information, const QList<RawText> &texts)
{
    QByteArray sample;
    for (const RawText &text : texts)
        sample += text.bytes + '\n';
    const TextEncoding::Encoding encoding = TextEncoding::guess(sample);
    for (const RawText &text : texts) {
        const QString decoded = TextEncoding::decode(text.bytes, encoding).trimmed();
        if (decoded.isEmpty())
            continue;
        // Types 0x04 and 0x07 go to no list, though their bytes still count in the encoding guess.
        QStringList *list = text.type == 0x02   ? &information.copyrights
                            : text.type == 0x03 ? &information.trackNames
                            : text.type == 0x06 ? &information.markers
                            : text.type == 0x01 ? &information.texts
                                                : nullptr;
        // The sequence name is the first non-blank name in track 0, and it is also listed among
        // the track names.
        if (text.type == 0x03 && text.track == 0 && information.format != 2 && information.sequenceName.isEmpty())
            information.sequenceName = decoded;
        if (list && list->size() < MidiInformation::kMostTexts)
            list->append(decoded);
    }
}

} // namespace

std::optional<MidiInformation> readMidiInformation(const QByteArray &smf)
{
    ByteCursor file = unwrapped(smf);
    if (file.remaining() < 14 || file.bigEndian(4) != 0x4D546864 /* MThd */)
        return std::nullopt;
    const quint32 headerLength = file.bigEndian(4);
    if (headerLength < 6)
        return std::nullopt;
    MidiInformation information;
    information.format = int(file.bigEndian(2));
    information.declaredTracks = int(file.bigEndian(2));
    const quint32 division = file.bigEndian(2);
    if (division == 0 || information.format > 2 || !file.skip(headerLength - 6))
        return std::nullopt;
    if (division & 0x8000) {
        // The high byte is a negative frame rate: 0xE728 gives 25 frames a second and 40 ticks a
        // frame.
        information.framesPerSecond = -qint8(division >> 8);
        information.ticksPerFrame = int(division & 0xFF);
    } else {
        information.ticksPerQuarter = int(division);
    }
    Reader reader(information);
    while (information.tracks < information.declaredTracks && file.remaining() >= 8) {
        const quint32 id = file.bigEndian(4);
        const quint32 length = file.bigEndian(4);
        const ByteCursor chunk = file.take(length); // a chunk cut short is read as far as it goes
        if (id != 0x4D54726B /* MTrk */)
            continue;
        // Only track chunks advance the count, so the first one is number 0, as decodeTexts
        // expects for the sequence name.
        reader.readTrack(chunk, information.tracks++);
    }
    decodeTexts(information, reader.texts);
    // Takes the original bytes, since MidiLength removes the wrapper itself.
    information.lengthMs = MidiLength::lengthMs(smf);
    return information;
}

std::optional<MidiInformation> midiInformationOf(const QString &path)
{
    // A FIFO or a device under a MIDI name is never opened to wait on.
    QString why;
    const std::optional<QByteArray> smf = readRegularFile(path, MidiLength::kMaxFileBytes, why);
    if (!smf)
        return std::nullopt;
    return readMidiInformation(*smf);
}
