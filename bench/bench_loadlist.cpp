// "Load List" of a list file into both lists of the main window, against a
// bare program part that reads the same file and adds its lines to two
// QListWidgets of the same sizes: of 100,000 entries and of 1,000,000 (a
// large collection's list, some 90 MB). Each run starts from full lists.
// Timed first with the windows hidden (the loading alone), then shown, where
// the layout the lists do afterwards counts too. Prints load list / bare for
// each size; the ratio staying put from one size to the next says the load
// grows linearly. The paths look like a collection's: folders of composers
// and albums, names of several lengths, some in Chinese and with accents.
//
// Usage: bench_loadlist [entries...] (default 100000 1000000)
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
#include <optional>

namespace {

constexpr int kRuns = 3;

QByteArray listFile(int entries)
{
    static const QStringList composers{QStringLiteral("Bach"),       QStringLiteral("Dvořák"),
                                       QStringLiteral("久石让"),     QStringLiteral("Satie"),
                                       QStringLiteral("Koji Kondo"), QStringLiteral("Saint-Saëns")};
    static const QStringList kinds{QStringLiteral("Prelude"), QStringLiteral("夜曲"), QStringLiteral("Gymnopédie"),
                                   QStringLiteral("Overworld Theme (GM remix)")};
    QByteArray text;
    text.reserve(qsizetype(entries) * 90);
    for (int i = 0; i < entries; ++i)
        text += QStringLiteral("/home/user/Music/MIDI/%1/Album %2/%3 No. %4.mid\r\n")
                    .arg(composers[i % composers.size()])
                    .arg(i / 500)
                    .arg(kinds[i % kinds.size()])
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

struct Loads
{
    qint64 hidden = 0;
    qint64 bareHidden = 0;
    qint64 shown = 0;
    qint64 bareShown = 0;
    qsizetype bytes = 0;
};

// Times both loads of `entries` in a window of their own; nothing if they disagree.
std::optional<Loads> measure(int entries)
{
    QTemporaryDir dir;
    const QByteArray text = listFile(entries);
    if (!Bench::layOutProgramDirectory(dir, Bench::Renderer::StandIn)
        || !Bench::writeFile(dir.filePath("PlayList.vqpl"), text)) {
        std::fprintf(stderr, "cannot set up the program directory in %s\n", qPrintable(dir.path()));
        return std::nullopt;
    }
    StartupOptions options{dir.path(), {}, Bench::instanceSocketIn(dir.path())};
    TForm1 window(options);
    BareLists bare;
    const QString file = dir.filePath("PlayList.vqpl");
    Loads loads;
    loads.bytes = text.size();
    loads.hidden = bestOf([&] { window.Button9Click(); });
    loads.bareHidden = bestOf([&] { bare.load(file); });

    window.BitBtn1Click(); // the playlist panel in view, as when the user loads a list
    window.show();
    bare.window.show();
    loads.shown = bestOf([&] { window.Button9Click(); });
    loads.bareShown = bestOf([&] { bare.load(file); });

    if (list(window, "ListBox1")->count() != entries || list(window, "ListBox2")->count() != entries
        || bare.names->count() != entries
        || list(window, "ListBox1")->item(entries - 1)->text() != bare.names->item(entries - 1)->text()) {
        std::fprintf(stderr, "the two loads of %d entries disagree\n", entries);
        return std::nullopt;
    }
    return loads;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QList<int> sizes;
    for (const QString &argument : app.arguments().mid(1))
        sizes << std::max(1, argument.toInt());
    if (sizes.isEmpty())
        sizes = {100000, 1000000};

    for (const int entries : sizes) {
        const std::optional<Loads> loads = measure(entries);
        if (!loads)
            return 1;
        std::printf("%d entries (%.1f MB), best of %d:\n", entries, loads->bytes / 1e6, kRuns);
        std::printf("  figure    Load List: %.1f ms hidden, %.1f ms shown\n", loads->hidden / 1e6, loads->shown / 1e6);
        std::printf("  reference bare reader into two lists: %.1f ms hidden, %.1f ms shown\n", loads->bareHidden / 1e6,
                    loads->bareShown / 1e6);
        std::printf("  ratio     %.2f hidden, %.2f shown\n", double(loads->hidden) / double(loads->bareHidden),
                    double(loads->shown) / double(loads->bareShown));
        std::printf("  aim       at most as slow as the bare reader (1.0): %s\n",
                    loads->shown <= loads->bareShown && loads->hidden <= loads->bareHidden ? "met" : "not met");
    }
    return 0;
}
