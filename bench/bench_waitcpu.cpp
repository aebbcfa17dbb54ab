// CPU the program uses while a renderer (the stand-in) plays, as a share of
// one core, with 400 sleeping processes of the user beside it, as on a
// desktop. The window is shown (offscreen), so the clock's ticks are painted.
//
// Reference: the least any program pays for the same wait, a bare Qt
// application that starts the same renderer and waits for its end in an
// event loop. The two take turns, round after round; medians are printed.
//
// Usage: bench_waitcpu [seconds per play, default 10] [rounds, default 3]
#include "BenchBusyMachine.h"
#include "BenchProgramDirectory.h"
#include "playback/RendererSession.h"
#include "ui/TForm1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>

namespace {

constexpr double kAimPercent = 0.3;

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Percent of one core that `wait` uses over its wall time.
double percentOfACore(const std::function<void()> &wait)
{
    QElapsedTimer wall;
    wall.start();
    const double before = cpuSeconds();
    wait();
    const double cpu = cpuSeconds() - before;
    return 100.0 * cpu / (wall.nsecsElapsed() / 1e9);
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 10;
    const int rounds = argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : 3;
    QTemporaryDir dir;
    if (!Bench::layOutProgramDirectory(dir, Bench::Renderer::StandIn))
        return 1;
    Bench::BusyMachine busy(400);
    if (!busy.started())
        return 1;

    StartupOptions options{dir.path(), {}, Bench::instanceSocketIn(dir.path())};
    TForm1 window(options);
    window.show();
    window.session().setCurrentFile(dir.filePath(QStringLiteral("a.mid")));
    // A renderer's few lines at its start, then the music.
    qputenv("STANDIN_RUN_MS", QByteArray::number(seconds * 1000));
    qputenv("STANDIN_PRINT", "Playing a.mid\\nMIDI file: a.mid\\nFormat: 1  Tracks: 9  Divisions: 480\\n");

    QList<double> velquint;
    QList<double> reference;
    for (int round = 0; round < rounds; ++round) {
        reference << percentOfACore([&] {
            QProcess renderer;
            QEventLoop loop;
            QObject::connect(&renderer, &QProcess::finished, &loop, &QEventLoop::quit);
            renderer.start(dir.filePath(QStringLiteral("timidity.exe")), {QStringLiteral("a.mid")});
            if (renderer.waitForStarted())
                loop.exec();
        });
        velquint << percentOfACore([&] { window.session().play(); });
    }

    const double figure = median(velquint);
    const double floor = median(reference);
    std::printf("CPU while a renderer plays for %d s beside 400 processes, %d rounds, medians:\n", seconds, rounds);
    std::printf("  figure    Velquint playing: %.3f %% of a core\n", figure);
    std::printf("  reference bare event loop waiting on the same renderer: %.3f %% of a core\n", floor);
    std::printf("  ratio     %.2f\n", floor > 0 ? figure / floor : 0.0);
    std::printf("  aim       below %.1f %% of a core: %s\n", kAimPercent, figure < kAimPercent ? "met" : "not met");
    return 0;
}
