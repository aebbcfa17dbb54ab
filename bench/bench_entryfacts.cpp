// The lengths and titles of a play list of 10,000 real MIDI files (copies of
// the openmsx and planetblupi pieces, each under a name of its own), read
// while the list shows in the real main window, against a bare loop in the
// same process that reads each file's length with the program's own reader
// (MidiLength::fileLengthMs, one after the other, nothing shown). Prints the
// time until every entry's length shows, the ratio to the bare loop, and
// how late a 10 ms timer of the window's event loop came meanwhile (worst
// and 99th percentile) against the same timer while nothing is read.
//
// Usage: bench_entryfacts [entries] (default 10000)
#include "BenchProgramDirectory.h"
#include "playback/MidiLength.h"
#include "playlist/Playlist.h"
#include "ui/TForm1.h"

#include "../tests/common/Controls.h"

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

QStringList installedPieces()
{
    QStringList pieces;
    for (const char *folder : {"/usr/share/games/openttd/baseset/openmsx", "/usr/share/planetblupi/music"}) {
        QDirIterator files(QString::fromLatin1(folder), {QStringLiteral("*.mid")}, QDir::Files);
        while (files.hasNext())
            pieces << files.next();
    }
    return pieces;
}

// `entries` copies of the pieces in folders of 500, and the list file naming them.
QStringList copies(const QTemporaryDir &dir, const QStringList &pieces, int entries)
{
    QStringList paths;
    QByteArray list;
    for (int i = 0; i < entries; ++i) {
        const QString folder = dir.filePath(QStringLiteral("collection/album %1").arg(i / 500));
        QDir().mkpath(folder);
        const QString path =
            QStringLiteral("%1/%2 %3").arg(folder).arg(i).arg(QFileInfo(pieces[i % pieces.size()]).fileName());
        QFile::copy(pieces[i % pieces.size()], path);
        paths << path;
        list += path.toUtf8() + "\r\n";
    }
    Bench::writeFile(dir.filePath(QStringLiteral("PlayList.vqpl")), list);
    return paths;
}

struct Lateness
{
    qint64 worstMs = 0;
    qint64 p99Ms = 0;
};

// How late a 10 ms timer comes while `running` says so.
Lateness timerLateness(const std::function<bool()> &running)
{
    QList<qint64> late;
    QElapsedTimer clock;
    clock.start();
    qint64 due = 10;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        late << std::max<qint64>(0, clock.elapsed() - due);
        due = clock.elapsed() + 10;
    });
    tick.start();
    while (running())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    tick.stop();
    if (late.isEmpty())
        return {};
    std::sort(late.begin(), late.end());
    return {late.last(), late[qsizetype(late.size() * 0.99)]};
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int entries = argc > 1 ? std::atoi(argv[1]) : 10000;
    const QStringList pieces = installedPieces();
    QTemporaryDir dir;
    if (pieces.isEmpty() || !Bench::layOutProgramDirectory(dir, Bench::Renderer::StandIn)) {
        std::fprintf(stderr, "needs openttd-openmsx or planetblupi-music-midi installed\n");
        return 1;
    }
    const QStringList paths = copies(dir, pieces, entries);

    // The reference first, so that both read files the page cache holds.
    QElapsedTimer bare;
    bare.start();
    int known = 0;
    for (const QString &path : paths)
        known += MidiLength::fileLengthMs(path).has_value();
    const qint64 bareMs = bare.elapsed();

    StartupOptions options{dir.path(), {}, Bench::instanceSocketIn(dir.path())};
    TForm1 window(options);
    window.BitBtn1Click();
    window.show();
    QElapsedTimer idleFor;
    idleFor.start();
    const Lateness idle = timerLateness([&] { return idleFor.elapsed() < 2000; });

    QElapsedTimer fill;
    fill.start();
    window.Button9Click();
    const Playlist &playlist = window.playlist();
    const auto allShown = [&] {
        return playlist.knownLengthSeconds(paths.last()) >= 0 && !playlist.facts().isReading();
    };
    const Lateness reading = timerLateness([&] { return !allShown() && fill.elapsed() < 600000; });
    const qint64 fillMs = fill.elapsed();
    int shown = 0;
    for (const QString &path : paths)
        shown += playlist.knownLengthSeconds(path) >= 0;

    std::printf("%d entries (%d lengths known to the bare reader, %d shown by the window)\n", entries, known, shown);
    std::printf("lengths all shown after %lld ms (load and read), bare reader %lld ms: %.2f\n", qlonglong(fillMs),
                qlonglong(bareMs), double(fillMs) / double(std::max<qint64>(1, bareMs)));
    std::printf("a 10 ms timer of the window came late by at most %lld ms (99th percentile %lld) while reading,\n"
                "by at most %lld ms (99th percentile %lld) while idle\n",
                qlonglong(reading.worstMs), qlonglong(reading.p99Ms), qlonglong(idle.worstMs), qlonglong(idle.p99Ms));
    return shown == known ? 0 : 1;
}
