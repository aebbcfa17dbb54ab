// Convert this List on 20 short MIDI files through the real TiMidity++,
// against a shell loop running the same conversions one after another with
// the same renderer and configuration files. Prints batch / shell loop.
#include "BenchProgramDirectory.h"
#include "soundfont/SoundFontSetup.h"
#include "ui/TForm1.h"

#include "../tests/common/Controls.h"
#include "../tests/common/MidiFixture.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>

namespace {

constexpr int kFiles = 20;
constexpr int kRuns = 2;

int removeWavFiles(const QString &directory)
{
    int removed = 0;
    for (const QString &name : QDir(directory).entryList({"*.wav"}, QDir::Files))
        removed += QFile::remove(QDir(directory).filePath(name)) ? 1 : 0;
    return removed;
}

// Best of kRuns runs that each start without WAV files and leave kFiles. A
// run that leaves fewer is not counted: the renderer is known by its name
// alone, so another program's Stop on this machine ends ours too.
qint64 bestOf(const QString &songs, const std::function<void()> &run, bool *complete)
{
    qint64 best = std::numeric_limits<qint64>::max();
    int counted = 0;
    for (int attempt = 0; counted < kRuns && attempt < 2 * kRuns; ++attempt) {
        removeWavFiles(songs);
        QElapsedTimer timer;
        timer.start();
        run();
        const qint64 elapsed = timer.nsecsElapsed();
        const int left = removeWavFiles(songs);
        if (left != kFiles) {
            std::printf("a run left %d WAV files of %d; not counted\n", left, kFiles);
            continue;
        }
        best = std::min(best, elapsed);
        ++counted;
    }
    *complete = *complete && counted > 0;
    return best;
}

QString shellQuoted(const QString &text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1String("'"), QLatin1String("'\\''")) + QLatin1Char('\'');
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QTemporaryDir dir;
    const QString songs = dir.filePath("songs");
    bool ready = Bench::layOutProgramDirectory(dir, Bench::Renderer::Real) && QDir().mkpath(songs);
    QByteArray listText;
    QStringList midiFiles;
    for (int i = 0; ready && i < kFiles; ++i) {
        midiFiles << QDir(songs).filePath(QStringLiteral("song %1.mid").arg(i, 2, 10, QLatin1Char('0')));
        ready = writeTestMidi(midiFiles.last(), i % 8 * 8);
        listText += midiFiles.last().toUtf8() + "\r\n";
    }
    if (!ready || !Bench::writeFile(dir.filePath("PlayList.vqpl"), listText)) {
        std::fprintf(stderr, "cannot set up the program directory in %s\n", qPrintable(dir.path()));
        return 1;
    }

    StartupOptions options{dir.path(), {}, Bench::instanceSocketIn(dir.path())};
    TForm1 window(options);
    window.Button9Click();
    // Writes the SoundFont map, as Convert this List does first. The loop
    // names it after timidity.cfg as the program does: without it the
    // system's FluidR3 map would win, and the loop would render other, and
    // dearer, instruments than the program.
    window.soundFonts().checkSoundFontsBeforeRendering();

    QString loop = QStringLiteral("for f in");
    for (const QString &midi : midiFiles)
        loop += QLatin1Char(' ') + shellQuoted(midi);
    loop += QStringLiteral("; do %1 -c %2 -c %3 -Ow -- \"$f\" >/dev/null 2>&1; done")
                .arg(shellQuoted(dir.filePath("timidity.exe")), shellQuoted(dir.filePath("timidity.cfg")),
                     shellQuoted(dir.filePath("soundfont-map.cfg")));

    bool complete = true;
    const qint64 shell = bestOf(
        songs,
        [&] {
            QProcess bash;
            bash.start(QStringLiteral("bash"), {QStringLiteral("-c"), loop});
            bash.waitForFinished(-1);
        },
        &complete);
    const qint64 batch = bestOf(
        songs,
        [&] {
            list(window, "ListBox1")->clearSelection(); // from the first entry, without the notice
            window.Button7Click();
        },
        &complete);
    if (!complete) {
        std::fprintf(stderr, "no run left %d WAV files\n", kFiles);
        return 1;
    }

    std::printf("files: %d\n", kFiles);
    std::printf("Convert this List: %.2f s; shell loop: %.2f s (best of %d)\n", batch / 1e9, shell / 1e9, kRuns);
    std::printf("overhead per file: %.0f ms\n", (batch - shell) / 1e6 / kFiles);
    std::printf("batch / shell loop: %.3f\n", double(batch) / double(shell));
    return 0;
}
