/*
 * Checks MidiLength on MIDI files put together in memory, from ordinary ones to damaged and
 * oversized ones. fixtures() pairs small files with the milliseconds they should give:
 * readsTheLength runs them as they are, and survivesRandomDamage uses them as seeds to mutate.
 * Larger inputs are built in hostileFiles_data, and the last test compares the computed length
 * with the size of a WAV file rendered by TiMidity++. In the tables -1 stands for an empty
 * optional, which keeps an unknown length distinct from a known length of zero.
 */
#include "common/MidiFixture.h"
#include "playback/MidiLength.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace Smf;

namespace {

// At 480 ticks per quarter and the default tempo, 960 ticks are one second.
constexpr int kDivision = 480;
constexpr int kSecond = 960;

// Two notes held together for `apart` ticks: the piece lasts from their
// start to their note-offs.
QByteArray twoNotes(quint32 startDelta, quint32 apart)
{
    return timed(startDelta, noteOn(60)) + timed(0, noteOn(64)) + timed(apart, noteOff(60)) + timed(0, noteOff(64));
}

QByteArray formatZero(const QByteArray &events)
{
    // twoNotes() writes no end of track, so it is added here. Several fixtures pass tracks to
    // file() without one and still expect the full length.
    return file(0, kDivision, {events + timed(0, endOfTrack())});
}

struct Fixture
{
    const char *name;
    QByteArray smf;
    qint64 expectedMs; // -1: length unknown
};

// The fixtures, also the seeds of the mutation test.
QList<Fixture> fixtures()
{
    // 250,000 microseconds a quarter make 1,920 ticks a second, so the 1,920 ticks of the format 1
    // fixture last 1000 ms. A reader that kept the tempo to the track it stands in would answer
    // 2000.
    const QByteArray conductor = timed(0, tempo(250000)) + timed(0, endOfTrack()); // twice as fast
    // Only the first event carries a status byte; the pairs after it reuse note-on, and velocity 0
    // ends a note. Note 64 starts at tick 1920 and ends at tick 2880, which gives the expected
    // 3000 ms.
    const QByteArray runningStatus = timed(0, noteOn(60)) + timed(0, bytes({62, 100})) + timed(kSecond, bytes({60, 0}))
                                     + timed(kSecond, bytes({64, 100})) + timed(kSecond, bytes({64, 0}));
    QByteArray riff = "RIFF" + QByteArray(4, '\0') + "RMID" + "data";
    const QByteArray wrapped = formatZero(twoNotes(0, kSecond));
    // The data chunk's length is little-endian, unlike the lengths inside the MIDI file. Only its
    // low byte is filled in, so the wrapped file must stay below 256 bytes. The RIFF size itself
    // is left at zero, and the expected length does not depend on it.
    riff += char(wrapped.size()) + QByteArray(3, '\0') + wrapped;

    return {
        {"one second", formatZero(twoNotes(0, kSecond)), 1000},
        {"silence before the first note is not counted", formatZero(twoNotes(3 * kSecond, kSecond)), 1000},
        {"controllers and end of track after the last note-off are not counted",
         formatZero(timed(0, noteOn(60)) + timed(kSecond, noteOn(64)) + timed(kSecond, noteOff(60))
                    + timed(kSecond, noteOff(64)) + timed(2 * kSecond, bytes({0xB0, 7, 100}))),
         3000},
        {"the last note counts to its note-off",
         formatZero(timed(0, noteOn(60)) + timed(kSecond, noteOff(60)) + timed(3 * kSecond, noteOn(64))
                    + timed(10 * kSecond, noteOff(64))),
         14000},
        {"drum note-offs are passed over",
         formatZero(timed(0, noteOn(60)) + timed(kSecond, noteOff(60)) + timed(0, noteOn(38, 100, 9))
                    + timed(3 * kSecond, noteOff(38, 9))),
         1000},
        {"a note-on of velocity 0 ends a note",
         formatZero(timed(0, noteOn(60)) + timed(2 * kSecond, bytes({0x90, 60, 0}))), 2000},
        {"running status", formatZero(runningStatus), 3000},
        {"tempo change halfway",
         formatZero(timed(0, noteOn(60)) + timed(kSecond / 2, tempo(250000)) + timed(kSecond, noteOn(64))), 1000},
        {"format 1: conductor track sets the tempo of the others",
         file(1, kDivision, {conductor, twoNotes(0, 2 * kSecond) + timed(0, endOfTrack())}), 1000},
        {"format 1: the longest track counts",
         file(1, kDivision, {twoNotes(0, kSecond) + timed(0, endOfTrack()), twoNotes(0, 3 * kSecond)}), 3000},
        {"format 2: sequences play one after another",
         file(2, kDivision,
              {timed(0, noteOn(60)) + timed(kSecond, noteOff(60)) + timed(0, endOfTrack()),
               timed(kSecond, noteOn(64))}),
         2000},
        // As TiMidity++ 2.14 counts them: C's division of the whole 16-bit value
        // takes -25 frames with 40 ticks for 24 frames, 960 ticks a quarter.
        {"SMPTE 25 fps, 40 ticks a frame: 960 ticks a quarter, at the tempo",
         file(0, 0xE728, {timed(0, tempo(100000)) + twoNotes(0, 2496)}), 260},
        {"SMPTE 30 drop frame, 100 ticks a frame: 2800 ticks a quarter", file(0, 0xE364, {twoNotes(0, 2800)}), 500},
        {"SMPTE 24 fps, 0 ticks a frame", file(0, 0xE800, {twoNotes(0, kSecond)}), -1},
        {"SysEx and meta events take no time",
         formatZero(timed(0, noteOn(60)) + timed(kSecond / 2, bytes({0xF0, 3, 0x7E, 0x7F, 0xF7}))
                    + timed(0, bytes({0xFF, 0x01, 4}) + "text") + timed(kSecond / 2, noteOn(64))),
         1000},
        {"a track cut short counts to where it can be read",
         formatZero(twoNotes(0, kSecond) + timed(kSecond, noteOn(67)) + timed(kSecond, noteOff(67))).chopped(10), 1000},
        {"a track longer than it claims ends at its chunk",
         file(0, kDivision, {twoNotes(0, kSecond)}).append(timed(kSecond, noteOn(60))), 1000},
        {"a chunk length beyond the end of the file",
         [] {
             QByteArray smf = formatZero(twoNotes(0, kSecond));
             // The track's length field starts at byte 18: 14 bytes of header chunk, then the 4
             // letters "MTrk". With a claim of nearly 4 GB, the reader has to stop at the real end
             // of the data and still count the notes.
             smf.replace(18, 4, bigEndian(0xFFFFFFF0, 4));
             return smf;
         }(),
         1000},
        {"unknown chunks are skipped",
         chunk("MThd", bytes({0, 0, 0, 1, 1, 0xE0})) + chunk("XFIH", "junk") + chunk("MTrk", twoNotes(0, kSecond)),
         1000},
        {"RIFF MIDI wrapper", riff, 1000},
        {"no notes", formatZero(timed(kSecond, bytes({0xB0, 7, 100}))), 0},
        {"not a MIDI file", QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16), -1},
        {"empty", QByteArray(), -1},
        {"header without tracks", file(0, kDivision, {}).left(14), -1},
        {"zero division", file(0, 0, {twoNotes(0, kSecond)}), -1},
        {"unknown format", file(3, kDivision, {twoNotes(0, kSecond)}), -1},
        {"data byte without a status", formatZero(timed(0, bytes({60, 100})) + twoNotes(0, kSecond)), 0},
    };
}

} // namespace

class MidiLengthTest : public QObject
{
    Q_OBJECT
private slots:
    void readsTheLength_data()
    {
        QTest::addColumn<QByteArray>("smf");
        QTest::addColumn<qint64>("expectedMs"); // -1: length unknown
        for (const Fixture &fixture : fixtures())
            QTest::newRow(fixture.name) << fixture.smf << fixture.expectedMs;
    }

    void readsTheLength()
    {
        QFETCH(QByteArray, smf);
        QFETCH(qint64, expectedMs);
        const std::optional<qint64> length = MidiLength::lengthMs(smf);
        QCOMPARE(length.value_or(-1), expectedMs);
    }

    void showsTheLength_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("unknown") << qint64(-1) << "--:--";
        // 83,499 ms round to 83 seconds, 83,500 ms to 84. Minutes run on past 59 instead of
        // turning into hours, so 6,000 seconds give 100:00.
        QTest::newRow("rounded to the nearest second") << qint64(83499) << "01:23";
        QTest::newRow("rounded up") << qint64(83500) << "01:24";
        QTest::newRow("over an hour") << qint64(6000 * 1000) << "100:00";
    }

    void showsTheLength()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(MidiLength::lengthText(ms < 0 ? std::nullopt : std::optional<qint64>(ms)), text);
    }

    // Files made to hurt a reader: each is read in one pass, whatever it claims.
    void hostileFiles_data()
    {
        QTest::addColumn<QByteArray>("smf");
        QTest::addColumn<qint64>("expectedMs");

        QByteArray tempoStorm = timed(0, noteOn(60));
        // The tempos average 100,003 microseconds a quarter, about 208.34 a tick, so a million
        // ticks come to about 208,340 ms. Cutting each one-tick step down to whole microseconds
        // would lose roughly 340 ms, so the fraction must be carried along.
        for (int i = 0; i < 1000000; ++i)
            tempoStorm += timed(1, tempo(quint32(100000 + i % 7)));
        tempoStorm += timed(0, noteOn(64));
        // 1,000,000 ticks at 100,000 to 100,006 microseconds a quarter note.
        QTest::newRow("a million tempo changes") << formatZero(tempoStorm) << qint64(208340);

        QByteArray endless = timed(0, noteOn(60));
        // Three zero bytes make one event, so this is about 1.4 million events in which no time
        // passes.
        endless += QByteArray(4 * 1024 * 1024, '\0'); // delta 0, running status, note 0 velocity 0 ...
        QTest::newRow("endless running status") << formatZero(endless) << qint64(0);

        QByteArray farApart = timed(0, noteOn(60));
        // 0x0FFFFFFF is the largest delta that four variable-length bytes can hold, nearly 280,000
        // seconds here. A hundred thousand of them multiplied by the tempo of 500,000 would pass
        // the signed 64-bit range, so the answer must be "unknown" and not a wrapped number.
        for (int i = 0; i < 100000; ++i)
            farApart += timed(0x0FFFFFFF, noteOn(60));
        QTest::newRow("huge delta times") << formatZero(farApart) << qint64(-1);

        // The four length bytes claim 268,435,455 bytes of SysEx data. The notes before it were
        // read completely and keep their 1000 ms.
        QByteArray hugeSysEx = twoNotes(0, kSecond) + varLength(0) + bytes({0xF0, 0xFF, 0xFF, 0xFF, 0x7F});
        QTest::newRow("SysEx longer than the file") << formatZero(hugeSysEx) << qint64(1000);

        // Every 0x80 byte says that another one follows, so this number never ends. The reader
        // must give up on it without losing the second already counted.
        QByteArray longVarLength = twoNotes(0, kSecond) + QByteArray(100000, '\x80');
        QTest::newRow("endless variable-length number") << formatZero(longVarLength) << qint64(1000);

        // The header announces format 1, 65,535 tracks and 480 ticks a quarter (0x01E0). The
        // tracks sound together, so the longest counts and the length stays one second.
        QByteArray manyTracks = chunk("MThd", bytes({0, 1, 0xFF, 0xFF, 1, 0xE0}));
        for (int i = 0; i < 65535; ++i)
            manyTracks += chunk("MTrk", twoNotes(0, kSecond));
        QTest::newRow("65535 tracks") << manyTracks << qint64(1000);
    }

    void hostileFiles()
    {
        QFETCH(QByteArray, smf);
        QFETCH(qint64, expectedMs);
        QCOMPARE(MidiLength::lengthMs(smf).value_or(-1), expectedMs);
    }

    // Random damage to every fixture: cut, overwritten, bytes inserted or
    // dropped. The reader answers every time, with nothing or a sane length.
    void survivesRandomDamage()
    {
        // The fixed seed gives the same sequence of damage in each run, so a failure can be
        // repeated.
        QRandomGenerator random(12);
        const auto seeds = fixtures();
        for (int round = 0; round < 20000; ++round) {
            QByteArray smf = seeds[random.bounded(int(seeds.size()))].smf;
            const int damages = 1 + random.bounded(8);
            // A cut at position 0 leaves nothing to damage further: bounded() would have no valid
            // index to choose. The empty array is still handed to the reader.
            for (int d = 0; d < damages && !smf.isEmpty(); ++d) {
                const int at = random.bounded(int(smf.size()));
                switch (random.bounded(4)) {
                case 0:
                    smf.truncate(at);
                    break;
                case 1:
                    smf[at] = char(random.bounded(256));
                    break;
                case 2:
                    // At least half of the inserted bytes are 0xFF, the status byte of meta
                    // events, which leads the reader into misplaced types and lengths more often
                    // than evenly spread values would.
                    smf.insert(at, char(random.bounded(2) ? 0xFF : random.bounded(256)));
                    break;
                default:
                    smf.remove(at, 1 + random.bounded(4));
                    break;
                }
            }
            const std::optional<qint64> length = MidiLength::lengthMs(smf);
            // No length is a valid answer for a damaged file; only a length outside the range from
            // 0 to kMaxLengthMs fails.
            if (length)
                QVERIFY(*length >= 0 && *length <= MidiLength::kMaxLengthMs);
        }
    }

    void unreadableFilesHaveNoLength()
    {
        QTemporaryDir dir;
        QVERIFY(!MidiLength::fileLengthMs(dir.filePath("missing.mid")));
        // A directory exists but cannot be read as a file, a different failure from the missing
        // path above.
        QVERIFY(!MidiLength::fileLengthMs(dir.path()));
    }

    // What TiMidity++ renders is the piece and a tail of one to four seconds.
    void matchesWhatTheRealRendererRenders()
    {
        QTemporaryDir dir;
        const QByteArray conductor = timed(0, tempo(400000)) + timed(4 * kSecond, tempo(700000))
                                     + timed(0, endOfTrack());
        QByteArray melody = timed(0, bytes({0xC0, 19})) + timed(kSecond, noteOn(60)); // a second of silence first
        // These notes use the running status of the note-on before the loop. They overlap note 60,
        // which is held until after the last of them.
        for (int i = 0; i < 12; ++i)
            melody += timed(kSecond / 2, bytes({62 + i, 90})) + timed(kSecond / 4, bytes({62 + i, 0}));
        // Note 60 sounds from tick 960 to tick 10,560. The 2,880 ticks up to the tempo change take
        // 2.4 s and the remaining 6,720 take 9.8 s, so the length is 12,200 ms. The controller and
        // the end of track that follow add nothing.
        melody += timed(kSecond, noteOff(60)) + timed(2 * kSecond, bytes({0xB0, 7, 100})) + timed(0, endOfTrack());
        const QByteArray smf = file(1, kDivision, {conductor, melody});
        QVERIFY(write(dir.filePath("tune.mid"), smf));
        QVERIFY(write(dir.filePath("timidity.cfg"), "soundfont " TIMGM_SOUNDFONT "\n"));

        QProcess renderer;
        renderer.start(REAL_RENDERER, {"-c", dir.filePath("timidity.cfg"), "-Ow", "-o", dir.filePath("tune.wav"), "--",
                                       dir.filePath("tune.mid")});
        QVERIFY(renderer.waitForFinished(60000));
        QFile wav(dir.filePath("tune.wav"));
        QVERIFY(wav.open(QIODevice::ReadOnly));
        // Takes off the 44-byte WAV header and counts 4 bytes a frame at 44,100 frames a second:
        // 352,844 bytes would be 2000 ms.
        const qint64 renderedMs = (wav.size() - 44) * 1000 / (44100 * 4);
        const qint64 readMs = MidiLength::lengthMs(smf).value_or(-1);
        // The bounds leave a little room around the tail of one to four seconds. An unknown
        // length, -1, would fail against the upper bound, because the render runs for more than
        // twelve seconds.
        QVERIFY2(renderedMs >= readMs + 900 && renderedMs <= readMs + 4500,
                 qPrintable(QStringLiteral("read %1 ms, rendered %2 ms").arg(readMs).arg(renderedMs)));
    }
};

QTEST_MAIN(MidiLengthTest)
#include "tst_midilength.moc"
