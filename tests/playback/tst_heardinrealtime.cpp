#include "common/Controls.h"
#include "common/MidiFixture.h"
#include "common/ProgramDir.h"
#include "common/ScriptedDialogs.h"
#include "common/SoundServer.h"
#include "playback/RendererSession.h"

#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// An organ chord struck four times a second, which sounds on at one level:
// `quiet` seconds softly, then `loud` seconds loudly. (A held note would
// not do: after a seek TiMidity++ sounds only notes struck from there on.)
bool writeOrganPiece(const QString &path, int quiet, int loud)
{
    using namespace Smf;
    constexpr int kTicksPerStroke = 240; // a quarter of a second at 480 a quarter, 120 a minute
    QByteArray track = timed(0, bytes({0xC0, 19}));
    const auto strokes = [&track](int seconds, int velocity) {
        for (int i = 0; i < seconds * 4; ++i) {
            for (const int key : {48, 55, 60})
                track += timed(0, noteOn(key, velocity));
            track += timed(kTicksPerStroke - 10, noteOff(48));
            track += timed(0, noteOff(55)) + timed(0, noteOff(60)) + timed(10, bytes({0xB0, 121, 0}));
        }
    };
    strokes(quiet, 40);
    strokes(loud, 127);
    return write(path, file(0, 480, {track + timed(0, endOfTrack())}));
}

// `seconds` of two channels struck four times a second: the organ chord of
// writeOrganPiece loudly on channel 1, one low note very softly on channel 2,
// so that muting channel 1 leaves the piece going on, far quieter.
bool writeLoudAndSoftPiece(const QString &path, int seconds)
{
    using namespace Smf;
    constexpr int kTicksPerStroke = 240;
    QByteArray track = timed(0, bytes({0xC0, 19})) + timed(0, bytes({0xC1, 19}));
    for (int i = 0; i < seconds * 4; ++i) {
        for (const int key : {48, 55, 60})
            track += timed(0, noteOn(key, 127));
        track += timed(0, noteOn(36, 8, 1));
        track += timed(kTicksPerStroke - 10, noteOff(48));
        track += timed(0, noteOff(55)) + timed(0, noteOff(60)) + timed(0, noteOff(36, 1));
        track += timed(10, bytes({0xB0, 121, 0}));
    }
    return write(path, file(0, 480, {track + timed(0, endOfTrack())}));
}

// The levels a quarter of a second at a time, for a failure's message.
QString levels(const std::vector<double> &recorded, qint64 fromMs, qint64 toMs)
{
    QStringList shown;
    for (qint64 at = fromMs; at < toMs; at += 250)
        shown << QString::number(SoundServer::level(recorded, at, at + 250), 'f', 0);
    return shown.join(' ');
}

// The real renderer in a program directory, the window loaded with an
// organ piece (see writeOrganPiece).
struct OrganPlay
{
    OrganPlay(int quiet, int loud)
    {
        if (!writeOrganPiece(dir.path("organ.mid"), quiet, loud))
            qFatal("the piece could not be written");
        window->session().setCurrentFile(dir.path("organ.mid"));
    }
    ScriptedDialogs dialogs;
    ProgramDir dir{ProgramDir::RendererKind::Real};
    std::unique_ptr<TForm1> window = dir.startWindow();
};

} // namespace

// What a user hears, through a sound server that plays in real time, with the
// real TiMidity++: the program's commands act on the sound at once. The sound
// is placed by itself: the first sound is the piece's start, and what a
// command changes is heard that long after it, however late the recorder
// began. Each bound leaves a second for a loaded machine; bench_livecontrol
// measures the delays.
class HeardInRealTimeTest : public QObject
{
    Q_OBJECT
private:
    struct Recording
    {
        std::vector<double> levels;
        qint64 start = -1; // ms of the recording where the piece is first heard
        // The first quarter of a second from `fromMs` on, a window at a time,
        // whose level passes `test`: its start, or -1.
        qint64 firstAfter(qint64 fromMs, const std::function<bool(double)> &test) const
        {
            const qint64 end = qint64(levels.size()) * SoundServer::kWindowMs;
            for (qint64 at = fromMs; at + 250 <= end; at += SoundServer::kWindowMs) {
                if (test(level(at, at + 250)))
                    return at;
            }
            return -1;
        }
        double level(qint64 fromMs, qint64 toMs) const { return SoundServer::level(levels, fromMs, toMs); }
        QString shown() const { return ::levels(levels, 0, qint64(levels.size()) * SoundServer::kWindowMs); }
    };

    // Plays the loaded file from the window; `steps` run that many ms after
    // Play while it plays, then it is stopped.
    Recording playAndRecord(TForm1 &window, const QList<std::pair<int, std::function<void()>>> &steps, int stopAfterMs)
    {
        m_sound->startRecording();
        QTest::qWait(1000); // the recorder is connected, and hears silence
        for (const auto &[at, step] : steps)
            QTimer::singleShot(at, &window, step);
        QTimer::singleShot(stopAfterMs, &window, [&window] { window.Button2Click(); });
        window.Button1Click();
        QTest::qWait(500);
        Recording recording;
        recording.levels = m_sound->stopRecording();
        recording.start = recording.firstAfter(0, [](double level) { return level > -60; });
        return recording;
    }

private slots:
    void init()
    {
        m_sound = std::make_unique<SoundServer>();
        if (!m_sound->available())
            QSKIP(qPrintable(QStringLiteral("no sound server here: ") + m_sound->why()));
    }
    void cleanup() { m_sound.reset(); }

    // Pause silences the piece; Resume brings it back, from where it was.
    void pauseSilencesAndResumeGoesOn()
    {
        OrganPlay play(0, 30);
        auto &window = play.window;
        constexpr int kPauseAt = 3000, kResumeAt = 6000;
        int positionAtPause = -1, positionLater = -1;
        const Recording heard =
            playAndRecord(*window,
                          {{kPauseAt,
                            [&] {
                                window->Button4Click();
                                positionAtPause = window->session().positionSeconds();
                            }},
                           {kResumeAt, [&] { window->Button4Click(); }},
                           {kResumeAt + 3000, [&] { positionLater = window->session().positionSeconds(); }}},
                          kResumeAt + 3500);
        QVERIFY2(play.dialogs.shown.isEmpty(), qPrintable(play.dialogs.shown.join('\n')));
        QVERIFY2(heard.start >= 0, qPrintable(heard.shown()));
        const double playing = heard.level(heard.start + 500, heard.start + 2000);
        // Silent within a moment of Pause...
        const qint64 silent = heard.firstAfter(heard.start + 500, [](double level) { return level < -80; });
        QVERIFY2(silent >= heard.start + 1500 && silent <= heard.start + kPauseAt + 1000, qPrintable(heard.shown()));
        // ... for as long as it holds, and heard again within a moment of Resume.
        const qint64 again = heard.firstAfter(silent, [](double level) { return level > -60; });
        QVERIFY2(again >= 0 && qAbs((again - silent) - (kResumeAt - kPauseAt)) <= 1000, qPrintable(heard.shown()));
        QVERIFY2(heard.level(again + 200, again + 2000) > playing - 6, qPrintable(heard.shown()));
        QVERIFY2(positionLater >= positionAtPause + 2 && positionLater <= positionAtPause + 5,
                 qPrintable(QStringLiteral("%1 then %2").arg(positionAtPause).arg(positionLater)));
    }

    // Three steps down take the master volume from 70 to 40: 4.9 dB less,
    // heard at once, not once the seconds rendered ahead have played.
    void aVolumeChangeIsHeardAtOnce()
    {
        OrganPlay play(0, 30);
        auto &window = play.window;
        constexpr int kChangeAt = 3000;
        const Recording heard =
            playAndRecord(*window, {{kChangeAt, [&] { window->session().changeVolume(-3); }}}, kChangeAt + 3000);
        QVERIFY2(heard.start >= 0, qPrintable(heard.shown()));
        const double before = heard.level(heard.start + 500, heard.start + 2000);
        const qint64 lower = heard.firstAfter(heard.start + 500, [&](double level) { return level < before - 3; });
        QVERIFY2(lower >= heard.start + 1500 && lower <= heard.start + kChangeAt + 1000, qPrintable(heard.shown()));
        const double after = heard.level(lower + 300, lower + 1500);
        QVERIFY2(after < before - 3.5 && after > before - 6.5, qPrintable(heard.shown()));
        QCOMPARE(window->session().adjustments().volumePercent(), 57);
    }

    // A muted channel falls silent at once, the piece going on where it was
    // (the other channel still heard); every channel heard again brings it
    // back.
    void aMutedChannelFallsSilentAtOnce()
    {
        OrganPlay play(0, 0);
        QVERIFY(writeLoudAndSoftPiece(play.dir.path("organ.mid"), 30));
        auto &window = play.window;
        constexpr int kMuteAt = 3000, kUnmuteAt = 6000;
        int positionAtMute = -1, positionLater = -1;
        ChannelChoice organMuted;
        organMuted.toggleMute(0);
        const Recording heard =
            playAndRecord(*window,
                          {{kMuteAt,
                            [&] {
                                positionAtMute = window->session().positionSeconds();
                                window->session().chooseChannels(organMuted);
                            }},
                           {kUnmuteAt, [&] { window->session().chooseChannels({}); }},
                           {kUnmuteAt + 2500, [&] { positionLater = window->session().positionSeconds(); }}},
                          kUnmuteAt + 3000);
        QVERIFY2(play.dialogs.shown.isEmpty(), qPrintable(play.dialogs.shown.join('\n')));
        QVERIFY2(heard.start >= 0, qPrintable(heard.shown()));
        const double both = heard.level(heard.start + 500, heard.start + 2000);
        const qint64 muted = heard.firstAfter(heard.start + 500, [&](double level) { return level < both - 15; });
        QVERIFY2(muted >= heard.start + 1500 && muted <= heard.start + kMuteAt + 1000, qPrintable(heard.shown()));
        const qint64 again = heard.firstAfter(muted, [&](double level) { return level > both - 6; });
        QVERIFY2(again >= 0 && qAbs((again - muted) - (kUnmuteAt - kMuteAt)) <= 1000, qPrintable(heard.shown()));
        // Where the piece is went on with the clock, through both new starts.
        const int elapsed = (kUnmuteAt + 2500 - kMuteAt) / 1000;
        QVERIFY2(qAbs(positionLater - (positionAtMute + elapsed)) <= 1,
                 qPrintable(QStringLiteral("%1 then %2").arg(positionAtMute).arg(positionLater)));
    }

    // A seek lands where it was asked: the loud part of the piece is heard
    // within a moment.
    void aSeekLandsWhereAsked()
    {
        OrganPlay play(12, 20);
        auto &window = play.window;
        constexpr int kSeekAt = 3000;
        int position = -1;
        const Recording heard =
            playAndRecord(*window,
                          {{kSeekAt, [&] { window->session().seekTo(15); }},
                           {kSeekAt + 2500, [&] { position = window->session().positionSeconds(); }}},
                          kSeekAt + 3000);
        QVERIFY2(heard.start >= 0, qPrintable(heard.shown()));
        const double quiet = heard.level(heard.start + 500, heard.start + 2000);
        const qint64 loud = heard.firstAfter(heard.start + 500, [&](double level) { return level > quiet + 8; });
        QVERIFY2(loud >= heard.start + 1500 && loud <= heard.start + kSeekAt + 1000, qPrintable(heard.shown()));
        QVERIFY2(position >= 16 && position <= 18, qPrintable(QString::number(position)));
    }

private:
    std::unique_ptr<SoundServer> m_sound;
};

QTEST_MAIN(HeardInRealTimeTest)
#include "tst_heardinrealtime.moc"
