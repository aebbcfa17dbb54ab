#include "common/Controls.h"
#include "playback/RendererSession.h"
#include "settings/PlayerSettings.h"
#include "common/ProgramDir.h"
#include "common/RawNames.h"
#include "common/ScriptedDialogs.h"
#include "platform/FileNames.h"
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
    // The lambdas passed here capture locals of the test by reference. Choose `ms` well below the
    // renderer's running time, so that the action runs inside play() while those locals still
    // exist.
    QTimer::singleShot(ms, action);
}

// How often the window's thread has gone to sleep so far: each wake-up ends
// in one such switch.
qint64 windowThreadSleeps()
{
    // The status of /proc/self describes the main thread, which is the one that runs the window.
    // Other threads of the process do not add to this count.
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // The match is made at the start of the line because "nonvoluntary_ctxt_switches:"
        // contains the same words.
        if (line.startsWith("voluntary_ctxt_switches:"))
            return line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
    }
    return -1;
}

pid_t firstRenderer()
{
    const QList<ProcessId> pids = ProcessTable::processesNamed("timidity.exe");
    return pids.isEmpty() ? 0 : pid_t(pids.first());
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
    // Output can still be buffered after the process has ended, so the loop goes on until both
    // conditions are met. The amount of output is set by the caller's StandInBehaviour, which must
    // therefore exist before this call.
    while (process.state() != QProcess::NotRunning || process.bytesAvailable() > 0) {
        process.waitForReadyRead(100);
        output.append(RendererOutput::Channel::Output, process.readAllStandardOutput());
        output.append(RendererOutput::Channel::Error, process.readAllStandardError());
        // Taking the lines in each round does the same cutting work as a real play, but leaves out
        // the console.
        output.takeNewLines();
    }
    return clock.elapsed();
}

// A file at `root` + "/" + folders of 200 bytes + a name, whose absolute path
// is `length` bytes long and ends in `ending`; made through its bytes.
QByteArray deepFile(RawNames &made, const QByteArray &root, qsizetype length, const QByteArray &ending)
{
    QByteArray path = root;
    while (length - path.size() > 250) {
        path += '/' + QByteArray(200, 'd');
        made.makeFolder(path);
    }
    path += '/';
    path += QByteArray(length - path.size() - ending.size(), 'n') + ending;
    RawNames::writeFile(path, "MThd");
    return path;
}
} // namespace

class RendererControlTest : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this after each test function and each data row, also when a check has failed
    // and returned early. Without it a detached renderer could run on for up to 20 seconds into
    // the following tests.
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
        // Stepping one tick at a time exercises the carry from 59 seconds to the next minute.
        // 6,000 ticks end at 100 minutes, since there is no hour to carry into.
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
        // That something is not counted cannot be polled for, so the copy gets a fixed time to
        // start. It runs for 10 seconds and is still alive when the probe looks.
        QTest::qWait(200);
        QVERIFY(!window->session().RefreshList());

        // An ended child that nobody has reaped yet is no renderer.
        behaviour.set("STANDIN_RUN_MS", "0");
        const pid_t child = fork();
        if (child == 0) {
            const QByteArray renderer = dir.path("timidity.exe").toLocal8Bit();
            execl(renderer.constData(), "timidity.exe", nullptr);
            // Reached only when execl fails. _exit leaves the forked copy at once, without running
            // the exit handlers it inherited from the test program.
            _exit(127);
        }
        // The child stays a zombie, state 'Z', until the waitpid below collects it. The probe has
        // to run between the two.
        QTRY_COMPARE(ProcessTable::stateOf(child), 'Z');
        QVERIFY(!window->session().RefreshList());
        waitpid(child, nullptr, 0);
        // cleanup() names only the lower-case program, so this copy has to be ended here.
        ProcessTable::killAllNamed("Timidity.exe");
    }

    void delayOfNothingDispatchesNothing()
    {
        bool ran = false;
        // This timer is due at the next dispatch of events, so it reveals any dispatching. It is
        // started before the window, which means that startWindow() must not dispatch either. The
        // delay of 20 ms at the end shows that the timer was indeed waiting.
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
        // The first output would come only after 3000 ms. Had play() blocked until then, the stop
        // queued for 1000 ms would have run too late for this limit.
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
        // The line is printed at 300 ms, so by 900 ms it must be on the console and its wake-ups
        // lie before the measured stretch. That stretch lasts two seconds and ends before the
        // renderer does at 3000 ms.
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

    // A piece that plays is paused through the renderer's interface: the
    // renderer goes on running (a stopped one never sounds again through a
    // sound server), the piece stands still, and Resume goes on from there.
    void pauseHoldsThePieceAndResumeGoesOn()
    {
        ProgramDir dir;
        auto window = dir.startWindow();
        window->session().setCurrentFile(QStringLiteral("a.mid"));
        StandInPiece piece(20, 200);
        char pausedState = 0;
        QString pausedCaption;
        int atPause = -1, afterPause = -1, afterResume = -1;
        soon(900, [&] {
            window->settings().values().languageCHS = false;
            window->Button4Click();
            QTest::qWait(100);
            atPause = window->session().positionSeconds();
            pausedState = ProcessTable::stateOf(firstRenderer());
            pausedCaption = button(window, "Button4")->text();
            QVERIFY(!control<QTimer>(window, "Timer1")->isActive());
            QTest::qWait(1000); // five of the piece's seconds
            afterPause = window->session().positionSeconds();
            window->Button4Click();
            QTest::qWait(700);
            afterResume = window->session().positionSeconds();
            window->Button2Click();
        });
        window->Button1Click();
        QVERIFY2(pausedState != 'T', &pausedState);
        QCOMPARE(pausedCaption, QStringLiteral("Resume"));
        QCOMPARE(afterPause, atPause); // what it dropped as it paused is not taken for the position
        QVERIFY2(afterResume > atPause && afterResume <= atPause + 5,
                 qPrintable(QStringLiteral("%1 then %2").arg(atPause).arg(afterResume)));
        QCOMPARE(window->session().playState(), 1);
    }

    // A renderer that runs no interface (a conversion) is held by a signal.
    void pauseStopsARendererWithoutItsInterface()
    {
        ScriptedDialogs dialogs;
        ProgramDir dir;
        auto window = dir.startWindow();
        window->session().setCurrentFile(QStringLiteral("a.mid"));
        StandInBehaviour behaviour(2000);
        behaviour.set("STANDIN_WRITE_WAV", "1");
        char pausedState = 0, resumedState = 0;
        soon(700, [&] {
            window->session().setPlayState(1);
            window->Button4Click();
            QTest::qWait(100);
            pausedState = ProcessTable::stateOf(firstRenderer());
            window->Button4Click();
            QTest::qWait(100);
            resumedState = ProcessTable::stateOf(firstRenderer());
        });
        window->Button3Click();
        QCOMPARE(pausedState, 'T');
        QVERIFY(resumedState == 'S' || resumedState == 'R');
        QCOMPARE(window->session().playState(), 1);
    }

    void pauseWithoutRendererDoesNothing()
    {
        ProgramDir dir;
        auto window = dir.startWindow();
        window->session().setPlayState(1);
        const QString caption = button(window, "Button4")->text();
        // With nothing to suspend, a changed caption or play state would claim a pause that never
        // took place.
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
        // A stopped process does not act on a plain SIGTERM until it is continued, so ending this
        // one asks more of stop() than ending the other.
        window->session().SuspendProcess(firstRenderer());
        action(window, "MenuItem17")->setChecked(true);
        for (int second = 0; second < 12; ++second)
            window->session().advanceClock();
        label(window, "StaticText2")->setText("00:12");
        window->session().stop();
        // The processes end a moment after they are told to, so the probe is repeated until it
        // finds none.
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
        // Measured before the clock starts, with the same 64 MB flood. A reference of 1 second
        // leaves the bound at 60 seconds; one of 5 seconds raises it to 100.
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
        // The extra character for each line is its line break.
        QVERIFY(console(window)->toPlainText().size() <= TForm1::kConsoleLines * (RendererOutput::kLongestLine + 1));
    }

    void rendererThatCannotStartIsReportedByName()
    {
        ScriptedDialogs dialogs;
        ProgramDir dir;
        auto window = dir.startWindow();
        QFile::setPermissions(dir.path("timidity.exe"), QFile::ReadOwner | QFile::WriteOwner);
        window->session().setCurrentFile(QStringLiteral("a.mid"));
        window->state().setEnabled(QStringLiteral("Button1"), true);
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
        // One refusal comes from play() and one from Button3Click, so both ways to the renderer
        // check the name. No run may be recorded for either.
        QCOMPARE(dialogs.shown.size(), 2);
        QVERIFY(dir.rendererRuns().isEmpty());
        QVERIFY(button(window, "Button3")->isEnabled());
    }

    // TiMidity++ reads at most 1022 bytes of a name and goes on with what it
    // cut, running a cut that ends in "|" as a command; it reads "x#y" as a
    // member of an archive x. Play and Convert hand over every name the
    // renderer reads as it stands, byte for byte, and refuse, in words, the
    // names it would read otherwise.
    void hostileNamesNeverReachTheRenderer_data()
    {
        QTest::addColumn<qsizetype>("length"); // of the absolute path; 0: a short path
        QTest::addColumn<QByteArray>("ending");
        QTest::addColumn<bool>("handedOver");
        QTest::newRow("1022 bytes") << qsizetype(1022) << QByteArray(".mid") << true;
        QTest::newRow("1023 bytes") << qsizetype(1023) << QByteArray(".mid") << false;
        QTest::newRow("1024 bytes") << qsizetype(1024) << QByteArray(".mid") << false;
        QTest::newRow("| as the 1023rd byte")
            << qsizetype(1100) << QByteArray("|" + QByteArray(77, '|') + ".mid") << false;
        QTest::newRow("4000 bytes") << qsizetype(4000) << QByteArray(";touch x|.mid") << false;
        QTest::newRow("a line break") << qsizetype(0) << QByteArray("a\n(timidity-NEXT).mid") << false;
        QTest::newRow("beyond the BMP") << qsizetype(0) << QByteArray("\xf0\x9f\x92\x80\xf0\xa0\x80\x80.mid") << true;
        QTest::newRow("raw bytes") << qsizetype(0) << QByteArray("caf\xe9 \xd2\xf4.mid") << true;
        QTest::newRow("long with raw bytes") << qsizetype(1022) << QByteArray("\xff.mid") << true;
    }
    void hostileNamesNeverReachTheRenderer()
    {
        QFETCH(qsizetype, length);
        QFETCH(QByteArray, ending);
        QFETCH(bool, handedOver);
        ScriptedDialogs dialogs;
        ProgramDir dir;
        RawNames made;
        const QByteArray root = QFile::encodeName(QDir(dir.dir()).canonicalPath());
        const QByteArray path = length > 0 ? deepFile(made, root, length, ending) : root + '/' + ending;
        if (length == 0)
            QVERIFY(RawNames::writeFile(path, "MThd"));
        auto window = dir.startWindow();
        window->session().setCurrentFile(decodeFileName(path));
        StandInBehaviour behaviour(0);
        behaviour.set("STANDIN_WRITE_WAV", "1");
        window->session().play();
        window->Button3Click();
        if (!handedOver) {
            QVERIFY(dir.rendererRuns().isEmpty());
            QCOMPARE(dialogs.shown.size(), 2);
            for (const QString &shown : dialogs.shown)
                QVERIFY2(shown.contains("was not handed to the renderer: its "), qPrintable(shown));
            return;
        }
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.shown.join('|')));
        // Both runs, the piece played and the piece converted, read exactly its bytes.
        const QList<QByteArray> log = dir.readFile("standin.log").split('\n');
        QCOMPARE(log.size(), 3);
        QVERIFY(log[0].endsWith('\t' + path));
        QVERIFY(log[1].endsWith('\t' + path));
    }

    // A name holding "#" reaches the renderer as a link to it under a plain
    // name, which is gone once the renderer is.
    void namesWithAHashGoAsALink()
    {
        ScriptedDialogs dialogs;
        ProgramDir dir;
        QTemporaryDir runtime;
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        dir.writeFile("arc.zip", "PK");
        dir.writeFile("arc.zip#inner.mid", "MThd");
        auto window = dir.startWindow();
        window->session().setCurrentFile(dir.path("arc.zip#inner.mid"));
        StandInBehaviour behaviour(0);
        behaviour.set("STANDIN_WRITE_WAV", "1");
        window->session().play();
        window->Button3Click();
        qunsetenv("XDG_RUNTIME_DIR");
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.shown.join('|')));
        const QList<QStringList> runs = dir.rendererRuns();
        QCOMPARE(runs.size(), 2);
        for (const QStringList &run : runs) {
            const QString handed = run.last();
            QVERIFY2(handed.startsWith(runtime.path() + "/") && !handed.contains('#'), qPrintable(handed));
            QVERIFY(!QFileInfo::exists(handed));
        }
        QVERIFY(QFileInfo::exists(dir.path("arc.zip#inner.wav")));
    }

    void urlLikeNamesReachTheRendererAsLocalPaths()
    {
        ProgramDir dir;
        auto window = dir.startWindow();
        window->session().setCurrentFile(QStringLiteral("http://example.invalid/a.mid"));
        StandInBehaviour behaviour(0);
        window->session().play();
        // The name is treated as a relative path below the program directory, and cleaning that
        // path reduces the double slash to one. What the renderer gets starts with a slash and no
        // longer looks like a URL.
        QCOMPARE(dir.rendererRuns().value(0).last(), QDir(dir.dir()).canonicalPath() + "/http:/example.invalid/a.mid");
    }
};

QTEST_MAIN(RendererControlTest)
#include "tst_renderercontrol.moc"
