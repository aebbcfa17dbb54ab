// Large and odd files against the same steps on files of a usual size, in
// one run:
//  - start-up with a timidity.cfg of 10,000 SoundFont lines (and a settings
//    file, so the history is saved), against one with a single line;
//  - Load List of a 200 MB file (refused by its size) and of a legal list
//    just under the size bound, with the longest time the window went without
//    handling events, against Load List of a 1,000-entry list;
//  - a directory scan of "/" called off by closing the window: the time from
//    the close to the scan's end.
#include "BenchProgramDirectory.h"
#include "ui/TForm1.h"
#include "ui/Dialogs.h"
#include "platform/FileError.h"
#include "platform/TextFiles.h"
#include "playlist/ListFile.h"

#include "../tests/common/Controls.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

// Message boxes and the directory dialog answered at once.
class SilentDialogs final : public Dialogs
{
public:
    QString directory;
    void message(QWidget *, const QString &, const QString &) override {}
    void information(QWidget *, const QString &) override {}
    bool askYesNo(QWidget *, const QString &) override { return false; }
    QString openFile(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString saveFile(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString selectDirectory(QWidget *, const QString &) override { return directory; }
};

QByteArray configWith(int soundFonts)
{
    QByteArray text = "dir .\r\ndir .\r\n\r\n";
    for (int i = 0; i < soundFonts; ++i)
        text += "soundfont /home/user/SoundFonts/Collection/Instrument number " + QByteArray::number(i) + ".sf2\r\n";
    return text + "\r\n";
}

QByteArray listWith(qint64 bytesAtMost)
{
    QByteArray text;
    for (int i = 0; text.size() + 100 < bytesAtMost; ++i)
        text += "/home/user/Music/Composer " + QByteArray::number(i % 97) + "/Collection/Piece number "
                + QByteArray::number(i) + ".mid\r\n";
    return text;
}

StartupOptions optionsFor(const QTemporaryDir &dir)
{
    return {dir.path(), {}, Bench::instanceSocketIn(dir.path())};
}

// The time of `run`, and the longest stretch in it without a timer event.
struct Timing
{
    qint64 totalNs = 0;
    qint64 longestPauseMs = 0;
};

Timing timed(const std::function<void()> &run)
{
    QElapsedTimer clock, sinceTick;
    Timing timing;
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        timing.longestPauseMs = qMax(timing.longestPauseMs, sinceTick.elapsed());
        sinceTick.restart();
    });
    ticker.start();
    clock.start();
    sinceTick.start();
    run();
    timing.longestPauseMs = qMax(timing.longestPauseMs, sinceTick.elapsed());
    timing.totalNs = clock.nsecsElapsed();
    return timing;
}

qint64 startUpNs(int soundFonts)
{
    QTemporaryDir dir;
    if (!Bench::layOutProgramDirectory(dir, Bench::Renderer::StandIn)
        || !Bench::writeFile(dir.filePath("timidity.cfg"), configWith(soundFonts))
        || !Bench::writeFile(dir.filePath("playerConfig.ini"), "[Config]\r\nlanguageCHS=1\r\n"))
        return -1;
    QElapsedTimer clock;
    clock.start();
    TForm1 window(optionsFor(dir));
    return clock.nsecsElapsed();
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    SilentDialogs dialogs;
    setDialogs(&dialogs);

    const qint64 bigStart = startUpNs(10000);
    const qint64 smallStart = startUpNs(1);
    std::printf("start-up, 10,000 SoundFont lines: %.1f ms; one line: %.1f ms; ratio %.2f\n", bigStart / 1e6,
                smallStart / 1e6, double(bigStart) / double(smallStart));

    QTemporaryDir dir;
    if (!Bench::layOutProgramDirectory(dir, Bench::Renderer::StandIn)) {
        std::fprintf(stderr, "cannot set up the program directory in %s\n", qPrintable(dir.path()));
        return 1;
    }
    TForm1 window(optionsFor(dir));
    window.BitBtn1Click();
    window.show();
    const QString listPath = dir.filePath("PlayList.vqpl");
    const auto loadList = [&](const QByteArray &text, qint64 sparseSize) {
        if (sparseSize > 0) {
            QFile file(listPath);
            file.open(QIODevice::WriteOnly);
            file.resize(sparseSize);
        } else {
            Bench::writeFile(listPath, text);
        }
        return timed([&] {
            try {
                window.Button9Click();
            } catch (const FileError &) { // refused, as the window would report it
            }
            // Until both lists are laid out to their last entry.
            for (QListWidget *shown : {list(window, "ListBox1"), list(window, "ListBox2")}) {
                while (shown->isVisible() && shown->count() > 0
                       && !shown->visualRect(shown->model()->index(shown->count() - 1, 0)).isValid())
                    QCoreApplication::processEvents();
            }
            QCoreApplication::processEvents();
        });
    };
    const Timing small = loadList(listWith(100 * 1000), 0);
    const Timing refused = loadList({}, 200 * 1000 * 1000);
    const Timing largest = loadList(listWith(kLargestListFile), 0);
    std::printf("Load List, 200 MB file (refused): %.1f ms, longest pause %lld ms\n", refused.totalNs / 1e6,
                refused.longestPauseMs);
    std::printf("Load List, %d entries (%.1f MB): %.1f ms, longest pause %lld ms\n", list(window, "ListBox2")->count(),
                kLargestListFile / 1048576.0, largest.totalNs / 1e6, largest.longestPauseMs);
    std::printf("Load List, 100 kB list: %.1f ms; largest legal / 100 kB: %.1f\n", small.totalNs / 1e6,
                double(largest.totalNs) / double(small.totalNs));

    dialogs.directory = QStringLiteral("/");
    QElapsedTimer sinceClose;
    QTimer::singleShot(500, [&] {
        window.close();
        sinceClose.start();
    });
    window.Button5Click();
    std::printf("scan of / closed after 500 ms: ended %.1f ms after the close\n", sinceClose.nsecsElapsed() / 1e6);
    setDialogs(nullptr);
    return 0;
}
