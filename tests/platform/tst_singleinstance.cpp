/*
 * Runs several SingleInstance objects in one process over a socket in a temporary directory, to
 * check that the first listens and later ones pass their file to it. handOver returns false when
 * no instance answers, and with a usable path the caller then listens itself; true means that a
 * running instance was reached. The file comes out as the handedOver signal, so the tests attach
 * their spy before the next instance connects. Further tests send malformed bytes, choose the
 * directory for the socket, and use up the process's descriptors.
 */
#include "platform/FileNames.h"
#include "platform/HandOverMessage.h"
#include "platform/SingleInstance.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
QString socketIn(const QString &dir)
{
    // instanceSocketPath is compared with this path, so the file name here has to agree with the
    // one it uses.
    return QDir(dir).filePath("velquint.socket");
}

// Sends raw bytes to the running instance, as a peer of any kind could.
void sendRaw(const QString &socketPath, const QByteArray &bytes)
{
    QLocalSocket peer;
    peer.connectToServer(socketPath);
    QVERIFY(peer.waitForConnected(1000));
    peer.write(bytes);
    // With no bytes to send, waitForBytesWritten would return false, so the empty case is let
    // through first.
    QVERIFY(bytes.isEmpty() || peer.waitForBytesWritten(1000));
    peer.disconnectFromServer();
}
} // namespace

class SingleInstanceTest : public QObject
{
    Q_OBJECT
private slots:
    void handsAFileToTheRunningInstance_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("a file") << "/music/caf\u00e9 song.mid";
        QTest::newRow("a name that is not UTF-8") << decodeFileName("/music/caf\xe9.mid");
        // An empty name is a proper message too: the signal still comes, with an empty string.
        QTest::newRow("no file: only the window") << "";
    }
    void handsAFileToTheRunningInstance()
    {
        QFETCH(QString, file);
        QTemporaryDir dir;
        SingleInstance running(socketIn(dir.path()));
        // Nobody answers yet, so this call returns false and leaves the instance listening.
        QVERIFY(!running.handOver({}));
        QSignalSpy handedOver(&running, &SingleInstance::handedOver);

        SingleInstance later(socketIn(dir.path()));
        QVERIFY(later.handOver(file));
        // wait counts only signals emitted while it runs, so the test relies on handOver returning
        // before the running instance has read the message.
        QVERIFY(handedOver.wait(2000));
        QCOMPARE(handedOver.first().first().toString(), file);
    }

    void ignoresWhatIsNotAHandOver_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("a relative path") << HandOver::encode("song.mid");
        // The length is given because a plain literal would end at the NUL: 6 bytes, the NUL and 6
        // more make 13.
        QTest::newRow("a NUL in the path") << HandOver::encode(QByteArray("/a.mid\0/b.mid", 13));
        QTest::newRow("bytes after the message") << HandOver::encode("/a.mid") + "x";
        // Taken as a 32-bit length, the four FF bytes announce 4294967295 bytes in either byte
        // order.
        QTest::newRow("a length beyond any path") << QByteArray("\xff\xff\xff\xff/a.mid");
        // The last byte never comes, as sendRaw disconnects after what it has.
        QTest::newRow("shorter than its length") << HandOver::encode("/a.mid").chopped(1);
        QTest::newRow("a text command") << QByteArray("show\n");
        QTest::newRow("nothing") << QByteArray();
    }
    void ignoresWhatIsNotAHandOver()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        SingleInstance running(socketIn(dir.path()));
        QVERIFY(!running.handOver({}));
        QSignalSpy handedOver(&running, &SingleInstance::handedOver);

        sendRaw(socketIn(dir.path()), bytes);
        QVERIFY(!handedOver.wait(300));
        // The running instance still takes the next proper hand-over.
        QVERIFY(SingleInstance(socketIn(dir.path())).handOver("/a.mid"));
        QVERIFY(handedOver.wait(2000));
        // Had the malformed bytes got through late, their entry would stand first here.
        QCOMPARE(handedOver.first().first().toString(), "/a.mid");
    }

    void takesANameThatNobodyAnswers()
    {
        // A plain file, or a socket left by an instance that crashed.
        QTemporaryDir dir;
        // The temporary QFile closes at the end of the statement and leaves an empty plain file at
        // the socket's name.
        QFile(socketIn(dir.path())).open(QIODevice::WriteOnly);
        SingleInstance first(socketIn(dir.path()));
        QVERIFY(!first.handOver({}));
        // True only if the first instance really listens at the name, so it must have replaced the
        // plain file.
        QVERIFY(SingleInstance(socketIn(dir.path())).handOver({}));
    }

    void keepsItsSocketWhereOnlyTheUserMakesNames_data()
    {
        QTest::addColumn<int>("runtimeMode");
        QTest::addColumn<bool>("runtimeUsed");
        QTest::newRow("private runtime directory") << 0700 << true;
        // Others could not create names here, yet a directory they may enter is already passed
        // over for the fallback.
        QTest::newRow("runtime directory others may enter") << 0755 << false;
        QTest::newRow("runtime directory anyone may write") << 01777 << false;
    }
    void keepsItsSocketWhereOnlyTheUserMakesNames()
    {
        QFETCH(int, runtimeMode);
        QFETCH(bool, runtimeUsed);
        QTemporaryDir runtime, temp;
        QVERIFY(chmod(QFile::encodeName(runtime.path()).constData(), mode_t(runtimeMode)) == 0);
        const QString ownDir = QDir(temp.path()).filePath(QStringLiteral("velquint-runtime-%1").arg(getuid()));

        const QString socket = instanceSocketPath(runtime.path(), temp.path());
        QCOMPARE(socket, socketIn(runtimeUsed ? runtime.path() : ownDir));
        // temp starts empty, so a private directory in it was made by the call above; when the
        // runtime directory serves, none may appear.
        QCOMPARE(isPrivateDirectory(ownDir), !runtimeUsed);
    }

    void trustsNoFallbackDirectoryThatIsNotPrivate_data()
    {
        QTest::addColumn<QString>("squat");
        QTest::newRow("open to others") << "mode 755";
        QTest::newRow("a link to a private directory") << "link";
        QTest::newRow("a plain file") << "file";
        QTest::newRow("another user's") << "owner";
    }
    void trustsNoFallbackDirectoryThatIsNotPrivate()
    {
        QFETCH(QString, squat);
        QTemporaryDir temp, elsewhere;
        const QString ownDir = QDir(temp.path()).filePath(QStringLiteral("velquint-runtime-%1").arg(getuid()));
        if (squat == "mode 755") {
            QVERIFY(mkdir(QFile::encodeName(ownDir).constData(), 0755) == 0);
        } else if (squat == "link") {
            // The link's target is itself private, as QTemporaryDir makes it for the owner only,
            // so a check that followed the link would accept it.
            QVERIFY(QFile::link(elsewhere.path(), ownDir));
        } else if (squat == "file") {
            QVERIFY(QFile(ownDir).open(QIODevice::WriteOnly));
        } else {
            if (getuid() != 0)
                QSKIP("needs root to make a directory of another user");
            // The mode is the right one, so the owner is all that is wrong with this directory.
            QVERIFY(mkdir(QFile::encodeName(ownDir).constData(), 0700) == 0);
            // Root of a user namespace (as the isolated test runner may
            // be) has no other user to give the directory to.
            if (chown(QFile::encodeName(ownDir).constData(), 65534, 65534) != 0)
                QSKIP("no other user to give a directory to here");
        }
        // The empty runtime path leaves only the occupied fallback, and an empty result says that
        // there is no place for a socket.
        QCOMPARE(instanceSocketPath(QString(), temp.path()), QString());
        // With no safe place the instance runs alone: it neither asks nor listens.
        SingleInstance alone{QString()};
        QVERIFY(!alone.handOver("/a.mid"));
    }

    // A flood of connections while the program has no descriptor left to
    // take them: those are refused, the socket keeps listening, and the next
    // start still hands its file over.
    void keepsListeningWhenItRunsOutOfFiles()
    {
        QTemporaryDir dir;
        const QString socketPath = socketIn(dir.path());
        SingleInstance running(socketPath);
        QVERIFY(!running.handOver({}));
        QSignalSpy handedOver(&running, &SingleInstance::handedOver);

        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        // The structure was zeroed and one byte less than its size is copied, so the path stays
        // terminated.
        std::strncpy(address.sun_path, QFile::encodeName(socketPath).constData(), sizeof address.sun_path - 1);
        rlimit saved = {};
        QVERIFY(getrlimit(RLIMIT_NOFILE, &saved) == 0);
        rlimit low = saved;
        // Leaves room for about 40 more descriptors. Both ends of a connection are in this
        // process, so each accepted peer takes two and some 20 of them use up the room.
        low.rlim_cur = rlim_t(QDir("/proc/self/fd").entryList(QDir::Files | QDir::System).size() + 40);
        QVERIFY(setrlimit(RLIMIT_NOFILE, &low) == 0);
        QList<int> peers;
        // Ends when socket() fails for want of a descriptor. The sockets do not block, so a full
        // queue of waiting connections cannot hang the loop.
        for (int fd; (fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)) >= 0;) {
            // The result does not matter: a peer that could not connect still holds its
            // descriptor.
            [[maybe_unused]] const int connected =
                ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
            peers << fd;
            QCoreApplication::processEvents(); // the instance takes them as they come
        }
        QTest::qWait(300); // and meets the peers it has no descriptor for
        for (const int fd : std::as_const(peers))
            ::close(fd);
        // The limit covers the whole process, the listener and the next sender alike, so it goes
        // back up before the hand-over.
        QVERIFY(setrlimit(RLIMIT_NOFILE, &saved) == 0);

        QVERIFY(QFileInfo::exists(socketPath));
        QVERIFY(SingleInstance(socketPath).handOver("/after.mid"));
        QVERIFY(handedOver.wait(5000));
        QCOMPARE(handedOver.last().first().toString(), "/after.mid");
    }
};

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "tst_singleinstance.moc"
