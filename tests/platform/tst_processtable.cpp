#include "platform/ProcessTable.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QByteArray kName = "timidity.exe";

// Waits until the full scan of the process list sees `pid` under the name.
bool waitUntilRenamed(pid_t pid, int withinMs)
{
    QElapsedTimer waited;
    waited.start();
    while (!ProcessTable::isRunningAs(pid, kName)) {
        if (waited.elapsed() > withinMs)
            return false;
        QThread::msleep(5);
    }
    return true;
}

} // namespace

class ProcessTableTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // A process started through this link is named "timidity.exe".
        QVERIFY(QFile::link(QStandardPaths::findExecutable("sleep"), m_dir.filePath(kName)));
    }
    void cleanup()
    {
        if (m_pid > 0)
            kill(m_pid, SIGKILL);
        m_pid = 0;
    }

    // A process known under another name that execs into the watched one:
    // Velquint's own renderer (fork, then exec), a renderer that a shell
    // elsewhere starts, and a script that runs a while before it execs.
    void watchFindsAProcessRenamedByExec_data()
    {
        QTest::addColumn<bool>("ownChild");
        QTest::addColumn<int>("execAfterMs");
        QTest::addColumn<int>("youngMs");
        QTest::addColumn<int>("rereadWithinMs");
        QTest::addColumn<bool>("atNextProbe");
        QTest::newRow("own child") << true << 300 << 0 << 60000 << true;
        QTest::newRow("someone else's, new") << false << 300 << 2000 << 60000 << true;
        QTest::newRow("someone else's, old") << false << 1500 << 500 << 500 << false;
    }
    void watchFindsAProcessRenamedByExec()
    {
        QFETCH(bool, ownChild);
        QFETCH(int, execAfterMs);
        QFETCH(int, youngMs);
        QFETCH(int, rereadWithinMs);
        QFETCH(bool, atNextProbe);

        ProcessTable::NameWatch watch(kName, {youngMs, rereadWithinMs});
        QVERIFY(!watch.anyRunning());
        const pid_t pid = ownChild ? forkRenamedLater(execAfterMs) : startRenamedLaterElsewhere(execAfterMs);
        QVERIFY(pid > 0);
        m_pid = pid;
        // Probing as a waiting Play does, the watch learns the first name.
        QElapsedTimer sinceStart;
        sinceStart.start();
        while (sinceStart.elapsed() < execAfterMs / 2) {
            QVERIFY(!watch.anyRunning());
            QThread::msleep(100);
        }
        QVERIFY(waitUntilRenamed(pid, execAfterMs + 5000));
        if (atNextProbe)
            QVERIFY(watch.anyRunning());
        else
            QTRY_VERIFY_WITH_TIMEOUT(watch.anyRunning(), rereadWithinMs + 500);

        // Ended is no longer running, also before it is reaped.
        kill(pid, SIGKILL);
        QTRY_VERIFY(ProcessTable::hasEnded(pid));
        QVERIFY(!watch.anyRunning());
    }

private:
    pid_t forkRenamedLater(int ms)
    {
        const QByteArray path = QFile::encodeName(m_dir.filePath(kName));
        const pid_t child = fork();
        if (child == 0) {
            usleep(useconds_t(ms) * 1000);
            execl(path.constData(), kName.constData(), "100", nullptr);
            _exit(127);
        }
        return child;
    }

    // Started by a shell that is not a child of this process.
    pid_t startRenamedLaterElsewhere(int ms)
    {
        qint64 pid = 0;
        const QString script = QStringLiteral("sleep %1; exec \"$0\" 100").arg(ms / 1000.0);
        QProcess::startDetached("/bin/sh", {"-c", script, m_dir.filePath(kName)}, {}, &pid);
        return pid_t(pid);
    }

    QTemporaryDir m_dir;
    pid_t m_pid = 0;
};

QTEST_GUILESS_MAIN(ProcessTableTest)
#include "tst_processtable.moc"
