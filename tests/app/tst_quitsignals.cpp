#include "common/ProgramDir.h"
#include "platform/ProcessTable.h"
#include "playback/RendererCommand.h"

#include <QProcess>
#include <QtTest>

#include <csignal>

// The program itself, started on a private program directory, playing its
// command-line file with the stand-in renderer, is ended from outside.
class QuitSignalsTest : public QObject
{
    Q_OBJECT
private:
    // Starts the program playing `song.mid` with `environment`; true once its
    // renderer runs.
    static bool startPlaying(const ProgramDir &dir, QProcess &program, const QProcessEnvironment &environment)
    {
        const QString copy = dir.path("velquint");
        if (!QFile::copy(QStringLiteral(VELQUINT_PROGRAM), copy))
            return false;
        dir.writeFile("song.mid", "MThd");
        dir.writeFile("playerConfig.ini", "[Config]\r\nautoPlayDrop=1\r\nautoRepeat=0\r\n");
        // Its single-instance socket in the test's own folder: a Velquint
        // the developer has open is never handed the test's file.
        QProcessEnvironment own = environment;
        own.insert("XDG_RUNTIME_DIR", dir.dir());
        program.setProcessEnvironment(own);
        program.setWorkingDirectory(dir.dir());
        program.start(copy, {dir.path("song.mid")});
        if (!program.waitForStarted())
            return false;
        QElapsedTimer clock;
        clock.start();
        while (!ProcessTable::anyProcessNamed(Renderer::kProcessName) && clock.elapsed() < 10000)
            QTest::qWait(50);
        return ProcessTable::anyProcessNamed(Renderer::kProcessName);
    }

    static QProcessEnvironment playingEnvironment()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A minute outlasts the ten-second waits of the tests, so a renderer that is gone by then
        // did not simply finish its song.
        environment.insert("STANDIN_RUN_MS", "60000");
        return environment;
    }

private slots:
    void aSignalEndsTheProgramAndItsRenderer_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("TERM") << int(SIGTERM);
        QTest::newRow("HUP") << int(SIGHUP);
        QTest::newRow("INT") << int(SIGINT);
    }
    void aSignalEndsTheProgramAndItsRenderer()
    {
        QFETCH(int, signalNumber);
        ProgramDir dir;
        QProcess program;
        QVERIFY(startPlaying(dir, program, playingEnvironment()));
        ::kill(pid_t(program.processId()), signalNumber);
        QVERIFY(program.waitForFinished(10000));
        // QProcess reports CrashExit for a process that a signal kills, so this fails if the
        // program does not handle the signal.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit); // it ended itself
        QTRY_VERIFY(!ProcessTable::anyProcessNamed(Renderer::kProcessName));
    }

    void losingTheDisplayEndsTheProgramAndItsRenderer()
    {
        // The server picks a free display and names it once it listens.
        QProcess xserver;
        xserver.start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp"});
        if (!xserver.waitForStarted())
            QSKIP("no Xvfb");
        QTRY_VERIFY_WITH_TIMEOUT(xserver.canReadLine(), 10000);
        // Xvfb writes the bare number and a line end, so "99\n" becomes ":99".
        const QString display = QLatin1Char(':') + QString::fromLatin1(xserver.readLine().trimmed());
        QProcessEnvironment environment = playingEnvironment();
        // With another platform plugin taken from the environment, the program would not depend on
        // this server.
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("DISPLAY", display);
        ProgramDir dir;
        QProcess program;
        QVERIFY(startPlaying(dir, program, environment));
        xserver.kill();
        QVERIFY(xserver.waitForFinished(5000));
        QVERIFY(program.waitForFinished(10000));
        QTRY_VERIFY(!ProcessTable::anyProcessNamed(Renderer::kProcessName));
    }
};

QTEST_MAIN(QuitSignalsTest)
#include "tst_quitsignals.moc"
