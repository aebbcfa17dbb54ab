#include "common/Controls.h"
#include "playback/RendererSession.h"
#include "settings/PlayerSettings.h"
#include "common/ProgramDir.h"
#include "common/ScriptedDialogs.h"
#include "platform/ProcessTable.h"
#include "playback/Clock.h"
#include "playback/RendererOutput.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs `action` once the event loop dispatches again, after `ms`.
template<typename Action>
void soon(int ms, Action action)
{
    QTimer::singleShot(ms, action);
}

// How often the window's thread has gone to sleep so far: each wake-up ends
// in one such switch.
qint64 windowThreadSleeps()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("voluntary_ctxt_switches:"))
            return line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
    }
    return -1;
}

pid_t firstRenderer()
{
    const QList<pid_t> pids = ProcessTable::processesNamed("timidity.exe");
    return pids.isEmpty() ? 0 : pids.first();
}

// How long the same renderer's flood takes on this machine, now, when its
// output is only read and cut into lines: the reference for a hang guard.
qint64 msToDrainAFloodIntoLines(const QString &renderer)
{
    QElapsedTimer clock;
    clock.start();
    QProcess process;
    RendererOutput output;
    process.start(renderer, {});
    while (process.state() != QProcess::NotRunning || process.bytesAvailable() > 0) {
        process.waitForReadyRead(100);
        output.append(RendererOutput::Channel::Output, process.readAllStandardOutput());
        output.append(RendererOutput::Channel::Error, process.readAllStandardError());
        output.takeNewLines();
    }
    return clock.elapsed();
}

} // namespace

class RendererControlTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { ProcessTable::killAllNamed("timidity.exe"); }

    void clockShowsMinutesAndSeconds_data()
    {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QString>("shown");
        QTest::newRow("59") << 59 << "00:59";
        QTest::newRow("60") << 60 << "01:00";
        QTest::newRow("600") << 600 << "10:00";
        QTest::newRow("6000") << 6000 << "100:00";
    }
    void clockShowsMinutesAndSeconds()
    {
        QFETCH(int, ticks);
        QFETCH(QString, shown);
        int minutes = 0, seconds = 0;
        for (int i = 0; i < ticks; ++i)
            advanceClock(minutes, seconds);
        QCOMPARE(clockText(minutes, seconds), shown);
    }

    void probeCountsOnlyLivingProcessesOfTheExactName()
    {
        ProgramDir dir;
        auto window = dir.startWindow();
        StandInBehaviour behaviour(10000);
        QFile::copy(dir.path("timidity.exe"), dir.path("Timidity.exe"));
        QProcess::startDetached(dir.path("Timidity.exe"), {});
        QTest::qWait(200);
        QVERIFY(!window->session().RefreshList());

        // An ended child that nobody has reaped yet is no renderer.
        behaviour.set("STANDIN_RUN_MS", "0");
        const pid_t child = fork();
        if (child == 0) {
            const QByteArray renderer = dir.path("timidity.exe").toLocal8Bit();
            execl(renderer.constData(), "timidity.exe", nullptr);
            _exit(127);
        }
        QTRY_COMPARE(ProcessTable::stateOf(child), 'Z');
        QVERIFY(!window->session().RefreshList());
        waitpid(child, nullptr, 0);
        ProcessTable::killAllNamed("Timidity.exe");
    }

    void delayOfNothingDispatchesNothing()
    {
        bool ran = false;
        QTimer::singleShot(0, [&] { ran = true; });
        ProgramDir dir;
        auto window = dir.startWindow();
        window->session().delay(0);
        window->session().delay(-5);
        QVERIFY(!ran);
        window->session().delay(20);
        QVERIFY(ran);
    }

    void playsAndShowsItsOutput()
    {
        ProgramDir dir;
        auto window = dir.startWindow();
        window->session().setCurrentFile(QStringLiteral("-tricky name.mid"));
        console(window)->setPlainText("an earlier run");
        StandInBehaviour behaviour(100, "Playing tricky\\nline two\\n");
        window->session().play();
        QCOMPARE(console(window)->toPlainText(), QStringLiteral("Playing tricky\nline two"));
        QVERIFY(!control<QTimer>(window, "Timer1")->isActive());
        QVERIFY(!button(window, "Button4")->isEnabled());
        // Options first, the configuration of the program directory, "--"
        // before the file, and the file made absolute.
        const QList<QStringList> runs = dir.rendererRuns();
        QCOMPARE(runs.size(), 1);
        // The piece goes to the renderer's interactive interface as a command
        // (the stand-in logs it after the arguments).
        QCOMPARE(runs[0], (QStringList{QDir(dir.dir()).canonicalPath(), "-c", dir.path("timidity.cfg"), "-iet",
                                       "--trace-text-meta", "-Os", "--", "emacs",
                                       QDir(dir.dir()).canonicalPath() + "/-tricky name.mid"}));
    }

    void waitsForLateOutputWithoutFreezing()
    {
        ProgramDir dir;
        auto window = dir.startWindow();
        window->session().setCurrentFile(QStringLiteral("a.mid"));
        StandInBehaviour behaviour(5000, "late\\n");
        behaviour.set("STANDIN_PRINT_DELAY_MS", "3000");
        QElapsedTimer clock;
        clock.start();
        // Stop, dispatched while play waits for the first output, ends it.
        soon(1000, [&] { window->Button2Click(); });
        window->session().play();
        QVERIFY2(clock.elapsed() < 2500, qPrintable(QString::number(clock.elapsed())));
    }

    // While a piece plays, the window wakes for the renderer's lines as they
    // come and for the clock's ticks, and for nothing else: the end of its
    // own renderer is told by the process, not looked for.
    void playingWakesOnlyForOutputAndClock()
    {
        ProgramDir dir;
        auto window = dir.startWindow();
        window->session().setCurrentFile(QStringLiteral("a.mid"));
        StandInBehaviour behaviour(3000, "a line while playing\n");
        behaviour.set("STANDIN_PRINT_DELAY_MS", "300");
        QString shownWhilePlaying;
        qint64 sleepsBefore = -1, sleepsAfter = -1;
        soon(900, [&] {
            shownWhilePlaying = console(window)->toPlainText();
            sleepsBefore = windowThreadSleeps();
        });
        soon(2900, [&] { sleepsAfter = windowThreadSleeps(); });
        QElapsedTimer clock;
        clock.start();
        window->session().play();
        QVERIFY2(clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(shownWhilePlaying, QStringLiteral("a line while playing"));
        QVERIFY(sleepsBefore >= 0);
        // Two ticks of the clock and the timer that reads the count; a wait
        // that probed or fed the console on a timer woke 30 times a second.
        QVERIFY2(sleepsAfter - sleepsBefore <= 15, qPrintable(QString::number(sleepsAfter - sleepsBefore)));
    }

    void pauseStopsAndResumeContinuesTheRenderer()
    {
        ProgramDir dir;
        auto window = dir.startWindow();
        window->session().setCurrentFile(QStringLiteral("a.mid"));
        StandInBehaviour behaviour(2000);
        char pausedState = 0, resumedState = 0;
        QString pausedCaption;
        soon(700, [&] {
            window->session().setPlayState(1);
            window->settings().values().languageCHS = false;
            window->Button4Click();
            QTest::qWait(100);
            pausedState = ProcessTable::stateOf(firstRenderer());
            pausedCaption = button(window, "Button4")->text();
            QVERIFY(!control<QTimer>(window, "Timer1")->isActive());
            window->Button4Click();
            QTest::qWait(100);
            resumedState = ProcessTable::stateOf(firstRenderer());
        });
        window->session().play();
        QCOMPARE(pausedState, 'T');
        QCOMPARE(pausedCaption, QStringLiteral("Resume"));
        QVERIFY(resumedState == 'S' || resumedState == 'R');
        QCOMPARE(button(window, "Button4")->text(), QStringLiteral("Pause"));
        QCOMPARE(window->session().playState(), 1);
    }

    void pauseWithoutRendererDoesNothing()
    {
        ProgramDir dir;
        auto window = dir.startWindow();
        window->session().setPlayState(1);
        const QString caption = button(window, "Button4")->text();
        window->Button4Click();
        QCOMPARE(window->session().playState(), 1);
        QCOMPARE(button(window, "Button4")->text(), caption);
    }

    void stopEndsEveryRendererAndASuspendedOne()
    {
        ProgramDir dir;
        auto window = dir.startWindow();
        StandInBehaviour behaviour(20000);
        QProcess::startDetached(dir.path("timidity.exe"), {});
        QProcess::startDetached(dir.path("timidity.exe"), {});
        QTRY_COMPARE(ProcessTable::processesNamed("timidity.exe").size(), 2);
        window->session().SuspendProcess(firstRenderer());
        action(window, "MenuItem17")->setChecked(true);
        for (int second = 0; second < 12; ++second)
            window->session().advanceClock();
        label(window, "StaticText2")->setText("00:12");
        window->session().stop();
        QTRY_VERIFY(!window->session().RefreshList());
        QVERIFY(!action(window, "MenuItem17")->isChecked());
        QCOMPARE(window->session().elapsedSeconds(), 0);
        QCOMPARE(label(window, "StaticText2")->text(), QStringLiteral("00:12")); // the display keeps the last time
    }

    void floodingRendererNeitherHangsNorGrowsTheConsole()
    {
        ProgramDir dir;
        auto window = dir.startWindow();
        window->session().setCurrentFile(QStringLiteral("a.mid"));
        StandInBehaviour behaviour(0, "start\\n");
        behaviour.set("STANDIN_FLOOD_MB", "64");
        const qint64 referenceMs = msToDrainAFloodIntoLines(dir.path("timidity.exe"));
        QElapsedTimer clock;
        clock.start();
        window->session().play();
        // A hang never ends; a busy machine or a sanitizer slows the reference
        // as much as the play, so the bound follows it.
        const qint64 bound = qMax<qint64>(60000, 20 * referenceMs);
        QVERIFY2(clock.elapsed() < bound,
                 qPrintable(QStringLiteral("%1 ms, reference %2 ms").arg(clock.elapsed()).arg(referenceMs)));
        QVERIFY(console(window)->blockCount() <= TForm1::kConsoleLines);
        QVERIFY(console(window)->toPlainText().size() <= TForm1::kConsoleLines * (RendererOutput::kLongestLine + 1));
    }

    void rendererThatCannotStartIsReportedByName()
    {
        ScriptedDialogs dialogs;
        ProgramDir dir;
        auto window = dir.startWindow();
        QFile::setPermissions(dir.path("timidity.exe"), QFile::ReadOwner | QFile::WriteOwner);
        window->session().setCurrentFile(QStringLiteral("a.mid"));
        button(window, "Button1")->setEnabled(true);
        action(window, "MenuItem17")->setChecked(true); // Repeat must not try again and again
        window->Button1Click();
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY(dialogs.shown[0].contains(dir.path("timidity.exe")));
        QVERIFY(!control<QTimer>(window, "Timer1")->isActive());
        QVERIFY(button(window, "Button1")->isEnabled());
        QVERIFY(!button(window, "Button2")->isEnabled());
        QVERIFY(!button(window, "Button4")->isEnabled());
    }

    void namesTheRendererWouldRunOrFetchAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("pipe") << "touch x.mid|";
        QTest::newRow("pipe and blank") << "touch x.mid| ";
    }
    void namesTheRendererWouldRunOrFetchAreRefused()
    {
        QFETCH(QString, name);
        ScriptedDialogs dialogs;
        ProgramDir dir;
        auto window = dir.startWindow();
        window->session().setCurrentFile(name);
        window->session().play();
        window->Button3Click();
        QCOMPARE(dialogs.shown.size(), 2);
        QVERIFY(dir.rendererRuns().isEmpty());
        QVERIFY(button(window, "Button3")->isEnabled());
    }

    void urlLikeNamesReachTheRendererAsLocalPaths()
    {
        ProgramDir dir;
        auto window = dir.startWindow();
        window->session().setCurrentFile(QStringLiteral("http://example.invalid/a.mid"));
        StandInBehaviour behaviour(0);
        window->session().play();
        QCOMPARE(dir.rendererRuns().value(0).last(), QDir(dir.dir()).canonicalPath() + "/http:/example.invalid/a.mid");
    }
};

QTEST_MAIN(RendererControlTest)
#include "tst_renderercontrol.moc"
