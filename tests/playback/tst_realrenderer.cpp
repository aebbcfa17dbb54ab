#include "common/Controls.h"
#include "playback/RendererSession.h"
#include "common/MidiFixture.h"
#include "common/ProgramDir.h"
#include "common/ScriptedDialogs.h"
#include "common/WavFile.h"
#include "playback/LivePlayer.h"
#include "playback/RendererCommand.h"
#include "playback/RendererProcess.h"

#include <QPlainTextEdit>
#include <QElapsedTimer>
#include <QTimer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

// The program driving the real TiMidity++.
class RealRendererTest : public QObject
{
    Q_OBJECT
private slots:
    void convertsAMidiFileToAWavFileBesideIt()
    {
        ScriptedDialogs dialogs;
        ProgramDir dir(ProgramDir::RendererKind::Real);
        QDir(dir.dir()).mkpath("my songs");
        const QString midi = dir.path("my songs/tune.mid");
        QVERIFY(writeTestMidi(midi));
        auto window = dir.startWindow();
        window->session().setCurrentFile(midi);
        window->Button3Click();
        QVERIFY(dialogs.shown.isEmpty());
        const WavFacts wav = inspectWav(dir.readFile("my songs/tune.wav"));
        QVERIFY(wav.riff);
        QVERIFY2(wav.peak > 1000, qPrintable(QString::number(wav.peak)));
        QVERIFY(!window->session().RefreshList());
    }

    void playsThroughTheRealRendererToTheEnd()
    {
        ProgramDir dir(ProgramDir::RendererKind::Real);
        QVERIFY(writeTestMidi(dir.path("tune.mid"), 0, 2));
        auto window = dir.startWindow();
        window->session().setCurrentFile(dir.path("tune.mid"));
        window->session().play(); // TIMIDITY_PCM_NAME=null: played to nowhere
        QVERIFY(!window->session().RefreshList());
        QVERIFY(!console(window)->toPlainText().isEmpty()); // what it printed first
    }

    // The console shows the renderer's lines as it prints them, its error
    // lines among them, not when it ends or fills a buffer. (TiMidity++ itself
    // waits a second before it starts when a configuration file it reads has
    // an error, as Debian's system file has when a file it sources is missing.)
    void consoleShowsTheRenderersLinesAsTheyCome()
    {
        ScriptedDialogs dialogs;
        ProgramDir dir(ProgramDir::RendererKind::Real);
        dir.writeFile("timidity.cfg", "dir .\r\ndir .\r\n\r\nsoundfont /nowhere/gone.sf2\r\n"
                                      "soundfont TimGM6mb.sf2\r\n\r\n");
        QVERIFY(writeTestMidi(dir.path("long.mid"), 0, 400)); // 100 seconds
        auto window = dir.startWindow();
        window->session().setCurrentFile(dir.path("long.mid"));
        QElapsedTimer sincePlay;
        qint64 playingShownAt = -1;
        QTimer watch;
        watch.setInterval(10);
        connect(&watch, &QTimer::timeout, [&] {
            if (playingShownAt < 0 && console(window)->toPlainText().contains("MIDI file: " + dir.path("long.mid")))
                playingShownAt = sincePlay.elapsed();
            if (sincePlay.elapsed() > 2500)
                window->Button2Click();
        });
        sincePlay.start();
        watch.start();
        window->session().play();
        qInfo("The piece's first line shown %lld ms after Play", playingShownAt);
        QVERIFY(playingShownAt >= 0);
        QVERIFY2(console(window)->toPlainText().contains("/nowhere/gone.sf2: No such file or directory"),
                 qPrintable(console(window)->toPlainText()));
    }

    // A seek reaches the real renderer: the positions it reports next count
    // from the new place, never from before it.
    void seeksAndTheRendererReportsTheNewPosition()
    {
        ProgramDir dir(ProgramDir::RendererKind::Real);
        using namespace Smf;
        QByteArray track = timed(0, bytes({0xC0, 0}));
        for (int i = 0; i < 4000; ++i) // 1000 seconds of quarter notes
            track += timed(0, noteOn(60 + i % 12)) + timed(240, noteOff(60 + i % 12));
        QVERIFY(Smf::write(dir.path("long.mid"), file(0, 480, {track + timed(0, endOfTrack())})));
        RendererProcess renderer;
        renderer.setWorkingDirectory(dir.dir());
        QVERIFY(renderer.start(dir.path("timidity.exe"), Renderer::liveArguments(dir.dir(), Renderer::kPlayMode)));
        LivePlayer player(renderer);
        connect(&renderer, &RendererProcess::outputArrived, &player, &LivePlayer::readOutput);
        QList<int> positions;
        bool sought = false;
        int firstAfterSeek = -1;
        connect(&player, &LivePlayer::positionChanged, this, [&](int seconds) {
            if (sought && firstAfterSeek < 0)
                firstAfterSeek = seconds;
            if (sought)
                positions << seconds;
            if (!sought && seconds >= 1) {
                sought = true;
                player.seekTo(600);
            }
        });
        QVERIFY(player.play(dir.path("long.mid")));
        // TIMIDITY_PCM_NAME=null plays faster than heard: the piece may run on.
        QTRY_VERIFY_WITH_TIMEOUT(firstAfterSeek >= 0, 60000);
        renderer.process().kill();
        renderer.waitUntilEnded();
        QCOMPARE(player.trace().lengthSeconds(), 1000);
        QVERIFY2(firstAfterSeek >= 600 && firstAfterSeek < 700, qPrintable(QString::number(firstAfterSeek)));
        for (int seconds : positions)
            QVERIFY2(seconds >= 600, qPrintable(QString::number(seconds)));
    }
};

QTEST_MAIN(RealRendererTest)
#include "tst_realrenderer.moc"
