#include "common/Controls.h"
#include "playback/RendererSession.h"
#include "common/ProgramDir.h"
#include "common/ScriptedDialogs.h"
#include "platform/ProcessTable.h"
#include "soundfont/SoundFontCheck.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QtTest>

// SoundFonts the renderer cannot use: missing ones, and a system
// configuration whose own instruments take their place.
class SoundFontCheckTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { ProcessTable::killAllNamed("timidity.exe"); }

    void findsUnreadableSoundFonts()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("folder.sf2"));
        QFile(dir.filePath("here.sf2")).open(QIODevice::WriteOnly);
        const QStringList paths{"here.sf2", "MicrosoftGS.sf2", dir.filePath("here.sf2"), "/nowhere/x.sf2",
                                "folder.sf2"};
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
        QTest::newRow("Debian's, its source missing")
            << QStringList{"system=# comment\n#source freepats.cfg\nsource fluidr3_gm.cfg\n"} << "";
        QTest::newRow("Debian's, its source there")
            << QStringList{"system=source fluidr3_gm.cfg\n", "fluidr3_gm.cfg=" + bank} << "fluidr3_gm.cfg";
        QTest::newRow("instruments in the file itself")
            << QStringList{"system=bank 0\r\n 12 piano.pat\r\n"} << "system";
        QTest::newRow("a SoundFont line only") << QStringList{"system=soundfont /x.sf2\nopt s32kHz\n"} << "";
        QTest::newRow("commented out") << QStringList{"system=#0 %font x.sf2 0 0\n# source other\n"} << "";
        QTest::newRow("sources itself") << QStringList{"system=source system\n"} << "";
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
            QFile out(dir.filePath(file.section('=', 0, 0)));
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(file.section('=', 1).toUtf8());
        }
        QCOMPARE(systemFileDefiningInstruments(dir.filePath("system")),
                 defining.isEmpty() ? QString() : dir.filePath(defining));
    }

    // Before Play and Convert: a box once per choice, a console line each time.
    void playAndConvertTellOncePerChoice()
    {
        ScriptedDialogs dialogs;
        ProgramDir dir;
        dir.writeFile("timidity.cfg", "dir .\r\ndir .\r\n\r\nsoundfont MicrosoftGS.sf2\r\n\r\n");
        dir.writeFile("system-timidity.cfg", "bank 0\n0 piano.pat\n");
        auto window = dir.startWindow();
        window->session().setCurrentFile(dir.path("a.mid"));
        StandInBehaviour behaviour(0);
        behaviour.set("STANDIN_WRITE_WAV", "1");

        window->Button1Click();
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY(dialogs.shown[0].contains(dir.path("MicrosoftGS.sf2")));
        QVERIFY(dialogs.shown[0].contains(dir.path("system-timidity.cfg")));
        QVERIFY(dialogs.shown[0].contains("README"));
        QVERIFY(console(window)->toPlainText().contains("MicrosoftGS.sf2\" cannot be read"));

        console(window)->clear();
        window->MenuItem12Click(); // the same choice: no second box
        window->Button1Click();
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY(console(window)->toPlainText().contains("defines instruments of its own"));

        action(window, "MenuItem9")->trigger(); // another choice, with its own problem
        window->Button1Click();
        QCOMPARE(dialogs.shown.filter("README").size(), 2);
        QVERIFY(!dialogs.shown.last().contains("MicrosoftGS.sf2"));
    }
};

QTEST_MAIN(SoundFontCheckTest)
#include "tst_soundfontcheck.moc"
