#include "playback/MidiLength.h"

#include "playback/Clock.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <vector>

namespace MidiLength {

namespace {

constexpr quint32 kDefaultMicrosecondsPerQuarter = 500000;
// TiMidity++ lets drums sound out and passes over their note-offs.
constexpr int kDrumChannel = 9;

// Reads the bytes of one chunk; every read stops at its end, whatever a
// length in the file claims.
class ByteCursor
{
public:
    ByteCursor(const uchar *begin, const uchar *end)
        : m_at(begin)
        , m_end(end)
    {
    }

    bool atEnd() const { return m_at >= m_end; }
    qint64 remaining() const { return m_end - m_at; }
    const uchar *position() const { return m_at; }

    // The next byte, or -1 at the end.
    int byte() { return atEnd() ? -1 : *m_at++; }

    // A variable-length quantity: at most four bytes, as the file format allows.
    std::optional<quint32> varLength()
    {
        quint32 value = 0;
        for (int i = 0; i < 4; ++i) {
            const int next = byte();
            if (next < 0)
                return std::nullopt;
            value = (value << 7) | quint32(next & 0x7F);
            if (!(next & 0x80))
                return value;
        }
        return std::nullopt;
    }

    quint32 bigEndian(int bytes)
    {
        quint32 value = 0;
        for (int i = 0; i < bytes; ++i)
            value = (value << 8) | quint32(qMax(byte(), 0));
        return value;
    }

    // Skips `count` bytes; false when fewer are left.
    bool skip(quint64 count)
    {
        if (count > quint64(remaining())) {
            m_at = m_end;
            return false;
        }
        m_at += count;
        return true;
    }

    ByteCursor take(quint64 count)
    {
        const uchar *begin = m_at;
        skip(count);
        return ByteCursor(begin, m_at);
    }

private:
    const uchar *m_at;
    const uchar *m_end;
};

struct TempoChange
{
    qint64 tick;
    quint32 microsecondsPerQuarter;
};

// What the events of the whole file add up to, in ticks.
struct Timeline
{
    std::vector<TempoChange> tempoChanges; // in file order within each track
    qint64 firstNoteTick = -1;
    qint64 lastNoteTick = -1; // the last note-on or note-off
    bool anyTrack = false;
    TextEvents texts;

    void noteOnAt(qint64 tick)
    {
        if (firstNoteTick < 0 || tick < firstNoteTick)
            firstNoteTick = tick;
        lastNoteTick = qMax(lastNoteTick, tick);
    }
    void noteOffAt(qint64 tick) { lastNoteTick = qMax(lastNoteTick, tick); }
};

int channelDataBytes(int status)
{
    const int kind = status & 0xF0;
    return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

// The data bytes of the system messages that have no place in a file but are
// skipped as a player would.
int systemDataBytes(int status)
{
    switch (status) {
    case 0xF1:
    case 0xF3:
        return 1;
    case 0xF2:
        return 2;
    default:
        return 0;
    }
}

// Reads the events of one track, starting at `tick`; returns the tick of its
// last event. A broken event ends the track there.
qint64 readTrack(ByteCursor track, qint64 tick, Timeline &timeline)
{
    int runningStatus = 0;
    while (!track.atEnd()) {
        const std::optional<quint32> delta = track.varLength();
        if (!delta)
            break;
        const qint64 eventTick = tick + *delta;
        int status = track.byte();
        if (status < 0)
            break;
        if (status == 0xFF) {
            const int type = track.byte();
            const std::optional<quint32> length = track.varLength();
            if (type < 0 || !length)
                break;
            tick = eventTick;
            if (type == 0x2F)
                break; // end of track
            if (type == 0x51 && *length >= 3) {
                ByteCursor data = track.take(*length);
                timeline.tempoChanges.push_back({tick, data.bigEndian(3)});
            } else if (type >= 0x01 && type <= 0x07) {
                const uchar *text = track.position();
                if (!track.skip(*length))
                    break;
                timeline.texts.take(QByteArrayView(text, qsizetype(*length)));
            } else if (!track.skip(*length)) {
                break;
            }
            continue;
        }
        if (status == 0xF0 || status == 0xF7) {
            const std::optional<quint32> length = track.varLength();
            if (!length || !track.skip(*length))
                break;
            tick = eventTick;
            continue;
        }
        if (status > 0xF0) {
            if (!track.skip(quint64(systemDataBytes(status))))
                break;
            tick = eventTick;
            continue;
        }

        int firstData;
        if (status < 0x80) { // running status: the byte read is the first data byte
            if (runningStatus == 0)
                break;
            firstData = status;
            status = runningStatus;
        } else {
            runningStatus = status;
            firstData = track.byte();
        }
        const int secondData = channelDataBytes(status) == 2 ? track.byte() : 0;
        if (firstData < 0 || firstData > 0x7F || secondData < 0 || secondData > 0x7F)
            break;
        tick = eventTick;
        if ((status & 0xF0) == 0x90 && secondData > 0)
            timeline.noteOnAt(tick);
        else if (((status & 0xF0) == 0x80 || (status & 0xF0) == 0x90) && (status & 0x0F) != kDrumChannel)
            timeline.noteOffAt(tick); // a note-on of velocity 0 ends a note too
    }
    return tick;
}

// Ticks per quarter note as TiMidity++ 2.14 takes the header's division. An
// SMPTE division (negative frames per second, ticks per frame) becomes
// frames times ticks, with the frames computed by C's integer division of
// the whole 16-bit value, which rounds toward zero: -25 frames with any ticks
// per frame become 24. The tempo map then applies as to any file.
int ticksPerQuarter(int division)
{
    if (!(division & 0x8000))
        return division;
    const int signedDivision = division - 0x10000;
    const int frames = -(signedDivision / 256);
    return frames * (division & 0xFF);
}

struct Header
{
    int format = 0;
    int trackCount = 0;
    int division = 0;
};

// The Standard MIDI File inside a RIFF "RMID" wrapper, or the bytes as they are.
ByteCursor unwrapRiff(ByteCursor file)
{
    ByteCursor probe = file;
    if (probe.remaining() < 12 || probe.bigEndian(4) != 0x52494646 /* RIFF */)
        return file;
    probe.skip(4);
    if (probe.bigEndian(4) != 0x524D4944 /* RMID */)
        return file;
    while (probe.remaining() >= 8) {
        const quint32 id = probe.bigEndian(4);
        const quint32 size = qbswap(probe.bigEndian(4)); // RIFF sizes are little-endian
        if (id == 0x64617461 /* data */)
            return probe.take(size);
        probe.skip(size + (size & 1));
    }
    return file;
}

std::optional<Header> readHeader(ByteCursor &file)
{
    if (file.remaining() < 14 || file.bigEndian(4) != 0x4D546864 /* MThd */)
        return std::nullopt;
    const quint32 length = file.bigEndian(4);
    if (length < 6)
        return std::nullopt;
    Header header;
    header.format = int(file.bigEndian(2));
    header.trackCount = int(file.bigEndian(2));
    header.division = int(file.bigEndian(2));
    file.skip(length - 6);
    if (header.format > 2 || ticksPerQuarter(header.division) <= 0)
        return std::nullopt;
    return header;
}

// Reads every track chunk the header announces; other chunks are skipped.
Timeline readTracks(ByteCursor &file, const Header &header)
{
    Timeline timeline;
    qint64 sequenceEnd = 0;
    for (int found = 0; found < header.trackCount && file.remaining() >= 8;) {
        const quint32 id = file.bigEndian(4);
        const quint32 length = file.bigEndian(4);
        ByteCursor chunk = file.take(length);
        if (id != 0x4D54726B /* MTrk */)
            continue;
        ++found;
        timeline.anyTrack = true;
        // Format 2 holds independent sequences, played one after another.
        const qint64 start = header.format == 2 ? sequenceEnd : 0;
        sequenceEnd = qMax(sequenceEnd, readTrack(chunk, start, timeline));
    }
    return timeline;
}

class TickClock
{
public:
    explicit TickClock(int division)
        : m_division(ticksPerQuarter(division))
    {
    }

    // Milliseconds from tick 0 to `tick`, with the tempo map sorted by tick.
    double msAt(qint64 tick, const std::vector<TempoChange> &tempoMap) const
    {
        double microseconds = 0;
        qint64 from = 0;
        quint32 tempo = kDefaultMicrosecondsPerQuarter;
        for (const TempoChange &change : tempoMap) {
            if (change.tick >= tick)
                break;
            microseconds += double(change.tick - from) * tempo / m_division;
            from = change.tick;
            tempo = change.microsecondsPerQuarter;
        }
        microseconds += double(tick - from) * tempo / m_division;
        return microseconds / 1000.0;
    }

private:
    int m_division;
};

std::optional<qint64> lengthOf(Timeline &timeline, const Header &header)
{
    if (timeline.lastNoteTick < 0)
        return 0; // nothing sounds
    std::stable_sort(timeline.tempoChanges.begin(), timeline.tempoChanges.end(),
                     [](const TempoChange &a, const TempoChange &b) { return a.tick < b.tick; });
    const TickClock clock(header.division);
    const double ms = clock.msAt(timeline.lastNoteTick, timeline.tempoChanges)
                      - clock.msAt(timeline.firstNoteTick, timeline.tempoChanges);
    if (!(ms <= double(kMaxLengthMs)))
        return std::nullopt;
    return qMax<qint64>(qint64(ms + 0.5), 0);
}

} // namespace

void TextEvents::take(QByteArrayView text)
{
    longest = std::max(longest, text.size());
    if (sample.size() + text.size() + 1 > kSampleBytes)
        return;
    sample += text;
    sample += '\n';
}

std::optional<qint64> lengthMs(const QByteArray &smf)
{
    return readFacts(smf).lengthMs;
}

Facts readFacts(const QByteArray &smf)
{
    Facts facts;
    const auto *bytes = reinterpret_cast<const uchar *>(smf.constData());
    ByteCursor file = unwrapRiff(ByteCursor(bytes, bytes + smf.size()));
    const std::optional<Header> header = readHeader(file);
    if (!header)
        return facts;
    Timeline timeline = readTracks(file, *header);
    facts.texts = std::move(timeline.texts);
    if (timeline.anyTrack)
        facts.lengthMs = lengthOf(timeline, *header);
    return facts;
}

Facts fileFacts(const QString &path)
{
    QString why;
    const std::optional<QByteArray> smf = readRegularFile(path, kMaxFileBytes, why);
    return smf ? readFacts(*smf) : Facts{};
}

std::optional<qint64> fileLengthMs(const QString &path)
{
    // A FIFO, a device or a link to one has no length: never waited on, never read.
    QString why;
    const std::optional<QByteArray> smf = readRegularFile(path, kMaxFileBytes, why);
    if (!smf)
        return std::nullopt;
    return lengthMs(*smf);
}

QString lengthText(std::optional<qint64> ms)
{
    if (!ms)
        return QStringLiteral("--:--");
    const qint64 seconds = (*ms + 500) / 1000;
    return clockText(int(seconds / 60), int(seconds % 60));
}

} // namespace MidiLength
