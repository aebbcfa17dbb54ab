// The MIDI length reader against the real TiMidity++ on real files: each file
// is rendered to WAV and the WAV's length compared with the length read.
// Prints every difference (WAV minus reader, which should be the renderer's
// decay tail after the last note-off), how they spread, and the reader's
// time against a plain read of the same files.
//
// Usage: bench_midilength [directory...]; by default the MIDI files of
// Debian's planetblupi-music-midi and openttd-openmsx. Run it in a private
// pid namespace, as any renderer experiment.
#include "BenchProgramDirectory.h"
#include "playback/MidiLength.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <vector>

namespace {

QStringList midiFilesIn(const QStringList &directories)
{
    QStringList files;
    for (const QString &directory : directories) {
        QDirIterator it(directory, {"*.mid", "*.MID"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
    }
    files.sort();
    return files;
}

// Milliseconds of 16-bit stereo audio in a WAV file the renderer wrote.
qint64 wavLengthMs(const QString &path)
{
    QFile wav(path);
    if (!wav.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray head = wav.read(64);
    const qsizetype data = head.indexOf("data");
    const int rate = qFromLittleEndian<qint32>(head.constData() + 24);
    if (data < 0 || rate <= 0)
        return -1;
    return (wav.size() - data - 8) * 1000 / (qint64(rate) * 4);
}

// How the differences (rendered minus read: the renderer's tail, when the
// reader is right) spread: how many lie in each band, and a few quantiles.
void printDistribution(std::vector<qint64> differences)
{
    if (differences.empty())
        return;
    std::sort(differences.begin(), differences.end());
    const std::vector<std::pair<qint64, qint64>> bands{{std::numeric_limits<qint64>::min(), -500},
                                                       {-500, 0},
                                                       {0, 500},
                                                       {500, 1000},
                                                       {1000, 2000},
                                                       {2000, 4000},
                                                       {4000, std::numeric_limits<qint64>::max()}};
    std::printf("difference rendered - read, over %zu files:\n", differences.size());
    for (const auto &[from, to] : bands) {
        const auto count =
            std::count_if(differences.begin(), differences.end(), [&](qint64 d) { return d >= from && d < to; });
        const QString band = from == std::numeric_limits<qint64>::min() ? QStringLiteral("below %1 ms").arg(to)
                             : to == std::numeric_limits<qint64>::max()
                                 ? QStringLiteral("%1 ms and more").arg(from)
                                 : QStringLiteral("%1 to %2 ms").arg(from).arg(to);
        std::printf("  %-22s %3lld\n", qPrintable(band), qint64(count));
    }
    const auto at = [&](double q) { return differences[size_t(q * double(differences.size() - 1) + 0.5)]; };
    std::printf("  smallest %lld ms, 10%% %lld ms, median %lld ms, 90%% %lld ms, largest %lld ms\n",
                differences.front(), at(0.1), at(0.5), at(0.9), differences.back());
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList directories = app.arguments().mid(1);
    if (directories.isEmpty())
        directories = {"/usr/share/planetblupi/music", "/usr/share/games/openttd/baseset/openmsx"};
    const QStringList files = midiFilesIn(directories);
    QTemporaryDir dir;
    if (files.isEmpty() || !Bench::layOutProgramDirectory(dir, Bench::Renderer::Real)) {
        std::fprintf(stderr, "no MIDI files found, or no program directory\n");
        return 1;
    }

    std::vector<qint64> differences;
    for (const QString &midi : files) {
        const std::optional<qint64> read = MidiLength::fileLengthMs(midi);
        QProcess renderer;
        renderer.start(dir.filePath("timidity.exe"),
                       {"-c", dir.filePath("timidity.cfg"), "-Ow", "-o", dir.filePath("out.wav"), "--", midi});
        renderer.waitForFinished(-1);
        const qint64 rendered = wavLengthMs(dir.filePath("out.wav"));
        QFile::remove(dir.filePath("out.wav"));
        if (!read || rendered < 0) {
            std::printf("%-40s read %s, rendered %lld ms\n", qPrintable(QFileInfo(midi).fileName()),
                        read ? "ok" : "unknown", rendered);
            continue;
        }
        const qint64 difference = rendered - *read;
        differences.push_back(difference);
        std::printf("%-40s read %8lld ms, rendered %8lld ms, difference %6lld ms\n",
                    qPrintable(QFileInfo(midi).fileName()), *read, rendered, difference);
    }

    constexpr int kRounds = 20;
    QElapsedTimer timer;
    timer.start();
    qint64 bytes = 0;
    for (int round = 0; round < kRounds; ++round) {
        for (const QString &midi : files) {
            QFile file(midi);
            if (file.open(QIODevice::ReadOnly))
                bytes += file.readAll().size();
        }
    }
    const qint64 plainRead = timer.nsecsElapsed();
    timer.restart();
    qint64 lengths = 0;
    for (int round = 0; round < kRounds; ++round) {
        for (const QString &midi : files)
            lengths += MidiLength::fileLengthMs(midi).value_or(0);
    }
    const qint64 reader = timer.nsecsElapsed();

    printDistribution(differences);
    std::printf("reader: %.2f ms a file; reader / plain read of the file: %.2f\n",
                reader / 1e6 / (kRounds * files.size()), double(reader) / double(plainRead));
    return bytes > 0 && lengths > 0 ? 0 : 1;
}
