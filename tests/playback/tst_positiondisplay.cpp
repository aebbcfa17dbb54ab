#include "common/Controls.h"
#include "playback/RendererSession.h"
#include "common/MidiFixture.h"
#include "common/ProgramDir.h"
#include "common/ScriptedDialogs.h"

#include <QLabel>
#include <QtTest>

using namespace Smf;

// The length of the loaded file and the position while it plays, beside the
// clock, which keeps its own text. The position is the clock's count, so it
// stands while the clock is paused.
class PositionDisplayTest : public QObject
{
    Q_OBJECT
private slots:
    void showsLengthAndPosition_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<QString>("after61Ticks");
        // 480 ticks a quarter at the default tempo: 960 ticks a second.
        QTest::newRow("a piece of 2:05") << file(0, 480, {timed(0, noteOn(60)) + timed(125 * 960, noteOn(62))})
                                         << "00:00 / 02:05"
                                         << "01:01 / 02:05";
        QTest::newRow("not readable") << QByteArray("not a MIDI file") << "00:00 / --:--"
                                      << "01:01 / --:--";
    }

    void showsLengthAndPosition()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, loaded);
        QFETCH(QString, after61Ticks);
        ScriptedDialogs dialogs;
        ProgramDir dir;
        dir.writeFile("song.mid", content);
        auto window = dir.startWindow();
        QCOMPARE(label(window, "PositionText")->text(), QString()); // nothing loaded yet

        dialogs.fileAnswers << dir.path("song.mid");
        window->MenuItem2Click();
        QCOMPARE(label(window, "PositionText")->text(), loaded);

        for (int tick = 0; tick < 61; ++tick)
            window->Timer1Timer();
        QCOMPARE(label(window, "StaticText2")->text(), QStringLiteral("01:01"));
        QCOMPARE(label(window, "PositionText")->text(), after61Ticks);

        window->session().stop(); // the clock's count goes back to zero, its display stays
        QCOMPARE(label(window, "StaticText2")->text(), QStringLiteral("01:01"));
        QCOMPARE(label(window, "PositionText")->text(), loaded);
    }

    // A file of many megabytes (here 3 MB of tempo changes) is read beside
    // the window: loading it returns at once, and its length shows when known.
    void aLargeFileShowsItsLengthWhenRead()
    {
        ScriptedDialogs dialogs;
        ProgramDir dir;
        QByteArray track = timed(0, noteOn(60));
        const QByteArray sameTempo = timed(0, tempo(500000));
        track.reserve(3 * 1024 * 1024 + 100);
        while (track.size() < 3 * 1024 * 1024)
            track += sameTempo;
        track += timed(125 * 960, noteOn(62)) + timed(0, endOfTrack());
        dir.writeFile("large.mid", file(0, 480, {track}));
        auto window = dir.startWindow();
        dialogs.fileAnswers << dir.path("large.mid");
        window->MenuItem2Click();
        QCOMPARE(label(window, "PositionText")->text(), QStringLiteral("00:00 / --:--"));
        QTRY_COMPARE_WITH_TIMEOUT(label(window, "PositionText")->text(), QStringLiteral("00:00 / 02:05"), 30000);
    }

    // The new text sits in free space: every control keeps its place.
    void overlapsNoOtherControl()
    {
        ProgramDir dir;
        auto window = dir.startWindow();
        const QRect position = label(window, "PositionText")->geometry();
        for (QWidget *control : window->centralWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (control != label(window, "PositionText") && control->isVisibleTo(window.get()))
                QVERIFY2(!control->geometry().intersects(position), qPrintable(control->objectName()));
        }
    }
};

QTEST_MAIN(PositionDisplayTest)
#include "tst_positiondisplay.moc"
