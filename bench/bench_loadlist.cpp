// "Load List" of a 100,000-entry list file into both lists of the main window,
// against a bare program part that reads the same file and adds its lines to
// two QListWidgets of the same sizes. Each run starts from full lists. Timed
// first with the windows hidden (the loading alone), then shown, where the
// layout the lists do afterwards counts too. Prints load list / bare.
#include "BenchProgramDirectory.h"
#include "ui/TForm1.h"

#include "../tests/common/Controls.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>

namespace {

constexpr int kEntries = 100000;
constexpr int kRuns = 5;

QByteArray listFile()
{
    QByteArray text;
    for (int i = 0; i < kEntries; ++i)
        text += QStringLiteral("/home/user/Music/Composer %1/Collection %2/Piece number %3.mid\r\n")
                    .arg(i % 97)
                    .arg(i % 13)
                    .arg(i)
                    .toUtf8();
    return text;
}

qint64 bestOf(const std::function<void()> &run)
{
    qint64 best = std::numeric_limits<qint64>::max();
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        QCoreApplication::processEvents(); // the layout the lists schedule
        best = std::min(best, timer.nsecsElapsed());
    }
    return best;
}

// The reference: the same file into two lists, with nothing of the program.
struct BareLists
{
    QWidget window;
    QListWidget *names = new QListWidget(&window);
    QListWidget *paths = new QListWidget(&window);

    BareLists()
    {
        window.resize(774, 430);
        names->setGeometry(4, 24, 500, 204);
        paths->setGeometry(512, 134, 256, 275);
        // As the program's lists: without it the reference measures every
        // line's size, which the program never does, and looks 25 times slower.
        names->setUniformItemSizes(true);
        paths->setUniformItemSizes(true);
    }

    void load(const QString &file)
    {
        names->clear();
        paths->clear();
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly))
            return;
        QStringList lines = QString::fromUtf8(in.readAll()).split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        paths->addItems(lines);
        for (QString &line : lines)
            line = line.mid(line.lastIndexOf(QLatin1Char('/')) + 1);
        names->addItems(lines);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QTemporaryDir dir;
    if (!Bench::layOutProgramDirectory(dir, Bench::Renderer::StandIn)
        || !Bench::writeFile(dir.filePath("PlayList.vqpl"), listFile())) {
        std::fprintf(stderr, "cannot set up the program directory in %s\n", qPrintable(dir.path()));
        return 1;
    }

    StartupOptions options{dir.path(), {}, Bench::instanceSocketIn(dir.path())};
    TForm1 window(options);
    BareLists bare;
    const QString file = dir.filePath("PlayList.vqpl");
    const qint64 loadList = bestOf([&] { window.Button9Click(); });
    const qint64 bareLoad = bestOf([&] { bare.load(file); });

    window.BitBtn1Click(); // the playlist panel in view, as when the user loads a list
    window.show();
    bare.window.show();
    const qint64 shownLoadList = bestOf([&] { window.Button9Click(); });
    const qint64 shownBareLoad = bestOf([&] { bare.load(file); });

    if (list(window, "ListBox1")->count() != kEntries || list(window, "ListBox2")->count() != kEntries
        || bare.names->count() != kEntries
        || list(window, "ListBox1")->item(kEntries - 1)->text() != bare.names->item(kEntries - 1)->text()) {
        std::fprintf(stderr, "the two loads disagree\n");
        return 1;
    }
    std::printf("entries: %d\n", kEntries);
    std::printf("windows shown: load list %.1f ms; bare %.1f ms (best of %d)\n", shownLoadList / 1e6,
                shownBareLoad / 1e6, kRuns);
    std::printf("load list / bare, windows shown: %.2f\n", double(shownLoadList) / double(shownBareLoad));
    std::printf("load list: %.1f ms; bare: %.1f ms (best of %d)\n", loadList / 1e6, bareLoad / 1e6, kRuns);
    std::printf("load list / bare: %.2f\n", double(loadList) / double(bareLoad));
    return 0;
}
