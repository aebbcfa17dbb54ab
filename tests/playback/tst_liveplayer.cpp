#include "common/ProgramDir.h"
#include "playback/LivePlayer.h"
#include "playback/RendererProcess.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// A stand-in renderer running the emacs interface, its output read as it
// comes, and a player on it.
struct LiveRun
{
    explicit LiveRun(int pieceSeconds, int secondMs)
    {
        qputenv("STANDIN_PIECE_SECONDS", QByteArray::number(pieceSeconds));
        qputenv("STANDIN_SECOND_MS", QByteArray::number(secondMs));
        qputenv("STANDIN_MISSING", "missing.mid");
        QVERIFY(renderer.start(programDir.path("timidity.exe"), {"-iet", "--", "emacs"}));
        reading.setInterval(5);
        QObject::connect(&reading, &QTimer::timeout, &player, &LivePlayer::readOutput);
        reading.start();
    }

    ProgramDir programDir;
    RendererProcess renderer;
    LivePlayer player{renderer};
    QTimer reading;
    QSignalSpy positions{&player, &LivePlayer::positionChanged};
    QSignalSpy ends{&player, &LivePlayer::ended};
};

QList<int> seconds(const QSignalSpy &spy)
{
    QList<int> values;
    for (const QList<QVariant> &signal : spy)
        values << signal.at(0).toInt();
    return values;
}

} // namespace

// A piece played and steered through the renderer's emacs interface.
class LivePlayerTest : public QObject
{
    Q_OBJECT
private slots:
    // The piece plays to its end, which ends the renderer, too.
    void playsToTheEndAndEndsTheRenderer()
    {
        LiveRun run(3, 20);
        QSignalSpy lengths(&run.player, &LivePlayer::lengthChanged);
        QVERIFY(run.player.play(run.programDir.path("timidity.cfg")));
        QTRY_COMPARE_WITH_TIMEOUT(run.ends.size(), 1, 30000);
        QCOMPARE(run.ends.first().at(0).toString(), QString());
        QCOMPARE(lengths.first().at(0).toInt(), 3);
        QCOMPARE(seconds(run.positions), (QList<int>{1, 2, 3}));
        QTRY_COMPARE_WITH_TIMEOUT(run.renderer.process().state(), QProcess::NotRunning, 30000);
    }

    // Commands given together all take effect: each waits for the answer to
    // the one before. (Positions a later seek made stale may not show.)
    void sendsCommandsOneAtATime()
    {
        LiveRun run(60, 60000);
        QVERIFY(run.player.play(run.programDir.path("timidity.cfg")));
        run.player.seekTo(40);
        run.player.seekBy(-5);
        run.player.changeVolume(3);
        run.player.seekBy(10);
        QTRY_COMPARE_WITH_TIMEOUT(run.player.trace().positionSeconds(), 45, 30000);
        QVERIFY(seconds(run.positions).contains(35));
        QCOMPARE(run.player.adjustments().volumePercent(), 143);
        QCOMPARE(run.ends.size(), 0);
    }

    // Nothing is written to a renderer that Pause has stopped: it would get
    // the commands in one read and act on the first alone. They go on release.
    void holdsCommandsWhileHeld()
    {
        LiveRun run(60, 60000);
        QVERIFY(run.player.play(run.programDir.path("timidity.cfg")));
        QTRY_COMPARE_WITH_TIMEOUT(run.player.trace().lengthSeconds(), 60, 30000);
        run.player.setHeld(true);
        run.player.seekTo(30);
        run.player.changeVolume(2);
        QTest::qWait(300);
        QCOMPARE(run.player.trace().positionSeconds(), 0);
        run.player.setHeld(false);
        QTRY_COMPARE_WITH_TIMEOUT(run.player.trace().positionSeconds(), 30, 30000);
    }

    // A resume right after the pause is not lost with it in one read: the
    // piece goes on and ends.
    void resumesRightAfterAPause()
    {
        LiveRun run(3, 100);
        QVERIFY(run.player.play(run.programDir.path("timidity.cfg")));
        QTRY_COMPARE_WITH_TIMEOUT(run.player.trace().lengthSeconds(), 3, 30000);
        QVERIFY(run.player.pause());
        run.player.resume();
        QTRY_COMPARE_WITH_TIMEOUT(run.ends.size(), 1, 30000);
    }

    // A piece started again part of the way through plays from there.
    void startsWhereItIsAsked()
    {
        LiveRun run(60, 60000);
        QVERIFY(run.player.play(run.programDir.path("timidity.cfg"), {}, 42));
        QTRY_COMPARE_WITH_TIMEOUT(run.player.trace().positionSeconds(), 42, 30000);
        QVERIFY(!seconds(run.positions).contains(1));
    }

    // A piece that cannot be read ends at once and says why.
    void endsWithTheReasonWhenThePieceCannotPlay()
    {
        LiveRun run(60, 60000);
        QVERIFY(run.player.play(run.programDir.path("missing.mid")));
        QTRY_COMPARE_WITH_TIMEOUT(run.ends.size(), 1, 30000);
        QVERIFY(run.ends.first().at(0).toString().endsWith("missing.mid: No such file or directory"));
        QTRY_COMPARE_WITH_TIMEOUT(run.renderer.process().state(), QProcess::NotRunning, 30000);
    }

    // Volume stays within what the renderer can do; no command is sent
    // when it is already at the end of the range.
    void keepsVolumeInRange()
    {
        LiveRun run(60, 60000);
        QVERIFY(run.player.play(run.programDir.path("timidity.cfg")));
        QSignalSpy changes(&run.player, &LivePlayer::adjustmentsChanged);
        run.player.changeVolume(100);
        run.player.changeVolume(1);
        run.player.changeVolume(-200);
        QCOMPARE(changes.size(), 2);
        QCOMPARE(run.player.adjustments().volumePercent(), 0);
    }
};

QTEST_GUILESS_MAIN(LivePlayerTest)
#include "tst_liveplayer.moc"
