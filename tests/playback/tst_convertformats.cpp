#include "common/Controls.h"
#include "playback/RendererSession.h"
#include "common/MidiFixture.h"
#include "common/ProgramDir.h"
#include "common/ScriptedDialogs.h"
#include "playback/AudioFiles.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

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
};

QTEST_MAIN(ConvertFormatsTest)
#include "tst_convertformats.moc"
