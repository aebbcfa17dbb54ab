// Live control of what plays, with the real TiMidity++ and real sound:
//  1. seek to new sound: from the step the window sends (the position bar's
//     and File > Playback's: LivePlayer::seekBy from the heard position) to
//     the first sample of the sought part heard at a PulseAudio null sink,
//     against the time from PLAY to a piece's first sound, each side at least
//     8 times; and whether a seek back from a piece's last seconds is
//     followed, with two commands and with one (why the window sends one);
//  2. the position shown against the position heard: each whole second
//     LivePlayer reports (CURT) against the click heard at that second, over
//     a 60-second piece, against the clock the window keeps today (wall time
//     since Play);
//  3. a Convert's WAV against a direct renderer run, byte for byte, and
//     against a run through the emacs interface;
//  4. a channel muted, soloed, every channel again, and Apply to What Plays
//     Now: each through a new renderer started at the heard position, from
//     the call to the change heard, 10 times each;
//  5. the other way to mute, measured beside 4.: the copy that plays
//     rewritten without the channel and read again ("d31"), 10 times.
//
// Needs TiMidity++ (timidity), PulseAudio with its tools (pulseaudio,
// pulseaudio-utils: pactl, parec) and ALSA's PulseAudio plugin
// (libasound2-plugins), which routes the renderer's "-Os" to the PulseAudio
// server while one runs. The bench starts a daemon when none answers (it then
// lives only as long as the bench), loads a null sink named velquint_bench
// when there is none and sends the renderers there (PULSE_SINK); it records
// the sink's monitor with parec. Without PulseAudio or parec it says so and
// exits 0. The machine should be otherwise quiet: the renderers play in real
// time and a busy machine makes them late.
//
// Run it in a private pid namespace, so that no other Velquint on the machine
// ends its renderers (Velquint ends every renderer of the user by name):
//   unshare --pid --fork --mount-proc build/bench/bench_livecontrol [dense.mid] [seek rounds]
// The dense piece (converted in 3.) defaults to the densest MIDI file of
// Debian's openttd-openmsx; each seek round (default 8) seeks once as the
// position bar does and once 30 s on.
#include "BenchProgramDirectory.h"
#include "BenchRealTime.h"
#include "settings/ProgramDirectory.h"
#include "platform/FileError.h"
#include "playback/Conversion.h"
#include "playback/LivePlayer.h"
#include "playback/RendererProcess.h"
#include "playback/RendererSession.h"
#include "soundfont/SoundFontMap.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>

namespace {

constexpr int kRate = 44100;
constexpr int kBytesPerFrame = 4; // s16le, two channels
using Bench::kSink;
using Bench::runTool;
constexpr double kAimSeekMs = 100;
constexpr double kAimChangeMs = 300; // every live change heard within it
constexpr double kAimPositionMs = 100;
constexpr double kAimRestartMs = 500; // a mute, a solo or a SoundFont heard

QElapsedTimer wallClock; // the bench's one clock, started first in main

qint64 nowNs()
{
    return wallClock.nsecsElapsed();
}

double toMs(qint64 ns)
{
    return ns / 1e6;
}

// ---- Events, waiting ---------------------------------------------------

void runEventsFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

bool runEventsUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < timeoutMs)
        runEventsFor(5);
    return done();
}

// ---- Figures -------------------------------------------------------------

struct Spread
{
    int count = 0;
    double median = 0;
    double ninetieth = 0; // percentile
    double worst = 0;
};

Spread spreadOf(QList<double> values)
{
    if (values.isEmpty())
        return {};
    std::sort(values.begin(), values.end());
    return {int(values.size()), values[values.size() / 2], values[values.size() * 9 / 10], values.last()};
}

QList<double> absolute(QList<double> values)
{
    for (double &value : values)
        value = std::abs(value);
    return values;
}

const char *metOrNot(bool met)
{
    return met ? "met" : "not met";
}

// ---- The pieces: standard MIDI files written here -------------------------

// One tick is one millisecond: 1000 ticks a quarter note, a quarter note a second.
struct MidiEvent
{
    int ms = 0;
    QByteArray bytes;
};

QByteArray variableLength(quint32 value)
{
    QByteArray bytes(1, char(value & 0x7f));
    while (value >>= 7)
        bytes.prepend(char((value & 0x7f) | 0x80));
    return bytes;
}

QByteArray midiBytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int value : values)
        bytes += char(value);
    return bytes;
}

QList<MidiEvent> note(int channel, int key, int velocity, int startMs, int lengthMs)
{
    return {{startMs, midiBytes({0x90 | channel, key, velocity})},
            {startMs + lengthMs, midiBytes({0x80 | channel, key, 0})}};
}

MidiEvent program(int channel, int number)
{
    return {0, midiBytes({0xc0 | channel, number})};
}

QByteArray standardMidiFile(QList<MidiEvent> events)
{
    // A note's end sorts before a note struck at the same time.
    std::stable_sort(events.begin(), events.end(), [](const MidiEvent &a, const MidiEvent &b) {
        return a.ms != b.ms ? a.ms < b.ms : (a.bytes[0] & 0xf0) == 0x80 && (b.bytes[0] & 0xf0) != 0x80;
    });
    QByteArray track = variableLength(0) + QByteArray("\xff\x51\x03\x0f\x42\x40", 6); // a second a quarter
    int time = 0;
    for (const MidiEvent &event : events) {
        track += variableLength(event.ms - time) + event.bytes;
        time = event.ms;
    }
    track += variableLength(0) + QByteArray("\xff\x2f\x00", 3);
    auto bigEndian = [](quint32 value, int size) {
        QByteArray bytes;
        for (int shift = 8 * (size - 1); shift >= 0; shift -= 8)
            bytes += char((value >> shift) & 0xff);
        return bytes;
    };
    return "MThd" + bigEndian(6, 4) + bigEndian(0, 2) + bigEndian(1, 2) + bigEndian(1000, 2) + "MTrk"
           + bigEndian(track.size(), 4) + track;
}

// 60 seconds: a low flute note four times a second up to 30 s, then a high
// square-wave note every 10 ms. The high part is told from the low one by the
// second difference of the samples, which is sixteen times larger for a note
// four octaves higher and larger still for a square wave's edges; a note is
// struck every 10 ms, since after a seek only notes struck from there on
// sound.
constexpr int kSeekPieceLowUntilS = 30;
constexpr int kSeekPieceSeconds = 60;

QByteArray seekPiece()
{
    QList<MidiEvent> events{program(0, 73), program(1, 80)};
    for (int ms = 0; ms < kSeekPieceLowUntilS * 1000; ms += 250)
        events << note(0, 48, 90, ms, 240);
    for (int ms = kSeekPieceLowUntilS * 1000; ms < kSeekPieceSeconds * 1000; ms += 10)
        events << note(1, 96, 127, ms, 9);
    return standardMidiFile(events);
}

// 100 seconds of two channels: a loud square-wave note every 20 ms on the
// first, a soft flute four times a second on the second, so that the first
// channel muted is heard as the level falling far, and back as it rising.
constexpr int kChannelPieceSeconds = 100;

QByteArray channelPiece(bool loudChannel = true)
{
    QList<MidiEvent> events{program(0, 80), program(1, 73)};
    for (int ms = 0; loudChannel && ms < kChannelPieceSeconds * 1000; ms += 20)
        events << note(0, 84, 127, ms, 15);
    for (int ms = 0; ms < kChannelPieceSeconds * 1000; ms += 250)
        events << note(1, 48, 30, ms, 240);
    return standardMidiFile(events);
}

// A click (claves) at every whole second from 0 to 60, nothing between.
constexpr int kClickPieceSeconds = 60;

QByteArray clickPiece()
{
    QList<MidiEvent> events;
    for (int second = 0; second <= kClickPieceSeconds; ++second)
        events << note(9, 75, 127, second * 1000, 50);
    return standardMidiFile(events);
}

// ---- The sink's sound and when it was heard ----------------------------------

// The sink's monitor as parec records it, and when each frame was heard on
// the bench's clock. parec passes the frames on in small blocks as the
// server takes them; a block can reach the bench only after its last frame
// was taken, so the earliest arrival, less the frames before it, fixes the
// recording's start the closest: later arrivals only waited longer. The
// sink's clock drifts from the bench's (a null sink ran 200 parts per million
// fast here), so each part of the recording is placed by the blocks of the
// seconds around it.
class SinkRecording
{
public:
    bool start()
    {
        QObject::connect(&m_parec, &QProcess::readyReadStandardOutput, [this] { read(); });
        m_bytes.reserve(qsizetype(kRate) * kBytesPerFrame * 400);
        m_parec.start(QStringLiteral("parec"),
                      {QStringLiteral("-d"), kSink + QStringLiteral(".monitor"), QStringLiteral("--format=s16le"),
                       QStringLiteral("--rate=%1").arg(kRate), QStringLiteral("--channels=2"), QStringLiteral("--raw"),
                       QStringLiteral("--latency-msec=5")});
        // The first blocks come late while the stream settles.
        return m_parec.waitForStarted(5000) && runEventsUntil([this] { return frames() > 2 * kRate; }, 5000);
    }

    void stop()
    {
        m_parec.terminate();
        m_parec.waitForFinished(3000);
    }

    qint64 frames() const { return m_bytes.size() / kBytesPerFrame; }
    int left(qint64 frame) const
    {
        const auto *bytes = reinterpret_cast<const unsigned char *>(m_bytes.constData()) + frame * kBytesPerFrame;
        return qint16(bytes[0] | (bytes[1] << 8));
    }
    qint64 heardAtNs(qint64 frame) const { return startNear(frame) + m_sinkAheadNs + frame * 1000000000LL / kRate; }
    qint64 frameHeardAt(qint64 ns) const
    {
        qint64 frame = 0;
        for (int refined = 0; refined < 3; ++refined)
            frame = std::clamp<qint64>((ns - m_sinkAheadNs - startNear(frame)) * kRate / 1000000000LL, 0, frames());
        return frame;
    }

    // A null sink mixes its streams ahead of time, by as much as its latency,
    // and its monitor passes the frames on as soon as they are mixed; they
    // are heard only when the sink's clock reaches them. So the frames are
    // placed that much later, the sink's latency as the server states it
    // while the renderer plays into it.
    void placeSinkAhead()
    {
        const QString sinks =
            QString::fromUtf8(runTool(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("sinks")}));
        const qsizetype ours = sinks.indexOf(QStringLiteral("Name: ") + kSink);
        static const QRegularExpression configured(QStringLiteral("configured (\\d+) usec"));
        const QRegularExpressionMatch match = configured.match(sinks, std::max<qsizetype>(ours, 0));
        if (ours >= 0 && match.hasMatch()) {
            m_sinkAheadNs = match.captured(1).toLongLong() * 1000;
            m_sinkAheadMs << toMs(m_sinkAheadNs);
        }
    }
    const QList<double> &sinkAheadMs() const { return m_sinkAheadMs; }

    // How much faster the sink's clock runs than the bench's.
    double driftPartsPerMillion() const
    {
        const qsizetype last = m_startBySecond.size() - 2; // the last whole second
        if (last < 2)
            return 0;
        return -1e6 * (m_startBySecond[last] - m_startBySecond[1]) / ((last - 1) * 1e9);
    }
    double medianBlockMs() const { return spreadOf(m_blockMs).median; }

private:
    static constexpr qsizetype kSecondsAround = 2;

    void read()
    {
        const qint64 arrived = nowNs();
        const qint64 before = frames();
        m_bytes += m_parec.readAllStandardOutput();
        if (frames() == before)
            return;
        m_blockMs << (frames() - before) * 1000.0 / kRate;
        const qint64 start = arrived - frames() * 1000000000LL / kRate;
        const qsizetype second = (frames() - 1) / kRate;
        while (m_startBySecond.size() <= second)
            m_startBySecond << std::numeric_limits<qint64>::max();
        m_startBySecond[second] = std::min(m_startBySecond[second], start);
    }

    qint64 startNear(qint64 frame) const
    {
        const qsizetype second = frame / kRate;
        qint64 start = std::numeric_limits<qint64>::max();
        for (qsizetype i = std::max<qsizetype>(0, second - kSecondsAround);
             i <= std::min(second + kSecondsAround, m_startBySecond.size() - 1); ++i)
            start = std::min(start, m_startBySecond[i]);
        return start;
    }

    QProcess m_parec;
    QByteArray m_bytes;
    QList<double> m_blockMs;
    QList<qint64> m_startBySecond; // the earliest start the blocks ending in each second fix
    qint64 m_sinkAheadNs = 0;
    QList<double> m_sinkAheadMs;
};

// The first frame in [from, to) whose left sample reaches `level`.
std::optional<qint64> firstFrameAtLeast(const SinkRecording &sound, qint64 from, qint64 to, int level)
{
    for (qint64 frame = std::max<qint64>(from, 0); frame < std::min(to, sound.frames()); ++frame)
        if (std::abs(sound.left(frame)) >= level)
            return frame;
    return std::nullopt;
}

int secondDifference(const SinkRecording &sound, qint64 frame)
{
    return std::abs(sound.left(frame + 1) - 2 * sound.left(frame) + sound.left(frame - 1));
}

// The first frame in [from, to) where the high notes sound: the second
// difference reaches `threshold` there and again and again in the next 5 ms,
// as at every edge of the square wave, not once, as where a seek cuts the
// sound off.
std::optional<qint64> firstHighFrame(const SinkRecording &sound, qint64 from, qint64 to, int threshold)
{
    constexpr qint64 kWindow = kRate / 200;
    constexpr int kEdgesInWindow = 8;
    auto high = [&](qint64 frame) { return secondDifference(sound, frame) >= threshold; };
    const qint64 end = std::min(to, sound.frames() - 1 - kWindow);
    for (qint64 frame = std::max<qint64>(from, 1); frame < end; ++frame) {
        if (!high(frame))
            continue;
        int edges = 0;
        for (qint64 next = frame; next < frame + kWindow; ++next)
            edges += high(next) ? 1 : 0;
        if (edges >= kEdgesInWindow)
            return frame;
    }
    return std::nullopt;
}

int largestSecondDifference(const SinkRecording &sound, qint64 from, qint64 to)
{
    int largest = 0;
    for (qint64 frame = std::max<qint64>(from, 1); frame < std::min(to, sound.frames() - 1); ++frame)
        largest = std::max(largest, secondDifference(sound, frame));
    return largest;
}

// Frames in [from, to) where a click begins: the level reached after at
// least `quietFrames` below it.
QList<qint64> clickOnsets(const SinkRecording &sound, qint64 from, qint64 to, int level, qint64 quietFrames)
{
    QList<qint64> onsets;
    qint64 lastLoud = from - quietFrames;
    for (qint64 frame = from; frame < std::min(to, sound.frames()); ++frame) {
        if (std::abs(sound.left(frame)) < level)
            continue;
        if (frame - lastLoud >= quietFrames)
            onsets << frame;
        lastLoud = frame;
    }
    return onsets;
}

// ---- The renderer -----------------------------------------------------------

struct BenchFiles
{
    QTemporaryDir dir;
    QString seekPiecePath;
    QString clickPiecePath;
    QString channelPiecePath;
    QString copyPath; // the channel piece's copy that section 5 rewrites

    QString path(const QString &name) const { return dir.filePath(name); }

    bool layOut()
    {
        seekPiecePath = path(QStringLiteral("seek.mid"));
        clickPiecePath = path(QStringLiteral("clicks.mid"));
        channelPiecePath = path(QStringLiteral("channels.mid"));
        copyPath = path(QStringLiteral("copy.mid"));
        return Bench::layOutProgramDirectory(dir, Bench::Renderer::Real) && writeSoundFontMapFile()
               && Bench::writeFile(seekPiecePath, seekPiece()) && Bench::writeFile(clickPiecePath, clickPiece())
               && Bench::writeFile(channelPiecePath, channelPiece());
    }

    // The map of the built-in SoundFont's instruments, as the window writes
    // it, so the renderer plays what Play plays.
    bool writeSoundFontMapFile()
    {
        try {
            const SoundFontStack stack = readSoundFontStack({QLatin1String(kBuiltInSoundFontFile)}, dir.path());
            writeSoundFontMap(ProgramDirectory(dir.path()).soundFontMap(),
                              soundFontMapText(instrumentMapOf(stack.soundFonts)));
            return true;
        } catch (const FileError &) {
            return false;
        }
    }

    // The options the window's Play starts its renderer with.
    QStringList liveArguments(const QString &output = {}) const
    {
        const ProgramDirectory files(dir.path());
        QStringList arguments{QStringLiteral("-c"), files.rendererConfig(), QStringLiteral("-c"),
                              files.soundFontMap(), QStringLiteral("-iet"), QStringLiteral("--trace-text-meta")};
        if (output.isEmpty())
            arguments << QStringLiteral("-Os");
        else
            arguments << QStringLiteral("-Ow") << QStringLiteral("-o") << output;
        return arguments << QStringLiteral("--") << QStringLiteral("emacs");
    }
};

// A renderer running the emacs interface, a player on it, its output read
// as it arrives.
struct LiveRun
{
    explicit LiveRun(const BenchFiles &bench, const QString &output = {})
    {
        renderer.setWorkingDirectory(bench.dir.path());
        QObject::connect(&renderer, &RendererProcess::outputArrived, &player, &LivePlayer::readOutput);
        QObject::connect(&player, &LivePlayer::ended, [this] { ended = true; });
        started = renderer.start(bench.path(QStringLiteral("timidity.exe")), bench.liveArguments(output))
                  && runEventsUntil([this] { return greeted(); }, 10000);
    }

    ~LiveRun()
    {
        renderer.process().terminate();
        renderer.process().waitForFinished(3000);
    }

    // The interface has started: what comes now is read at once.
    bool greeted()
    {
        const QStringList lines = renderer.output().lastLines();
        return std::any_of(lines.begin(), lines.end(),
                           [](const QString &line) { return line.startsWith(QLatin1String("(timidity-VERSION")); });
    }

    RendererProcess renderer;
    LivePlayer player{renderer};
    bool started = false;
    bool ended = false;
};

// ---- 1. Seek to new sound -----------------------------------------------------

constexpr int kLoudLevel = 16; // the renderer's silence is exact zeros (give or take one)
constexpr int kSilentLevel = 2;
constexpr int kHearMs = 800;       // after a seek, before its sound is looked at
constexpr int kBackToLowMs = 1200; // after going back to the low part
constexpr int kLowSecond = 3;

struct SeekFigures
{
    QList<double> playToSound;
    QList<double> slider;      // one step from the heard position to a second: what the position bar sends
    QList<double> seekBy;      // 30 s on: File > Playback's keys send such steps
    QList<double> oldSoundCut; // from the call to the silence where the old sound is cut off
    int threshold = 0;
    int lowLargest = 0;
    int notHeard = 0;
    int voided = 0;
    QString stuck; // what the renderer last said when it stopped following the seeks
};

// How one seek into the high part was heard.
struct SeekHeard
{
    std::optional<double> ms;       // from the call to the first high frame
    std::optional<double> cutMs;    // from the call to the old sound's end
    bool highAlreadyBefore = false; // the trial is void: the last seek back had not been heard
};

// The first frame in [from, to) where 2 ms of silence begin.
std::optional<qint64> firstSilence(const SinkRecording &sound, qint64 from, qint64 to)
{
    constexpr qint64 kSilentFrames = kRate / 500;
    qint64 silentSince = -1;
    for (qint64 frame = std::max<qint64>(from, 0); frame < std::min(to, sound.frames()); ++frame) {
        if (std::abs(sound.left(frame)) > kSilentLevel)
            silentSince = -1;
        else if (silentSince < 0)
            silentSince = frame;
        if (silentSince >= 0 && frame - silentSince >= kSilentFrames)
            return silentSince;
    }
    return std::nullopt;
}

SeekHeard seekHeard(const SinkRecording &sound, qint64 calledNs, int threshold)
{
    const qint64 called = sound.frameHeardAt(calledNs);
    if (firstHighFrame(sound, called - kRate * 3 / 10, called, threshold))
        return {std::nullopt, std::nullopt, true};
    const std::optional<qint64> heard = firstHighFrame(sound, called, called + kRate * kHearMs / 1000, threshold);
    if (!heard)
        return {};
    auto msAfterCall = [&](qint64 frame) { return toMs(sound.heardAtNs(frame) - calledNs); };
    // Looked for a little before the call too: a cut heard before it would
    // show that the recording's clock runs early.
    const std::optional<qint64> cut = firstSilence(sound, called - kRate / 50, *heard);
    return {msAfterCall(*heard), cut ? std::optional(msAfterCall(*cut)) : std::nullopt, false};
}

// Starts `piece` and gives the milliseconds from PLAY to its first sound.
std::optional<double> playToFirstSound(LiveRun &run, SinkRecording &sound, const QString &piece)
{
    const qint64 playNs = nowNs();
    if (!run.player.play(piece))
        return std::nullopt;
    runEventsFor(1500);
    sound.placeSinkAhead(); // now that the renderer plays into the sink
    const qint64 from = sound.frameHeardAt(playNs);
    const std::optional<qint64> first = firstFrameAtLeast(sound, from, sound.frames(), kLoudLevel);
    return first ? std::optional(toMs(sound.heardAtNs(*first) - playNs)) : std::nullopt;
}

// The renderer's last lines but those of each note and channel.
QString lastMessages(RendererProcess &renderer)
{
    QStringList messages;
    for (const QString &line : renderer.output().lastLines())
        if (!line.startsWith(QLatin1String("(timidity-CURT")) && !line.startsWith(QLatin1String("(timidity-NOTE")))
            messages << line;
    return messages.mid(std::max<qsizetype>(0, messages.size() - 6)).join(QLatin1String(" "));
}

// Each side of a ratio is a median of at least this many samples.
constexpr int kLeastReferenceSamples = 8;

std::optional<SeekFigures> measureSeeks(const BenchFiles &bench, SinkRecording &sound, int rounds)
{
    LiveRun run(bench);
    if (!run.started)
        return std::nullopt;
    SeekFigures figures;
    // The reference as often as the seeks, each PLAY from silence: a renderer
    // of its own each time, ended before the next.
    for (int sample = 1; sample < std::max(kLeastReferenceSamples, rounds); ++sample) {
        {
            LiveRun reference(bench);
            if (!reference.started)
                break;
            if (const std::optional<double> ms = playToFirstSound(reference, sound, bench.seekPiecePath))
                figures.playToSound << *ms;
        }
        runEventsFor(kBackToLowMs); // the sink falls silent
    }
    const qint64 playNs = nowNs();
    const std::optional<double> first = playToFirstSound(run, sound, bench.seekPiecePath);
    if (!first)
        return std::nullopt;
    figures.playToSound << *first;
    // Told apart from the low part as it sounds here, whatever the sink's volume.
    const qint64 soundFrom = sound.frameHeardAt(playNs + qint64(*first * 1e6));
    figures.lowLargest = largestSecondDifference(sound, soundFrom, sound.frames());
    figures.threshold = std::max(200, 4 * figures.lowLargest);

    auto trial = [&](QList<double> &into, const std::function<void()> &seek) {
        const qint64 calledNs = nowNs();
        seek();
        runEventsFor(kHearMs + 100);
        const SeekHeard heard = seekHeard(sound, calledNs, figures.threshold);
        if (heard.ms)
            into << *heard.ms;
        else if (heard.highAlreadyBefore)
            ++figures.voided;
        else
            ++figures.notHeard;
        if (heard.cutMs)
            figures.oldSoundCut << *heard.cutMs;
        run.player.seekTo(kLowSecond);
        runEventsFor(kBackToLowMs);
        const bool backInTheLowPart = run.renderer.process().state() == QProcess::Running
                                      && run.player.trace().positionSeconds() < kSeekPieceLowUntilS;
        if (!backInTheLowPart)
            figures.stuck = lastMessages(run.renderer);
        return backInTheLowPart;
    };
    for (int round = 0; round < rounds && !run.ended; ++round) {
        // Clear of the piece's last seconds, where a seek may end the piece
        // (seekBackFromNearTheEnd).
        const int target = kSeekPieceLowUntilS + 1 + (3 * round) % (kSeekPieceSeconds - kSeekPieceLowUntilS - 9);
        // As RendererSession::seekTo does for the position bar: one step
        // from where the piece is heard.
        if (!trial(figures.slider, [&] { run.player.seekBy(target - run.player.trace().positionSeconds()); }))
            break;
        // From about 4 s into the low part, 30 s on, into the high part.
        if (!trial(figures.seekBy, [&] { run.player.seekBy(kSeekPieceLowUntilS); }))
            break;
    }
    return figures;
}

// ---- 1c. Resume and volume to new sound ---------------------------------------

// In the seek piece's high part, where a note is struck every 10 ms: the
// call to Resume against its first sound after the pause's exact silence,
// and a volume change (three steps, as Ctrl+Down thrice: 70 to 40 of the
// master volume, then back) against the first 10 ms whose loudest sample has
// moved by a quarter from the 10 ms before the call.
struct ChangeFigures
{
    QList<double> resume;
    QList<double> volume;
    QList<double> tempo;
    QList<double> key;
    int notHeard = 0;
};

// A tempo or key change makes the renderer drop what it rendered ahead and
// render again from the heard position: the old sound is cut off, and the
// new sound is the first after that silence.
std::optional<double> soundAfterTheCut(const SinkRecording &sound, qint64 calledNs)
{
    const qint64 called = sound.frameHeardAt(calledNs);
    const qint64 end = called + kRate * kHearMs / 1000;
    const std::optional<qint64> cut = firstSilence(sound, called, end);
    const std::optional<qint64> heard = cut ? firstFrameAtLeast(sound, *cut, end, kLoudLevel) : std::nullopt;
    return heard ? std::optional(toMs(sound.heardAtNs(*heard) - calledNs)) : std::nullopt;
}

qint64 peakOver(const SinkRecording &sound, qint64 from, qint64 frames)
{
    int peak = 0;
    for (qint64 frame = std::max<qint64>(from, 0); frame < std::min(from + frames, sound.frames()); ++frame)
        peak = std::max(peak, std::abs(sound.left(frame)));
    return peak;
}

std::optional<double> levelMovedAfter(const SinkRecording &sound, qint64 calledNs, bool down)
{
    constexpr qint64 kStrike = kRate / 100;
    const qint64 called = sound.frameHeardAt(calledNs);
    const double before = double(peakOver(sound, called - 2 * kStrike, kStrike));
    for (qint64 frame = called; frame + kStrike < std::min(sound.frames(), called + kRate); frame += kRate / 1000) {
        const double now = double(peakOver(sound, frame, kStrike));
        if (down ? now < 0.75 * before : now > 1.25 * before)
            return toMs(sound.heardAtNs(frame) - calledNs);
    }
    return std::nullopt;
}

std::optional<ChangeFigures> measureChanges(const BenchFiles &bench, SinkRecording &sound, int rounds)
{
    LiveRun run(bench);
    if (!run.started || !playToFirstSound(run, sound, bench.seekPiecePath))
        return std::nullopt;
    run.player.seekTo(kSeekPieceLowUntilS + 1);
    runEventsFor(1500);
    ChangeFigures figures;
    for (int round = 0; round < rounds && !run.ended; ++round) {
        if (!run.player.pause())
            break;
        runEventsFor(600);
        const qint64 resumedNs = nowNs();
        run.player.resume();
        runEventsFor(kHearMs);
        const std::optional<qint64> heard =
            firstFrameAtLeast(sound, sound.frameHeardAt(resumedNs), sound.frames(), kLoudLevel);
        if (heard)
            figures.resume << toMs(sound.heardAtNs(*heard) - resumedNs);
        else
            ++figures.notHeard;
        for (const int steps : {-3, 3}) {
            const qint64 calledNs = nowNs();
            run.player.changeVolume(steps);
            runEventsFor(kHearMs);
            if (const std::optional<double> ms = levelMovedAfter(sound, calledNs, steps < 0))
                figures.volume << *ms;
            else
                ++figures.notHeard;
        }
        const auto change = [&](QList<double> &into, const std::function<void()> &call) {
            const qint64 calledNs = nowNs();
            call();
            runEventsFor(kHearMs);
            if (const std::optional<double> ms = soundAfterTheCut(sound, calledNs))
                into << *ms;
            else
                ++figures.notHeard;
        };
        const int sign = round % 2 == 0 ? 1 : -1;
        change(figures.tempo, [&] { run.player.changeTempo(sign); });
        change(figures.key, [&] { run.player.transpose(sign); });
        if (run.player.trace().positionSeconds() > kSeekPieceSeconds - 10)
            run.player.seekTo(kSeekPieceLowUntilS + 1);
    }
    return figures;
}

void reportChanges(const ChangeFigures &changes, const QList<double> &playToSound)
{
    const Spread resume = spreadOf(changes.resume);
    const Spread volume = spreadOf(changes.volume);
    const Spread tempo = spreadOf(changes.tempo);
    const Spread key = spreadOf(changes.key);
    const Spread reference = spreadOf(playToSound);
    std::printf(
        "\n1c. Resume, volume, tempo and key to new sound (the call to the first sample changed at the sink)\n");
    std::printf("  figure    Resume, %d: median %.1f ms, worst %.1f ms; volume three steps down or up, %d: median "
                "%.1f ms, worst %.1f ms\n",
                resume.count, resume.median, resume.worst, volume.count, volume.median, volume.worst);
    std::printf("            tempo a step up or down, %d: median %.1f ms, worst %.1f ms; key a semitone, %d: median "
                "%.1f ms, worst %.1f ms (the first sound after the old one is cut off)\n",
                tempo.count, tempo.median, tempo.worst, key.count, key.median, key.worst);
    std::printf("  reference PLAY to the first sound of a piece: median %.1f ms\n", reference.median);
    const auto ratio = [&](const Spread &figure) {
        return reference.median > 0 ? figure.median / reference.median : 0.0;
    };
    std::printf("  ratio     Resume / PLAY %.2f, volume / PLAY %.2f, tempo / PLAY %.2f, key / PLAY %.2f\n",
                ratio(resume), ratio(volume), ratio(tempo), ratio(key));
    const double worst = std::max({volume.worst, tempo.worst, key.worst});
    std::printf("  aim       volume, tempo and key within %.0f ms: worst of them %.1f ms, %s\n", kAimChangeMs, worst,
                metOrNot(worst <= kAimChangeMs));
    if (changes.notHeard > 0)
        std::printf("  (%d changes not heard within %d ms)\n", changes.notHeard, kHearMs);
}

// ---- 1b. Seeking back from a piece's last seconds ---------------------------

// The renderer renders ahead of what is heard by its audio queue, seconds
// long; once it has rendered a piece to its end, a seek back may end the
// piece instead. Tried 1.5 s after a seek to 55 s of the 60, back to 3 s,
// with seekTo (two commands) and with seekBy (one).
constexpr int kNearEndTries = 3;
constexpr int kNearEndSecond = 55;
constexpr int kNearEndWaitMs = 1500;

struct NearEndFigures
{
    int tries = 0;
    int followed = 0;
    int ended = 0;
};

NearEndFigures seekBackFromNearTheEnd(const BenchFiles &bench, const std::function<void(LivePlayer &)> &seekBack)
{
    NearEndFigures figures;
    for (int attempt = 0; attempt < kNearEndTries; ++attempt) {
        LiveRun run(bench);
        if (!run.started || !run.player.play(bench.seekPiecePath))
            continue;
        runEventsFor(1000);
        run.player.seekTo(kNearEndSecond);
        runEventsFor(kNearEndWaitMs);
        if (run.ended)
            continue;
        ++figures.tries;
        seekBack(run.player);
        runEventsFor(kNearEndWaitMs);
        if (run.ended)
            ++figures.ended;
        else if (run.player.trace().positionSeconds() < kSeekPieceLowUntilS)
            ++figures.followed;
    }
    return figures;
}

// ---- 2. Position shown against position heard ---------------------------------

constexpr int kClickLevel = 300; // the clicks' reverb dies away below it within a second
constexpr int kClickQuietMs = 300;

struct PositionFigures
{
    std::optional<double> playToSound;
    QList<double> shownMinusHeard;     // CURT's arrival minus the click, per second
    QList<double> wallClockMinusHeard; // Play's time plus the second, minus the click
    int secondsShown = 0;
    int clicksHeard = 0;
};

std::optional<PositionFigures> measurePositions(const BenchFiles &bench, SinkRecording &sound)
{
    QHash<int, qint64> shownNs; // outlives the run, which may still report as it ends
    LiveRun run(bench);
    if (!run.started)
        return std::nullopt;
    QObject::connect(&run.player, &LivePlayer::positionChanged, [&](int second) {
        if (!shownNs.contains(second))
            shownNs.insert(second, nowNs());
    });
    PositionFigures figures;
    const qint64 playNs = nowNs();
    if (!run.player.play(bench.clickPiecePath))
        return std::nullopt;
    runEventsFor(2000);
    sound.placeSinkAhead();
    runEventsUntil([&] { return run.ended; }, (kClickPieceSeconds + 10) * 1000);
    runEventsFor(500); // the last click's sound reaches the recording
    const qint64 from = sound.frameHeardAt(playNs);
    const QList<qint64> onsets =
        clickOnsets(sound, from, sound.frames(), kClickLevel, qint64(kRate) * kClickQuietMs / 1000);
    if (onsets.isEmpty())
        return std::nullopt;
    const std::optional<qint64> first = firstFrameAtLeast(sound, from, sound.frames(), kLoudLevel);
    if (first)
        figures.playToSound = toMs(sound.heardAtNs(*first) - playNs);
    figures.clicksHeard = int(onsets.size());
    figures.secondsShown = int(shownNs.size());
    // Click k is the onset nearest to the first one's time plus k seconds.
    const qint64 firstClickNs = sound.heardAtNs(onsets.first());
    for (int second = 1; second <= kClickPieceSeconds; ++second) {
        const qint64 expectedNs = firstClickNs + second * 1000000000LL;
        const auto nearest = std::min_element(onsets.begin(), onsets.end(), [&](qint64 a, qint64 b) {
            return std::abs(sound.heardAtNs(a) - expectedNs) < std::abs(sound.heardAtNs(b) - expectedNs);
        });
        const qint64 heardNs = sound.heardAtNs(*nearest);
        if (std::abs(heardNs - expectedNs) > 200000000LL || !shownNs.contains(second))
            continue;
        figures.shownMinusHeard << toMs(shownNs.value(second) - heardNs);
        figures.wallClockMinusHeard << toMs(playNs + second * 1000000000LL - heardNs);
    }
    return figures;
}

// ---- 4. Channels muted, soloed and heard again, and a SoundFont applied now --

// Each starts what plays again in a new renderer (RendererSession's
// restartWhatPlays), as the window does.
struct RestartFigures
{
    QList<double> mute;    // the loud channel muted: the level falls
    QList<double> solo;    // the soft channel soloed: the level falls
    QList<double> clear;   // every channel again: the level rises
    QList<double> applied; // started again as it was: the sound after the cut
    int notHeard = 0;
};

// The first frame in [from, to) from which 10 ms stay below (or reach) `level`.
std::optional<qint64> firstTenMs(const SinkRecording &sound, qint64 from, qint64 to, qint64 level, bool below)
{
    constexpr qint64 kTenMs = kRate / 100;
    for (qint64 frame = std::max<qint64>(from, 0); frame + kTenMs < std::min(to, sound.frames());
         frame += kRate / 1000) {
        const qint64 peak = peakOver(sound, frame, kTenMs);
        if (below ? peak < level : peak >= level)
            return frame;
    }
    return std::nullopt;
}

std::optional<RestartFigures> measureRestarts(const BenchFiles &bench, SinkRecording &sound, int rounds)
{
    RendererSession session{ProgramDirectory(bench.dir.path())};
    session.setCurrentFile(bench.channelPiecePath);
    RestartFigures figures;
    enum class Step { Mute, ClearAfterMute, Solo, ClearAfterSolo, Apply, Count };
    int done = 0;
    qint64 calledNs = 0;
    qint64 loud = 0; // the 10 ms peak with both channels heard
    Step step = Step::Mute;
    QTimer driver;
    driver.setInterval(10);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (!session.liveControlAvailable() || session.positionSeconds() < 2)
            return;
        const qint64 now = nowNs();
        if (calledNs != 0 && now - calledNs < qint64(kHearMs + 700) * 1000000)
            return;
        if (calledNs != 0) { // what the last step did, now that it has had time to be heard
            const qint64 called = sound.frameHeardAt(calledNs);
            const qint64 end = called + kRate * (kHearMs + 600) / 1000;
            std::optional<qint64> heard;
            QList<double> *into = nullptr;
            switch (step) {
            case Step::Mute:
            case Step::Solo:
                heard = firstTenMs(sound, called, end, loud / 4, true);
                into = step == Step::Mute ? &figures.mute : &figures.solo;
                break;
            case Step::ClearAfterMute:
            case Step::ClearAfterSolo:
                heard = firstTenMs(sound, called, end, loud / 2, false);
                into = &figures.clear;
                break;
            default: {
                const std::optional<qint64> cut = firstSilence(sound, called, end);
                heard = cut ? firstTenMs(sound, *cut, end, loud / 2, false) : std::nullopt;
                into = &figures.applied;
            }
            }
            if (heard)
                *into << toMs(sound.heardAtNs(*heard) - calledNs);
            else
                ++figures.notHeard;
            step = Step((int(step) + 1) % int(Step::Count));
            if (step == Step::Mute && ++done >= rounds) {
                driver.stop();
                session.stop();
                return;
            }
        }
        if (step == Step::Mute || step == Step::Apply) // both channels heard now
            loud = peakOver(sound, sound.frameHeardAt(now) - kRate / 5, kRate / 5);
        ChannelChoice choice;
        calledNs = nowNs();
        switch (step) {
        case Step::Mute:
            choice.toggleMute(0);
            session.chooseChannels(choice);
            break;
        case Step::Solo:
            choice.toggleSolo(1);
            session.chooseChannels(choice);
            break;
        case Step::ClearAfterMute:
        case Step::ClearAfterSolo:
            session.chooseChannels({});
            break;
        default:
            session.restartWhatPlays();
        }
    });
    driver.start();
    QTimer::singleShot(kChannelPieceSeconds * 1000, &session, [&] { session.stop(); }); // a hang guard
    session.play();
    driver.stop();
    if (figures.mute.isEmpty())
        return std::nullopt;
    return figures;
}

void reportRestarts(const RestartFigures &figures, const QList<double> &playToSound)
{
    const Spread reference = spreadOf(playToSound);
    std::printf("\n4. Channels and SoundFonts heard now: a new renderer from the heard position (the call to the "
                "change heard at the sink)\n");
    const auto line = [](const char *what, const QList<double> &values) {
        const Spread spread = spreadOf(values);
        std::printf("  figure    %s, %d: median %.1f ms, worst %.1f ms\n", what, spread.count, spread.median,
                    spread.worst);
    };
    line("mute (the loud channel)", figures.mute);
    line("solo (the soft channel)", figures.solo);
    line("every channel again", figures.clear);
    line("Apply to What Plays Now", figures.applied);
    std::printf("  reference PLAY to the first sound of a piece: median %.1f ms\n", reference.median);
    double worst = 0;
    for (const QList<double> *values : {&figures.mute, &figures.solo, &figures.clear, &figures.applied})
        worst = std::max(worst, spreadOf(*values).worst);
    std::printf("  ratio     worst / PLAY %.2f\n", reference.median > 0 ? worst / reference.median : 0.0);
    std::printf("  aim       every one within %.0f ms: worst %.1f ms, %s\n", kAimRestartMs, worst,
                metOrNot(worst <= kAimRestartMs && figures.notHeard == 0));
    if (figures.notHeard > 0)
        std::printf("  (%d changes not heard within %d ms)\n", figures.notHeard, kHearMs + 600);
}

// ---- 5. The other way to mute: a rewritten copy read again ------------------

// The renderer plays a copy of the channel piece; the copy is rewritten
// without the loud channel and the renderer is told to toggle the drum flag
// of channel 32, which no piece uses ("d31"): TiMidity++ then reads the file
// again and goes on at the heard position. Measured from the command: the
// loud channel's fall heard, and the longest silence around it.
struct RereadFigures
{
    QList<double> fall;       // the level falls under a quarter of the mix
    QList<double> longestGap; // ms of silence after the command
    QList<int> positionJump;  // seconds the position moved by beyond the time waited
    int notHeard = 0;
};

std::optional<RereadFigures> measureRereadCopy(const BenchFiles &bench, SinkRecording &sound, int rounds)
{
    RereadFigures figures;
    for (int round = 0; round < rounds; ++round) {
        if (!Bench::writeFile(bench.copyPath, channelPiece()))
            return std::nullopt;
        LiveRun run(bench);
        if (!run.started || !run.player.play(bench.copyPath)
            || !runEventsUntil([&] { return run.player.trace().positionSeconds() >= 3; }, 20000))
            continue;
        runEventsFor(300);
        const qint64 loud = peakOver(sound, sound.frameHeardAt(nowNs()) - kRate / 5, kRate / 5);
        const int positionBefore = run.player.trace().positionSeconds();
        // As the route would: the rewritten copy renamed over the one that plays.
        const QString rewritten = bench.copyPath + QStringLiteral(".new");
        if (!Bench::writeFile(rewritten, channelPiece(false)) || !QFile::remove(bench.copyPath)
            || !QFile::rename(rewritten, bench.copyPath))
            return std::nullopt;
        const qint64 calledNs = nowNs();
        run.renderer.process().write("d31\n");
        runEventsFor(kHearMs + 700);
        const qint64 called = sound.frameHeardAt(calledNs);
        const qint64 end = called + kRate * (kHearMs + 600) / 1000;
        const std::optional<qint64> fell = firstTenMs(sound, called, end, loud / 4, true);
        if (!fell) {
            ++figures.notHeard;
            continue;
        }
        figures.fall << toMs(sound.heardAtNs(*fell) - calledNs);
        qint64 gap = 0;
        qint64 quiet = 0;
        for (qint64 frame = called; frame < std::min(end, sound.frames()); ++frame) {
            quiet = std::abs(sound.left(frame)) <= kSilentLevel ? quiet + 1 : 0;
            gap = std::max(gap, quiet);
        }
        figures.longestGap << double(gap) * 1000.0 / kRate;
        figures.positionJump << run.player.trace().positionSeconds() - positionBefore
                                    - int((nowNs() - calledNs) / 1000000000);
    }
    if (figures.fall.isEmpty())
        return std::nullopt;
    return figures;
}

void reportRereadCopy(const RereadFigures &figures, const std::optional<RestartFigures> &restarts)
{
    std::printf("\n5. The other way to mute: the copy rewritten without the loud channel and read again (d31)\n");
    const Spread fall = spreadOf(figures.fall);
    const Spread gap = spreadOf(figures.longestGap);
    std::printf("  figure    the loud channel falls silent, %d: median %.1f ms, worst %.1f ms\n", fall.count,
                fall.median, fall.worst);
    std::printf("  figure    the longest silence after the command: median %.1f ms, worst %.1f ms\n", gap.median,
                gap.worst);
    int worstJump = 0;
    for (int jump : figures.positionJump)
        worstJump = std::max(worstJump, std::abs(jump));
    std::printf("  figure    the position moved by at most %d s beyond the time waited\n", worstJump);
    if (restarts) {
        const Spread restart = spreadOf(restarts->clear);
        std::printf("  reference a new renderer with -Q, its sound after the cut (4., every channel again): median "
                    "%.1f ms; ratio d31 / -Q %.2f\n",
                    restart.median, restart.median > 0 ? fall.median / restart.median : 0.0);
    }
    if (figures.notHeard > 0)
        std::printf("  (%d changes not heard within %d ms)\n", figures.notHeard, kHearMs + 600);
}

// ---- 3. The WAV of a conversion -------------------------------------------

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct WavFigures
{
    bool convertMatchesDirect = false;
    bool interfaceMatchesDirect = false;
    qsizetype bytes = 0;
    double convertSeconds = 0;
    double directSeconds = 0;
};

std::optional<WavFigures> compareWavs(const BenchFiles &bench, const QString &piece)
{
    const QString midi = bench.path(QStringLiteral("converted.mid"));
    if (!QFile::copy(piece, midi))
        return std::nullopt;
    WavFigures figures;
    QElapsedTimer timer;
    timer.start();
    Conversion conversion(bench.dir.path(), midi);
    if (!conversion.start())
        return std::nullopt;
    conversion.renderer().waitUntilEnded();
    conversion.renderer().collect();
    if (!conversion.finish().written)
        return std::nullopt;
    figures.convertSeconds = timer.nsecsElapsed() / 1e9;

    const QString direct = bench.path(QStringLiteral("direct.wav"));
    timer.restart();
    QProcess renderer;
    renderer.setWorkingDirectory(bench.dir.path());
    renderer.start(bench.path(QStringLiteral("timidity.exe")),
                   {QStringLiteral("-c"), ProgramDirectory(bench.dir.path()).rendererConfig(), QStringLiteral("-c"),
                    ProgramDirectory(bench.dir.path()).soundFontMap(), QStringLiteral("-Ow"), QStringLiteral("-o"),
                    direct, QStringLiteral("--"), midi});
    renderer.waitForFinished(120000);
    figures.directSeconds = timer.nsecsElapsed() / 1e9;

    const QString throughInterface = bench.path(QStringLiteral("interface.wav"));
    {
        LiveRun run(bench, throughInterface);
        if (run.started && run.player.play(midi))
            runEventsUntil([&] { return run.ended; }, 120000);
        runEventsUntil([&] { return run.renderer.process().state() == QProcess::NotRunning; }, 5000);
    }
    const QByteArray directBytes = readAll(direct);
    figures.bytes = directBytes.size();
    figures.convertMatchesDirect = !directBytes.isEmpty() && readAll(conversion.outputPath()) == directBytes;
    figures.interfaceMatchesDirect = !directBytes.isEmpty() && readAll(throughInterface) == directBytes;
    return figures;
}

// ---- Reports -----------------------------------------------------------------

void reportSeeks(const SeekFigures &seeks, const std::optional<double> &otherPlayToSound)
{
    QList<double> references = seeks.playToSound;
    if (otherPlayToSound)
        references << *otherPlayToSound;
    const Spread reference = spreadOf(references);
    const Spread absoluteSeek = spreadOf(seeks.slider);
    const Spread relativeSeek = spreadOf(seeks.seekBy);
    QList<double> cuts = seeks.oldSoundCut;
    std::sort(cuts.begin(), cuts.end());
    std::printf("\n1. Seek to new sound (the call to the first sample of the sought part at the sink)\n");
    std::printf("  figure    position bar (one step from the heard position to a second), %d seeks: median %.1f ms, "
                "90 %% within %.1f ms, worst %.1f ms\n",
                absoluteSeek.count, absoluteSeek.median, absoluteSeek.ninetieth, absoluteSeek.worst);
    std::printf(
        "            30 s on (a step as File > Playback's keys send), %d seeks: median %.1f ms, 90 %% within %.1f ms, "
        "worst %.1f ms\n",
        relativeSeek.count, relativeSeek.median, relativeSeek.ninetieth, relativeSeek.worst);
    std::printf("  reference PLAY to the first sound of a piece, %d pieces: median %.1f ms\n", reference.count,
                reference.median);
    std::printf("  ratio     position bar / PLAY %.2f, 30 s on / PLAY %.2f\n", absoluteSeek.median / reference.median,
                relativeSeek.median / reference.median);
    std::printf("  aim       under %.0f ms: median %s, worst %s (position bar); median %s, worst %s (30 s on)\n",
                kAimSeekMs, metOrNot(absoluteSeek.median < kAimSeekMs), metOrNot(absoluteSeek.worst < kAimSeekMs),
                metOrNot(relativeSeek.median < kAimSeekMs), metOrNot(relativeSeek.worst < kAimSeekMs));
    if (!cuts.isEmpty())
        std::printf("  (the old sound is cut off %.1f ms after the call (median), %.1f ms at the earliest)\n",
                    cuts[cuts.size() / 2], cuts.first());
    std::printf("  (the sought part told by a second difference of at least %d, the low part's largest %d; "
                "%d seeks not heard within %d ms, %d void; its notes come every 10 ms)\n",
                seeks.threshold, seeks.lowLargest, seeks.notHeard, kHearMs, seeks.voided);
    if (!seeks.stuck.isEmpty())
        std::printf("  the renderer stopped following the seeks, after %d; its last lines: %s\n",
                    int(seeks.slider.size() + seeks.seekBy.size() + seeks.notHeard + seeks.voided),
                    qPrintable(seeks.stuck));
}

void reportNearTheEnd(const char *how, const NearEndFigures &nearEnd)
{
    std::printf("  %s back to %d s from %.1f s of the %d s piece, %d tries: followed %d, the piece ended instead %d, "
                "other %d\n",
                how, kLowSecond, kNearEndSecond + kNearEndWaitMs / 1000.0, kSeekPieceSeconds, nearEnd.tries,
                nearEnd.followed, nearEnd.ended, nearEnd.tries - nearEnd.followed - nearEnd.ended);
}

void reportPositions(const PositionFigures &positions)
{
    const Spread shown = spreadOf(absolute(positions.shownMinusHeard));
    const Spread signedShown = spreadOf(positions.shownMinusHeard);
    const Spread wallClock = spreadOf(absolute(positions.wallClockMinusHeard));
    const Spread signedWallClock = spreadOf(positions.wallClockMinusHeard);
    std::printf("\n2. Position shown against position heard (a click at every second, %d s)\n", kClickPieceSeconds);
    std::printf("  figure    CURT's second reported minus its click heard, %d seconds: |offset| median %.1f ms, "
                "90 %% within %.1f ms, worst %.1f ms (signed median %+.1f ms)\n",
                shown.count, shown.median, shown.ninetieth, shown.worst, signedShown.median);
    std::printf("  reference wall clock since PLAY (the clock the window keeps today): |offset| median %.1f ms, "
                "worst %.1f ms (signed median %+.1f ms)\n",
                wallClock.median, wallClock.worst, signedWallClock.median);
    std::printf("  ratio     %.3f (medians)\n", wallClock.median > 0 ? shown.median / wallClock.median : 0.0);
    std::printf("  aim       within %.0f ms: median %s, worst %s\n", kAimPositionMs,
                metOrNot(shown.median < kAimPositionMs), metOrNot(shown.worst < kAimPositionMs));
    std::printf("  (%d clicks heard, %d whole seconds reported)\n", positions.clicksHeard, positions.secondsShown);
}

void reportWavs(const WavFigures &wavs, const QString &piece)
{
    std::printf("\n3. The WAV of a conversion (%s, %lld bytes)\n", qPrintable(QFileInfo(piece).fileName()),
                qlonglong(wavs.bytes));
    std::printf("  figure    Conversion's WAV identical to a direct renderer run's: %s; through the emacs "
                "interface: %s\n",
                wavs.convertMatchesDirect ? "yes" : "no", wavs.interfaceMatchesDirect ? "yes" : "no");
    std::printf("  reference direct renderer run: %.2f s; Conversion %.2f s\n", wavs.directSeconds,
                wavs.convertSeconds);
    std::printf("  ratio     %.2f (time)\n", wavs.directSeconds > 0 ? wavs.convertSeconds / wavs.directSeconds : 0.0);
    std::printf("  aim       byte-identical: %s\n", metOrNot(wavs.convertMatchesDirect));
}

} // namespace

int main(int argc, char *argv[])
{
    wallClock.start();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const QString dense = Bench::densePiece(app.arguments().value(1));
    const int seekRounds = std::max(1, app.arguments().value(2, QStringLiteral("8")).toInt());

    if (const std::optional<QString> why = Bench::prepareSink()) {
        std::printf("skip: no PulseAudio sink to measure at: %s\n", qPrintable(*why));
        return 0;
    }
    BenchFiles bench;
    if (dense.isEmpty() || !QFileInfo(dense).isFile() || !bench.layOut()) {
        std::fprintf(stderr, "need a program directory and a dense MIDI file (openttd-openmsx, or name one)\n");
        return 1;
    }
    std::printf("machine load at start: %s", qPrintable(QString::fromLatin1(readAll(QStringLiteral("/proc/loadavg")))));

    SinkRecording sound;
    if (!sound.start()) {
        std::fprintf(stderr, "parec records nothing from %s.monitor\n", qPrintable(kSink));
        return 1;
    }
    const std::optional<SeekFigures> seeks = measureSeeks(bench, sound, seekRounds);
    if (!seeks) {
        std::fprintf(stderr, "the renderer's sound did not reach the sink (is libasound2-plugins installed?)\n");
        return 1;
    }
    const std::optional<ChangeFigures> changes = measureChanges(bench, sound, 10);
    const std::optional<PositionFigures> positions = measurePositions(bench, sound);
    const std::optional<RestartFigures> restarts = measureRestarts(bench, sound, 10);
    const std::optional<RereadFigures> rereads = measureRereadCopy(bench, sound, 10);
    sound.stop();
    QStringList ahead;
    for (double ms : sound.sinkAheadMs())
        ahead << QString::number(ms, 'f', 1);
    std::printf("recording: parec's blocks %.1f ms (median); the sink's clock %.0f parts per million fast against the "
                "system's; the sink mixes %s ms ahead (its latency, added to the heard times)\n",
                sound.medianBlockMs(), sound.driftPartsPerMillion(), qPrintable(ahead.join(QLatin1String(", "))));
    reportSeeks(*seeks, positions ? positions->playToSound : std::nullopt);
    if (changes)
        reportChanges(*changes, seeks->playToSound);
    reportNearTheEnd("seekTo", seekBackFromNearTheEnd(bench, [](LivePlayer &player) { player.seekTo(kLowSecond); }));
    reportNearTheEnd("seekBy", seekBackFromNearTheEnd(bench, [](LivePlayer &player) {
                         player.seekBy(kLowSecond - kNearEndSecond - kNearEndWaitMs / 1000);
                     }));
    if (positions)
        reportPositions(*positions);
    else
        std::printf("\n2. no clicks heard\n");

    if (const std::optional<WavFigures> wavs = compareWavs(bench, dense))
        reportWavs(*wavs, dense);
    else
        std::printf("\n3. the conversion failed\n");
    if (restarts)
        reportRestarts(*restarts, seeks->playToSound);
    else
        std::printf("\n4. the channel piece did not play\n");
    if (rereads)
        reportRereadCopy(*rereads, restarts);
    else
        std::printf("\n5. the copy did not play\n");
    return 0;
}
