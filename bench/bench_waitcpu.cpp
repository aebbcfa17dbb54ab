// CPU the program uses while it waits 10 s on a running renderer (the
// stand-in), as a share of one core, against the wall time of the same wait,
// with 400 sleeping processes of the user beside it, as on a desktop.
#include "BenchBusyMachine.h"
#include "playback/RendererSession.h"
#include "BenchProgramDirectory.h"
#include "ui/TForm1.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>

namespace {
double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}
} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!Bench::layOutProgramDirectory(dir, Bench::Renderer::StandIn))
        return 1;
    Bench::BusyMachine busy(400);
    if (!busy.started())
        return 1;

    StartupOptions options{dir.path(), {}, QStringLiteral("velquint-bench-waitcpu")};
    TForm1 window(options);
    window.session().setCurrentFile(QStringLiteral("a.mid"));
    qputenv("STANDIN_RUN_MS", "10000");

    QElapsedTimer wall;
    wall.start();
    const double cpuBefore = cpuSeconds();
    window.session().play();
    const double cpu = cpuSeconds() - cpuBefore;
    const double seconds = wall.elapsed() / 1000.0;
    std::printf("waited %.2f s, used %.3f s of CPU\n", seconds, cpu);
    std::printf("cpu / wall: %.4f (%.2f%% of one core)\n", cpu / seconds, 100.0 * cpu / seconds);
    return 0;
}
