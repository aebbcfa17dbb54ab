// Convert this List with two conversions at once on 20 real MIDI files
// through the real TiMidity++, against the same renderer runs by
// `xargs -P 2` and by a one-at-a-time shell loop. Prints both ratios.
//
// Usage: bench_sidebyside [directory]; by default the MIDI files of Debian's
// openttd-openmsx (a folder of fewer than 20 gives some twice). Run it in a
// private pid namespace.
#include "BenchProgramDirectory.h"
#include "settings/PlayerSettings.h"
#include "ui/TForm1.h"

#include "../tests/common/Controls.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

constexpr int kFiles = 20;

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

int runShell(const QString &script)
{
    QProcess bash;
    bash.start(QStringLiteral("bash"), {QStringLiteral("-c"), script});
    bash.waitForFinished(-1);
    return bash.exitCode();
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString source = app.arguments().value(1, QStringLiteral("/usr/share/games/openttd/baseset/openmsx"));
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

    StartupOptions options{ProgramDirectory(dir.path()),
                           {},
                           QStringLiteral("velquint-bench-sidebyside-%1").arg(app.applicationPid())};
    TForm1 window(options);
    window.Button9Click();
    window.settings().values().conversionsAtOnce = 2;

    QString files;
    for (const QString &midi : midiFiles)
        files += QLatin1Char(' ') + shellQuoted(midi);
    const QString render =
        QStringLiteral("%1 -c %2 -Ow -o \"${f%.mid}.wav\" -- \"$f\" >/dev/null 2>&1")
            .arg(shellQuoted(dir.filePath("timidity.exe")), shellQuoted(dir.filePath("timidity.cfg")));
    const QString loop = QStringLiteral("for f in%1; do %2; done").arg(files, render);
    const QString xargs = QStringLiteral("printf '%s\\0'%1 | xargs -0 -n 1 -P 2 bash -c 'f=$1; %2' _")
                              .arg(files, QString(render).replace(QLatin1String("'"), QLatin1String("'\\''")));

    const double sideBySide = timed(songs, [&] {
        list(window, "ListBox1")->clearSelection(); // from the first entry, without the notice
        window.Button7Click();
    });
    const double byXargs = timed(songs, [&] { runShell(xargs); });
    const double byLoop = timed(songs, [&] { runShell(loop); });
    if (sideBySide < 0 || byXargs < 0 || byLoop < 0)
        return 1;

    std::printf("files: %d\n", kFiles);
    std::printf("Convert this List, two at once: %.2f s; xargs -P 2: %.2f s; shell loop: %.2f s\n", sideBySide, byXargs,
                byLoop);
    std::printf("two at once / xargs -P 2: %.3f (aim: at most 1.02)\n", sideBySide / byXargs);
    std::printf("two at once / shell loop: %.3f\n", sideBySide / byLoop);
    return 0;
}
