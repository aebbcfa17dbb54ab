// Start-up to the main window shown and painted, against a bare Qt main window
// of the same size, each in a fresh process, from its start to the moment it
// reports the first frame painted; best of several runs. Velquint's child
// makes its two hidden windows after that, as the program does. Prints
// velquint / bare.
#include "BenchProgramDirectory.h"
#include "app/TForm1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QWindow>

#include <cstdio>

namespace {

int showAndReport(QWidget &window)
{
    window.show();
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // Shown means painted: the first frame, with its text, is on the screen.
    window.repaint();
    std::printf("shown\n");
    std::fflush(stdout);
    return 0;
}

int child(const QString &kind, const QString &programDir, int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (kind == QLatin1String("bare") || kind == QLatin1String("labelled")) {
        QMainWindow bare;
        bare.setFixedSize(509, 155);
        // A window with any text also pays for loading the font database.
        if (kind == QLatin1String("labelled"))
            bare.setCentralWidget(new QLabel(QStringLiteral("00:00")));
        return showAndReport(bare);
    }
    StartupOptions options{programDir, {}, QStringLiteral("velquint-bench-startup")};
    TForm1 window(options);
    showAndReport(window);
    window.createOtherWindows();
    return 0;
}

qint64 bestOf(int runs, const QStringList &arguments)
{
    qint64 best = std::numeric_limits<qint64>::max();
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        QProcess process;
        process.start(QCoreApplication::applicationFilePath(), arguments);
        while (!process.canReadLine() && process.waitForReadyRead(10000)) {
        }
        best = std::min(best, timer.nsecsElapsed());
        process.waitForFinished();
    }
    return best;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc >= 3 && QByteArray(argv[1]) == "--child")
        return child(QString::fromLocal8Bit(argv[2]), argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString(), 1, argv);

    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!Bench::layOutProgramDirectory(dir, Bench::Renderer::Real))
        return 1;
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));

    constexpr int kRuns = 7;
    const qint64 bare = bestOf(kRuns, {"--child", "bare"});
    const qint64 labelled = bestOf(kRuns, {"--child", "labelled"});
    const qint64 velquint = bestOf(kRuns, {"--child", "velquint", dir.path()});
    std::printf("bare main window: %.1f ms; with one label: %.1f ms; Velquint: %.1f ms (best of %d)\n", bare / 1e6,
                labelled / 1e6, velquint / 1e6, kRuns);
    std::printf("velquint / bare: %.3f\n", double(velquint) / double(bare));
    std::printf("velquint / bare with one label: %.3f\n", double(velquint) / double(labelled));
    return 0;
}
