#include "common/Controls.h"
#include "playback/RendererSession.h"
#include "common/MidiFixture.h"
#include "common/ProgramDir.h"
#include "common/RawNames.h"
#include "common/ScriptedDialogs.h"
#include "common/WavFile.h"
#include "platform/FileNames.h"

#include <QtEndian>
#include <QtTest>

namespace {

// Debian's csound-soundfont: a General MIDI SoundFont other than TimGM6mb.
const QString kSecondSoundFont = QStringLiteral("/usr/share/sounds/sf2/sf_GMbank.sf2");

// The samples of a WAV file: the bytes of its "data" chunk.
QByteArray dataChunk(const QByteArray &wav)
{
    const qsizetype data = wav.indexOf("data", 12);
    if (data < 0 || data + 8 > wav.size())
        return {};
    const quint32 size = qFromLittleEndian<quint32>(wav.constData() + data + 4);
    return wav.mid(data + 8, size);
}

} // namespace

// A SoundFont chosen in the menu is what the real TiMidity++ renders with.
class SoundFontRealRendererTest : public QObject
{
    Q_OBJECT
private slots:
    void theChosenSoundFontChangesTheRenderedSound()
    {
        if (!QFile::exists(kSecondSoundFont))
            QSKIP("csound-soundfont is not installed");
        ScriptedDialogs dialogs;
        ProgramDir dir(ProgramDir::RendererKind::Real);
        const QString midi = dir.path("tune.mid");
        QVERIFY(writeTestMidi(midi, 0, 4));
        auto window = dir.startWindow();
        window->session().setCurrentFile(midi);

        // The renderer writes tune.wav beside tune.mid each time.
        auto convert = [&](const QString &keepAs) {
            window->Button3Click();
            QVERIFY(QFile::rename(dir.path("tune.wav"), dir.path(keepAs)));
        };

        action(window, "MenuItem9")->trigger();
        convert("timgm.wav");
        dialogs.fileAnswers << kSecondSoundFont;
        action(window, "MenuItem10")->trigger();
        QCOMPARE(dir.readFile("timidity.cfg"),
                 "dir .\r\ndir .\r\n\r\nsoundfont " + kSecondSoundFont.toUtf8() + "\r\n\r\n");
        convert("second.wav");
        action(window, "MenuItem9")->trigger();
        convert("timgm-again.wav");
        QVERIFY(dialogs.shown.isEmpty());

        const QByteArray timgm = dir.readFile("timgm.wav");
        const QByteArray second = dir.readFile("second.wav");
        for (const QByteArray &wav : {timgm, second}) {
            const WavFacts facts = inspectWav(wav);
            QVERIFY(facts.riff);
            QVERIFY2(facts.peak > 1000, qPrintable(QString::number(facts.peak)));
        }
        QVERIFY(!dataChunk(timgm).isEmpty());
        QVERIFY(dataChunk(timgm) != dataChunk(second));
        QVERIFY(dataChunk(timgm) == dataChunk(dir.readFile("timgm-again.wav")));
    }

    // A SoundFont in a folder whose name TiMidity++ would split (blanks, a
    // tab) or cut ("#"), with CJK in it, or whose name is not UTF-8, renders
    // as the same SoundFont does at a plain path.
    void aSoundFontAtAnOddPathRendersAsAtAPlainOne_data()
    {
        QTest::addColumn<QByteArray>("folder");
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("split or cut") << QString("My SoundFonts\t音色 #1").toUtf8() << QByteArray("GM bank #2.sf2");
        QTest::newRow("not UTF-8") << QByteArray("d\xe9") << QByteArray("caf\xe9 \xd2\xf4.sf2");
    }
    void aSoundFontAtAnOddPathRendersAsAtAPlainOne()
    {
        QFETCH(QByteArray, folder);
        QFETCH(QByteArray, name);
        ScriptedDialogs dialogs;
        ProgramDir dir(ProgramDir::RendererKind::Real);
        const QByteArray oddFolder = QFile::encodeName(dir.dir()) + "/" + folder;
        const QByteArray odd = oddFolder + "/" + name;
        const QString plain = dir.path("plain/bank.sf2");
        RawNames names;
        QVERIFY(QDir().mkpath(dir.path("plain")) && names.makeFolder(oddFolder));
        QVERIFY(QFile::copy(QStringLiteral(TIMGM_SOUNDFONT), dir.path("copied.sf2"))
                && QFile::copy(QStringLiteral(TIMGM_SOUNDFONT), plain));
        QCOMPARE(::rename(QFile::encodeName(dir.path("copied.sf2")).constData(), odd.constData()), 0);
        const QString midi = dir.path("tune.mid");
        QVERIFY(writeTestMidi(midi, 0, 4));
        auto window = dir.startWindow();
        window->session().setCurrentFile(midi);

        QByteArray rendered[2];
        for (int i = 0; i < 2; ++i) {
            dialogs.fileAnswers << (i == 0 ? decodeFileName(odd) : plain);
            action(window, "MenuItem10")->trigger();
            if (i == 0)
                QVERIFY2(dir.readFile("timidity.cfg").contains(odd), dir.readFile("timidity.cfg").constData());
            window->Button3Click();
            rendered[i] = dir.readFile("tune.wav");
        }
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.shown.join('\n')));
        const WavFacts facts = inspectWav(rendered[0]);
        QVERIFY(facts.riff);
        QVERIFY2(facts.peak > 1000, qPrintable(QString::number(facts.peak)));
        QVERIFY(dataChunk(rendered[0]) == dataChunk(rendered[1]));
    }
};

QTEST_MAIN(SoundFontRealRendererTest)
#include "tst_soundfontrealrenderer.moc"
