// Start-up to the main window shown and painted, against a bare Qt main window
// of the same size (and the same with one Chinese label, which pays for the
// fonts as any window with text does: context), each in a fresh process, from its start to the moment its first frame has
// been handed to the screen. Velquint's child starts as the program does
// (main.cpp's steps, the window shown by showMainWindow).
//
// The third reference, the aim's, shows what Velquint's first frame shows and
// nothing more: the Chinese menu titles, the clock, the file name in both its
// sizes, the SoundFont's name, the five buttons with their pictures and the
// position bar, as plain Qt controls in the same places, with no program
// behind them. Against it, Velquint's ratio is the cost of the program
// itself, whatever the texts cost. Velquint loads the font configuration on a
// thread of its own and the references do not; each side is measured as it
// starts, so what the thread saves counts for Velquint.
//
// Wall time: the children take turns, round after round, so that a busy
// moment of the machine falls on all of them alike; median and best of each.
// Measured on the offscreen platform and on X11 (xcb) on an Xvfb of the
// bench's own, where the X connection and keymap are paid by every child.
// Instructions (when valgrind is installed): each child once under callgrind,
// ended at its first frame. Prints velquint / reference for each, and the
// figure, reference, ratio and aim against the same-texts window, in wall time
// on each platform and in instructions, with the labelled window as context.
//
// Usage: bench_startup [rounds, default 21]
#include "BenchProgramDirectory.h"
#include "app/Application.h"
#include "ui/ButtonPictures.h"
#include "ui/Captions.h"
#include "ui/PositionBar.h"
#include "ui/TForm1.h"
#include "platform/QuitSignals.h"
#include "platform/gui/FontConfiguration.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

// Set for a child run under callgrind: it ends at its first frame, so that
// the count holds start-up only.
constexpr char kExitAtFirstFrame[] = "VELQUINT_BENCH_EXIT_AT_FIRST_FRAME";
constexpr double kAimRatio = 1.05; // against the window with the first frame's texts
// The file name's text as a window started in Chinese shows it.
const QString kNoFileLoaded = QStringLiteral("没有文件被加载.");

QString chineseCaption(const char *control)
{
    for (const CaptionRow &row : captionTable()) {
        if (row.control == QLatin1String(control))
            return caption(row.control, row.english, Language::chinese());
    }
    return QString();
}

QLabel *textAt(QWidget *parent, const QString &text, int pixelSize, bool boxed, const QRect &place)
{
    auto *label = new QLabel(text, parent);
    if (boxed) {
        label->setFrameShape(QFrame::Box);
        label->setFrameShadow(QFrame::Sunken);
        label->setAlignment(Qt::AlignCenter);
    }
    if (pixelSize > 0) {
        QFont font = label->font();
        font.setPixelSize(pixelSize);
        label->setFont(font);
    }
    label->setGeometry(place);
    return label;
}

// The texts and controls of Velquint's first frame, started in Chinese, in a
// bare window: the same fonts, sizes and glyphs to load and paint.
void showFirstFrameTexts(QMainWindow &window)
{
    for (const char *menu : {"MenuItem1", "MenuItem7", "MenuItem19", "MenuItem13"})
        window.menuBar()->addMenu(chineseCaption(menu));
    auto *client = new QWidget;
    window.setCentralWidget(client);
    textAt(client, QStringLiteral("00:00"), 32, true, QRect(16, 11, 112, 52));
    textAt(client, kNoFileLoaded, 0, false, QRect(145, 11, 239, 18));
    textAt(client, QStringLiteral("TimGM"), 0, false, QRect(384, 11, 104, 18))
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    textAt(client, kNoFileLoaded, 13, true, QRect(145, 40, 343, 23));
    const ButtonPictures pictures;
    const struct
    {
        const char *name;
        QIcon picture;
        QRect place;
    } buttons[] = {{"Button1", pictures.play, QRect(16, 80, 96, 38)},
                   {"Button4", pictures.pause, QRect(120, 80, 96, 38)},
                   {"Button2", pictures.stop, QRect(224, 80, 96, 38)},
                   {"Button3", QIcon(), QRect(328, 80, 112, 38)}};
    for (const auto &button : buttons) {
        auto *control = new QPushButton(button.picture, chineseCaption(button.name), client);
        control->setGeometry(button.place);
        control->setEnabled(false);
    }
    (new QPushButton(QStringLiteral("List"), client))->setGeometry(448, 80, 40, 38);
    auto *position = new PositionBar(client);
    position->setGeometry(16, 120, 262, 12);
    position->setEnabled(false);
}

int child(const QString &kind, const QString &programDir, int argc, char *argv[])
{
    const bool velquint = kind == QLatin1String("velquint");
    QApplication app(argc, argv);
    // As main() does: the font configuration loads beside the window's making.
    std::optional<FontConfigurationLoader> fontConfiguration;
    if (velquint)
        fontConfiguration.emplace();
    const auto firstFrameShown = [&app] {
        std::printf("shown\n");
        std::fflush(stdout);
        if (qEnvironmentVariableIsSet(kExitAtFirstFrame))
            _exit(0);
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    };
    if (!velquint) {
        QMainWindow bare;
        bare.setFixedSize(509, 155);
        // A window with any text also pays for loading the font database,
        // and Chinese text for finding a font that has its characters.
        if (kind == QLatin1String("labelled"))
            bare.setCentralWidget(new QLabel(kNoFileLoaded));
        else if (kind == QLatin1String("sametexts"))
            showFirstFrameTexts(bare);
        runAfterFirstPaint(&bare, firstFrameShown);
        bare.show();
        return app.exec();
    }
    setUpApplication();
    QuitSignals quitSignals;
    StartupOptions options{programDir, {}, Bench::instanceSocketIn(programDir)};
    options.beforeFirstText = [&fontConfiguration] { fontConfiguration->wait(); };
    TForm1 window(options);
    showMainWindow(window, firstFrameShown);
    return app.exec();
}

struct Reference
{
    const char *name;
    const char *kind;
};
constexpr Reference kReferences[] = {{"bare main window", "bare"},
                                     {"main window with one Chinese label", "labelled"},
                                     {"main window with the first frame's texts", "sametexts"}};
constexpr size_t kLabelledReference = 1; // the window with one Chinese label: context
constexpr size_t kAimReference = 2;      // the first frame's texts alone, with no program behind them

QStringList childArguments(const char *kind, const QString &programDir)
{
    QStringList arguments{QStringLiteral("--child"), QLatin1String(kind)};
    if (qstrcmp(kind, "velquint") == 0)
        arguments << programDir;
    return arguments;
}

// Nanoseconds from the child's start to its first frame; -1 if it never said.
qint64 timeToFirstFrame(const QProcessEnvironment &environment, const QStringList &arguments)
{
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QCoreApplication::applicationFilePath(), arguments);
    while (!process.canReadLine() && process.waitForReadyRead(20000)) {
    }
    const qint64 elapsed = process.canReadLine() ? timer.nsecsElapsed() : -1;
    process.waitForFinished();
    return elapsed;
}

// Instructions of the child to its first frame, counted by callgrind; 0 if none.
double instructionsToFirstFrame(QProcessEnvironment environment, const QStringList &arguments)
{
    environment.insert(QLatin1String(kExitAtFirstFrame), QStringLiteral("1"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("valgrind"),
                  QStringList{QStringLiteral("--tool=callgrind"), QStringLiteral("--callgrind-out-file=/dev/null"),
                              QStringLiteral("--child-silent-after-fork=yes"), QCoreApplication::applicationFilePath()}
                      + arguments);
    process.waitForFinished(600000);
    static const QRegularExpression collected(QStringLiteral("Collected : (\\d+)"));
    const QRegularExpressionMatch match = collected.match(QString::fromLocal8Bit(process.readAllStandardError()));
    return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}

struct Summary
{
    double median = 0;
    double best = 0;
};

Summary summarise(QList<qint64> times)
{
    std::sort(times.begin(), times.end());
    if (times.isEmpty() || times.first() < 0)
        return {};
    return {times[times.size() / 2] / 1e6, times.first() / 1e6};
}

// The median of the rounds' ratios `times[round] / references[round]`.
double medianOfPairs(const QList<qint64> &times, const QList<qint64> &references)
{
    std::vector<double> ratios;
    for (qsizetype round = 0; round < std::min(times.size(), references.size()); ++round) {
        if (times[round] < 0 || references[round] <= 0)
            return 0.0;
        ratios.push_back(double(times[round]) / double(references[round]));
    }
    if (ratios.empty())
        return 0.0;
    std::sort(ratios.begin(), ratios.end());
    return ratios[ratios.size() / 2];
}

void measure(const char *platform, const QProcessEnvironment &environment, const QString &programDir, int rounds)
{
    QList<qint64> velquintTimes;
    QList<qint64> referenceTimes[std::size(kReferences)];
    for (int round = 0; round < rounds; ++round) {
        for (size_t i = 0; i < std::size(kReferences); ++i)
            referenceTimes[i] << timeToFirstFrame(environment, childArguments(kReferences[i].kind, programDir));
        velquintTimes << timeToFirstFrame(environment, childArguments("velquint", programDir));
    }
    const Summary velquint = summarise(velquintTimes);
    std::printf("%s, wall time to the first frame, %d rounds: Velquint median %.1f ms, best %.1f ms\n", platform,
                rounds, velquint.median, velquint.best);
    for (size_t i = 0; i < std::size(kReferences); ++i) {
        const Summary reference = summarise(referenceTimes[i]);
        std::printf("  %s: median %.1f ms, best %.1f ms; velquint / %s: median %.3f, best %.3f\n", kReferences[i].name,
                    reference.median, reference.best, kReferences[i].kind, velquint.median / reference.median,
                    velquint.best / reference.best);
    }
    const Summary aimReference = summarise(referenceTimes[kAimReference]);
    // Each round's Velquint against the same round's reference: a busy
    // moment of the machine weighs on both of a pair alike.
    const double ratio = medianOfPairs(velquintTimes, referenceTimes[kAimReference]);
    const double labelledRatio = medianOfPairs(velquintTimes, referenceTimes[kLabelledReference]);
    std::printf("  figure    Velquint to its first frame: %.1f ms (median)\n", velquint.median);
    std::printf("  reference %s: %.1f ms (median)\n", kReferences[kAimReference].name, aimReference.median);
    std::printf("  ratio     %.3f (median of the rounds' pairs)\n", ratio);
    std::printf("  aim       at most %.2f: %s\n", kAimRatio, ratio <= kAimRatio ? "met" : "not met");
    std::printf("  context   %.3f against the %s (median of the rounds' pairs)\n", labelledRatio,
                kReferences[kLabelledReference].name);

    if (QStandardPaths::findExecutable(QStringLiteral("valgrind")).isEmpty()) {
        std::printf("%s, instructions: valgrind is not installed\n", platform);
        return;
    }
    const double velquintCount = instructionsToFirstFrame(environment, childArguments("velquint", programDir));
    std::printf("%s, instructions to the first frame: Velquint %.1f M\n", platform, velquintCount / 1e6);
    double aimCount = 0;
    for (size_t i = 0; i < std::size(kReferences); ++i) {
        const double count = instructionsToFirstFrame(environment, childArguments(kReferences[i].kind, programDir));
        std::printf("  %s: %.1f M; velquint / %s: %.3f\n", kReferences[i].name, count / 1e6, kReferences[i].kind,
                    velquintCount / count);
        if (i == kAimReference)
            aimCount = count;
    }
    if (aimCount > 0)
        std::printf("  aim       at most %.2f against the %s: %s\n", kAimRatio, kReferences[kAimReference].name,
                    velquintCount / aimCount <= kAimRatio ? "met" : "not met");
}

// An X server of the bench's own on a free display, ended with it. It is not
// reset when its last client leaves, as a desktop's server is not: a reset
// would make each child pay for the keymap being compiled again.
class VirtualDisplay
{
public:
    VirtualDisplay()
    {
        m_server.start(QStringLiteral("Xvfb"),
                       {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                        QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp"), QStringLiteral("-noreset")});
        // Xvfb writes its display's number once it takes connections.
        while (m_server.state() != QProcess::NotRunning && !m_server.canReadLine())
            m_server.waitForReadyRead(10000);
        if (m_server.canReadLine())
            m_name = QLatin1Char(':') + QString::fromLatin1(m_server.readLine()).trimmed();
    }

    ~VirtualDisplay()
    {
        m_server.terminate();
        m_server.waitForFinished();
    }

    QString name() const { return m_name; }

private:
    QProcess m_server;
    QString m_name;
};

} // namespace

int main(int argc, char *argv[])
{
    if (argc >= 3 && QByteArray(argv[1]) == "--child")
        return child(QString::fromLocal8Bit(argv[2]), argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString(), 1, argv);

    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 21;
    QTemporaryDir dir;
    if (!Bench::layOutProgramDirectory(dir, Bench::Renderer::Real))
        return 1;

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    measure("offscreen", environment, dir.path(), rounds);

    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
        std::printf("xcb: Xvfb is not installed\n");
        return 0;
    }
    VirtualDisplay display;
    if (display.name().isEmpty()) {
        std::printf("xcb: Xvfb did not start\n");
        return 1;
    }
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), display.name());
    measure("xcb", environment, dir.path(), rounds);
    return 0;
}
