/*
 * Builds MIDI files in memory and checks what readMidiInformation reports for them, then asks
 * midiInformationOf about files installed on the machine. For the sample piece, meta and sysEx
 * frame single events, timed puts a delta time before each, and file joins the tracks. One test
 * compares the fields of the whole sample; the data-driven one also feeds it in cut, wrapped and
 * renamed, and compares just track count and sequence name. The contents of installed files are
 * not known here, so those get general checks only.
 */
#include "common/MidiFixture.h"
#include "playback/MidiInformation.h"

#include <QDir>
#include <QtTest>

namespace {

using namespace Smf;

// The length is a variable-length quantity, so data of 128 bytes or more takes more than one
// length byte. The delta time is left to timed.
QByteArray meta(int type, const QByteArray &data)
{
    return bytes({0xFF, type}) + varLength(quint32(data.size())) + data;
}

// The data must bring its own closing 0xF7, since the length written after 0xF0 counts that byte,
// too.
QByteArray sysEx(const QByteArray &data)
{
    return bytes({0xF0}) + varLength(quint32(data.size())) + data;
}

// A piece that says much about itself: two tracks, two tempos, signatures,
// names and texts, lyrics, a GS reset and programs on two channels.
QByteArray talkativePiece(const QByteArray &name = "Morning Song")
{
    // The time signature stores its denominator as a power of two: 3, 2 means 3/4. The key
    // signature 2, 0 is two sharps, major: D.
    const QByteArray conductor = timed(0, meta(0x03, name)) + timed(0, meta(0x02, "(c) 2026 A. Composer"))
                                 + timed(0, tempo(500000)) + timed(0, meta(0x58, bytes({3, 2, 24, 8})))
                                 + timed(0, meta(0x59, bytes({2, 0}))) + timed(0, meta(0x06, "Verse"))
                                 + timed(960, tempo(666667)) + timed(0, endOfTrack());
    // The bytes 0x3E, 100 carry no status and take that of the note before them. They must follow
    // it directly, as a meta or SysEx event between would cancel running status.
    const QByteArray music = timed(0, meta(0x03, "Piano"))
                             + timed(0, sysEx(bytes({0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7})))
                             + timed(0, bytes({0xC0, 0})) + timed(0, bytes({0xC9, 0})) + timed(0, meta(0x05, "la"))
                             + timed(0, noteOn(60)) + timed(480, bytes({0x3E, 100})) // running status
                             + timed(0, bytes({0xC0, 48})) + timed(480, noteOff(60)) + timed(0, meta(0x01, "a text"))
                             + timed(0, endOfTrack());
    return file(1, 480, {conductor, music});
}

} // namespace

// What a MIDI file says about itself, as the information window shows it.
class MidiInformationTest : public QObject
{
    Q_OBJECT
private slots:
    void readsWhatAFileSays()
    {
        const std::optional<MidiInformation> read = readMidiInformation(talkativePiece());
        QVERIFY(read);
        QCOMPARE(read->format, 1);
        QCOMPARE(read->tracks, 2);
        QCOMPARE(read->ticksPerQuarter, 480);
        // 60000000 / 500000 is 120, but 60000000 / 666667 is about 89.99996, so the reader has to
        // round to match 90.
        QCOMPARE(read->tempos, (QList<double>{120, 90}));
        QCOMPARE(read->timeSignatures, QStringList{"3/4"});
        QCOMPARE(read->keySignatures, (QList<MidiInformation::Key>{{"D", false}}));
        QCOMPARE(read->sequenceName, QStringLiteral("Morning Song"));
        // The first track's name counts twice: as the name of the sequence and as that of a track.
        QCOMPARE(read->trackNames, (QStringList{"Morning Song", "Piano"}));
        QCOMPARE(read->copyrights, QStringList{"(c) 2026 A. Composer"});
        QCOMPARE(read->markers, QStringList{"Verse"});
        QCOMPARE(read->texts, QStringList{"a text"});
        QVERIFY(read->hasLyrics);
        QCOMPARE(read->reset, QStringLiteral("GS"));
        QCOMPARE(read->programs[0], (QList<int>{0, 48}));
        QCOMPARE(read->programs[9], QList<int>{0});
        QVERIFY(read->programs[1].isEmpty());
        QVERIFY(read->anyNote);
        // Both tracks end at tick 960, two quarters at 500000 microseconds, so about a second; any
        // length above zero passes.
        QVERIFY(read->lengthMs && *read->lengthMs > 0);
    }

    void readsTheEdgesOfFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("read");
        QTest::addColumn<int>("tracks");
        QTest::addColumn<QString>("name");
        const QByteArray piece = talkativePiece();
        QTest::newRow("no MIDI file") << QByteArray("RIFF....WAVEfmt ") << false << 0 << "";
        QTest::newRow("empty") << QByteArray() << false << 0 << "";
        // 14 bytes are the whole MThd chunk: 8 of tag and length, 6 of data.
        QTest::newRow("header only") << piece.left(14) << true << 0 << "";
        QTest::newRow("cut in the first track") << piece.left(40) << true << 1 << "Morning Song";
        // RIFF sizes are little-endian, hence the swap before bigEndian writes them.
        QByteArray riff = "RMID" + QByteArray("data") + bigEndian(qbswap(quint32(piece.size())), 4) + piece;
        riff = "RIFF" + bigEndian(qbswap(quint32(riff.size())), 4) + riff;
        QTest::newRow("in a RIFF wrapper") << riff << true << 2 << "Morning Song";
        // These bytes are not valid UTF-8, so the name comes out right only if the reader falls
        // back to the Chinese encoding.
        QTest::newRow("a name in GB18030") << talkativePiece("\xc3\xce\xc0\xef") << true << 2 << "梦里";
        QTest::newRow("a track claims more than there is")
            << file(0, 96, {timed(0, meta(0x03, "Short"))}).append(QByteArray(4, '\0')) << true << 1 << "Short";
    }
    void readsTheEdgesOfFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, read);
        QFETCH(int, tracks);
        QFETCH(QString, name);
        const std::optional<MidiInformation> information = readMidiInformation(bytes);
        QCOMPARE(information.has_value(), read);
        if (!information)
            return;
        QCOMPARE(information->tracks, tracks);
        QCOMPARE(information->sequenceName, name);
    }

    // Real pieces from Debian's packages, where they are installed.
    void readsRealFiles()
    {
        QStringList pieces;
        for (const QString &folder : {QStringLiteral("/usr/share/planetblupi/music"),
                                      QStringLiteral("/usr/share/games/openttd/baseset/openmsx")})
            for (const QFileInfo &piece : QDir(folder).entryInfoList({"*.mid"}, QDir::Files))
                pieces << piece.filePath();
        // Without the skip, the loop would check nothing and the test would pass.
        if (pieces.isEmpty())
            QSKIP("no MIDI files of Debian's packages here");
        for (const QString &piece : std::as_const(pieces)) {
            const std::optional<MidiInformation> information = midiInformationOf(piece);
            QVERIFY2(information, qPrintable(piece));
            QVERIFY2(information->tracks == information->declaredTracks, qPrintable(piece));
            QVERIFY2(information->anyNote && information->lengthMs, qPrintable(piece));
            QVERIFY2(!information->tempos.isEmpty() || information->tracks > 0, qPrintable(piece));
        }
    }
};

QTEST_GUILESS_MAIN(MidiInformationTest)
#include "tst_midiinformation.moc"
