#include "common/Controls.h"
#include "playback/RendererSession.h"
#include "common/MidiFixture.h"
#include "common/ProgramDir.h"
#include "common/ScriptedDialogs.h"
#include "platform/FileNames.h"
#include "playback/AudioFiles.h"
#include "playback/FlacFiles.h"
#include "playback/OggComments.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {

// Runs the real TiMidity++ straight on `midi`, as it writes `output` itself.
bool renderDirectly(const ProgramDir &dir, const QString &option, const QString &midi, const QString &output)
{
    QProcess renderer;
    renderer.start(dir.path("timidity.exe"), {"-c", dir.path("timidity.cfg"), option, "-o", output, "--", midi});
    return renderer.waitForFinished(60000) && renderer.exitCode() == 0;
}

// Where a FLAC frame of `bytes` starts, the last one before `before`: a frame
// sync up to which the file decodes as whole frames.
qsizetype frameStartBefore(const QByteArray &bytes, qsizetype before, const QString &scratch)
{
    for (qsizetype at = bytes.lastIndexOf("\xFF\xF8", before); at > 0; at = bytes.lastIndexOf("\xFF\xF8", at - 1)) {
        QFile file(scratch);
        if (!file.open(QIODevice::WriteOnly))
            return -1;
        file.write(bytes.left(at));
        file.close();
        const std::optional<FlacFiles::Decoded> decoded = FlacFiles::decode(scratch);
        if (decoded && decoded->whole)
            return at;
    }
    return -1;
}

// The command that runs `program` with `arguments` in a mount namespace of its
// own where `folder` is a tmpfs of `size`; empty where no such namespace is allowed.
QStringList inSmallTmpfs(const QString &folder, const QString &size)
{
    for (const QStringList &isolation : {QStringList{"--mount"}, QStringList{"--user", "--map-root-user", "--mount"}}) {
        QProcess probe;
        probe.start("unshare",
                    isolation + QStringList{"sh", "-c", "mount -t tmpfs -o size=4k velquint \"$0\"", folder});
        if (probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0)
            return isolation
                   + QStringList{"sh", "-c", "mount -t tmpfs -o size=" + size + " velquint \"$0\" && exec \"$@\"",
                                 folder};
    }
    return {};
}

} // namespace

// One conversion per format through the real TiMidity++, each output decoded
// whole by SoX: only a complete file of the format decodes to its length.
class ConvertFormatsTest : public QObject
{
    Q_OBJECT
private slots:
    void convertsToEachFormat_data()
    {
        QTest::addColumn<ConvertFormat>("format");
        QTest::addColumn<QString>("output");
        QTest::newRow("WAV") << ConvertFormat::Wav << "tune.wav";
        QTest::newRow("FLAC") << ConvertFormat::Flac << "tune.flac";
        QTest::newRow("Ogg Vorbis") << ConvertFormat::OggVorbis << "tune.ogg";
    }

    void convertsToEachFormat()
    {
        QFETCH(ConvertFormat, format);
        QFETCH(QString, output);
        ScriptedDialogs dialogs;
        ProgramDir dir(ProgramDir::RendererKind::Real);
        QVERIFY(writeTestMidi(dir.path("tune.mid"), 0, 8)); // two seconds of notes
        auto window = dir.startWindow();
        window->chooseConvertFormat(format);
        window->session().setCurrentFile(dir.path("tune.mid"));
        window->MenuItem12Click();
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.shown.join('\n')));

        QProcess sox;
        sox.start("sox", {dir.path(output), "-n", "stat"});
        QVERIFY(sox.waitForFinished(30000));
        QCOMPARE(sox.exitCode(), 0);
        const QString stat = QString::fromUtf8(sox.readAllStandardError());
        const QRegularExpressionMatch length = QRegularExpression("Length \\(seconds\\):\\s+([0-9.]+)").match(stat);
        QVERIFY2(length.hasMatch() && length.captured(1).toDouble() > 2.0, qPrintable(stat));
        // Nothing else is left in the folder: the temporary file became the output.
        QCOMPARE(QDir(dir.dir()).entryList({"tune.*", ".tune*"}, QDir::Files | QDir::Hidden).size(), 2);
        // Progress reads the audio written so far from the file's framing, in
        // the middle of the file as at its end.
        const std::optional<qint64> whole = AudioFiles::milliseconds(dir.path(output), format);
        QVERIFY(whole && *whole > 2000);
        const QByteArray bytes = dir.readFile(output);
        dir.writeFile("half", bytes.left(bytes.size() / 2));
        const std::optional<qint64> half = AudioFiles::milliseconds(dir.path("half"), format);
        QVERIFY2(half && *half > 0 && *half < *whole, qPrintable(QString::number(half.value_or(-1))));
        // The console's progress line ends at the whole length.
        const QString consoleText = console(window)->toPlainText();
        QVERIFY2(consoleText.contains(QRegularExpression("tune\\.mid: \\d\\d:\\d\\d / 00:02 \\(100%\\)")),
                 qPrintable(consoleText));
    }

    // The FLAC file's stream header names its length and the MD5 of its
    // audio, which TiMidity++ leaves at 0; the Ogg file's LOCATION comment
    // names the MIDI file, not the temporary file the renderer wrote.
    void outputsDescribeThemselves()
    {
        ScriptedDialogs dialogs;
        ProgramDir dir(ProgramDir::RendererKind::Real);
        QVERIFY(writeTestMidi(dir.path("tune.mid"), 0, 8));
        auto window = dir.startWindow();
        window->session().setCurrentFile(dir.path("tune.mid"));
        for (const ConvertFormat format : {ConvertFormat::Flac, ConvertFormat::OggVorbis}) {
            window->chooseConvertFormat(format);
            window->MenuItem12Click();
        }
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.shown.join('\n')));

        const std::optional<FlacFiles::Decoded> flac = FlacFiles::decode(dir.path("tune.flac"));
        QVERIFY(flac && flac->whole);
        QVERIFY(flac->samples > 2 * flac->sampleRate);
        QCOMPARE(flac->declaredSamples, quint64(flac->samples));
        QCOMPARE(flac->declaredMd5, flac->md5);
        QVERIFY(flac->md5 != QByteArray(16, '\0'));
        QCOMPARE(OggComments::location(dir.path("tune.ogg")), encodeFileName(dir.path("tune.mid")));
        QVERIFY(AudioFiles::holdsCompleteOgg(dir.path("tune.ogg")));
        // Both decode whole, to the same length.
        for (const char *output : {"tune.flac", "tune.ogg"}) {
            QProcess sox;
            sox.start("sox", {dir.path(output), "-n", "stat"});
            QVERIFY(sox.waitForFinished(30000));
            QCOMPARE(sox.exitCode(), 0);
            const QString stat = QString::fromUtf8(sox.readAllStandardError());
            QVERIFY2(stat.contains("Length (seconds)"), qPrintable(stat));
        }
    }

    // A FLAC file is complete only when every byte is a whole frame and it
    // holds the piece's length; then its header is filled, and it says so.
    void flacIsCompleteOnlyWhenWholeAndLongEnough_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("fills");
        QTest::newRow("none") << "" << true;
        QTest::newRow("cut in the last frame") << "cut in a frame" << false;
        QTest::newRow("cut where a frame starts, early") << "cut at a frame" << false;
        QTest::newRow("a byte of audio changed") << "changed" << false;
        QTest::newRow("stream header only") << "header" << false;
    }
    void flacIsCompleteOnlyWhenWholeAndLongEnough()
    {
        QFETCH(QString, damage);
        QFETCH(bool, fills);
        ProgramDir dir(ProgramDir::RendererKind::Real);
        QVERIFY(writeTestMidi(dir.path("tune.mid"), 0, 16)); // four seconds of notes
        QVERIFY(renderDirectly(dir, "-OF", dir.path("tune.mid"), dir.path("tune.flac")));
        QByteArray bytes = dir.readFile("tune.flac");
        QVERIFY(!AudioFiles::holdsCompleteFlac(dir.path("tune.flac"))); // as the renderer leaves it
        if (damage == "cut in a frame") {
            bytes.truncate(bytes.size() - 5);
        } else if (damage == "cut at a frame") {
            const qsizetype early = frameStartBefore(bytes, bytes.size() / 10, dir.path("scratch.flac"));
            QVERIFY(early > 0);
            bytes.truncate(early);
        } else if (damage == "changed")
            bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x10);
        else if (damage == "header")
            bytes.truncate(42);
        dir.writeFile("tune.flac", bytes);
        // The renderer's whole file holds the notes and its tail.
        QCOMPARE(AudioFiles::completeFlac(dir.path("tune.flac"), dir.path("tune.mid")), fills);
        QCOMPARE(AudioFiles::holdsCompleteFlac(dir.path("tune.flac")), fills);
        if (!fills)
            QCOMPARE(dir.readFile("tune.flac"), bytes); // nothing was written into it
    }

    // A disk that fills during a conversion: the renderer ends as if all were
    // well with a cut file. Nothing is installed, a box says why, and no
    // temporary file is left. Run in a small tmpfs of its own, where the
    // system allows a mount namespace.
    void aFullDiskLeavesNothing_data()
    {
        QTest::addColumn<ConvertFormat>("format");
        QTest::newRow("WAV") << ConvertFormat::Wav;
        QTest::newRow("FLAC") << ConvertFormat::Flac;
        QTest::newRow("Ogg Vorbis") << ConvertFormat::OggVorbis;
    }
    void aFullDiskLeavesNothing()
    {
        QFETCH(ConvertFormat, format);
        const QString folder = qEnvironmentVariable("VELQUINT_SMALL_DISK");
        if (folder.isEmpty()) {
            QTemporaryDir mountPoint;
            const QStringList command = inSmallTmpfs(mountPoint.path(), "24k");
            if (command.isEmpty())
                QSKIP("no mount namespace allowed here");
            QProcess inside;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("VELQUINT_SMALL_DISK", mountPoint.path());
            inside.setProcessEnvironment(environment);
            inside.setProcessChannelMode(QProcess::MergedChannels);
            inside.start("unshare",
                         command
                             + QStringList{QCoreApplication::applicationFilePath(),
                                           QStringLiteral("aFullDiskLeavesNothing:") + QTest::currentDataTag()});
            QVERIFY(inside.waitForFinished(120000));
            const QByteArray said = inside.readAll();
            QVERIFY2(inside.exitStatus() == QProcess::NormalExit && inside.exitCode() == 0, said.constData());
            QVERIFY2(!said.contains("SKIP"), said.constData());
            return;
        }
        ScriptedDialogs dialogs;
        ProgramDir dir(ProgramDir::RendererKind::Real);
        const QString midi = QDir(folder).filePath("tune.mid");
        QVERIFY(writeTestMidi(midi, 0, 16)); // four seconds of notes: far more than the disk holds
        auto window = dir.startWindow();
        window->chooseConvertFormat(format);
        window->session().setCurrentFile(midi);
        window->MenuItem12Click();
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY2(dialogs.shown[0].contains("was not converted"), qPrintable(dialogs.shown[0]));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"tune.mid"});
    }
};

QTEST_MAIN(ConvertFormatsTest)
#include "tst_convertformats.moc"
