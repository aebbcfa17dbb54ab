#include "common/Controls.h"
#include "playback/RendererSession.h"
#include "common/ProgramDir.h"
#include "common/ScriptedDialogs.h"
#include "platform/ProcessTable.h"
#include "soundfont/SoundFontCheck.h"
#include "soundfont/SoundFontMap.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QtTest>

// SoundFonts the renderer cannot use: missing ones, and a system
// configuration whose own instruments take their place.
class SoundFontCheckTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and each data row, passed or failed, so a
    // renderer still running cannot disturb the next one.
    void cleanup() { ProcessTable::killAllNamed("timidity.exe"); }

    void findsUnreadableSoundFonts()
    {
        QTemporaryDir dir;
        // A directory with a SoundFont's ending: it exists, yet it has to be reported.
        QVERIFY(QDir(dir.path()).mkpath("folder.sf2"));
        // The unnamed QFile closes at the end of the statement and leaves an empty file. That is
        // enough here, as the function asks whether a file can be read and not what it holds.
        QFile(dir.filePath("here.sf2")).open(QIODevice::WriteOnly);
        const QStringList paths{"here.sf2", "MicrosoftGS.sf2", dir.filePath("here.sf2"), "/nowhere/x.sf2",
                                "folder.sf2"};
        // Relative paths are completed with the given directory, absolute ones stay as they are,
        // and the order of the list is kept. Of five paths, the two that lead to here.sf2 drop
        // out.
        QCOMPARE(unreadableSoundFonts(paths, dir.path()),
                 (QStringList{dir.filePath("MicrosoftGS.sf2"), "/nowhere/x.sf2", dir.filePath("folder.sf2")}));
    }

    // Each row: the system file, then the files it may source ("name=text"),
    // and which file defines instruments ("" for none).
    void findsTheSystemFileDefiningInstruments_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("defining");
        const QString bank = QStringLiteral("dir /usr/share/sounds/sf2\nbank 0\n0 %font \"TimGM6mb.sf2\" 0 0 amp=29\n");
        // The first source line is a comment and the second names a file that is not there;
        // neither is an error, and nothing defines instruments.
        QTest::newRow("Debian's, its source missing")
            << QStringList{"system=# comment\n#source freepats.cfg\nsource fluidr3_gm.cfg\n"} << "";
        // The answer is the sourced file that holds the instruments, not the file that sources it.
        QTest::newRow("Debian's, its source there")
            << QStringList{"system=source fluidr3_gm.cfg\n", "fluidr3_gm.cfg=" + bank} << "fluidr3_gm.cfg";
        QTest::newRow("instruments in the file itself")
            << QStringList{"system=bank 0\r\n 12 piano.pat\r\n"} << "system";
        QTest::newRow("words between tabs") << QStringList{"system=bank\t0\n\t12\tpiano.pat\n"} << "system";
        // A soundfont line does not count as instruments of the file's own; those are numbered
        // lines under a bank.
        QTest::newRow("a SoundFont line only") << QStringList{"system=soundfont /x.sf2\nopt s32kHz\n"} << "";
        QTest::newRow("commented out") << QStringList{"system=#0 %font x.sf2 0 0\n# source other\n"} << "";
        // A file that sources itself must not send the search round for ever.
        QTest::newRow("sources itself") << QStringList{"system=source system\n"} << "";
        // The remark after the name is no part of it: "source b # the bank" leads to file b.
        QTest::newRow("two levels down")
            << QStringList{"system=source a\n", "a=dir .\nsource b # the bank\n", "b=" + bank} << "b";
        QTest::newRow("no system file") << QStringList{} << "";
    }
    void findsTheSystemFileDefiningInstruments()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, defining);
        QTemporaryDir dir;
        for (const QString &file : files) {
            // The text before the first equals sign is the name. Everything after it is the
            // content, later equals signs included, so "amp=29" in the bank text is kept.
            QFile out(dir.filePath(file.section('=', 0, 0)));
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(file.section('=', 1).toUtf8());
        }
        // Sourced names without a directory are found beside the system file, hence the directory
        // in front of the expected name.
        QCOMPARE(systemFileDefiningInstruments(dir.filePath("system")),
                 defining.isEmpty() ? QString() : dir.filePath(defining));
    }

    // Each row: the system configuration, the SoundFonts of timidity.cfg, and
    // what the map cannot take back from the system ("" for nothing: no
    // notice). With a SoundFont to map to, that is nothing: a slot it lacks is
    // mapped to what the renderer falls back on, or to nothing.
    void namesWhatTheMapCannotCover_data()
    {
        QTest::addColumn<QByteArray>("system");
        QTest::addColumn<QStringList>("soundFonts");
        QTest::addColumn<QString>("lacked");
        const QStringList timgm{"TimGM6mb.sf2"};
        // Drum set 0 gets keys 0, 1 and 36, drum set 40 gets key 2; the row without a usable
        // SoundFont lists exactly these.
        const QByteArray keysNoKitHas("drumset 0\n0 a.pat\n1 b.pat\n36 c.pat\ndrumset 40\n2 d.pat\n");
        QTest::newRow("programs it has") << QByteArray("bank 0\n0 a.pat\n127 b.pat\n") << timgm << "";
        QTest::newRow("a bank it lacks: bank 0 plays")
            << QByteArray("bank 8\n4 %font x.sf2 8 4\nbank 126\n1 x.pat\n") << timgm << "";
        QTest::newRow("keys of a kit it lacks: drum set 0 plays")
            << QByteArray("drumset 9\n36 x.pat\n38 y.pat\n") << timgm << "";
        QTest::newRow("keys no kit has: none plays") << keysNoKitHas << timgm << "";
        // One file is missing and the other is plain text, so the stack stays empty and nothing
        // can be mapped. The text names programs first, then drum sets, with "key" for one and
        // "keys" for several.
        QTest::newRow("no SoundFont that can be read")
            << keysNoKitHas + "bank 8\n4 x.pat\n"
            << QStringList{"gone.sf2", "notes.sf2"} << "bank 8 program 4; drum set 0 keys 0, 1, 36; drum set 40 key 2";
        QTest::newRow("a named map is another table") << QByteArray("drumset gm2 0\n0 a.pat\n") << QStringList{} << "";
        QTest::newRow("nothing mapped") << QByteArray("dir /usr/share/sounds/sf2\nsoundfont x.sf2\n") << QStringList{}
                                        << "";
    }
    void namesWhatTheMapCannotCover()
    {
        QFETCH(QByteArray, system);
        QFETCH(QStringList, soundFonts);
        QFETCH(QString, lacked);
        ProgramDir dir;
        dir.writeFile("system-timidity.cfg", system);
        dir.writeFile("notes.sf2", "soundfont x.sf2\n");
        const SystemRendererConfig config = readSystemRendererConfig(dir.path("system-timidity.cfg"));
        const SoundFontStack stack = readSoundFontStack(soundFonts, dir.dir());
        InstrumentMap map = instrumentMapOf(stack.soundFonts);
        // The fallbacks must be in the map before it is examined, for they fill the slots that the
        // SoundFonts lack. An empty path stands for no SoundFont, because last() must not be
        // called on an empty list.
        addFallbacks(map, config.programs.keys(), config.drumKeys.keys(),
                     stack.soundFonts.isEmpty() ? QString() : stack.soundFonts.last().path);
        const SoundFontProblems problems = findSoundFontProblems(soundFonts, dir.dir(), stack, map, config);
        QCOMPARE(problems.lacked, lacked);
        // The system file is named only when something is lacking; otherwise there is nothing to
        // blame on it.
        QCOMPARE(problems.systemOverride, lacked.isEmpty() ? QString() : dir.path("system-timidity.cfg"));
    }

    // A file that is no SoundFont is left out of the map and named.
    void namesFilesThatAreNoSoundFonts()
    {
        ScriptedDialogs dialogs;
        ProgramDir dir;
        dir.writeFile("notes.sf2", "soundfont x.sf2\n");
        dir.writeFile("timidity.cfg", rendererConfigText({"notes.sf2", "TimGM6mb.sf2"}));
        auto window = dir.startWindow();
        window->session().setCurrentFile(dir.path("a.mid"));
        StandInBehaviour behaviour(0);
        window->Button1Click();
        // Two files are configured and one is bad: a single box, naming only that one.
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY(dialogs.shown[0].contains(dir.path("notes.sf2") + ": it does not begin as a SoundFont"));
        QVERIFY(console(window)->toPlainText().contains("Not a SoundFont, left out: " + dir.path("notes.sf2")));
        const QByteArray map = dir.readFile("soundfont-map.cfg");
        // Program 0 comes from bank 0, preset 0 of the SoundFont that is left.
        QVERIFY(map.contains("0 %font \"TimGM6mb.sf2\" 0 0\r\n"));
        QVERIFY(!map.contains("notes.sf2"));
        // The first argument is skipped and the next four are compared: timidity.cfg has to come
        // before the map.
        QCOMPARE(dir.rendererRuns().last().mid(1, 4),
                 (QStringList{"-c", dir.path("timidity.cfg"), "-c", dir.path("soundfont-map.cfg")}));
    }

    // Debian's configuration without fluid-soundfont-gm: TiMidity++ reports the
    // missing file and waits a second at every start. The console tells the
    // user once, quoting the renderer's line, and leaves that line out.
    void tellsOnceAboutTheSystemsMissingFiles()
    {
        ScriptedDialogs dialogs;
        ProgramDir dir;
        dir.writeFile("system-timidity.cfg", "# source /etc/timidity/freepats.cfg\nsource /nowhere/fluidr3_gm.cfg\n");
        auto window = dir.startWindow();
        window->session().setCurrentFile(dir.path("a.mid"));
        StandInBehaviour behaviour(0, "/nowhere/fluidr3_gm.cfg: No such file or directory\\nPlaying a.mid\\n");
        behaviour.set("STANDIN_WRITE_WAV", "1");
        window->Button1Click();
        const QString first = console(window)->toPlainText();
        QVERIFY2(first.contains("reports\n/nowhere/fluidr3_gm.cfg: No such file or directory\nand waits one second"),
                 qPrintable(first));
        QVERIFY(first.contains("sudo apt-get install fluid-soundfont-gm"));
        QVERIFY(first.endsWith("\nPlaying a.mid"));
        // One occurrence is the quotation in the notice; a second would mean that the renderer's
        // own line was let through as well.
        QCOMPARE(first.count("No such file"), 1);

        window->MenuItem12Click();
        window->Button1Click();
        // The whole console text is compared: after a conversion and a second play neither the
        // notice nor the renderer's complaint may be left.
        QCOMPARE(console(window)->toPlainText(), QStringLiteral("Playing a.mid"));
        QVERIFY(dialogs.shown.isEmpty());
    }

    // Before Play and Convert: a box once per choice, a console line each time.
    void playAndConvertTellOncePerChoice()
    {
        ScriptedDialogs dialogs;
        ProgramDir dir;
        dir.writeFile("timidity.cfg", "dir .\r\ndir .\r\n\r\nsoundfont MicrosoftGS.sf2\r\n\r\n");
        // The second problem: the system file has its own program 0, and the configured SoundFont
        // is missing.
        dir.writeFile("system-timidity.cfg", "bank 0\n0 piano.pat\n");
        // TiMidi GS's file is no SoundFont here: no choice can take the piano back.
        QFile::remove(dir.path("TimGM6mb.sf2"));
        dir.writeFile("TimGM6mb.sf2", "not a SoundFont");
        auto window = dir.startWindow();
        window->session().setCurrentFile(dir.path("a.mid"));
        StandInBehaviour behaviour(0);
        behaviour.set("STANDIN_WRITE_WAV", "1");

        window->Button1Click();
        // Both problems share one box, which names the missing SoundFont and the system file.
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY(dialogs.shown[0].contains(dir.path("MicrosoftGS.sf2")));
        QVERIFY(dialogs.shown[0].contains(dir.path("system-timidity.cfg")));
        QVERIFY(dialogs.shown[0].contains("README"));
        QVERIFY(console(window)->toPlainText().contains("MicrosoftGS.sf2\" cannot be read"));

        // Emptied so that the check below sees only what the next two runs add.
        console(window)->clear();
        window->MenuItem12Click(); // the same choice: no second box
        window->Button1Click();
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY(console(window)->toPlainText().contains("defines instruments of its own"));

        action(window, "MenuItem9")->trigger(); // another choice, with its own problem
        window->Button1Click();
        // Only boxes that mention the README are counted, so a box raised by the menu choice
        // itself does not upset the number.
        QCOMPARE(dialogs.shown.filter("README").size(), 2);
        QVERIFY(!dialogs.shown.last().contains("MicrosoftGS.sf2"));
    }
};

QTEST_MAIN(SoundFontCheckTest)
#include "tst_soundfontcheck.moc"
