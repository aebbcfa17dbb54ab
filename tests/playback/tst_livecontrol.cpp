#include "common/Controls.h"
#include "common/MidiFixture.h"
#include "common/ProgramDir.h"
#include "playback/RendererSession.h"
#include "settings/PlayerSettings.h"
#include "ui/ChannelView.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>

#include <functional>

namespace {

constexpr int kGenerous = 30000; // a hang guard, not a measure

// Plays the loaded file; once it can be steered, runs `whilePlaying` and
// then stops it. Returns when the play has ended.
void playAndThen(TForm1 &window, const std::function<void()> &whilePlaying)
{
    QMetaObject::Connection started;
    started = QObject::connect(&window.session(), &RendererSession::liveControlChanged, &window, [&](bool live) {
        if (!live)
            return;
        QObject::disconnect(started);
        QTimer::singleShot(0, &window, [&] {
            whilePlaying();
            window.Button2Click();
        });
    });
    window.Button1Click();
    QObject::disconnect(started);
}

// Plays the loaded file, calling `step` every 20 ms from the window's own
// events, as a user's clicks would come (a step must not wait: play nests
// the event loop), until a step stops the play or a generous guard does.
void playTakingSteps(TForm1 &window, const std::function<void()> &step)
{
    QTimer steps;
    steps.setInterval(20);
    QObject::connect(&steps, &QTimer::timeout, step);
    steps.start();
    QTimer::singleShot(kGenerous, &window, [&] { window.Button2Click(); }); // a hang guard
    window.Button1Click();
}

QSlider *positionBar(TForm1 &window)
{
    return control<QSlider>(window, "PositionSlider");
}

void press(TForm1 &window, const QKeySequence &key)
{
    QTest::keySequence(&window, key);
}

// Plays the loaded file; the lyric line as the window showed it at each change.
QStringList lyricLinesShownByPlay(TForm1 &window)
{
    QStringList shown;
    const QMetaObject::Connection shows = QObject::connect(&window.session(), &RendererSession::lyricChanged,
                                                           [&] { shown << label(window, "LyricText")->text(); });
    window.Button1Click();
    QObject::disconnect(shows);
    return shown;
}

} // namespace

// Seeking, tempo, key, volume and lyrics from the main window, with the
// stand-in renderer speaking the interactive interface.
class LiveControlTest : public QObject
{
    Q_OBJECT
private slots:
    // Every way to seek lands the piece, the clock and the bar where asked.
    void seeksWhereTheUserAsks_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("expected");
        QTest::newRow("click at three quarters") << "click" << 75;
        QTest::newRow("Right") << "Right" << 45;
        QTest::newRow("Left") << "Left" << 35;
        QTest::newRow("Left near the start stops at it") << "Left twice from 5" << 0;
        QTest::newRow("Home") << "Home" << 0;
        QTest::newRow("drag and let go") << "drag" << 20;
        QTest::newRow("press on the track, drag and let go") << "scrub" << 50;
        QTest::newRow("past the end stops at the length") << "seek 500" << 100;
    }
    void seeksWhereTheUserAsks()
    {
        QFETCH(QString, how);
        QFETCH(int, expected);
        ProgramDir dir;
        auto window = dir.startActiveWindow();
        const QPoint placed = window->pos();
        window->MenuItem23Click();
        window->session().setCurrentFile(QStringLiteral("a.mid"));
        // Slow seconds: the piece does not move on while the test looks.
        StandInPiece piece(100, 60000);
        QSignalSpy seeks(&window->session(), &RendererSession::seeked);
        int heard = -1;
        playAndThen(*window, [&] {
            QVERIFY(positionBar(*window)->isEnabled());
            QTRY_COMPARE_WITH_TIMEOUT(positionBar(*window)->maximum(), 100, kGenerous);
            if (how.startsWith("Left") || how == "Right" || how == "Home")
                window->seekTo(how.endsWith("from 5") ? 5 : 40);
            QSlider *bar = positionBar(*window);
            if (how == "click") {
                QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() * 3 / 4, bar->height() / 2));
            } else if (how == "scrub") {
                const int y = bar->height() / 2;
                QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(bar->width() / 4, y));
                for (int x = bar->width() / 4; x <= bar->width() / 2; x += 4)
                    QTest::mouseMove(bar, QPoint(x, y));
                QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, y));
            } else if (how == "drag") {
                bar->setSliderDown(true);
                bar->setSliderPosition(20);
                bar->setSliderDown(false);
            } else if (how == "seek 500") {
                window->seekTo(500);
            } else {
                const QString key = how.section(' ', 0, 0);
                const int times = how.contains("twice") ? 2 : 1;
                for (int i = 0; i < times; ++i)
                    press(*window, QKeySequence(key));
            }
            QTRY_VERIFY_WITH_TIMEOUT(seeks.size() > 0, kGenerous);
            // Time for the renderer's answer: the position it reports then
            // must say the same.
            QTest::qWait(300);
            heard = window->session().positionSeconds();
            QCOMPARE(label(window, "StaticText2")->text(), QStringLiteral("%1:%2")
                                                               .arg(heard / 60, 2, 10, QLatin1Char('0'))
                                                               .arg(heard % 60, 2, 10, QLatin1Char('0')));
            QCOMPARE(bar->value(), heard);
        });
        // A click lands within a second or two of its point, as pixels go.
        QVERIFY2(qAbs(heard - expected) <= (how == "click" || how == "scrub" ? 2 : 0),
                 qPrintable(QString::number(heard)));
        QCOMPARE(window->pos(), placed);             // the bar's mouse never moves the window
        QVERIFY(!positionBar(*window)->isEnabled()); // nothing plays
        QVERIFY(!action(window, "MenuItemForward")->isEnabled());
    }

    // A piece that plays to its end leaves the clock at its length, never past.
    void theClockNeverPassesTheLength()
    {
        ProgramDir dir;
        auto window = dir.startWindow();
        window->session().setCurrentFile(QStringLiteral("a.mid"));
        StandInPiece piece(3, 50);
        QSignalSpy positions(&window->session(), &RendererSession::positionChanged);
        window->Button1Click();
        QVERIFY(positions.size() >= 3);
        QCOMPARE(window->session().positionSeconds(), 3);
        QCOMPARE(window->session().clockText(), QStringLiteral("00:03"));
        QVERIFY(button(window, "Button1")->isEnabled());
        QVERIFY(!positionBar(*window)->isEnabled());
    }

    // The A-B loop from File > Playback: once B is set the piece goes back
    // to A each time B is heard, and goes on past B once the loop is ended.
    void anABLoopGoesBackFromBToA()
    {
        ProgramDir dir;
        auto window = dir.startActiveWindow();
        window->session().setCurrentFile(QStringLiteral("a.mid"));
        StandInPiece piece(100, 100);
        RendererSession &session = window->session();
        QList<int> jumpsTo;
        connect(&session, &RendererSession::seeked, [&](int seconds) { jumpsTo << seconds; });
        int step = 0;
        int furthestWhileLooping = 0;
        int earliestWhileLooping = 100;
        playTakingSteps(*window, [&] {
            if (!session.liveControlAvailable())
                return;
            const int at = session.positionSeconds();
            if (step == 0 && at >= 2) {
                action(window, "MenuItemLoopA")->trigger();
                step = 1;
            } else if (step == 1 && at >= 5) {
                action(window, "MenuItemLoopB")->trigger();
                step = 2;
            } else if (step == 2) {
                furthestWhileLooping = std::max(furthestWhileLooping, at);
                earliestWhileLooping = std::min(earliestWhileLooping, at);
                if (jumpsTo.size() >= 3) {
                    QVERIFY(action(window, "MenuItemEndLoop")->isEnabled());
                    action(window, "MenuItemEndLoop")->trigger();
                    step = 3;
                }
            } else if (step == 3 && at >= 8) {
                step = 4;
                window->Button2Click();
            }
        });

        QCOMPARE(step, 4);
        const int a = jumpsTo.value(0);
        QVERIFY2(a >= 2 && a <= 3, qPrintable(QString::number(a)));
        QCOMPARE(jumpsTo.mid(0, 3), QList<int>(3, a));
        // Within the renderer's second either side: never past B, never before A.
        QVERIFY2(furthestWhileLooping <= 7, qPrintable(QString::number(furthestWhileLooping)));
        QCOMPARE(earliestWhileLooping, a);
        QVERIFY(!action(window, "MenuItemEndLoop")->isEnabled());
    }

    // Tempo, key and volume show while a piece plays, reset for the next one
    // unless the user keeps them, and the choice is stored.
    // Choosing the channels heard starts the piece again where it is, in a
    // renderer told which channels to leave out, with the tempo kept; all
    // channels again gives a renderer without them.
    void channelsChosenStartThePieceAgainWhereItIs()
    {
        ProgramDir dir;
        auto window = dir.startActiveWindow();
        window->session().setCurrentFile(QStringLiteral("a.mid"));
        StandInPiece piece(100, 200);
        RendererSession &session = window->session();
        const auto runs = [&] { return dir.readFile("standin.log").count('\n'); };
        // Each step acts once what it waits for has come, from the window's
        // own events, as a user's clicks would.
        int step = 0;
        int mutedAt = 0;
        int tempoAfterRestart = 0;
        playTakingSteps(*window, [&] {
            if (!session.liveControlAvailable())
                return;
            if (step == 0) {
                session.changeTempo(2);
                step = 1;
            } else if (step == 1 && session.positionSeconds() >= 3) {
                mutedAt = session.positionSeconds();
                ChannelChoice choice;
                choice.toggleMute(1);
                choice.toggleMute(9);
                session.chooseChannels(choice);
                step = 2;
            } else if (step == 2 && runs() == 2 && session.positionSeconds() > mutedAt) {
                tempoAfterRestart = session.adjustments().tempoSteps;
                session.chooseChannels({});
                step = 3;
            } else if (step == 3 && runs() == 3) {
                step = 4;
                window->Button2Click();
            }
        });

        QCOMPARE(step, 4);
        QCOMPARE(tempoAfterRestart, 2);
        const QList<QByteArray> logged = dir.readFile("standin.log").trimmed().split('\n');
        QCOMPARE(logged.size(), 3);
        QVERIFY(!logged[0].contains("\t-Q\t"));
        QVERIFY2(logged[1].contains("\t-Q\t2,10\t"), logged[1].constData());
        QVERIFY(!logged[2].contains("\t-Q\t"));
        QVERIFY(session.lastPassFailure().isEmpty());
        QVERIFY(console(window)->toPlainText().contains("Channels not heard: 2, 10."));
    }

    // In the window: a click on a channel mutes it, Ctrl and a click solos
    // one, Hear All Channels clears both, each taking effect in what plays;
    // SoundFont > Apply to What Plays Now starts it again too.
    void channelClicksAndApplyNowReachWhatPlays()
    {
        ProgramDir dir;
        auto window = dir.startActiveWindow();
        window->session().setCurrentFile(QStringLiteral("a.mid"));
        StandInPiece piece(100, 200);
        window->showChannels(true);
        auto *view = control<ChannelView>(*window, "ChannelView");
        const auto runs = [&] { return dir.readFile("standin.log").count('\n'); };
        const auto columnOf = [view](int channel) { return view->rowOf(channel).center(); };
        QAction *applyNow = action(window, "MenuItemApplyNow");
        QAction *hearAll = action(window, "MenuItemHearAllChannels");
        QVERIFY(!applyNow->isEnabled());
        int step = 0;
        QStringList seen;
        playTakingSteps(*window, [&] {
            if (!window->session().liveControlAvailable() || runs() != step + 1)
                return;
            seen << window->session().channelChoice().silentChannels();
            switch (step++) {
            case 0:
                QTest::mouseClick(view, Qt::LeftButton, {}, columnOf(2));
                break;
            case 1:
                QTest::mouseClick(view, Qt::LeftButton, Qt::ControlModifier, columnOf(0));
                break;
            case 2:
                seen << (hearAll->isEnabled() ? "all offered" : "all not offered");
                hearAll->trigger();
                break;
            case 3:
                applyNow->trigger();
                break;
            default:
                window->Button2Click();
            }
        });

        QCOMPARE(seen,
                 (QStringList{"", "3", "2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16", "all offered", "", ""}));
        const QList<QByteArray> logged = dir.readFile("standin.log").trimmed().split('\n');
        QCOMPARE(logged.size(), 5);
        QVERIFY2(logged[1].contains("\t-Q\t3\t"), logged[1].constData());
        QVERIFY2(logged[2].contains("\t-Q\t0,-1\t"), logged[2].constData());
        QVERIFY(!logged[3].contains("\t-Q\t") && !logged[4].contains("\t-Q\t"));
        QVERIFY(!hearAll->isEnabled());
        QVERIFY(!applyNow->isEnabled());
    }

    void tempoKeyAndVolumeCarryOverOnlyWhenKept_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::newRow("reset for the next piece") << false;
        QTest::newRow("kept") << true;
    }
    void tempoKeyAndVolumeCarryOverOnlyWhenKept()
    {
        QFETCH(bool, keep);
        ProgramDir dir;
        auto window = dir.startActiveWindow();
        window->MenuItem23Click();
        window->session().setCurrentFile(QStringLiteral("a.mid"));
        StandInPiece piece(100, 60000);
        if (keep)
            action(window, "MenuItemKeepTempoKeyVolume")->trigger();
        QLabel *shown = label(window, "TempoKeyVolumeText");
        playAndThen(*window, [&] {
            for (const QKeySequence &key :
                 {QKeySequence(Qt::Key_BracketRight), QKeySequence(Qt::Key_BracketRight),
                  QKeySequence(Qt::CTRL | Qt::Key_BracketLeft), QKeySequence(Qt::CTRL | Qt::Key_Up)})
                press(*window, key);
            QTRY_COMPARE_WITH_TIMEOUT(shown->text(), QStringLiteral("Tempo 112%  Key -1  Vol 114%"), kGenerous);
            QVERIFY(shown->isVisible());
            QVERIFY(action(window, "MenuItemNormalTempoKeyVolume")->isEnabled());
        });
        playAndThen(*window, [&] {
            QCOMPARE(window->session().adjustments().tempoSteps, keep ? 2 : 0);
            QCOMPARE(window->session().adjustments().keySemitones, keep ? -1 : 0);
            action(window, "MenuItemNormalTempoKeyVolume")->trigger();
            QTRY_COMPARE_WITH_TIMEOUT(shown->text(), QStringLiteral("Tempo 100%  Key 0  Vol 100%"), kGenerous);
        });
        QCOMPARE(dir.readFile("playerConfig.ini").contains("keepTempoKeyVolume=1\r\n"), keep);
        if (keep) { // after the keys that were there before
            const QByteArray settings = dir.readFile("playerConfig.ini");
            QVERIFY(settings.indexOf("languageCHS=") < settings.indexOf("keepTempoKeyVolume="));
        }
        auto restarted = dir.startWindow();
        QCOMPARE(action(restarted, "MenuItemKeepTempoKeyVolume")->isChecked(), keep);
        QCOMPARE(restarted->session().keepAdjustments(), keep);
    }

    // A karaoke piece's lyric line shows as it is sung, a line at a time.
    void showsTheLyricLineAsItIsSung()
    {
        ProgramDir dir;
        auto window = dir.startWindow();
        window->session().setCurrentFile(QStringLiteral("a.kar"));
        StandInPiece piece(6, 150);
        piece.set("STANDIN_LYRICS", "@KMIDI KARAOKE FILE|Twin|kle, |/Lit|tle");
        // The line goes when the piece ends.
        QCOMPARE(lyricLinesShownByPlay(*window), (QStringList{"Twin", "Twinkle, ", "Lit", "Little", ""}));
    }

    // A karaoke file from China holds its lyrics in GBK: they show as Chinese,
    // read with the encoding of all the file's texts, syllable by syllable.
    void showsLyricsInTheFilesOwnEncoding()
    {
        using namespace Smf;
        const QByteArray gbkTitle = "\xbf\xa8\xc0\xadOK \xb8\xe8\xc7\xfa";                      // 卡拉OK 歌曲
        const QByteArray gbkLyric = "\xd4\xc2\xc1\xc1\xb4\xfa\xb1\xed\xce\xd2\xb5\xc4\xd0\xc4"; // 月亮代表我的心
        const auto text = [](int type, const QByteArray &bytes) {
            return timed(0, QByteArray("\xff") + char(type) + varLength(quint32(bytes.size())) + bytes);
        };
        ProgramDir dir;
        QVERIFY(write(dir.path("song.kar"), file(0, 480,
                                                 {text(3, gbkTitle) + text(5, gbkLyric) + timed(0, noteOn(60))
                                                  + timed(480, noteOff(60)) + timed(0, endOfTrack())})));
        auto window = dir.startWindow();
        window->session().setCurrentFile(dir.path("song.kar"));
        window->session().showLengthOf(dir.path("song.kar")); // as loading it does: its length and texts are read
        StandInPiece piece(4, 150);
        piece.set("STANDIN_LYRICS", "\xd4\xc2\xc1\xc1|\xb4\xfa\xb1\xed|/\xce\xd2");
        QCOMPARE(lyricLinesShownByPlay(*window),
                 (QStringList{QStringLiteral("月亮"), QStringLiteral("月亮代表"), QStringLiteral("我"), ""}));
    }

    // The picture of the channels takes the console's place and moves while
    // notes sound.
    void theChannelViewTakesTheConsolesPlace()
    {
        ProgramDir dir;
        auto window = dir.startActiveWindow(); // compact: the console's place is hidden
        window->session().setCurrentFile(QStringLiteral("a.mid"));
        StandInPiece piece(100, 100);
        action(window, "MenuItemShowChannels")->trigger();
        auto *view = window->findChild<ChannelView *>("ChannelView");
        QVERIFY(view->isVisible());
        // Showing the channels shows the place they take, inside the window.
        QVERIFY(window->rect().contains(view->mapTo(window.get(), view->rect().center())));
        QVERIFY(!console(window)->isVisible());
        bool drew = false;
        playAndThen(*window, [&] {
            QTRY_VERIFY_WITH_TIMEOUT(view->isDrawing(), kGenerous);
            drew = true;
        });
        QVERIFY(drew);
        QVERIFY(!view->isDrawing()); // nothing plays: no frames
        action(window, "MenuItemShowChannels")->trigger();
        QVERIFY(console(window)->isVisible());
    }
};

QTEST_MAIN(LiveControlTest)
#include "tst_livecontrol.moc"
