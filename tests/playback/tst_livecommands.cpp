/*
 * Checks the exact text produced for each steering command, how a set of tempo, key and volume
 * steps turns into commands, and the percentages those steps are shown as. It compares returned
 * values only, so no renderer is started.
 */
#include "playback/LiveCommands.h"

#include <QtTest>

// The lines that steer a playing renderer.
class LiveCommandsTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs this with spellsEachCommand by the _data suffix; the column names and types
    // must match the QFETCH lines there.
    void spellsEachCommand_data()
    {
        QTest::addColumn<QList<QByteArray>>("commands");
        QTest::addColumn<QList<QByteArray>>("lines");
        using namespace LiveCommands;
        QTest::newRow("seek to 0") << seekTo(0) << QList<QByteArray>{"b9999"};
        // An absolute seek is built from relative ones: far enough back to reach the start, then
        // 75 forward. Seeking to 0 needs no second line.
        QTest::newRow("seek to 75") << seekTo(75) << QList<QByteArray>{"b9999", "f75"};
        QTest::newRow("forward") << QList<QByteArray>{seekBy(5)} << QList<QByteArray>{"f5"};
        QTest::newRow("back") << QList<QByteArray>{seekBy(-5)} << QList<QByteArray>{"b5"};
        QTest::newRow("louder, softer") << QList<QByteArray>{changeVolume(2), changeVolume(-1)}
                                        << QList<QByteArray>{"V2", "v1"};
        QTest::newRow("key") << QList<QByteArray>{transpose(3), transpose(-12)} << QList<QByteArray>{"+3", "-12"};
        QTest::newRow("tempo") << QList<QByteArray>{changeTempo(1), changeTempo(-2)} << QList<QByteArray>{">1", "<2"};
        QTest::newRow("pause, end") << QList<QByteArray>{togglePause(), endPiece()} << QList<QByteArray>{" ", "L"};
        // The fields are tempo, key and volume steps, and the lines come out in that order.
        QTest::newRow("adjusted piece") << LiveAdjustments{2, -1, 3}.commandsFromNormal()
                                        << QList<QByteArray>{">2", "-1", "V3"};
        // A step count of zero yields no line.
        QTest::newRow("normal piece") << LiveAdjustments{}.commandsFromNormal() << QList<QByteArray>{};
    }
    void spellsEachCommand()
    {
        QFETCH(QList<QByteArray>, commands);
        QFETCH(QList<QByteArray>, lines);
        QCOMPARE(commands, lines);
    }

    // The path is the rest of the line: blanks and UTF-8 pass, a line break
    // or a relative name cannot.
    void playsOnlyWhatOneLineCanName()
    {
        QCOMPARE(LiveCommands::play("/music/a b/ñ.mid"), QByteArray("PLAY /music/a b/\xc3\xb1.mid"));
        QVERIFY(!LiveCommands::play("/music/a\nb.mid"));
        QVERIFY(!LiveCommands::play("a.mid"));
    }

    void showsTempoAndVolumeAsPercent()
    {
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments. Twelve steps halve or double the tempo, so one step is 2^(1/12), about 1.06.
        QCOMPARE((LiveAdjustments{1, 0, 0}.tempoPercent()), 106);
        QCOMPARE((LiveAdjustments{-12, 0, 0}.tempoPercent()), 50);
        QCOMPARE((LiveAdjustments{0, 0, LiveAdjustments::kLeastVolumeSteps}.volumePercent()), 0);
        // 1143 is 800 of 70, rounded, which is 73 steps up.
        QCOMPARE((LiveAdjustments{0, 0, LiveAdjustments::kMostVolumeSteps}.volumePercent()), 1143);
        // What is heard against the piece's own level: the renderer starts at 70
        // and steps by 10, so three steps down leave 40 of 70.
        QCOMPARE((LiveAdjustments{0, 0, -3}.volumePercent()), 57);
        QCOMPARE((LiveAdjustments{0, 0, 1}.volumePercent()), 114);
        // Seven steps of 10 take 70 to exactly 0.
        QCOMPARE(LiveAdjustments::kLeastVolumeSteps, -7);
    }
};

QTEST_APPLESS_MAIN(LiveCommandsTest)
#include "tst_livecommands.moc"
