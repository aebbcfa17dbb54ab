#include "common/Controls.h"
#include "playback/RendererSession.h"
#include "common/MidiFixture.h"
#include "common/ProgramDir.h"
#include "common/RawNames.h"
#include "common/ScriptedDialogs.h"
#include "common/WavFile.h"
#include "platform/FileNames.h"
#include "soundfont/SoundFontMap.h"

#include <QtEndian>
#include <QtTest>

#include <sched.h>
#include <sys/mount.h>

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

const QString kSystemConfig = QStringLiteral("/etc/timidity/timidity.cfg");
const QString kFluidConfig = QStringLiteral("/etc/timidity/fluidr3_gm.cfg");

// A piece that asks for what a system map may take over: programs of bank 0,
// a program of bank 8 (which General MIDI SoundFonts lack, so TiMidity++
// falls back on bank 0), the standard drum kit, and two keys no kit here has
// (which sound only where the system maps them).
bool writeMixedMidi(const QString &path)
{
    using namespace Smf;
    QByteArray track = timed(0, bytes({0xC0, 0})) + timed(0, bytes({0xB1, 0, 8})) + timed(0, bytes({0xC1, 4}));
    for (const auto &[channel, note] :
         {std::pair{0, 60}, {1, 64}, {9, 36}, {0, 67}, {9, 38}, {1, 72}, {9, 42}, {9, 5}, {9, 100}}) {
        track += timed(0, noteOn(note, 100, channel));
        track += timed(240, noteOff(note, channel));
    }
    track += timed(480, endOfTrack());
    return write(path, file(0, 480, {track}));
}

// Every instrument of `soundFont`, mapped as a system configuration maps them,
// and drum keys no kit has mapped to its bass drum and snare.
QByteArray systemConfigMappingAllOf(const QString &soundFont)
{
    const SoundFontReading reading = readSoundFontFile(soundFont);
    const QByteArray name = soundFont.toUtf8();
    return soundFontMapText(instrumentMapOf({{soundFont, reading.presets}})) + "drumset 0\n5 %font \"" + name
           + "\" 128 0 36\n100 %font \"" + name + "\" 128 0 38\n";
}

} // namespace

// The system's configuration is a file of the test's own, bound over
// /etc/timidity/timidity.cfg in a mount namespace of this process alone
// (renderers started from here inherit it), so the machine's file is never
// touched.
class SystemConfigBinding
{
public:
    explicit SystemConfigBinding(const QString &fixture)
    {
        static const bool ownNamespace = ::unshare(CLONE_NEWNS) == 0
                                         && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        m_bound =
            ownNamespace && QFile::exists(kSystemConfig)
            && ::mount(QFile::encodeName(fixture).constData(), "/etc/timidity/timidity.cfg", nullptr, MS_BIND, nullptr)
                   == 0;
    }
    ~SystemConfigBinding()
    {
        if (m_bound)
            ::umount2("/etc/timidity/timidity.cfg", MNT_DETACH);
    }
    bool bound() const { return m_bound; }

private:
    bool m_bound = false;
};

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

    // The user's SoundFonts sound the same whatever the system configuration maps.
    // Each row: the SoundFonts of timidity.cfg in file order, and the system
    // configuration that maps every instrument (to another SoundFont).
    void theSystemMapChangesNothing_data()
    {
        QTest::addColumn<QStringList>("soundFonts");
        QTest::addColumn<QByteArray>("system");
        const QString timgm = QStringLiteral(TIMGM_SOUNDFONT);
        QTest::newRow("TimGM6mb, the system maps csound's")
            << QStringList{"TimGM6mb.sf2"} << systemConfigMappingAllOf(kSecondSoundFont);
        QTest::newRow("csound's on TimGM6mb, the system maps csound's")
            << QStringList{kSecondSoundFont, "TimGM6mb.sf2"} << systemConfigMappingAllOf(kSecondSoundFont);
        QTest::newRow("TimGM6mb on csound's, the system maps TimGM6mb")
            << QStringList{"TimGM6mb.sf2", kSecondSoundFont} << systemConfigMappingAllOf(timgm);
        QTest::newRow("csound's, Debian's FluidR3 map")
            << QStringList{kSecondSoundFont} << QByteArray("source " + kFluidConfig.toUtf8() + "\n");
        QTest::newRow("TimGM6mb on csound's, Debian's FluidR3 map")
            << QStringList{"TimGM6mb.sf2", kSecondSoundFont} << QByteArray("source " + kFluidConfig.toUtf8() + "\n");
    }
    void theSystemMapChangesNothing()
    {
        QFETCH(QStringList, soundFonts);
        QFETCH(QByteArray, system);
        if (!QFile::exists(kSecondSoundFont))
            QSKIP("csound-soundfont is not installed");
        if (system.startsWith("source") && !QFile::exists(kFluidConfig))
            QSKIP("fluid-soundfont-gm is not installed");
        ScriptedDialogs dialogs;
        ProgramDir dir(ProgramDir::RendererKind::Real);
        dir.writeFile("system-timidity.cfg", "");
        SystemConfigBinding binding(dir.path("system-timidity.cfg"));
        if (!binding.bound())
            QSKIP("no mount namespace of the test's own to put a system configuration in");
        const QString midi = dir.path("tune.mid");
        QVERIFY(writeMixedMidi(midi));
        dir.writeFile("timidity.cfg", rendererConfigText(soundFonts));
        auto window = dir.startWindow();
        window->session().setCurrentFile(midi);
        // Play's sound goes into a file through ALSA's file plug-in.
        const QByteArray played = QFile::encodeName(dir.path("played.raw"));
        qputenv("TIMIDITY_PCM_NAME", "file:'" + played + "',raw");
        auto render = [&](const QByteArray &systemText) {
            dir.writeFile("system-timidity.cfg", systemText); // the bound file, rewritten in place
            QFile::remove(dir.path("played.raw"));
            window->Button1Click();
            window->Button3Click();
            return std::pair{dir.readFile("played.raw"), dir.readFile("tune.wav")};
        };

        const auto [playedAlone, convertedAlone] = render({});
        const auto [playedMapped, convertedMapped] = render(system);
        qputenv("TIMIDITY_PCM_NAME", "null");
        QVERIFY(inspectWav(convertedAlone).peak > 1000);
        QVERIFY(playedAlone.size() > 10000);
        QVERIFY(convertedMapped == convertedAlone);
        QVERIFY(playedMapped == playedAlone);
        // The renderer was given the map after timidity.cfg.
        QVERIFY(dir.readFile("soundfont-map.cfg").contains("%font"));

        // Without the map, the system's instruments would have been heard.
        QProcess renderer;
        renderer.setWorkingDirectory(dir.dir());
        renderer.start(QStringLiteral(REAL_RENDERER),
                       {"-c", dir.path("timidity.cfg"), "-Ow", "-o", dir.path("unmapped.wav"), "--", midi});
        QVERIFY(renderer.waitForFinished(120000));
        QVERIFY(dataChunk(dir.readFile("unmapped.wav")) != dataChunk(convertedAlone));
    }
};

QTEST_MAIN(SoundFontRealRendererTest)
#include "tst_soundfontrealrenderer.moc"
