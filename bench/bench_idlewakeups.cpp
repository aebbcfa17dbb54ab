// How often the program wakes while it sits idle, nothing loaded and nothing
// playing, against a bare Qt main window showing one Chinese label: each in a
// fresh process on the offscreen platform, with a session bus of the bench's
// own (the media-player interface is offered on it). A thread that sleeps,
// wakes and sleeps again counts one voluntary context switch
// (/proc/PID/task/*/status), so the switches over the period, once the first
// frame is shown and the work left after it is done, are the wake-ups.
//
// The children take turns, round after round; the medians are printed.
//
// Usage: bench_idlewakeups [seconds per period, default 5] [rounds, default 3]
#include "BenchProgramDirectory.h"
#include "app/Application.h"
#include "platform/QuitSignals.h"
#include "ui/TForm1.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

// After the first frame: the work put off until then (the other windows, the
// media-player interface) is done well within this time.
constexpr int kSettleMs = 1500;
const QString kChineseCaption = QStringLiteral("没有文件被加载.");

int child(const QString &kind, const QString &programDir, int argc, char *argv[])
{
    QApplication app(argc, argv);
    const auto firstFrameShown = [] {
        std::printf("shown\n");
        std::fflush(stdout);
    };
    if (kind == QLatin1String("labelled")) {
        QMainWindow bare;
        bare.setFixedSize(509, 155);
        bare.setCentralWidget(new QLabel(kChineseCaption));
        runAfterFirstPaint(&bare, firstFrameShown);
        bare.show();
        return app.exec();
    }
    setUpApplication();
    QuitSignals quitSignals;
    StartupOptions options{programDir, {}, Bench::instanceSocketIn(programDir)};
    TForm1 window(options);
    showMainWindow(window, firstFrameShown);
    return app.exec();
}

// Voluntary context switches of every thread of `pid` so far.
qint64 voluntarySwitches(qint64 pid)
{
    qint64 total = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks.filePath(task + QStringLiteral("/status")));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches:"))
                total += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        }
    }
    return total;
}

// Wake-ups a second of a fresh child of `kind` over `periodMs`; -1 if it never showed its window.
double idleWakeUps(const QProcessEnvironment &environment, const QString &kind, const QString &programDir, int periodMs)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), kind, programDir});
    while (!process.canReadLine() && process.waitForReadyRead(20000)) {
    }
    double perSecond = -1;
    if (process.canReadLine()) {
        QThread::msleep(kSettleMs);
        const qint64 before = voluntarySwitches(process.processId());
        QThread::msleep(periodMs);
        const qint64 after = voluntarySwitches(process.processId());
        perSecond = (after - before) * 1000.0 / periodMs;
    }
    process.kill();
    process.waitForFinished();
    return perSecond;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? -1 : values[values.size() / 2];
}

// A private session bus, ended with the bench; empty address when there is none.
class SessionBus
{
public:
    SessionBus()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
            return;
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        while (m_daemon.state() != QProcess::NotRunning && !m_daemon.canReadLine())
            m_daemon.waitForReadyRead(10000);
        if (m_daemon.canReadLine())
            m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    ~SessionBus()
    {
        m_daemon.kill();
        m_daemon.waitForFinished();
    }
    QString address() const { return m_address; }

private:
    QProcess m_daemon;
    QString m_address;
};

} // namespace

int main(int argc, char *argv[])
{
    if (argc >= 4 && QByteArray(argv[1]) == "--child")
        return child(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), 1, argv);

    QCoreApplication app(argc, argv);
    const int periodMs = 1000 * (argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 5);
    const int rounds = argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : 3;
    QTemporaryDir dir;
    if (!Bench::layOutProgramDirectory(dir, Bench::Renderer::StandIn))
        return 1;

    SessionBus bus;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (bus.address().isEmpty()) {
        std::printf("no session bus (dbus-daemon is not installed): the media-player interface is not offered\n");
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    } else {
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    }

    QList<double> velquint;
    QList<double> reference;
    for (int round = 0; round < rounds; ++round) {
        reference << idleWakeUps(environment, QStringLiteral("labelled"), dir.path(), periodMs);
        velquint << idleWakeUps(environment, QStringLiteral("velquint"), dir.path(), periodMs);
    }
    const double figure = median(velquint);
    const double floor = median(reference);
    if (figure < 0 || floor < 0) {
        std::printf("a child did not show its window\n");
        return 1;
    }
    std::printf("idle wake-ups a second, %d rounds of %d s, medians:\n", rounds, periodMs / 1000);
    std::printf("  figure    Velquint idle: %.2f\n", figure);
    std::printf("  reference bare window with one Chinese label: %.2f\n", floor);
    if (floor > 0)
        std::printf("  ratio     %.2f\n", figure / floor);
    else if (figure > 0)
        std::printf("  ratio     unbounded (the reference does not wake; Velquint wakes %.2f times a second)\n",
                    figure);
    else
        std::printf("  ratio     1.00 (neither wakes)\n");
    std::printf("  aim       0 wake-ups a second more than the reference (ratio at most 1)\n");
    return 0;
}
