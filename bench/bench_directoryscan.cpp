// Times the playlist's directory scan against `find -iname '*.mid'` on the
// same warm tree of 100,000 files in 1,000 directories, a tenth of them MIDI
// files, and prints the figure, the reference, the ratio and the aim. The
// scan handles pending events now and then, as the window does; the scan
// without them and with them before every entry show where the time goes.

#include "BenchProgramDirectory.h"
#include "platform/Wait.h"
#include "playlist/DirectoryScan.h"
#include "playlist/Playlist.h"
#include "ui/Dialogs.h"
#include "ui/TForm1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

#include <fcntl.h>
#include <unistd.h>

namespace {

const int groupCount = 10;
const int directoriesPerGroup = 100;
const int filesPerDirectory = 100;
constexpr double kAimRatio = 0.6;

bool makeTree(const QString &root)
{
    for (int group = 0; group < groupCount; ++group) {
        for (int directory = 0; directory < directoriesPerGroup; ++directory) {
            const QString path = QStringLiteral("%1/group%2/dir%3").arg(root).arg(group).arg(directory);
            if (!QDir().mkpath(path))
                return false;
            for (int file = 0; file < filesPerDirectory; ++file) {
                const char *extension = file % 10 == 0 ? ".mid" : ".txt";
                const QByteArray name = QFile::encodeName(path) + "/song" + QByteArray::number(file) + extension;
                const int descriptor = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                if (descriptor < 0)
                    return false;
                ::close(descriptor);
            }
        }
    }
    return true;
}

qint64 runFind(const QString &root, QByteArray *found = nullptr)
{
    QProcess find;
    if (!found)
        find.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    find.start(QStringLiteral("find"), {root, QStringLiteral("-iname"), QStringLiteral("*.mid")});
    find.waitForFinished(-1);
    const qint64 elapsed = timer.nsecsElapsed();
    if (found)
        *found = find.readAllStandardOutput();
    return elapsed;
}

// Answers the directory dialog of Load from Directory with the tree.
class TreeDialogs : public Dialogs
{
public:
    explicit TreeDialogs(const QString &root)
        : m_root(root)
    {
    }
    void message(QWidget *, const QString &, const QString &) override {}
    void information(QWidget *, const QString &) override {}
    bool askYesNo(QWidget *, const QString &) override { return false; }
    QString openFile(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString saveFile(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString selectDirectory(QWidget *, const QString &) override { return m_root; }

private:
    QString m_root;
};

qint64 bestOfThree(const std::function<qint64()> &run)
{
    qint64 best = run();
    for (int i = 1; i < 3; ++i)
        best = std::min(best, run());
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir temporary;
    const QString root = temporary.filePath(QStringLiteral("tree"));
    std::printf("making %d files in %d directories...\n", groupCount * directoriesPerGroup * filesPerDirectory,
                groupCount * directoriesPerGroup);
    if (!temporary.isValid() || !makeTree(root)) {
        std::fprintf(stderr, "cannot make the tree in %s\n", qPrintable(temporary.path()));
        return 1;
    }

    // Warms the caches and checks that both find the same files.
    QByteArray findOutput;
    runFind(root, &findOutput);
    const qsizetype findCount = findOutput.count('\n');
    const qsizetype scanCount = scanDirectory(root, {QStringLiteral(".mid")}, [](qsizetype) {
                                    QCoreApplication::processEvents();
                                    return true;
                                }).found.size();
    if (scanCount != findCount) {
        std::fprintf(stderr, "the scan found %lld files, find %lld\n", qlonglong(scanCount), qlonglong(findCount));
        return 1;
    }

    const auto timeScan = [&](const std::function<void()> &perEntry) {
        return bestOfThree([&] {
            QElapsedTimer timer;
            timer.start();
            if (perEntry)
                scanDirectory(root, {QStringLiteral(".mid")}, [&](qsizetype) {
                    perEntry();
                    return true;
                });
            else
                scanDirectory(root, {QStringLiteral(".mid")}, {});
            return timer.nsecsElapsed();
        });
    };
    // As the window scans: pending events handled at most every 5 ms.
    const qint64 scanTime = timeScan(handlePendingEventsEvery(5));
    const qint64 everyEntryTime = timeScan([] { QCoreApplication::processEvents(); });
    // Shows how much of the time goes to the event handling per entry.
    const qint64 bareScanTime = timeScan({});
    const qint64 findTime = bestOfThree([&] { return runFind(root); });

    // The window's own scan, its playlist panel open: the count of files
    // found shows in the panel's caption while it runs.
    QTemporaryDir programDir;
    if (!Bench::layOutProgramDirectory(programDir, Bench::Renderer::StandIn))
        return 1;
    TForm1 window(StartupOptions{programDir.path(), {}, Bench::instanceSocketIn(programDir.path())});
    window.show();
    window.BitBtn1Click();
    const qint64 windowScanTime = bestOfThree([&] {
        QElapsedTimer timer;
        timer.start();
        window.playlist().FileList(root, {QStringLiteral(".mid")});
        return timer.nsecsElapsed();
    });
    // The whole command: the scan, then the list filled and shown.
    TreeDialogs answers(root);
    setDialogs(&answers);
    const qint64 loadTime = bestOfThree([&] {
        QElapsedTimer timer;
        timer.start();
        window.Button5Click();
        QCoreApplication::processEvents();
        return timer.nsecsElapsed();
    });
    setDialogs(nullptr);

    std::printf("files found: %lld\n", qlonglong(scanCount));
    std::printf("directory scan: %.1f ms\n", scanTime / 1e6);
    std::printf("directory scan handling events before every entry: %.1f ms\n", everyEntryTime / 1e6);
    std::printf("directory scan without event handling: %.1f ms\n", bareScanTime / 1e6);
    std::printf("the window's scan (Playlist::FileList, the panel open): %.1f ms\n", windowScanTime / 1e6);
    std::printf("Load from Directory, the scan and the list shown: %.1f ms\n", loadTime / 1e6);
    std::printf("find: %.1f ms\n", findTime / 1e6);
    std::printf("directory scan / find: %.2f\n", double(scanTime) / double(findTime));
    const double ratio = double(windowScanTime) / double(findTime);
    std::printf("  figure    the window's scan: %.1f ms (best of three)\n", windowScanTime / 1e6);
    std::printf("  reference find -iname '*.mid': %.1f ms (best of three)\n", findTime / 1e6);
    std::printf("  ratio     %.2f\n", ratio);
    std::printf("  aim       at most %.2f: %s\n", kAimRatio, ratio <= kAimRatio ? "met" : "not met");
    return 0;
}
