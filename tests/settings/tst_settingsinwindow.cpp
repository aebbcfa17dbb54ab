/*
 * Starts the real main window in a prepared program directory and checks that settings in memory,
 * menu marks and playerConfig.ini agree. Each test queues dialog answers and writes its files
 * first, because startWindow() reads them and saves the switches at once. It then triggers menu
 * actions by their object names and compares the whole file byte for byte. Messages are collected
 * in ScriptedDialogs, so a test can also show that nothing unexpected was reported.
 */
#include "common/Controls.h"
#include "playback/RendererSession.h"
#include "settings/PlayerSettings.h"
#include "common/ProgramDir.h"
#include "common/ScriptedDialogs.h"
#include "soundfont/RendererConfig.h"

#include <QAction>
#include <QLabel>
#include <QtTest>

namespace {

// What a first start writes when there is no file: three switches off and Chinese on. Other tests
// use it as a neutral starting file.
const QByteArray kChineseDefaults = "[Config]\r\nautoPlayDrop=0\r\nautoRepeat=0\r\nuseAero=0\r\nlanguageCHS=1\r\n";

// Builds a [Config] section in which only the two File menu switches vary; useAero=0 and
// languageCHS=1 stay fixed. configSection("0", "0") equals kChineseDefaults.
QByteArray configSection(const QByteArray &autoPlayDrop, const QByteArray &autoRepeat)
{
    return "[Config]\r\nautoPlayDrop=" + autoPlayDrop + "\r\nautoRepeat=" + autoRepeat
           + "\r\nuseAero=0\r\nlanguageCHS=1\r\n";
}

} // namespace

// playerConfig.ini as the main window reads it at start-up and writes it back
// when a setting changes or the file is reset.
class SettingsInWindowTest : public QObject
{
    Q_OBJECT
private slots:
    // Start-up reads the four switches, marks their menu items, and writes
    // them back at once; a missing file is created with the start values.
    void readsTheSwitchesAndWritesThemBack_data()
    {
        // withFile separates a missing file from an empty one, since the before column is empty in
        // both cases. The bool columns and the count are the values expected after start-up, and
        // after is the file it leaves behind.
        QTest::addColumn<bool>("withFile");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<bool>("autoPlayDrop");
        QTest::addColumn<bool>("autoRepeat");
        QTest::addColumn<bool>("useAero");
        QTest::addColumn<bool>("languageCHS");
        QTest::addColumn<int>("historySf2Count");
        QTest::addColumn<QByteArray>("after");

        QTest::newRow("no file: start values")
            << false << QByteArray() << false << false << false << true << 0 << kChineseDefaults;
        QTest::newRow("file as written") << true << kChineseDefaults << false << false << false << true << 0
                                         << kChineseDefaults;
        // An empty file is not a missing one: each absent switch reads as on and the absent
        // languageCHS as false, so the result differs from the start values in all four keys.
        QTest::newRow("empty file: switches on, English")
            << true << QByteArray() << true << true << true << false << 0
            << QByteArray("[Config]\r\nautoPlayDrop=1\r\nautoRepeat=1\r\nuseAero=1\r\nlanguageCHS=0\r\n");
        // The missing key is read as on and then written back. As it is new to the section it goes
        // to the end, and the other three keep their places.
        QTest::newRow("autoPlayDrop missing: on, added at the end")
            << true << QByteArray("[Config]\r\nautoRepeat=0\r\nuseAero=0\r\nlanguageCHS=1\r\n") << true << false
            << false << true << 0
            << QByteArray("[Config]\r\nautoRepeat=0\r\nuseAero=0\r\nlanguageCHS=1\r\nautoPlayDrop=1\r\n");
        QTest::newRow("autoRepeat missing: on")
            << true << QByteArray("[Config]\r\nautoPlayDrop=0\r\nuseAero=0\r\nlanguageCHS=1\r\n") << false << true
            << false << true << 0
            << QByteArray("[Config]\r\nautoPlayDrop=0\r\nuseAero=0\r\nlanguageCHS=1\r\nautoRepeat=1\r\n");
        // Writing back also normalises the text: "true" and "11" both read as off and are stored
        // as 0.
        QTest::newRow("switches: only exactly 1 is on")
            << true << QByteArray("[Config]\r\nautoPlayDrop=true\r\nautoRepeat=1\r\nuseAero=11\r\nlanguageCHS=1\r\n")
            << false << true << false << true << 0
            << QByteArray("[Config]\r\nautoPlayDrop=0\r\nautoRepeat=1\r\nuseAero=0\r\nlanguageCHS=1\r\n");
        // languageCHS follows the looser boolean rule, so 10 is true and is stored as 1, while the
        // same text would turn a switch off.
        QTest::newRow("languageCHS 10 is Chinese")
            << true << QByteArray("[Config]\r\nautoPlayDrop=0\r\nautoRepeat=0\r\nuseAero=0\r\nlanguageCHS=10\r\n")
            << false << false << false << true << 0 << kChineseDefaults;
        QTest::newRow("languageCHS yes is English")
            << true << QByteArray("[Config]\r\nautoPlayDrop=0\r\nautoRepeat=0\r\nuseAero=0\r\nlanguageCHS=yes\r\n")
            << false << false << false << false << 0
            << QByteArray("[Config]\r\nautoPlayDrop=0\r\nautoRepeat=0\r\nuseAero=0\r\nlanguageCHS=0\r\n");
        QTest::newRow("languageCHS empty is English")
            << true << QByteArray("[Config]\r\nautoPlayDrop=0\r\nautoRepeat=0\r\nuseAero=0\r\nlanguageCHS=\r\n")
            << false << false << false << false << 0
            << QByteArray("[Config]\r\nautoPlayDrop=0\r\nautoRepeat=0\r\nuseAero=0\r\nlanguageCHS=0\r\n");
        // A built-in SoundFont keeps the stored count, so the letters stay.
        const QByteArray letters = kChineseDefaults + "\r\n[Advanced]\r\nsf2count=2a\r\n";
        // The value 2a is not a number, so the count in memory is 0, yet the file must come out
        // with its letters unchanged.
        QTest::newRow("sf2count with letters reads 0")
            << true << letters << false << false << false << true << 0 << letters;
        const QByteArray two = kChineseDefaults + "\r\n[Advanced]\r\nsf2count=2\r\n";
        QTest::newRow("sf2count read") << true << two << false << false << false << true << 2 << two;
    }
    void readsTheSwitchesAndWritesThemBack()
    {
        QFETCH(bool, withFile);
        QFETCH(QByteArray, before);
        QFETCH(bool, autoPlayDrop);
        QFETCH(bool, autoRepeat);
        QFETCH(bool, useAero);
        QFETCH(bool, languageCHS);
        QFETCH(int, historySf2Count);
        QFETCH(QByteArray, after);
        // It is created before the window so that messages shown during start-up are caught. Being
        // declared first, it is also destroyed after the window.
        ScriptedDialogs dialogs;
        ProgramDir dir; // timidity.cfg names only TimGM6mb.sf2
        // Without this call there is no file at all, which is the first-run case; writing the
        // empty content would test something else.
        if (withFile)
            dir.writeFile("playerConfig.ini", before);
        auto window = dir.startWindow();
        QCOMPARE(window->startupOutcome(), StartupOutcome::Run);
        QVERIFY(dialogs.shown.isEmpty());

        // found() tells whether the file was there when start-up read it, so it stays false in the
        // first row even though the file exists by now.
        QCOMPARE(window->settings().found(), withFile);
        QCOMPARE(window->settings().values().autoPlayDrop, autoPlayDrop);
        // Each switch is checked twice, in the settings and as the mark on its menu item, because
        // the two are separate states that could disagree.
        QCOMPARE(action(window, "MenuItem5")->isChecked(), autoPlayDrop);
        QCOMPARE(window->settings().values().autoRepeat, autoRepeat);
        QCOMPARE(action(window, "MenuItem17")->isChecked(), autoRepeat);
        QCOMPARE(window->settings().values().useAero, useAero);
        QCOMPARE(action(window, "MenuItem26")->isChecked(), useAero);
        QCOMPARE(window->settings().values().languageCHS, languageCHS);
        // The comparison yields a bool: the label must show the Chinese text exactly when
        // languageCHS is true. In English rows a different text is enough.
        QCOMPARE(label(window, "StaticText1")->text() == QStringLiteral("没有文件被加载."), languageCHS);
        QCOMPARE(window->settings().values().historySf2Count, historySf2Count);
        QCOMPARE(dir.readFile("playerConfig.ini"), after);
    }

    // The File menu's two switches, clicked as the user clicks them: the
    // mark and the setting change together and the file follows at once.
    // Repeat turns mark and flag over each from its own value, so after Stop
    // has taken the mark away one click sets the mark and stores 0.
    void fileMenuSwitchesStoreTheirState_data()
    {
        // The first two columns fill the file before start-up, stopFirst takes the Repeat mark
        // away before the click, and mark and flag are expected separately because they can
        // differ.
        QTest::addColumn<QByteArray>("autoPlayDropBefore");
        QTest::addColumn<QByteArray>("autoRepeatBefore");
        QTest::addColumn<bool>("stopFirst");
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("mark");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<QByteArray>("after");

        QTest::newRow("auto play on") << QByteArray("0") << QByteArray("0") << false << "MenuItem5" << true << true
                                      << configSection("1", "0");
        // Both switches start on, so the result also shows that turning one off leaves the other
        // at 1.
        QTest::newRow("auto play off") << QByteArray("1") << QByteArray("1") << false << "MenuItem5" << false << false
                                       << configSection("0", "1");
        QTest::newRow("repeat on") << QByteArray("0") << QByteArray("0") << false << "MenuItem17" << true << true
                                   << configSection("0", "1");
        QTest::newRow("repeat off") << QByteArray("1") << QByteArray("1") << false << "MenuItem17" << false << false
                                    << configSection("1", "0");
        // The file starts Repeat at 1, so mark and flag are both on. Stop clears only the mark;
        // the click then turns the mark on and the flag off, and the file gets autoRepeat=0.
        QTest::newRow("repeat after stop took the mark")
            << QByteArray("0") << QByteArray("1") << true << "MenuItem17" << true << false << configSection("0", "0");
    }
    void fileMenuSwitchesStoreTheirState()
    {
        QFETCH(QByteArray, autoPlayDropBefore);
        QFETCH(QByteArray, autoRepeatBefore);
        QFETCH(bool, stopFirst);
        QFETCH(QString, item);
        QFETCH(bool, mark);
        QFETCH(bool, flag);
        QFETCH(QByteArray, after);
        ScriptedDialogs dialogs;
        ProgramDir dir;
        dir.writeFile("playerConfig.ini", configSection(autoPlayDropBefore, autoRepeatBefore));
        auto window = dir.startWindow();
        if (stopFirst) {
            // Stop is called on the session directly. The two checks below confirm the starting
            // point of the row: no mark, but the setting still on.
            window->session().stop();
            QVERIFY(!action(window, "MenuItem17")->isChecked());
            QVERIFY(window->settings().values().autoRepeat);
        }
        // The local variable hides the helper function of the same name, already in its own
        // initialiser, so the call needs the leading colons.
        QAction *action = ::action(window, qPrintable(item));
        // trigger() acts like a user's click, so the connected handlers run, which setting the
        // mark by hand would not ensure.
        action->trigger();
        QVERIFY(dialogs.shown.isEmpty());
        QCOMPARE(action->isChecked(), mark);
        QCOMPARE(item == "MenuItem5" ? window->settings().values().autoPlayDrop
                                     : window->settings().values().autoRepeat,
                 flag);
        QCOMPARE(dir.readFile("playerConfig.ini"), after);
    }

    // Reset deletes the file and says so; a second Reset finds nothing. The
    // running program keeps what it read.
    void resetDeletesTheFile()
    {
        ScriptedDialogs dialogs;
        ProgramDir dir;
        // Both switches are on, unlike the start values, so the checks at the end can tell kept
        // values from defaults.
        dir.writeFile("playerConfig.ini", configSection("1", "1"));
        auto window = dir.startWindow();
        action(window, "MenuItem20")->trigger();
        QVERIFY(!QFile::exists(dir.path("playerConfig.ini")));
        // The second click finds no file: it has to report that and must not create one.
        action(window, "MenuItem20")->trigger();
        QCOMPARE(dialogs.shown, (QStringList{"playerConfig.ini cleared successful!\nRestart this program to apply "
                                             "changes.",
                                             "Player config file not found."}));
        QVERIFY(!QFile::exists(dir.path("playerConfig.ini")));
        // Reset touches only the disk: found(), the setting and the mark still show what start-up
        // read.
        QVERIFY(window->settings().found());
        QVERIFY(window->settings().values().autoPlayDrop);
        QVERIFY(action(window, "MenuItem17")->isChecked());
    }

    // After Reset the next write decides what comes back: a setting change
    // rereads the missing file and stores only its own keys, a SoundFont
    // write saves the copy in memory, which still holds everything.
    void whatComesBackAfterReset_data()
    {
        // The write column names the action after Reset. wholeFormerContent chooses how the result
        // is judged, and that in turn decides what the expected column means.
        QTest::addColumn<QStringList>("soundFonts"); // timidity.cfg at start
        QTest::addColumn<QString>("write");
        QTest::addColumn<bool>("wholeFormerContent");
        QTest::addColumn<QByteArray>("expected"); // beyond the former content, or the whole file

        // The three switches come back as 0, the values the running program holds. Read from the
        // missing file they would have been on.
        const QByteArray englishConfig = "[Config]\r\nautoPlayDrop=0\r\nautoRepeat=0\r\nuseAero=0\r\nlanguageCHS=0\r\n";
        QTest::newRow("language change, built-in SoundFont")
            << QStringList{"TimGM6mb.sf2"} << "language" << false << englishConfig;
        // With a custom SoundFont the language change stores the count too. One font is listed, so
        // it writes 1, not the 2 the deleted file held.
        QTest::newRow("language change, custom SoundFont: sf2count too")
            << QStringList{"/sf/c.sf2"} << "language" << false << englishConfig + "\r\n[Advanced]\r\nsf2count=1\r\n";
        QTest::newRow("history save") << QStringList{"TimGM6mb.sf2"} << "Microsoft GS" << true << QByteArray();
        // The picked font makes the count 1; the rest of the former content, history included,
        // must return unchanged.
        QTest::newRow("history save and SoundFont count")
            << QStringList{"TimGM6mb.sf2"} << "Select SoundFont" << true << QByteArray("sf2count=1");
    }
    void whatComesBackAfterReset()
    {
        QFETCH(QStringList, soundFonts);
        QFETCH(QString, write);
        QFETCH(bool, wholeFormerContent);
        QFETCH(QByteArray, expected);
        ScriptedDialogs dialogs;
        // Queued in each row, but it is there for Select SoundFont, the action that asks for a
        // file.
        dialogs.fileAnswers << "/sf/picked.sf2";
        ProgramDir dir;
        dir.writeFile("timidity.cfg", rendererConfigText(soundFonts));
        // Keys the program never writes itself show where the content came from.
        dir.writeFile("playerConfig.ini", kChineseDefaults
                                              + "\r\n[Advanced]\r\nsf2count=2\r\nhaveCusSf2=0\r\nloadHistorySf2=1\r\n"
                                                "\r\n[Sf2History]\r\n1=/sf/a.sf2\r\n2=/sf/b.sf2\r\n");
        auto window = dir.startWindow();
        // Taken after start-up and not from the text above, because start-up writes to the file
        // itself.
        const QByteArray former = dir.readFile("playerConfig.ini");
        action(window, "MenuItem20")->trigger();
        QVERIFY(!QFile::exists(dir.path("playerConfig.ini")));

        // MenuItem23 changes the language, MenuItem8 chooses Microsoft GS and the last branch,
        // MenuItem10, selects a SoundFont file.
        if (write == "language")
            action(window, "MenuItem23")->trigger();
        else if (write == "Microsoft GS")
            action(window, "MenuItem8")->trigger();
        else
            action(window, "MenuItem10")->trigger();
        QCOMPARE(dialogs.shown.size(), 1); // the Reset message only

        // For the language rows the expected text is the complete file, so a returning history or
        // another old key would fail the comparison.
        if (!wholeFormerContent) {
            QCOMPARE(dir.readFile("playerConfig.ini"), expected);
            return;
        }
        // Builds the expected file from the former one by changing sf2count=2 to sf2count=1 where
        // the row asks for it; an empty expected value means no change at all.
        QByteArray whole = former;
        if (!expected.isEmpty())
            whole.replace("sf2count=2", expected);
        QCOMPARE(dir.readFile("playerConfig.ini"), whole);
    }
};

// The tests open real widgets, so this main creates a QApplication, not the smaller
// QCoreApplication.
QTEST_MAIN(SettingsInWindowTest)
#include "tst_settingsinwindow.moc"
