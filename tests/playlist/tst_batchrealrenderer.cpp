/*
 * Puts three MIDI files and a play list naming them into a program directory, loads the list and
 * converts it through the window's buttons, then checks the WAV files left on disk. Both the file
 * names and the sound are checked, so a well-formed but silent file fails too.
 */
#include "common/Controls.h"
#include "playback/RendererSession.h"
#include "common/MidiFixture.h"
#include "common/ProgramDir.h"
#include "common/ScriptedDialogs.h"
#include "common/WavFile.h"

#include <QListWidget>
#include <QtTest>

// Convert this List driving the real TiMidity++.
class BatchRealRendererTest : public QObject
{
    Q_OBJECT
private slots:
    void convertsEveryEntryToAWavFileBesideIt()
    {
        ScriptedDialogs dialogs;
        ProgramDir dir(ProgramDir::RendererKind::Real);
        QVERIFY(QDir(dir.dir()).mkpath("my songs"));
        // The renderer names the WAV file after the MIDI file; the program
        // hands it every entry as it stands.
        const QStringList stems{"piano", "organ", "strings"};
        // The extensions differ in case and length, so the output name must come from replacing
        // whatever extension stands there: "organ.MID" has to give organ.wav, not organ.MID.wav.
        const QStringList extensions{".mid", ".MID", ".midi"};
        const QList<int> programs{0, 19, 48};
        QByteArray listText;
        for (int i = 0; i < stems.size(); ++i) {
            const QString midi = dir.path("my songs/" + stems[i] + extensions[i]);
            QVERIFY(writeTestMidi(midi, programs[i], 2));
            listText += midi.toUtf8() + "\r\n";
        }
        dir.writeFile("PlayList.vqpl", listText);
        auto window = dir.startWindow();
        window->Button9Click();
        QCOMPARE(list(window, "ListBox2")->count(), 3);

        // The checks follow without waiting, so the conversion must be finished when this call
        // returns.
        window->Button7Click();

        QVERIFY(!window->session().RefreshList());
        QVERIFY(dialogs.shown.isEmpty());
        const QStringList wavs = QDir(dir.path("my songs")).entryList({"*.wav"}, QDir::Files);
        // An exact count also catches stray WAV files that belong to no entry.
        QCOMPARE(wavs.size(), 3);
        for (const QString &stem : stems) {
            const QStringList beside =
                wavs.filter(QRegularExpression("^" + stem + "\\.wav$", QRegularExpression::CaseInsensitiveOption));
            QCOMPARE(beside.size(), 1);
            const WavFacts wav = inspectWav(dir.readFile("my songs/" + beside.first()));
            QVERIFY2(wav.riff, qPrintable(beside.first()));
            QVERIFY2(wav.peak > 1000, qPrintable(beside.first() + ": " + QString::number(wav.peak)));
        }
    }
};

QTEST_MAIN(BatchRealRendererTest)
#include "tst_batchrealrenderer.moc"
