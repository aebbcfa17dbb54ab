#include "common/MidiFixture.h"
#include "common/ProgramDir.h"
#include "common/ScriptedDialogs.h"
#include "common/WavFile.h"

#include <QPlainTextEdit>
#include <QPushButton>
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
        window->currentFile = midi;
        window->Button3Click();
        QVERIFY(dialogs.shown.isEmpty());
        const WavFacts wav = inspectWav(dir.readFile("my songs/tune.wav"));
        QVERIFY(wav.riff);
        QVERIFY2(wav.peak > 1000, qPrintable(QString::number(wav.peak)));
        QVERIFY(!window->RefreshList());
    }

    void playsThroughTheRealRendererToTheEnd()
    {
        ProgramDir dir(ProgramDir::RendererKind::Real);
        QVERIFY(writeTestMidi(dir.path("tune.mid"), 0, 2));
        auto window = dir.startWindow();
        window->currentFile = dir.path("tune.mid");
        window->play(); // TIMIDITY_PCM_NAME=null: played to nowhere
        QVERIFY(!window->RefreshList());
        QVERIFY(!window->Memo1->toPlainText().isEmpty()); // what it printed first
    }
};

QTEST_MAIN(RealRendererTest)
#include "tst_realrenderer.moc"
