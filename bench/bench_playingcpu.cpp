// CPU of the program's own process while the real TiMidity++ plays a dense
// piece in real time into a PulseAudio null sink, with the window as users
// see it: compact, with the console open, with the channel view in the
// console's place. The window is the real one; it reads the renderer's trace
// (every note) in each of them.
//
// References, measured in the same run, the cases taking turns round after
// round (medians printed):
//  - a bare Qt event loop waiting on the same renderer started plainly
//    (`timidity -Os`, its output read and dropped): the least any front end
//    pays for the wait. The renderer's own CPU in that run is context;
//  - for the console and the channel view, the compact window of the same
//    round: what they cost is their difference from it.
//
// The offscreen platform paints into memory; to count the display server's
// share of painting too, run it on Xvfb with QT_QPA_PLATFORM=xcb (CPU of the
// X server is not counted either way).
//
// Needs TiMidity++, PulseAudio (pulseaudio, pulseaudio-utils) and ALSA's
// PulseAudio plugin (libasound2-plugins); without a sink it says so and
// exits 0. Run it in a private pid namespace, since the window ends every
// renderer of its user by name:
//   unshare --pid --fork --mount-proc build/bench/bench_playingcpu [dense.mid] [seconds per run] [rounds]
// Seconds default to 10, rounds to 3; the piece to the densest of Debian's
// openttd-openmsx. To profile one case, name it last (compact, console or
// channels): only that one plays, and nothing is compared, e.g.
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*measureFor*'
//       build/bench/bench_playingcpu "" 10 1 channels
#include "BenchProgramDirectory.h"
#include "BenchRealTime.h"
#include "commands/PlayerCommands.h"
#include "playback/RendererSession.h"
#include "settings/ProgramDirectory.h"
#include "ui/TForm1.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr double kAimCompactPercent = 0.3;
constexpr double kAimConsolePoints = 0.3;
constexpr double kAimViewPoints = 0.5;
constexpr int kSettleMs = 2000; // after Play: the renderer has begun and the trace flows

void runEventsFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

double ownCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double ownSystemSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
}

qint64 ownWakeUps()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_nvcsw;
}

// CPU seconds a process has used so far, from /proc; 0 when it is gone.
double processCpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // The fields after the command's closing parenthesis: state is the 3rd, utime the 14th.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    return (fields[11].toDouble() + fields[12].toDouble()) / double(sysconf(_SC_CLK_TCK));
}

// The first child process of this one, or 0.
qint64 childProcess()
{
    const QByteArray self = QByteArray::number(qint64(getpid()));
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        if (!entry.front().isDigit())
            continue;
        QFile stat(QStringLiteral("/proc/") + entry + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[1] == self)
            return entry.toLongLong();
    }
    return 0;
}

struct Measured
{
    double ownPercent = 0;
    double rendererPercent = 0;
    double systemPercent = 0; // of ownPercent, in the kernel
    double wakeUpsPerSecond = 0;
};

// Own and renderer CPU as a share of a core over `seconds` of events.
Measured measureFor(int seconds, qint64 renderer)
{
    QElapsedTimer wall;
    wall.start();
    const double ownBefore = ownCpuSeconds();
    const double systemBefore = ownSystemSeconds();
    const qint64 wakeUpsBefore = ownWakeUps();
    const double rendererBefore = processCpuSeconds(renderer);
    runEventsFor(seconds * 1000);
    const double wallSeconds = wall.nsecsElapsed() / 1e9;
    return {100.0 * (ownCpuSeconds() - ownBefore) / wallSeconds,
            100.0 * (processCpuSeconds(renderer) - rendererBefore) / wallSeconds,
            100.0 * (ownSystemSeconds() - systemBefore) / wallSeconds, (ownWakeUps() - wakeUpsBefore) / wallSeconds};
}

enum class Look { Compact, Console, Channels };

const char *nameOf(Look look)
{
    switch (look) {
    case Look::Compact:
        return "compact window";
    case Look::Console:
        return "console open";
    case Look::Channels:
        return "channel view";
    }
    return "";
}

void showLook(TForm1 &window, Look look)
{
    window.showChannels(look == Look::Channels); // the channels open the console's place themselves
    const bool expanded = window.findChild<QAction *>(QStringLiteral("MenuItem16"))->isChecked();
    if ((look == Look::Compact) == expanded)
        window.MenuItem16Click();
    if (look == Look::Console)
        window.Panel1Click();
}

// Plays the loaded piece in the window with `look` and measures while it plays.
std::optional<Measured> windowPlaying(TForm1 &window, Look look, int seconds)
{
    showLook(window, look);
    std::optional<Measured> measured;
    QTimer::singleShot(kSettleMs, &window, [&] {
        if (window.session().liveControlAvailable())
            measured = measureFor(seconds, childProcess());
        window.Button2Click();
    });
    window.Button1Click(); // returns when the piece has stopped
    return measured;
}

// A bare event loop with the renderer started plainly, its output dropped.
std::optional<Measured> barePlaying(const QString &programDir, const QString &piece, int seconds)
{
    const ProgramDirectory files(programDir);
    QProcess renderer;
    renderer.setWorkingDirectory(programDir);
    renderer.setProcessChannelMode(QProcess::MergedChannels);
    QObject::connect(&renderer, &QProcess::readyRead, &renderer, [&renderer] { renderer.readAll(); });
    renderer.start(QDir(programDir).filePath(QStringLiteral("timidity.exe")),
                   {QStringLiteral("-c"), files.rendererConfig(), QStringLiteral("-c"), files.soundFontMap(),
                    QStringLiteral("-Os"), piece});
    if (!renderer.waitForStarted(5000))
        return std::nullopt;
    runEventsFor(kSettleMs);
    std::optional<Measured> measured;
    if (renderer.state() == QProcess::Running)
        measured = measureFor(seconds, renderer.processId());
    renderer.terminate();
    renderer.waitForFinished(5000);
    return measured;
}

double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Figures
{
    QList<double> own;
    QList<double> renderer;
    QList<double> system;
    QList<double> wakeUps;
    void add(const Measured &measured)
    {
        own << measured.ownPercent;
        renderer << measured.rendererPercent;
        system << measured.systemPercent;
        wakeUps << measured.wakeUpsPerSecond;
    }
};

void report(const Figures &bare, const std::array<Figures, 3> &looks, const QString &piece, int seconds)
{
    const double floor = median(bare.own);
    const double compact = median(looks[0].own);
    std::printf("CPU of the program's own process while %s plays in real time (%d s a run, %d runs a case, "
                "%s platform), medians:\n",
                qPrintable(QFileInfo(piece).fileName()), seconds, int(bare.own.size()),
                qPrintable(QGuiApplication::platformName()));
    for (int look = 0; look < 3; ++look)
        std::printf("  figure    %-15s %.2f %% of a core (%.2f in the kernel; %.0f wake-ups/s; its renderer %.2f %%)\n",
                    nameOf(Look(look)), median(looks[look].own), median(looks[look].system),
                    median(looks[look].wakeUps), median(looks[look].renderer));
    std::printf(
        "  reference bare event loop waiting on the renderer: %.2f %%, %.0f wake-ups/s (the renderer alone, -Os: "
        "%.2f %%)\n",
        floor, median(bare.wakeUps), median(bare.renderer));
    std::printf("  ratio     compact window against the bare wait: %.2f\n", floor > 0 ? compact / floor : 0.0);
    const double console = median(looks[1].own) - compact;
    const double view = median(looks[2].own) - compact;
    std::printf("  aim       compact window at most %.1f %%: %s (%.2f)\n", kAimCompactPercent,
                compact <= kAimCompactPercent ? "met" : "not met", compact);
    std::printf("  aim       console at most %.1f points over the compact window: %s (%+.2f)\n", kAimConsolePoints,
                console <= kAimConsolePoints ? "met" : "not met", console);
    std::printf("  aim       channel view at most %.1f points over the compact window: %s (%+.2f)\n", kAimViewPoints,
                view <= kAimViewPoints ? "met" : "not met", view);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const QString piece = Bench::densePiece(app.arguments().value(1));
    const int seconds = std::max(2, app.arguments().value(2, QStringLiteral("10")).toInt());
    const int rounds = std::max(1, app.arguments().value(3, QStringLiteral("3")).toInt());
    const QString onlyLook = app.arguments().value(4);
    if (const std::optional<QString> why = Bench::prepareSink()) {
        std::printf("skip: no PulseAudio sink to play into: %s\n", qPrintable(*why));
        return 0;
    }
    QTemporaryDir dir;
    if (piece.isEmpty() || !QFileInfo(piece).isFile() || !Bench::layOutProgramDirectory(dir, Bench::Renderer::Real)) {
        std::fprintf(stderr, "need a program directory and a dense MIDI file (openttd-openmsx, or name one)\n");
        return 1;
    }

    StartupOptions options{dir.path(), {}, Bench::instanceSocketIn(dir.path())};
    TForm1 window(options);
    window.show();
    window.commands().loadNamedFile(piece);
    runEventsFor(500);

    if (!onlyLook.isEmpty()) {
        const Look look = onlyLook == QLatin1String("channels")  ? Look::Channels
                          : onlyLook == QLatin1String("console") ? Look::Console
                                                                 : Look::Compact;
        if (const std::optional<Measured> measured = windowPlaying(window, look, seconds))
            std::printf("%s: %.2f %% of a core, %.0f wake-ups/s\n", nameOf(look), measured->ownPercent,
                        measured->wakeUpsPerSecond);
        return 0;
    }

    Figures bare;
    std::array<Figures, 3> looks;
    for (int round = 0; round < rounds; ++round) {
        // Each round the other way about, so that a drift of the machine falls on every case alike.
        const QList<Look> order = round % 2 == 0 ? QList<Look>{Look::Compact, Look::Console, Look::Channels}
                                                 : QList<Look>{Look::Channels, Look::Console, Look::Compact};
        for (const Look look : order) {
            if (const std::optional<Measured> measured = windowPlaying(window, look, seconds))
                looks[int(look)].add(*measured);
            // Second, so that the window has written the SoundFont map the bare renderer reads too.
            if (look == order.first())
                if (const std::optional<Measured> measured = barePlaying(dir.path(), piece, seconds))
                    bare.add(*measured);
        }
    }
    if (bare.own.isEmpty()
        || std::any_of(looks.begin(), looks.end(), [](const Figures &f) { return f.own.isEmpty(); })) {
        std::fprintf(stderr, "the piece did not play for %d s in every case\n", seconds + kSettleMs / 1000);
        return 1;
    }
    report(bare, looks, piece, seconds);
    return 0;
}
