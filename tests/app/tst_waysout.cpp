#include "common/ProgramDir.h"
#include "common/ScriptedDialogs.h"
#include "platform/ProcessTable.h"
#include "platform/QuitSignals.h"
#include "platform/SingleInstance.h"
#include "playback/RendererCommand.h"
#include "playback/RendererSession.h"
#include "playlist/Playlist.h"
#include "settings/PlayerSettings.h"
#include "ui/TForm1.h"

#include <QApplication>
#include <QDateTime>
#include <QProcess>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <unistd.h>

// Commands that nest inside one another (quick clicks on a batch command,
// hand-overs arriving together, two conversions at once) and then every way
// out: Stop, closing the window, SIGTERM and the media keys' Quit. Each case
// runs the real event loop in a child process of this test, as the program
// runs it; the test checks from outside that no renderer starts after the
// request, and that the process ends.
//
// The child: tst_waysout --child <program directory> <case>
namespace {

constexpr int kEntries = 6;
constexpr int kAgainMs = 150;         // a second and third click come this soon after the first
constexpr int kHandOversApartMs = 20; // hand-overs arrive together
constexpr int kStopAtMs = 900;        // after the clicks, while renderers run
constexpr int kWayOutAtMs = 1300;     // the way out, after Stop where a case has one
constexpr int kExitBoundMs = 10000;   // generous: a loaded machine, sanitizers
constexpr int kAfterExitWaitMs = 1500;

struct Case
{
    QString command; // "play", "convert" (two at once) or "handovers"
    int clicks = 1;  // how often the command comes, kAgainMs apart
    bool stopFirst = false;
    QString wayOut; // "close", "term", "quit" or "stop" (the program then goes on)
};

Case caseNamed(const QString &name)
{
    const QStringList parts = name.split(QLatin1Char(' '));
    Case c;
    c.command = parts.value(0);
    c.clicks = parts.value(1).toInt();
    c.stopFirst = parts.value(2) == QLatin1String("stop-first");
    c.wayOut = parts.value(3);
    return c;
}

QString entryPath(const QString &dir, int i)
{
    return QDir(dir).filePath(QStringLiteral("m/song%1.mid").arg(i));
}

int rendererRunsLogged(const QString &dir)
{
    QFile log(QDir(dir).filePath("standin.log"));
    return log.open(QIODevice::ReadOnly) ? int(log.readAll().count('\n')) : 0;
}

// The child: the window on `dir`, the case's commands by timer inside the
// event loop, and on the request one line "request <runs so far>".
int runChild(int argc, char **argv)
{
    QApplication app(argc, argv);
    QuitSignals quitSignals;
    const QString dir = QString::fromLocal8Bit(argv[2]);
    const Case c = caseNamed(QString::fromLocal8Bit(argv[3]));
    ScriptedDialogs dialogs; // a box would wait for a click no one makes
    StartupOptions options;
    options.programDir = dir;
    options.instanceName = QDir(dir).filePath("velquint.socket");
    options.systemRendererConfig = QDir(dir).filePath("system-timidity.cfg");
    TForm1 window(options);
    window.show();
    window.settings().values().conversionsAtOnce = 2;
    window.settings().values().autoPlayDrop = true;
    window.Button9Click(); // Load List

    const auto command = [&](int click) {
        if (c.command == QLatin1String("play")) {
            window.Button6Click();
        } else if (c.command == QLatin1String("convert")) {
            window.Button7Click();
        } else {
            SingleInstance(options.instanceName).handOver(entryPath(dir, click));
        }
    };
    const int apart = c.command == QLatin1String("handovers") ? kHandOversApartMs : kAgainMs;
    for (int click = 0; click < c.clicks; ++click)
        QTimer::singleShot(click * apart, &window, [&, click] { command(click % kEntries); });
    const auto request = [&] {
        std::printf("request %d\n", rendererRunsLogged(dir));
        std::fflush(stdout);
    };
    if (c.stopFirst) {
        QTimer::singleShot(kStopAtMs, &window, [&] {
            request();
            window.Button2Click();
        });
    }
    QTimer::singleShot(kWayOutAtMs, &window, [&] {
        if (!c.stopFirst)
            request();
        if (c.wayOut == QLatin1String("close"))
            window.close();
        else if (c.wayOut == QLatin1String("term"))
            ::kill(::getpid(), SIGTERM);
        else if (c.wayOut == QLatin1String("quit"))
            window.quitAsExit(); // what the media keys' Quit calls
        else
            window.Button2Click();
    });
    if (c.wayOut == QLatin1String("stop"))
        QTimer::singleShot(kWayOutAtMs + kAfterExitWaitMs, &app, &QCoreApplication::quit);
    return app.exec();
}

} // namespace

class WaysOutTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { ProcessTable::killAllNamed(Renderer::kProcessName); }

    void everyWayOutEndsEveryNestedCommand_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("three quick Play this List, Stop, close") << "play 3 stop-first close";
        QTest::newRow("three quick Play this List, Stop") << "play 3 - stop";
        QTest::newRow("three quick Play this List, close") << "play 3 - close";
        QTest::newRow("three quick Play this List, SIGTERM") << "play 3 - term";
        QTest::newRow("three quick Play this List, Quit") << "play 3 - quit";
        QTest::newRow("two conversions at once, close") << "convert 1 - close";
        QTest::newRow("two conversions at once, SIGTERM") << "convert 1 - term";
        QTest::newRow("three quick Convert this List, Stop, close") << "convert 3 stop-first close";
        QTest::newRow("ten hand-overs, Stop, close") << "handovers 10 stop-first close";
        QTest::newRow("ten hand-overs, SIGTERM") << "handovers 10 - term";
    }
    void everyWayOutEndsEveryNestedCommand()
    {
        QFETCH(QString, name);
        const Case c = caseNamed(name);
        ProgramDir dir;
        QDir(dir.dir()).mkpath("m");
        QByteArray list;
        for (int i = 0; i < kEntries; ++i) {
            dir.writeFile("m/" + QFileInfo(entryPath(dir.dir(), i)).fileName(), "MThd");
            list += entryPath(dir.dir(), i).toUtf8() + "\r\n";
        }
        dir.writeFile("PlayList.vqpl", list);
        dir.writeFile("playerConfig.ini", "[Config]\r\nautoPlayDrop=1\r\nautoRepeat=0\r\n");

        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("STANDIN_RUN_MS", "20000");
        environment.insert("STANDIN_WRITE_WAV", "1");
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {"--child", dir.dir(), name});
        QVERIFY(child.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(child.canReadLine() || child.state() == QProcess::NotRunning, 30000);
        QElapsedTimer sinceRequest;
        sinceRequest.start();
        const QByteArray line = child.readLine().trimmed();
        QVERIFY2(line.startsWith("request "), line.constData());
        const int runsAtRequest = line.mid(8).toInt();
        QVERIFY2(runsAtRequest > 0, "a renderer ran before the request");

        QTRY_VERIFY_WITH_TIMEOUT(child.state() == QProcess::NotRunning,
                                 kExitBoundMs + (c.wayOut == "stop" ? kAfterExitWaitMs : 0));
        const qint64 exitMs = sinceRequest.elapsed();
        QCOMPARE(child.exitStatus(), QProcess::NormalExit); // it ended itself, not by the signal
        QTest::qWait(kAfterExitWaitMs / 3);
        QCOMPARE(dir.rendererRuns().size(), runsAtRequest); // nothing started after the request
        QVERIFY(!ProcessTable::anyProcessNamed(Renderer::kProcessName));
        QCOMPARE(QDir(dir.path("m")).entryList({"*.part"}, QDir::Files | QDir::Hidden), QStringList());
        qInfo("%s: ended %lld ms after the request, %d renderer runs", qPrintable(name),
              c.wayOut == "stop" ? exitMs - kAfterExitWaitMs : exitMs, runsAtRequest);
    }
};

int main(int argc, char **argv)
{
    if (argc >= 4 && QByteArray(argv[1]) == "--child")
        return runChild(argc, argv);
    QApplication app(argc, argv);
    WaysOutTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_waysout.moc"
