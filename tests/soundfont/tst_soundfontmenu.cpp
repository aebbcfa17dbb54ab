/*
 * Drives the SoundFont menu of the real main window and compares what the user sees with what
 * lands on disk. A test writes timidity.cfg and, where it matters, playerConfig.ini into a
 * ProgramDir, starts the window, triggers menu actions and then checks marks, submenu entries,
 * captions and both files. The files have to be there before startWindow, because the menu is
 * built from them at start-up. Dialogs are scripted: answers are queued in ScriptedDialogs
 * beforehand and the boxes shown are collected there. The helpers at the top turn menu state and
 * stored settings into plain strings and lists that a data row can hold.
 */
#include "common/Controls.h"
#include "settings/PlayerSettings.h"
#include "soundfont/SoundFontSetup.h"
#include "common/ProgramDir.h"
#include "common/ScriptedDialogs.h"
#include "platform/FileNames.h"
#include "platform/FileSizeLimit.h"
#include "settings/SettingsFile.h"
#include "soundfont/RendererConfig.h"
#include "ui/TForm2.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QtTest>

namespace {

// Settings without an [Advanced] section, so neither sf2count nor a history is stored yet.
const QByteArray kConfigSection = "[Config]\r\nautoPlayDrop=0\r\nautoRepeat=0\r\nuseAero=0\r\nlanguageCHS=1\r\n";
const QByteArray kMicrosoftGsConfig = "dir .\r\ndir .\r\n\r\nsoundfont MicrosoftGS.sf2\r\n\r\n";
// Given as the default when a key is read, so a missing key can be told from one stored with an
// empty value.
const QString kAbsent = QStringLiteral("(absent)");

// The settings file with a SoundFont history: sf2count and keys "1", "2", …
QByteArray settingsWithHistory(int sf2count, const QStringList &history)
{
    // The count is passed apart from the list so that the two can disagree: a count of 1 with two
    // paths writes keys "1" and "2", of which only the first is in use.
    QByteArray text = kConfigSection + "\r\n[Advanced]\r\nsf2count=" + QByteArray::number(sf2count) + "\r\n";
    text += "\r\n[Sf2History]\r\n";
    // Keys start at 1 while the list starts at 0: history[0] is stored under "1".
    for (int i = 0; i < history.size(); ++i)
        text += QByteArray::number(i + 1) + '=' + history[i].toUtf8() + "\r\n";
    return text;
}

// Check marks of Microsoft GS, TiMidi GS, Custom SoundFont and Advanced...
QString marks(const TForm1 &w)
{
    // One digit per item, in the order of the names below: "0100" means that only TiMidi GS is
    // checked, "0011" that Custom SoundFont and Advanced... both are.
    QString pattern;
    for (const char *name : {"MenuItem8", "MenuItem9", "MenuItem11Action", "MenuItem18"})
        pattern += action(w, name)->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    return pattern;
}

// The path is taken from the action's data, not from its text, since a caption may show only a
// readable form of the path.
QStringList entryPaths(const TForm1 &w)
{
    QStringList paths;
    for (const QAction *entry : w.customSoundFontEntries())
        paths << entry->data().toString();
    return paths;
}

// Keys "1" to history.size() of "Sf2History", and sf2count, as stored on disk.
QStringList storedHistory(const ProgramDir &dir, int count)
{
    // Opened anew on every call, so the values come from the disk and not from the window's
    // memory. Asking for one key more than expected shows that the list ends there: three stored
    // paths and a count of 4 give the three and then "(absent)".
    const SettingsFile file(dir.path("playerConfig.ini"));
    QStringList values;
    for (int i = 1; i <= count; ++i)
        values << file.readText("Sf2History", QString::number(i), kAbsent);
    return values;
}

// Returned as text, because a number could not tell a missing count from a stored "0".
QString storedCount(const ProgramDir &dir)
{
    return SettingsFile(dir.path("playerConfig.ini")).readText("Advanced", "sf2count", kAbsent);
}

} // namespace

// The SoundFont menu of the main window: what start-up builds from
// timidity.cfg and the settings, and what each choice writes.
class SoundFontMenuTest : public QObject
{
    Q_OBJECT
private slots:
    void answeringYesCreatesAMicrosoftGsConfiguration()
    {
        ScriptedDialogs dialogs;
        // Only the first question has a queued Yes. The second, which offers the SoundFont that is
        // there, is answered with No, so the file keeps MicrosoftGS.sf2.
        dialogs.yesNoAnswers << true;
        ProgramDir dir(ProgramDir::RendererKind::StandIn, /*withConfig=*/false);
        auto window = dir.startWindow();
        QCOMPARE(window->startupOutcome(), StartupOutcome::Run);
        // The file names a SoundFont that a Linux system lacks: the one that is
        // there is offered, and a No leaves the choice, of which the user is told.
        QCOMPARE(dialogs.shown.size(), 3);
        // The order of the boxes matters: first the question whether to create the file, then the
        // offer, then the notice about the missing SoundFont.
        QCOMPARE(dialogs.shown[0], QStringLiteral("timidity.cfg not found. Create a new one?"));
        QVERIFY(dialogs.shown[1].contains("MicrosoftGS.sf2") && dialogs.shown[1].contains("TimGM6mb.sf2"));
        QVERIFY(dialogs.shown[2].contains(dir.path("MicrosoftGS.sf2")));
        QVERIFY2(dialogs.shown[2].size() < 600, qPrintable(dialogs.shown[2])); // a sentence, no list of instruments
        QCOMPARE(dir.readFile("timidity.cfg"), kMicrosoftGsConfig);
        QCOMPARE(kMicrosoftGsConfig.size(), 45);
        QCOMPARE(marks(*window), QStringLiteral("1000"));
        // A built-in choice without a history leaves nothing to put in the custom submenu, so it
        // is disabled.
        QVERIFY(!menu(window, "MenuItem11")->menuAction()->isEnabled());
        QCOMPARE(label(window, "Label2")->text(), QStringLiteral("MSGS"));
    }

    void aFirstStartOffersTheSoundFontThatIsThere()
    {
        ScriptedDialogs dialogs;
        // The second Yes accepts the offer, and the configuration names TimGM6mb.sf2 instead of
        // the default.
        dialogs.yesNoAnswers << true << true;
        ProgramDir dir(ProgramDir::RendererKind::StandIn, /*withConfig=*/false);
        auto window = dir.startWindow();
        QCOMPARE(window->startupOutcome(), StartupOutcome::Run);
        QCOMPARE(dialogs.shown.size(), 2); // the two questions, no problem left to tell
        QCOMPARE(readSoundFontPaths(dir.path("timidity.cfg")), QStringList{"TimGM6mb.sf2"});
        QCOMPARE(marks(*window), QStringLiteral("0100"));
        QCOMPARE(label(window, "Label2")->text(), QStringLiteral("TimGM"));
    }

    // A SoundFont name too long for its place keeps its start and its end,
    // the middle left out, and the whole name is its hint.
    void aLongSoundFontNameIsShortenedInTheMiddle()
    {
        ScriptedDialogs dialogs;
        ProgramDir dir;
        const QString name = QStringLiteral("FluidR3_GM_with_a_long_name_of_its_own.sf2");
        dir.writeFile("timidity.cfg", rendererConfigText({"/usr/share/sounds/sf2/" + name}));
        auto window = dir.startWindow();
        // The global helper is meant; the qualifier sets it apart from the local variables called
        // label that other tests here fetch.
        QLabel *shown = ::label(window, "Label2");
        QVERIFY2(shown->text().startsWith("Fl") && shown->text().contains(QChar(0x2026)), qPrintable(shown->text()));
        // Measured with the label's own font and width, so the test holds whatever font the system
        // supplies.
        QVERIFY(shown->fontMetrics().horizontalAdvance(shown->text()) <= shown->contentsRect().width());
        // Only the start is compared, so the hint may go on after the name.
        QVERIFY(shown->toolTip().startsWith(name));
    }

    // The first path decides between the built-in SoundFonts, known by their
    // exact file names, and a custom one; a second path makes a set. With a
    // settings file a custom choice is stored as history, a built-in one
    // shows the stored history in the submenu.
    void startupBuildsTheMenuFromTheConfiguration_data()
    {
        // Each row gives the paths in timidity.cfg, the settings file if there is one, and then
        // all that start-up must show and store.
        QTest::addColumn<QStringList>("soundFonts");
        QTest::addColumn<bool>("withSettings");
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("marks"); // MenuItem8, 9, 11, 18
        QTest::addColumn<bool>("customEnabled");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("history"); // stored keys 1..n afterwards
        QTest::addColumn<QString>("sf2count");    // stored afterwards

        // The middle path has a built-in name but does not count as one here: the first path
        // decides, and two or more make a set. The label takes the last path, so the set shows as
        // "c.sf2[M]".
        const QStringList three{"/sf/a.sf2", "TimGM6mb.sf2", "C:\\fonts\\c.sf2"};
        const QStringList twoOld{"/old/x.sf2", "/old/y.sf2"};

        // Without settings the one entry is the configured path itself, though the submenu is
        // disabled, and nothing is stored.
        QTest::newRow("TiMidi GS, no settings")
            << QStringList{"TimGM6mb.sf2"} << false << QByteArray() << "0100" << false << "Custom SoundFont"
            << QStringList{"TimGM6mb.sf2"} << "TimGM" << QStringList{kAbsent} << kAbsent;
        QTest::newRow("Microsoft GS, no settings")
            << QStringList{"MicrosoftGS.sf2"} << false << QByteArray() << "1000" << false << "Custom SoundFont"
            << QStringList{"MicrosoftGS.sf2"} << "MSGS" << QStringList{kAbsent} << kAbsent;
        QTest::newRow("built-in name with a directory")
            << QStringList{"/x/TimGM6mb.sf2"} << false << QByteArray() << "0100" << false << "Custom SoundFont"
            << QStringList{"/x/TimGM6mb.sf2"} << "TimGM" << QStringList{kAbsent} << kAbsent;
        // The file names are compared with case, so "timgm6mb.sf2" is a custom SoundFont. A custom
        // start stores sf2count even without a settings file, but no history keys.
        QTest::newRow("built-in name in other letter case is custom")
            << QStringList{"timgm6mb.sf2"} << false << QByteArray() << "0010" << true
            << "Custom SoundFont: timgm6mb.sf2" << QStringList{"timgm6mb.sf2"} << "timgm6mb.sf2" << QStringList{kAbsent}
            << "1";
        QTest::newRow("one custom, no settings")
            << QStringList{"/sf/My Font.sf2"} << false << QByteArray() << "0010" << true
            << "Custom SoundFont: My Font.sf2" << QStringList{"/sf/My Font.sf2"} << "My Font.sf2"
            << QStringList{kAbsent} << "1";
        QTest::newRow("one custom, settings")
            << QStringList{"/sf/My Font.sf2"} << true << kConfigSection << "0010" << true
            << "Custom SoundFont: My Font.sf2" << QStringList{"/sf/My Font.sf2"} << "My Font.sf2"
            << QStringList{"/sf/My Font.sf2", kAbsent} << "1";
        // The stored path has to keep the odd byte, or the file could not be found again; only the
        // captions are made readable.
        const QString notUtf8 = decodeFileName("/sf/caf\xe9.sf2");
        QTest::newRow("one custom not UTF-8, settings: shown readably, stored whole")
            << QStringList{notUtf8} << true << kConfigSection << "0010" << true
            << QString::fromUtf8("Custom SoundFont: caf\xc3\xa9.sf2") << QStringList{notUtf8}
            << QString::fromUtf8("caf\xc3\xa9.sf2") << QStringList{notUtf8, kAbsent} << "1";
        // The new path overwrites key "1" and the count falls from 2 to 1. Key "2" stays in the
        // file, but the submenu no longer shows it.
        QTest::newRow("one custom over a longer history: later keys stay")
            << QStringList{"/sf/new.sf2"} << true << settingsWithHistory(2, twoOld) << "0010" << true
            << "Custom SoundFont: new.sf2" << QStringList{"/sf/new.sf2"} << "new.sf2"
            << QStringList{"/sf/new.sf2", "/old/y.sf2", kAbsent} << "1";
        QTest::newRow("three paths, no settings")
            << three << false << QByteArray() << "0011" << true << "Custom SoundFonts" << three << "c.sf2[M]"
            << QStringList{kAbsent} << "3";
        QTest::newRow("three paths, settings")
            << three << true << kConfigSection << "0011" << true << "Custom SoundFonts" << three << "c.sf2[M]"
            << (QStringList(three) << kAbsent) << "3";
        // The configuration holds one SoundFont, yet the count stays 2: it belongs to the history,
        // which a built-in choice leaves alone.
        QTest::newRow("Microsoft GS with a history of two")
            << QStringList{"MicrosoftGS.sf2"} << true << settingsWithHistory(2, twoOld) << "1000" << true
            << "Custom SoundFonts" << twoOld << "MSGS" << (QStringList(twoOld) << kAbsent) << "2";
        // Key "2" is missing from a history of three. Its entry stands for MicrosoftGS.sf2, but
        // the gap in the file is not filled in.
        QTest::newRow("history key missing")
            << QStringList{"TimGM6mb.sf2"} << true
            << kConfigSection + "\r\n[Advanced]\r\nsf2count=3\r\n\r\n[Sf2History]\r\n1=/old/x.sf2\r\n3=/old/z.sf2\r\n"
            << "0100" << true << "Custom SoundFonts" << QStringList{"/old/x.sf2", "MicrosoftGS.sf2", "/old/z.sf2"}
            << "TimGM" << QStringList{"/old/x.sf2", kAbsent, "/old/z.sf2"} << "3";
        // No count is stored, so the submenu is empty and disabled, and start-up does not write a
        // count either.
        QTest::newRow("built-in with settings but no history")
            << QStringList{"TimGM6mb.sf2"} << true << kConfigSection << "0100" << false << "Custom SoundFonts"
            << QStringList{} << "TimGM" << QStringList{kAbsent} << kAbsent;
        // A custom SoundFont found at an earlier start: the entry just made
        // is stored before the history is shown.
        QTest::newRow("built-in after a custom start")
            << QStringList{"TimGM6mb.sf2"} << true
            << settingsWithHistory(2, twoOld).replace("sf2count=2", "sf2count=2\r\nhaveCusSf2=1") << "0100" << true
            << "Custom SoundFonts" << QStringList{"TimGM6mb.sf2", "/old/y.sf2"} << "TimGM"
            << QStringList{"TimGM6mb.sf2", "/old/y.sf2"} << "2";
        // With no path to judge by, the captions stay as designed, nothing is checked and a count
        // of "0" is stored.
        QTest::newRow("no SoundFont lines: design state")
            << QStringList{} << false << QByteArray() << "0000" << true << "Custom SoundFont" << QStringList{}
            << "SoundFont" << QStringList{kAbsent} << "0";
    }
    void startupBuildsTheMenuFromTheConfiguration()
    {
        QFETCH(QStringList, soundFonts);
        QFETCH(bool, withSettings);
        QFETCH(QByteArray, settings);
        QFETCH(QString, marks);
        QFETCH(bool, customEnabled);
        QFETCH(QString, title);
        QFETCH(QStringList, entries);
        QFETCH(QString, label);
        QFETCH(QStringList, history);
        QFETCH(QString, sf2count);
        ScriptedDialogs dialogs;
        ProgramDir dir;
        dir.writeFile("timidity.cfg", rendererConfigText(soundFonts));
        // A missing settings file is a case of its own, different from one without a history, so
        // nothing is written for it.
        if (withSettings)
            dir.writeFile("playerConfig.ini", settings);
        auto window = dir.startWindow();
        QVERIFY(dialogs.shown.isEmpty());
        // This counts the paths in timidity.cfg and may differ from the stored sf2count: Microsoft
        // GS with a history of two gives 1 here and "2" on disk.
        QCOMPARE(window->settings().values().cfgSf2Count, int(soundFonts.size()));
        // The column of the same name hides the helper inside this function, hence the leading
        // colons, here and for label below.
        QCOMPARE(::marks(*window), marks);
        QCOMPARE(menu(window, "MenuItem11")->menuAction()->isEnabled(), customEnabled);
        QCOMPARE(shownCaption(menu(window, "MenuItem11")->title()), title);
        QCOMPARE(entryPaths(*window), entries);
        QCOMPARE(::label(window, "Label2")->text(), label);
        // The row decides how many keys are read; one that ends in "(absent)" also proves that no
        // further key was written.
        QCOMPARE(storedHistory(dir, history.size()), history);
        QCOMPARE(storedCount(dir), sf2count);
    }

    // Going to a built-in SoundFont stores the custom set and keeps it in the
    // submenu; a click on any entry brings the whole set back.
    void builtInAndBackToTheCustomSet_data()
    {
        QTest::addColumn<QString>("builtIn");
        QTest::addColumn<QString>("marks");
        QTest::addColumn<QString>("label");
        QTest::newRow("Microsoft GS") << "MicrosoftGS.sf2"
                                      << "1000"
                                      << "MSGS";
        QTest::newRow("TiMidi GS") << "TimGM6mb.sf2"
                                   << "0100"
                                   << "TimGM";
    }
    void builtInAndBackToTheCustomSet()
    {
        QFETCH(QString, builtIn);
        QFETCH(QString, marks);
        QFETCH(QString, label);
        ScriptedDialogs dialogs;
        ProgramDir dir;
        const QStringList set{"/sf/a.sf2", "/sf/b.sf2", "/sf/c.sf2"};
        dir.writeFile("timidity.cfg", rendererConfigText(set));
        dir.writeFile("playerConfig.ini", kConfigSection);
        auto window = dir.startWindow();
        // At start-up three paths set both marks, Custom SoundFont and Advanced...
        QCOMPARE(::marks(*window), QStringLiteral("0011"));

        (builtIn == "MicrosoftGS.sf2" ? action(window, "MenuItem8") : action(window, "MenuItem9"))->trigger();
        QVERIFY(dialogs.shown.isEmpty());
        // Only the built-in path is left in timidity.cfg, so from here on the set exists only in
        // the settings and the submenu.
        QCOMPARE(dir.readFile("timidity.cfg"), rendererConfigText({builtIn}));
        QCOMPARE(::marks(*window), marks);
        QVERIFY(menu(window, "MenuItem11")->menuAction()->isEnabled());
        QCOMPARE(shownCaption(menu(window, "MenuItem11")->title()), QStringLiteral("Custom SoundFonts"));
        QCOMPARE(entryPaths(*window), set);
        QCOMPARE(::label(window, "Label2")->text(), label);
        // Three keys are stored and a fourth is not, so the set went to disk whole and nothing was
        // added to it.
        QCOMPARE(storedHistory(dir, 4), QStringList(set) << kAbsent);
        QCOMPARE(window->settings().values().loadHistorySf2, 1);

        // The first entry is clicked, yet all three paths must be written, in their old order.
        window->customSoundFontEntries().first()->trigger();
        QVERIFY(dialogs.shown.isEmpty());
        QCOMPARE(dir.readFile("timidity.cfg"), rendererConfigText(set));
        // The Advanced... mark went out with the built-in choice and does not come back, so this
        // is "0010" where start-up gave "0011".
        QCOMPARE(::marks(*window), QStringLiteral("0010"));
        QCOMPARE(entryPaths(*window), set);
        QCOMPARE(shownCaption(menu(window, "MenuItem11")->title()), QStringLiteral("Custom SoundFonts"));
        QCOMPARE(::label(window, "Label2")->text(), QStringLiteral("c.sf2[M]"));
        // The count still fits the set after the way there and back, so the next start can show
        // the same entries.
        QCOMPARE(storedCount(dir), QStringLiteral("3"));
    }

    // With no custom SoundFont found yet, a click on an entry writes the
    // history, keys "1" to sf2count in key order, whatever their order in
    // the file; a missing key stands for Microsoft GS.
    void entryClickWritesTheHistoryInKeyOrder_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QStringList>("written");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("label");
        // The file lists the keys as 3, 1, 4, 2 and the count is 3: a, b and c are written in that
        // order, and key "4" is beyond the count.
        QTest::newRow("three of four keys, stored out of order")
            << kConfigSection
                   + "\r\n[Advanced]\r\nsf2count=3\r\n\r\n[Sf2History]\r\n3=/sf/c.sf2\r\n1=/sf/a.sf2\r\n"
                     "4=/sf/d.sf2\r\n2=/sf/b.sf2\r\n"
            << QStringList{"/sf/a.sf2", "/sf/b.sf2", "/sf/c.sf2"} << "Custom SoundFonts"
            << "c.sf2[M]";
        // Two keys but a count of 1: only the first is used. The title shows the whole path here,
        // whereas start-up shows just the file name.
        QTest::newRow("one key") << settingsWithHistory(1, {"/sf/My Font.sf2", "/sf/b.sf2"})
                                 << QStringList{"/sf/My Font.sf2"} << "Custom SoundFont: /sf/My Font.sf2"
                                 << "My Font.sf2";
        // A count of 2 with one key: the second place is filled with MicrosoftGS.sf2, which is
        // last and so gives the label "MSGS[M]".
        QTest::newRow("last key missing") << settingsWithHistory(2, {"/sf/a.sf2"})
                                          << QStringList{"/sf/a.sf2", "MicrosoftGS.sf2"} << "Custom SoundFonts"
                                          << "MSGS[M]";
    }
    void entryClickWritesTheHistoryInKeyOrder()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QStringList, written);
        QFETCH(QString, title);
        QFETCH(QString, label);
        ScriptedDialogs dialogs;
        ProgramDir dir;
        dir.writeFile("timidity.cfg", kMicrosoftGsConfig);
        dir.writeFile("playerConfig.ini", settings);
        auto window = dir.startWindow();
        // The configuration names a built-in SoundFont, so start-up has found no custom one; the
        // click below changes this to 1.
        QCOMPARE(window->settings().values().haveCusSf2, 0);
        QCOMPARE(entryPaths(*window), written);

        // The last entry this time, where the test before clicked the first: which one is clicked
        // makes no difference to what is written.
        window->customSoundFontEntries().last()->trigger();
        QVERIFY(dialogs.shown.isEmpty());
        QCOMPARE(dir.readFile("timidity.cfg"), rendererConfigText(written));
        QCOMPARE(::marks(*window), QStringLiteral("0010"));
        QCOMPARE(shownCaption(menu(window, "MenuItem11")->title()), title);
        QCOMPARE(::label(window, "Label2")->text(), label);
        QCOMPARE(window->settings().values().haveCusSf2, 1);
    }

    // Select SoundFont... writes the picked file alone. Without a settings
    // file the submenu and the label are not rebuilt.
    void selectSoundFontWritesThePickedFile_data()
    {
        QTest::addColumn<bool>("withSettings");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("label");
        QTest::newRow("settings") << true << QStringList{"/sf/My Font.SF2"} << "Custom SoundFonts"
                                  << "My Font.SF2";
        // The entry and the label still show the SoundFont of start-up, although timidity.cfg
        // already names the new one.
        QTest::newRow("no settings") << false << QStringList{"TimGM6mb.sf2"} << "Custom SoundFont"
                                     << "TimGM";
    }
    void selectSoundFontWritesThePickedFile()
    {
        QFETCH(bool, withSettings);
        QFETCH(QStringList, entries);
        QFETCH(QString, title);
        QFETCH(QString, label);
        ScriptedDialogs dialogs;
        // The ending in capitals is accepted like the one in small letters; the next test shows
        // that mixed case is not.
        dialogs.fileAnswers << "/sf/My Font.SF2";
        ProgramDir dir;
        if (withSettings)
            dir.writeFile("playerConfig.ini", kConfigSection);
        auto window = dir.startWindow();
        action(window, "MenuItem10")->trigger();
        QVERIFY(dialogs.shown.isEmpty());
        QCOMPARE(dialogs.fileDialogTitles, QStringList{"Open SoundFont File"});
        // The picked file replaces the whole list; it is not added to the SoundFont configured
        // before.
        QCOMPARE(dir.readFile("timidity.cfg"), rendererConfigText({"/sf/My Font.SF2"}));
        QCOMPARE(marks(*window), QStringLiteral("0010"));
        // Enabled with and without settings, unlike the entries, title and label, which differ
        // between the two rows.
        QVERIFY(menu(window, "MenuItem11")->menuAction()->isEnabled());
        QCOMPARE(entryPaths(*window), entries);
        QCOMPARE(shownCaption(menu(window, "MenuItem11")->title()), title);
        QCOMPARE(::label(window, "Label2")->text(), label);
    }

    void selectSoundFontIgnoresOtherEndings_data()
    {
        QTest::addColumn<QString>("chosen");
        // An empty answer is what a cancelled file dialog gives, and it is treated like a wrong
        // ending.
        QTest::newRow("cancelled") << "";
        QTest::newRow(".Sf2") << "/sf/a.Sf2";
        QTest::newRow(".sF2") << "/sf/a.sF2";
        QTest::newRow(".sf2 inside") << "/sf/a.sf2.bak";
        // The letters alone are not enough: the dot is part of the ending.
        QTest::newRow("no dot") << "/sf/asf2";
    }
    void selectSoundFontIgnoresOtherEndings()
    {
        QFETCH(QString, chosen);
        ScriptedDialogs dialogs;
        dialogs.fileAnswers << chosen;
        ProgramDir dir;
        dir.writeFile("playerConfig.ini", kConfigSection);
        auto window = dir.startWindow();
        // Both files are read after start-up, which may store settings itself, so that only
        // changes made by the menu action count.
        const QByteArray cfg = dir.readFile("timidity.cfg");
        const QByteArray settings = dir.readFile("playerConfig.ini");
        action(window, "MenuItem10")->trigger();
        // Shows that the dialog did open, so the unchanged files come from the answer and not from
        // an action that did nothing.
        QCOMPARE(dialogs.fileDialogTitles.size(), 1);
        QVERIFY(dialogs.shown.isEmpty());
        QCOMPARE(dir.readFile("timidity.cfg"), cfg);
        QCOMPARE(dir.readFile("playerConfig.ini"), settings);
        QCOMPARE(marks(*window), QStringLiteral("0100"));
        QCOMPARE(label(window, "Label2")->text(), QStringLiteral("TimGM"));
    }

    // A path that would make the renderer run a command or read a line of
    // its own never reaches timidity.cfg, neither picked nor from the history.
    void refusesPathsTheRendererWouldMisread_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("fromHistory");
        // The bar need not end the path: one that ends a word inside it is refused as well.
        QTest::newRow("picked: word ending in |") << "/sf/touch x| y.sf2" << false;
        QTest::newRow("picked: | before a quote") << "/sf/x|\"y.sf2" << false;
        QTest::newRow("picked: line feed") << "/sf/a.sf2\nsoundfont b.sf2" << false;
        QTest::newRow("picked: carriage return") << "/sf/a\rb.sf2" << false;
        // The blank after the bar does not help, for the bar still ends the word.
        QTest::newRow("history: ends in | and a blank") << "/sf/a.sf2| " << true;
        QTest::newRow("history: ends in |") << "touch x|" << true;
    }
    void refusesPathsTheRendererWouldMisread()
    {
        QFETCH(QString, path);
        QFETCH(bool, fromHistory);
        ScriptedDialogs dialogs;
        ProgramDir dir;
        dir.writeFile("timidity.cfg", kMicrosoftGsConfig);
        // Rows with a picked path get a harmless history entry, so that start-up is alike in both
        // kinds and only the way the path arrives differs.
        dir.writeFile("playerConfig.ini", settingsWithHistory(1, {fromHistory ? path : "/sf/a.sf2"}));
        auto window = dir.startWindow();
        const QByteArray settings = dir.readFile("playerConfig.ini");
        if (fromHistory) {
            // The entry is in the submenu even though its path is refused: the check comes with
            // the click, not when the menu is built.
            window->customSoundFontEntries().first()->trigger();
            // The refused click must not leave a mark in memory that a custom SoundFont is in use.
            QCOMPARE(window->settings().values().haveCusSf2, 0);
        } else {
            dialogs.fileAnswers << path;
            action(window, "MenuItem10")->trigger();
            QCOMPARE(marks(*window), QStringLiteral("1000"));
        }
        // Exactly one box, with the same text for both ways in.
        QCOMPARE(dialogs.shown, QStringList{unsafeSoundFontPathMessage(path)});
        QCOMPARE(dir.readFile("timidity.cfg"), kMicrosoftGsConfig);
        // The settings stay as they were too, so a refused path that was picked does not enter the
        // history.
        QCOMPARE(dir.readFile("playerConfig.ini"), settings);
        QCOMPARE(label(window, "Label2")->text(), QStringLiteral("MSGS"));
    }

    // A configuration file that cannot be written: the user is told which
    // file, the old one stays whole and the marks still show it.
    void failedWriteKeepsTheOldConfiguration()
    {
        ScriptedDialogs dialogs;
        ProgramDir dir; // no settings file: only timidity.cfg is written
        auto window = dir.startWindow();
        const QByteArray before = dir.readFile("timidity.cfg");
        {
            // The file to be written has 45 bytes, so a limit of 10 makes the write fail partway.
            // The braces end the limit before the checks, which need normal file access.
            FileSizeLimit limit(10);
            action(window, "MenuItem8")->trigger();
        }
        QCOMPARE(dialogs.shown.size(), 1);
        // The message names the file with symbolic links resolved, so the directory has to be
        // resolved too: the temporary directory may be reached through a link.
        QVERIFY2(dialogs.shown.first().contains(QDir(dir.dir()).canonicalPath() + "/timidity.cfg"),
                 qPrintable(dialogs.shown.first()));
        QCOMPARE(dir.readFile("timidity.cfg"), before);
        // The default SoundFont stays checked: the marks move only after a successful write.
        QCOMPARE(marks(*window), QStringLiteral("0100"));
        QCOMPARE(label(window, "Label2")->text(), QStringLiteral("TimGM"));
    }

    // Advanced... clears the three choice marks and leaves its own, which
    // tells whether the file held several SoundFonts at start-up. The list
    // the dialog writes reaches the submenu when the submenu is next opened.
    void advancedListReachesTheSubmenuWhenOpened_data()
    {
        QTest::addColumn<QStringList>("soundFonts");
        QTest::addColumn<QString>("marksAfter");
        QTest::newRow("one SoundFont") << QStringList{"/sf/a.sf2"} << "0000";
        // Several paths at start-up leave the Advanced... mark on; with one path all four digits
        // are 0.
        QTest::newRow("several SoundFonts") << QStringList{"/sf/a.sf2", "/sf/b.sf2"} << "0001";
    }
    void advancedListReachesTheSubmenuWhenOpened()
    {
        QFETCH(QStringList, soundFonts);
        QFETCH(QString, marksAfter);
        ScriptedDialogs dialogs;
        ProgramDir dir;
        dir.writeFile("timidity.cfg", rendererConfigText(soundFonts));
        dir.writeFile("playerConfig.ini", kConfigSection);
        auto window = dir.startWindow();
        // startWindow makes only the main window; the dialog that the action opens has to exist
        // first.
        window->createOtherWindows();

        action(window, "MenuItem18")->trigger();
        QCOMPARE(marks(*window), marksAfter);
        // This flag links the dialog to the submenu: it is set when the dialog is opened and
        // cleared when the submenu has reread the file.
        QVERIFY(window->soundFonts().advancedEdited());
        auto *dialog = topLevelWindow<TForm2>("Form2");
        QVERIFY(dialog && dialog->isVisible());

        // The answer is queued before the buttons are used. Together the two clicks add the file
        // at the end of the list and write timidity.cfg.
        dialogs.fileAnswers << "/sf/new.sf2";
        dialog->Button1Click();
        dialog->Button6Click();
        const QStringList written = QStringList(soundFonts) << "/sf/new.sf2";
        QCOMPARE(readSoundFontPaths(dir.path("timidity.cfg")), written);
        // The file has changed but the submenu has not: until it is opened it shows the old list.
        QCOMPARE(entryPaths(*window), soundFonts);

        // Qt sends this signal just before a menu opens. Sending it by hand runs the same update
        // without a pop-up on the screen.
        emit menu(window, "MenuItem11")->aboutToShow();
        QVERIFY(dialogs.shown.isEmpty());
        QCOMPARE(entryPaths(*window), written);
        QCOMPARE(label(window, "Label2")->text(), QStringLiteral("new.sf2[M]"));
        QVERIFY(!window->soundFonts().advancedEdited());

        // Opened again without a new edit: nothing is reread.
        dir.writeFile("timidity.cfg", rendererConfigText({"/sf/other.sf2"}));
        // The file now holds a different path, so a reread would show up as "/sf/other.sf2" in the
        // entries.
        emit menu(window, "MenuItem11")->aboutToShow();
        QCOMPARE(entryPaths(*window), written);
    }
};

// Real windows and menus are created, so a full QApplication is needed and not only a core one.
QTEST_MAIN(SoundFontMenuTest)
#include "tst_soundfontmenu.moc"
