#include "common/Controls.h"
#include "playback/RendererSession.h"
#include "common/MidiFixture.h"
#include "common/ProgramDir.h"
#include "playlist/Playlist.h"
#include "common/RawNames.h"
#include "common/ScriptedDialogs.h"
#include "common/WavFile.h"
#include "platform/FileNames.h"
#include "platform/ProcessTable.h"
#include "platform/RawPaths.h"
#include "playback/Conversion.h"

#include <QAction>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include <functional>

#include <dirent.h>

namespace {

// The files of a folder, hidden ones included, sorted; names that are not
// UTF-8 keep their bytes.
QStringList filesIn(const QString &folder)
{
    QStringList files;
    DIR *dir = ::opendir(encodeFileName(folder).constData());
    while (const dirent *entry = dir ? ::readdir(dir) : nullptr) {
        if (entry->d_type == DT_REG)
            files << decodeFileName(entry->d_name);
    }
    if (dir)
        ::closedir(dir);
    files.sort();
    return files;
}

QByteArray readAll(const QString &path)
{
    QFile file;
    return openForReading(file, path) ? file.readAll() : QByteArray();
}

// Runs `action` once, as soon as a renderer runs.
void whenRendererRuns(QTimer &timer, const std::function<void()> &action)
{
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&timer, action] {
        if (ProcessTable::processesNamed("timidity.exe").isEmpty())
            return;
        timer.stop();
        QTimer::singleShot(300, action);
    });
    timer.start();
}

} // namespace

// Converting one MIDI file: the output's name and place, the checked result,
// the rename, and what is left when a conversion is cut short.
class ConversionTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { ProcessTable::killAllNamed("timidity.exe"); }

    void outputIsBesideTheSourceWithItsName_data()
    {
        QTest::addColumn<QString>("midi");
        QTest::addColumn<QString>("output");
        QTest::newRow("plain") << "/m/song.mid"
                               << "/m/song.wav";
        QTest::newRow("hash") << "/m/Top #1/song #2.mid"
                              << "/m/Top #1/song #2.wav";
        QTest::newRow("two dots") << "/m/a.b.MID"
                                  << "/m/a.b.wav";
        QTest::newRow("no extension") << "/m/song"
                                      << "/m/song.wav";
        QTest::newRow("dot in folder") << "/m.d/song"
                                       << "/m.d/song.wav";
        QTest::newRow("only an extension") << "/m/.mid"
                                           << "/m/.mid.wav";
    }
    void outputIsBesideTheSourceWithItsName()
    {
        QFETCH(QString, midi);
        QFETCH(QString, output);
        QCOMPARE(conversionOutputPath(midi, OutputFormats::kWav), output);
    }

    void completeWaveIsTold_data()
    {
        const QByteArray header = QByteArray::fromHex("52494646"
                                                      "2c000000"
                                                      "57415645"
                                                      "666d7420"
                                                      "10000000"
                                                      "01000200"
                                                      "44ac0000"
                                                      "10b10200"
                                                      "04001000"
                                                      "64617461");
        auto le32 = [](quint32 v) { return QByteArray(reinterpret_cast<const char *>(&v), 4); };
        auto wave = [&](quint32 riffSize, quint32 dataSize, int dataBytes) {
            QByteArray bytes = header + le32(dataSize) + QByteArray(dataBytes, '\x10');
            bytes.replace(4, 4, le32(riffSize));
            return bytes;
        };
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("complete");
        QTest::newRow("complete") << wave(36 + 8, 8, 8) << true;
        QTest::newRow("header only") << wave(36, 0, 0) << false;
        QTest::newRow("sizes never filled in") << wave(0, 0, 4000) << false;
        QTest::newRow("cut after the header was filled in") << wave(36 + 8000, 8000, 4000) << false;
        QTest::newRow("not RIFF") << QByteArray("RIFX") + wave(44, 8, 8).mid(4) << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void completeWaveIsTold()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, complete);
        QTemporaryDir dir;
        QFile file(dir.filePath("x.wav"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        QCOMPARE(AudioFiles::holdsCompleteWave(file.fileName()), complete);
    }

    // The real TiMidity++ on names that its own output naming, a shell or an
    // option parser would get wrong.
    void realRendererWritesBesideTheSource_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::newRow("hash") << "Top #1"
                              << "song #2";
        QTest::newRow("ampersand") << "a & b"
                                   << "x & y";
        QTest::newRow("apostrophe") << "it's"
                                    << "don't";
        QTest::newRow("blanks") << "my  songs "
                                << " a  b ";
        QTest::newRow("CJK") << "音乐"
                             << "歌曲";
        QTest::newRow("leading dash") << "-o"
                                      << "-Ow";
        QTest::newRow("not UTF-8") << decodeFileName("d\xe9") << decodeFileName("caf\xe9 \xd2\xf4");
    }
    void realRendererWritesBesideTheSource()
    {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        ScriptedDialogs dialogs;
        ProgramDir dir(ProgramDir::RendererKind::Real);
        // Made through the names' bytes: Qt's file classes miss names that are not UTF-8.
        RawNames names;
        QVERIFY(names.makeFolder(encodeFileName(dir.path(folder))));
        const QString midi = dir.path(folder + "/" + name + ".mid");
        QVERIFY(writeTestMidi(dir.path("written.mid"), 0, 2));
        QCOMPARE(::rename(encodeFileName(dir.path("written.mid")).constData(), encodeFileName(midi).constData()), 0);
        auto window = dir.startWindow();
        window->session().setCurrentFile(midi);
        window->Button3Click();
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.shown.join('\n')));
        QCOMPARE(filesIn(dir.path(folder)), (QStringList{name + ".mid", name + ".wav"}));
        const WavFacts wav = inspectWav(readAll(dir.path(folder + "/" + name + ".wav")));
        QVERIFY(wav.riff);
        QVERIFY2(wav.peak > 1000, qPrintable(QString::number(wav.peak)));
    }

    // Stop, Play and Exit during a conversion: nothing under the output's
    // name, an earlier file of that name whole, no temporary file left.
    void cutShortLeavesNoOutput_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("stop") << "stop";
        QTest::newRow("play") << "play";
        QTest::newRow("exit") << "exit";
    }
    void cutShortLeavesNoOutput()
    {
        QFETCH(QString, command);
        ScriptedDialogs dialogs;
        ProgramDir dir;
        QVERIFY(QDir(dir.dir()).mkpath("m"));
        QVERIFY(writeTestMidi(dir.path("m/song.mid"), 0, 1)); // a quarter of a second
        dir.writeFile("m/song.wav", "earlier");
        auto window = dir.startWindow();
        window->session().setCurrentFile(dir.path("m/song.mid"));
        StandInBehaviour behaviour(3000); // the stand-in's 0.1 s of audio are written at once
        behaviour.set("STANDIN_WRITE_WAV", "1");
        QTimer trigger;
        bool stopWasEnabled = false;
        whenRendererRuns(trigger, [&] {
            stopWasEnabled = button(window, "Button2")->isEnabled();
            if (command == "stop")
                window->Button2Click();
            else if (command == "play")
                window->Button1Click();
            else
                window->MenuItem6Click();
        });
        window->Button3Click();
        QVERIFY(stopWasEnabled);
        QCOMPARE(filesIn(dir.path("m")), (QStringList{"song.mid", "song.wav"}));
        QCOMPARE(dir.readFile("m/song.wav"), QByteArray("earlier"));
        const QString consoleText = console(window)->toPlainText();
        QVERIFY2(consoleText.contains("was not converted"), qPrintable(consoleText));
        // The progress line keeps the figure the conversion had reached (Play
        // clears the console for its own run).
        if (command != "play")
            QVERIFY2(consoleText.contains(QRegularExpression("song\\.mid: 00:00 / 00:00 \\([1-9]\\d*%\\)")),
                     qPrintable(consoleText));
        QVERIFY(!dialogs.shown.join('\n').contains("was not converted")); // the user ended it: no box
        QVERIFY(!button(window, "Button2")->isEnabled());
        QVERIFY(button(window, "Button3")->isEnabled());
    }

    // A WAV name planted as a link beside the source: the link is replaced,
    // its target is left alone.
    void plantedLinkIsReplacedNotFollowed()
    {
        ScriptedDialogs dialogs;
        ProgramDir dir;
        dir.writeFile("target", "someone else's");
        dir.writeFile("x.mid", "MThd");
        QVERIFY(QFile::link(dir.path("target"), dir.path("x.wav")));
        auto window = dir.startWindow();
        window->session().setCurrentFile(dir.path("x.mid"));
        StandInBehaviour behaviour(0);
        behaviour.set("STANDIN_WRITE_WAV", "1");
        window->Button3Click();
        QCOMPARE(dir.readFile("target"), QByteArray("someone else's"));
        QVERIFY(!QFileInfo(dir.path("x.wav")).isSymLink());
        QVERIFY(AudioFiles::holdsCompleteWave(dir.path("x.wav")));
    }

    // A conversion that writes no audio: a box naming the file with the
    // renderer's own words, and no file left behind.
    void failedConversionIsReportedWithTheRenderersReason()
    {
        ScriptedDialogs dialogs;
        ProgramDir dir;
        auto window = dir.startWindow();
        window->session().setCurrentFile(dir.path("gone.mid"));
        StandInBehaviour behaviour(0, "Playing gone.mid\\ngone.mid: No such file or directory\\n");
        behaviour.set("STANDIN_WRITE_WAV", "header");
        window->MenuItem12Click();
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY(dialogs.shown[0].contains(dir.path("gone.mid")));
        QVERIFY(dialogs.shown[0].contains("gone.mid: No such file or directory"));
        QVERIFY(!QFile::exists(dir.path("gone.wav")));
        QCOMPARE(filesIn(dir.dir()).filter(".part"), QStringList());
    }

    // Files the real TiMidity++ cannot read: it says so, writes silence and
    // ends as if all were well. Convert tells why and keeps nothing; Play
    // tells why nothing was heard.
    void unreadableFileIsNotConverted_data()
    {
        using namespace Smf;
        const QByteArray track = timed(0, noteOn(60)) + timed(960, noteOff(60)) + timed(0, endOfTrack());
        const QByteArray header = chunk("MThd", bigEndian(0, 2) + bigEndian(1, 2) + bigEndian(480, 2));
        QTest::addColumn<QByteArray>("midi");
        QTest::addColumn<QString>("said");
        QTest::newRow("empty track") << header + chunk("MTrk", {}) << "Too shorten midi file.";
        QTest::newRow("unknown chunk after the header")
            << header + chunk("XFIH", "abcd") + chunk("MTrk", track) << "Corrupt MIDI file.";
    }
    void unreadableFileIsNotConverted()
    {
        QFETCH(QByteArray, midi);
        QFETCH(QString, said);
        ScriptedDialogs dialogs;
        ProgramDir dir(ProgramDir::RendererKind::Real);
        dir.writeFile("odd.mid", midi);
        auto window = dir.startWindow();
        window->session().setCurrentFile(dir.path("odd.mid"));
        window->Button3Click();
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY2(dialogs.shown[0].contains("was not converted") && dialogs.shown[0].contains(said),
                 qPrintable(dialogs.shown[0]));
        QCOMPARE(filesIn(dir.dir()).filter("odd."), QStringList{"odd.mid"});
        QVERIFY(console(window)->toPlainText().contains(dir.path("odd.mid") + ": " + said));

        window->Button1Click();
        QCOMPARE(dialogs.shown.size(), 2);
        QVERIFY2(dialogs.shown[1].startsWith("Nothing was heard") && dialogs.shown[1].contains(said),
                 qPrintable(dialogs.shown[1]));
    }

    // A download broken off: TiMidity++ plays the part it can read. Convert
    // writes that part, the same audio as the renderer's own run, and says
    // the file is cut short; Play plays it without a word of failure.
    void fileCutShortIsConvertedAsFarAsItReads()
    {
        using namespace Smf;
        QByteArray track;
        for (int i = 0; i < 8; ++i)
            track += timed(0, noteOn(60 + i)) + timed(240, noteOff(60 + i));
        const QByteArray whole = file(0, 480, {track + timed(0, endOfTrack())});
        ScriptedDialogs dialogs;
        ProgramDir dir(ProgramDir::RendererKind::Real);
        dir.writeFile("cut.mid", whole.left(whole.size() - 20));
        auto window = dir.startWindow();
        window->session().setCurrentFile(dir.path("cut.mid"));
        window->Button3Click();
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY2(dialogs.shown[0].contains("is cut short"), qPrintable(dialogs.shown[0]));
        const QByteArray converted = dir.readFile("cut.wav");
        QVERIFY(inspectWav(converted).peak > 1000);

        QProcess direct;
        direct.setWorkingDirectory(dir.dir());
        direct.start(dir.path("timidity.exe"), {"-c", dir.path("timidity.cfg"), "-c", dir.path("soundfont-map.cfg"),
                                                "-Ow", "-o", dir.path("direct.wav"), "--", dir.path("cut.mid")});
        QVERIFY(direct.waitForFinished(60000));
        QCOMPARE(converted, dir.readFile("direct.wav"));

        window->Button1Click();
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY(window->session().lastPassFailure().isEmpty());
    }

    // In Convert this List an unreadable entry is told on the console by the
    // renderer's line, and the batch goes on.
    void unreadableBatchEntryIsToldByTheRenderersLine()
    {
        ScriptedDialogs dialogs;
        ProgramDir dir;
        auto window = dir.startWindow();
        window->playlist().showEntries(QStringList{dir.path("a.mid"), dir.path("b.mid")});
        StandInBehaviour behaviour(0, "Playing it\\nit: Corrupt MIDI file.\\nNotes cut: 0\\n");
        behaviour.set("STANDIN_WRITE_WAV", "1");
        window->Button7Click();
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.shown.join('\n')));
        QCOMPARE(filesIn(dir.dir()).filter(".wav"), QStringList());
        QVERIFY(console(window)->toPlainText().split('\n').contains(
            QStringLiteral("\"%1\" was not converted: The renderer could not read the MIDI file. The renderer said: "
                           "it: Corrupt MIDI file.")
                .arg(dir.path("b.mid"))));
    }

    // In Convert this List a failed entry gets a console line naming it and
    // why, no box, and the batch goes on.
    void failedBatchEntryIsToldOnTheConsole()
    {
        ScriptedDialogs dialogs;
        ProgramDir dir;
        auto window = dir.startWindow();
        window->playlist().showEntries(QStringList{dir.path("a.mid"), dir.path("b.mid"), dir.path("c.mid")});
        StandInBehaviour behaviour(0);
        behaviour.set("STANDIN_WRITE_WAV", "1");
        behaviour.set("STANDIN_MISSING", "b.mid");
        window->Button7Click();
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.shown.join('\n')));
        QVERIFY(QFile::exists(dir.path("a.wav")) && QFile::exists(dir.path("c.wav")));
        QVERIFY(!QFile::exists(dir.path("b.wav")));
        // Besides the progress line of each entry, the failed one gets its reason.
        QVERIFY(console(window)->toPlainText().split('\n').contains(
            QStringLiteral("\"%1\" was not converted: The renderer wrote no audio. The renderer said: %1: No such "
                           "file or directory")
                .arg(dir.path("b.mid"))));
    }

    // The temporary file's name adds to the output's; where the sum is too
    // long for the system, a short one stands in, and the output is written.
    void longNamesAreConverted_data()
    {
        QTest::addColumn<int>("nameBytes"); // of the MIDI file's name, ".mid" included
        QTest::newRow("short") << 40;
        QTest::newRow("the long form just fits") << 242;
        QTest::newRow("too long for the long form") << 243;
        QTest::newRow("the longest name") << 255;
    }
    void longNamesAreConverted()
    {
        QFETCH(int, nameBytes);
        ProgramDir dir;
        const QString name = QString(nameBytes - 4, QLatin1Char('n')) + ".mid";
        dir.writeFile(name, "MThd");
        StandInBehaviour behaviour(0);
        behaviour.set("STANDIN_WRITE_WAV", "1");
        Conversion conversion(dir.dir(), dir.path(name));
        QVERIFY(conversion.start());
        QTRY_COMPARE(conversion.renderer().process().state(), QProcess::NotRunning);
        const ConversionResult result = conversion.finish();
        QVERIFY2(result.written, qPrintable(result.reason));
        QVERIFY(AudioFiles::holdsCompleteWave(dir.path(name.chopped(4) + ".wav")));
        QCOMPARE(filesIn(dir.dir()).filter(".part"), QStringList());
    }

    // A run killed while converting leaves its temporary files: the next
    // conversion in that folder removes those, and only those: not one still
    // written by a running renderer, not one of this run, nothing else.
    void leftoversOfAKilledRunGo()
    {
        ProgramDir dir;
        QVERIFY(QDir(dir.dir()).mkpath("m"));
        dir.writeFile("m/song.mid", "MThd");
        const QDateTime hourAgo = QDateTime::currentDateTime().addSecs(-3600);
        const QStringList old = {".song.wav.Ab3xY9.part", ".other.ogg.Zz0000.part", ".velquint-q1W2e3.part",
                                 ".held.wav.Hh1234.part", ".song.wav.part",         "notes.part",
                                 ".song.wav.AB12.part"};
        for (const QString &name : old) {
            dir.writeFile("m/" + name, "RIFF");
            QFile file(dir.path("m/" + name));
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(hourAgo, QFileDevice::FileModificationTime));
        }
        dir.writeFile("m/.fresh.wav.Ff5678.part", "RIFF"); // of this run
        // A renderer still writes one of them.
        QTemporaryDir holderDir;
        QVERIFY(QFile::copy("/bin/sleep", holderDir.filePath("timidity.exe")));
        QProcess holder;
        holder.start("sh", {"-c", "exec 3<\"$1\"; exec \"$2\" 60", "sh", dir.path("m/.held.wav.Hh1234.part"),
                            holderDir.filePath("timidity.exe")});
        QVERIFY(holder.waitForStarted());
        QTRY_VERIFY(ProcessTable::anyProcessNamed("timidity.exe"));

        StandInBehaviour behaviour(0);
        behaviour.set("STANDIN_WRITE_WAV", "1");
        Conversion conversion(dir.dir(), dir.path("m/song.mid"));
        QVERIFY(conversion.start());
        QTRY_COMPARE(conversion.renderer().process().state(), QProcess::NotRunning);
        QVERIFY(conversion.finish().written);
        QCOMPARE(filesIn(dir.path("m")),
                 (QStringList{".fresh.wav.Ff5678.part", ".held.wav.Hh1234.part", ".song.wav.AB12.part",
                              ".song.wav.part", "notes.part", "song.mid", "song.wav"}));
        holder.kill();
        holder.waitForFinished();
    }
};

QTEST_MAIN(ConversionTest)
#include "tst_conversion.moc"
