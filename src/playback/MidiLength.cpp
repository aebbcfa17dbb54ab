#include "playback/MidiLength.h"

#include "playback/Clock.h"
#include "playback/MidiBytes.h"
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

struct TempoChange
{
    qint64 tick;
    quint32 microsecondsPerQuarter;
};

// What the events of the whole file add up to, in ticks.
struct Timeline
{
    // The tracks that change the tempo, read again for the tempo map: a file
    // of millions of tempo events is never held as a list of them.
    std::vector<std::pair<ByteCursor, qint64>> tempoTracks; // each with the tick it starts at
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

// Reads the events of one track from `tick` on, a tempo change at a time;
// notes and texts go to a timeline when one is given. A broken event ends the
// track there.
class TrackReader
{
public:
    TrackReader(ByteCursor track, qint64 tick)
        : m_track(track)
        , m_tick(tick)
    {
    }

    // The tick of the last event read.
    qint64 tick() const { return m_tick; }

    // Reads on to the next tempo change; false at the track's end.
    bool nextTempoChange(TempoChange &change, Timeline *timeline)
    {
        while (!m_track.atEnd()) {
            const std::optional<quint32> delta = m_track.varLength();
            if (!delta)
                break;
            const qint64 eventTick = m_tick + *delta;
            int status = m_track.byte();
            if (status < 0)
                break;
            if (status == 0xFF) {
                const int type = m_track.byte();
                const std::optional<quint32> length = m_track.varLength();
                if (type < 0 || !length)
                    break;
                m_tick = eventTick;
                if (type == 0x2F)
                    break; // end of track
                if (type == 0x51 && *length >= 3) {
                    ByteCursor data = m_track.take(*length);
                    change = {m_tick, data.bigEndian(3)};
                    return true;
                }
                const uchar *text = m_track.position();
                if (!m_track.skip(*length))
                    break;
                if (timeline && type >= 0x01 && type <= 0x07)
                    timeline->texts.take(QByteArrayView(text, qsizetype(*length)));
                continue;
            }
            if (status == 0xF0 || status == 0xF7) {
                const std::optional<quint32> length = m_track.varLength();
                if (!length || !m_track.skip(*length))
                    break;
                m_tick = eventTick;
                continue;
            }
            if (status > 0xF0) {
                if (!m_track.skip(quint64(systemDataBytes(status))))
                    break;
                m_tick = eventTick;
                continue;
            }
            if (!readChannelEvent(status, eventTick, timeline))
                break;
        }
        m_track = ByteCursor(m_track.position(), m_track.position()); // nothing more to read
        return false;
    }

private:
    bool readChannelEvent(int status, qint64 eventTick, Timeline *timeline)
    {
        int firstData;
        if (status < 0x80) { // running status: the byte read is the first data byte
            if (m_runningStatus == 0)
                return false;
            firstData = status;
            status = m_runningStatus;
        } else {
            m_runningStatus = status;
            firstData = m_track.byte();
        }
        const int secondData = channelDataBytes(status) == 2 ? m_track.byte() : 0;
        if (firstData < 0 || firstData > 0x7F || secondData < 0 || secondData > 0x7F)
            return false;
        m_tick = eventTick;
        if (!timeline)
            return true;
        if ((status & 0xF0) == 0x90 && secondData > 0)
            timeline->noteOnAt(m_tick);
        else if (((status & 0xF0) == 0x80 || (status & 0xF0) == 0x90) && (status & 0x0F) != kDrumChannel)
            timeline->noteOffAt(m_tick); // a note-on of velocity 0 ends a note too
        return true;
    }

    ByteCursor m_track;
    qint64 m_tick;
    int m_runningStatus = 0;
};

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
        TrackReader reader(chunk, start);
        TempoChange change{};
        bool changesTempo = false;
        while (reader.nextTempoChange(change, &timeline))
            changesTempo = true;
        if (changesTempo)
            timeline.tempoTracks.emplace_back(chunk, start);
        sequenceEnd = qMax(sequenceEnd, reader.tick());
    }
    return timeline;
}

// The tempo changes of all tempo tracks in the order a stable sort by tick
// of the tracks one after another would give: by tick, and within a tick in
// file order. Each track is read again as the map is walked.
class TempoMap
{
public:
    explicit TempoMap(const std::vector<std::pair<ByteCursor, qint64>> &tracks)
    {
        m_readers.reserve(tracks.size());
        for (const auto &[track, start] : tracks) {
            m_readers.emplace_back(track, start);
            advance(m_readers.size() - 1);
        }
    }

    std::optional<TempoChange> next()
    {
        if (m_heads.empty())
            return std::nullopt;
        std::pop_heap(m_heads.begin(), m_heads.end(), later);
        const Head head = m_heads.back();
        m_heads.pop_back();
        advance(head.reader);
        return head.change;
    }

private:
    struct Head
    {
        TempoChange change;
        size_t reader;
    };
    static bool later(const Head &a, const Head &b)
    {
        return a.change.tick != b.change.tick ? a.change.tick > b.change.tick : a.reader > b.reader;
    }
    void advance(size_t reader)
    {
        TempoChange change{};
        if (!m_readers[reader].nextTempoChange(change, nullptr))
            return;
        m_heads.push_back({change, reader});
        std::push_heap(m_heads.begin(), m_heads.end(), later);
    }

    std::vector<TrackReader> m_readers;
    std::vector<Head> m_heads;
};

// Milliseconds from tick 0 to `first` and to `last` (first <= last): every
// change before a tick counts towards it.
std::pair<double, double> msAt(qint64 first, qint64 last, TempoMap &tempoMap, int division)
{
    double microseconds = 0;
    qint64 from = 0;
    quint32 tempo = kDefaultMicrosecondsPerQuarter;
    std::optional<double> atFirst;
    const auto upTo = [&](qint64 tick) { return microseconds + double(tick - from) * tempo / division; };
    while (const std::optional<TempoChange> change = tempoMap.next()) {
        if (!atFirst && change->tick >= first)
            atFirst = upTo(first);
        if (change->tick >= last)
            break;
        microseconds += double(change->tick - from) * tempo / division;
        from = change->tick;
        tempo = change->microsecondsPerQuarter;
    }
    return {atFirst.value_or(upTo(first)) / 1000.0, upTo(last) / 1000.0};
}

std::optional<qint64> lengthOf(Timeline &timeline, const Header &header)
{
    if (timeline.lastNoteTick < 0)
        return 0; // nothing sounds
    TempoMap tempoMap(timeline.tempoTracks);
    const auto [atFirst, atLast] =
        msAt(timeline.firstNoteTick, timeline.lastNoteTick, tempoMap, ticksPerQuarter(header.division));
    const double ms = atLast - atFirst;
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
