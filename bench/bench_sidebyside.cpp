// Convert this List with two conversions at once on 20 real MIDI files
// through the real TiMidity++, against the very renderer invocations the
// program makes (the same -c files, from the program directory, where the
// configuration's relative SoundFont names lead) run by `xargs -P 2`, and by
// a one-at-a-time shell loop. The program and xargs take turns, round after
// round, the first of each pair alternating, so that a busy moment of the
// machine falls on both alike; the ratio is the median of the pairs'.
//
// Usage: bench_sidebyside [rounds, default 5] [directory]; by default the
// MIDI files of Debian's openttd-openmsx (a folder of fewer than 20 gives
// some twice). Run it in a private pid namespace.
#include "BenchProgramDirectory.h"
#include "playback/Conversion.h"
#include "playback/RendererCommand.h"
#include "settings/PlayerSettings.h"
#include "soundfont/SoundFontSetup.h"
#include "ui/TForm1.h"

#include "../tests/common/Controls.h"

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

namespace {

constexpr int kFiles = 20;
constexpr double kAimRatio = 1.02;

int removeOutputs(const QString &directory)
{
    int removed = 0;
    for (const QString &name : QDir(directory).entryList({"*.wav"}, QDir::Files))
        removed += QFile::remove(QDir(directory).filePath(name)) ? 1 : 0;
    return removed;
}

// Seconds one run takes; -1 when it did not leave every output.
double timed(const QString &songs, const std::function<void()> &run)
{
    removeOutputs(songs);
    QElapsedTimer timer;
    timer.start();
    run();
    const double seconds = timer.nsecsElapsed() / 1e9;
    const int left = removeOutputs(songs);
    if (left != kFiles) {
        std::printf("a run left %d outputs of %d\n", left, kFiles);
        return -1;
    }
    return seconds;
}

QString shellQuoted(const QString &text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1String("'"), QLatin1String("'\\''")) + QLatin1Char('\'');
}

// Runs `script` from the program directory, as the program runs its renderers.
int runShell(const QString &script, const QString &workingDirectory)
{
    QProcess bash;
    bash.setWorkingDirectory(workingDirectory);
    bash.start(QStringLiteral("bash"), {QStringLiteral("-c"), script});
    bash.waitForFinished(-1);
    return bash.exitCode();
}

// The arguments of the conversion the program makes of `midi`, as one line
// of quoted words that both the shell and xargs read, written straight to its
// output (the program's temporary file and rename are its own cost).
QString rendererArgumentLine(const QString &programDir, const QString &midi)
{
    const QStringList arguments = Renderer::conversionArguments(programDir, Renderer::kConvertMode,
                                                                conversionOutputPath(midi, OutputFormats::kWav),
                                                                *Renderer::fileArgument(midi));
    QStringList quoted;
    for (const QString &argument : arguments)
        quoted << shellQuoted(argument);
    return quoted.join(QLatin1Char(' '));
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0.0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = std::max(1, app.arguments().value(1, QStringLiteral("5")).toInt());
    const QString source = app.arguments().value(2, QStringLiteral("/usr/share/games/openttd/baseset/openmsx"));
    const QStringList available = QDir(source).entryList({"*.mid"}, QDir::Files, QDir::Name);

    QTemporaryDir dir;
    const QString songs = dir.filePath("songs");
    // A folder with fewer files gives some of them twice, under other names.
    bool ready = !available.isEmpty() && Bench::layOutProgramDirectory(dir, Bench::Renderer::Real)
                 && QDir().mkpath(songs);
    QByteArray listText;
    QStringList midiFiles;
    for (int i = 0; ready && i < kFiles; ++i) {
        midiFiles << QDir(songs).filePath(
            QStringLiteral("%1-%2").arg(i, 2, 10, QLatin1Char('0')).arg(available[i % available.size()]));
        ready = QFile::copy(QDir(source).filePath(available[i % available.size()]), midiFiles.last());
        listText += midiFiles.last().toUtf8() + "\r\n";
    }
    if (!ready || !Bench::writeFile(dir.filePath("PlayList.vqpl"), listText)) {
        std::fprintf(stderr, "need %d MIDI files in %s and a program directory\n", kFiles, qPrintable(source));
        return 1;
    }

    StartupOptions options{ProgramDirectory(dir.path()), {}, Bench::instanceSocketIn(dir.path())};
    TForm1 window(options);
    window.Button9Click();
    window.settings().values().conversionsAtOnce = 2;
    // Writes the SoundFont map, as Convert this List does first: the
    // reference's invocations then name it as the program's do.
    window.soundFonts().checkSoundFontsBeforeRendering();

    const QString renderer = shellQuoted(Renderer::executablePath(dir.path()));
    QString argumentLines;
    QString commands;
    for (const QString &midi : midiFiles) {
        argumentLines += rendererArgumentLine(dir.path(), midi) + QLatin1Char('\n');
        commands += renderer + QLatin1Char(' ') + rendererArgumentLine(dir.path(), midi) + QLatin1Char('\n');
    }
    if (!Bench::writeFile(dir.filePath("arguments.txt"), argumentLines.toUtf8())
        || !Bench::writeFile(dir.filePath("commands.sh"), commands.toUtf8()))
        return 1;
    std::printf("renderer invocation: %s",
                qPrintable(commands.section(QLatin1Char('\n'), 0, 0, QString::SectionIncludeTrailingSep)));
    // xargs starts each renderer itself, as the program does, with no shell between.
    const QString xargs = QStringLiteral("xargs -L 1 -P 2 %1 < arguments.txt >/dev/null 2>&1").arg(renderer);
    const QString loop = QStringLiteral("bash commands.sh >/dev/null 2>&1");

    const auto sideBySide = [&] {
        return timed(songs, [&] {
            list(window, "ListBox1")->clearSelection(); // from the first entry, without the notice
            window.Button7Click();
        });
    };
    const auto byXargs = [&] { return timed(songs, [&] { runShell(xargs, dir.path()); }); };

    QList<double> sideBySideTimes;
    QList<double> xargsTimes;
    QList<double> ratios;
    for (int round = 0; round < rounds; ++round) {
        double ours = 0;
        double theirs = 0;
        if (round % 2 == 0) {
            ours = sideBySide();
            theirs = byXargs();
        } else {
            theirs = byXargs();
            ours = sideBySide();
        }
        if (ours < 0 || theirs < 0)
            return 1;
        std::printf("round %d: two at once %.2f s, xargs -P 2 %.2f s, ratio %.3f\n", round + 1, ours, theirs,
                    ours / theirs);
        std::fflush(stdout);
        sideBySideTimes << ours;
        xargsTimes << theirs;
        ratios << ours / theirs;
    }
    const double byLoop = timed(songs, [&] { runShell(loop, dir.path()); });
    if (byLoop < 0)
        return 1;

    const double ratio = median(ratios);
    std::printf("files: %d, rounds: %d\n", kFiles, rounds);
    std::printf("figure    Convert this List, two at once: %.2f s (median)\n", median(sideBySideTimes));
    std::printf("reference xargs -P 2 on the same renderer invocations: %.2f s (median)\n", median(xargsTimes));
    std::printf("ratio     %.3f (median of the pairs')\n", ratio);
    std::printf("aim       at most %.2f: %s\n", kAimRatio, ratio <= kAimRatio ? "met" : "not met");
    std::printf("shell loop, one at a time: %.2f s; two at once / shell loop: %.3f\n", byLoop,
                median(sideBySideTimes) / byLoop);
    return 0;
}
