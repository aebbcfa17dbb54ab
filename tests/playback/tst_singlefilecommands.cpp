#include "common/Controls.h"
#include "playback/RendererSession.h"
#include "settings/PlayerSettings.h"
#include "common/MidiFixture.h"
#include "common/ProgramDir.h"
#include "common/RawNames.h"
#include "common/ScriptedDialogs.h"
#include "platform/FileNames.h"
#include "platform/ProcessTable.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QMimeData>
#include <QtTest>

#include <unistd.h>

namespace {

// The seven controls whose enabled state the commands set, in this order:
// Button1, Button4, Button2, Button3, MenuItem3, MenuItem4, MenuItem12.
QList<std::function<bool()>> enabledReaders(TForm1 &w)
{
    // Functions are returned instead of values, so each state is read at the moment of the call.
    // They hold the window by reference and must not outlive it. Their order is the order of the
    // characters in the patterns, so changing it means rewriting the rows.
    return {[&] { return button(w, "Button1")->isEnabled(); },   [&] { return button(w, "Button4")->isEnabled(); },
            [&] { return button(w, "Button2")->isEnabled(); },   [&] { return button(w, "Button3")->isEnabled(); },
            [&] { return action(w, "MenuItem3")->isEnabled(); }, [&] { return action(w, "MenuItem4")->isEnabled(); },
            [&] { return action(w, "MenuItem12")->isEnabled(); }};
}

// Covers the same seven controls as enabledReaders. One left out here would start from a state the
// test had not chosen, and its character in the pattern would mean nothing.
void setAllEnabled(TForm1 &w, bool enabled)
{
    for (const char *name : {"Button1", "Button4", "Button2", "Button3", "MenuItem3", "MenuItem4", "MenuItem12"})
        w.state().setEnabled(QString::fromLatin1(name), enabled);
}

// "1" on, "0" off, "-" as it was before the command.
QString enabledPattern(TForm1 &w, bool before)
{
    // A control still in its starting state is written as "=", whichever state that is, so a digit
    // appears only where something changed. Starting from all on, a command that turns just
    // Button1 off gives "0======".
    QString pattern;
    for (const auto &read : enabledReaders(w))
        pattern += read() == before ? QLatin1Char('=') : (read() ? QLatin1Char('1') : QLatin1Char('0'));
    return pattern;
}

// A "=" satisfies "-" and also the digit of the starting state, because turning on what is already
// on cannot be told from leaving it alone. Starting from all on, "=" passes for "-" and "1" but
// not for "0", and an observed "0" fails against "-".
bool matches(const QString &observed, const QString &expected, bool before)
{
    // The loop follows the expected string, so the observed one must be at least as long. Both
    // have seven characters when they come from the rows and from enabledPattern.
    for (int i = 0; i < expected.size(); ++i) {
        const QChar want = expected[i] == QLatin1Char('-') ? QLatin1Char('=') : expected[i];
        const QChar beforeChar = before ? QLatin1Char('1') : QLatin1Char('0');
        const QChar got = observed[i];
        if (!(got == want || (got == QLatin1Char('=') && want == beforeChar)))
            return false;
    }
    return true;
}

// The names are those used in the test rows; a name missing from this chain runs nothing. "drop
// auto-play" makes the same call as "drop", and differs only through the autoPlayDrop setting,
// which the caller must set beforehand.
void runCommand(TForm1 &w, const QString &command)
{
    if (command == "open")
        w.MenuItem2Click();
    else if (command == "drop" || command == "drop auto-play")
        w.FormDropFiles({"song.mid", "other.mid"});
    else if (command == "play")
        w.Button1Click();
    else if (command == "play from menu")
        w.MenuItem3Click();
    else if (command == "stop")
        w.Button2Click();
    else if (command == "stop from menu")
        w.MenuItem4Click();
    else if (command == "convert")
        w.Button3Click();
    else if (command == "convert from menu")
        w.MenuItem12Click();
}

} // namespace

// The times are real milliseconds. A timer meant to look at a run has to fire before the run given
// to StandInBehaviour is over, so change the two together.
class SingleFileCommandsTest : public QObject
{
    Q_OBJECT
private slots:
    // Every conversion of the stand-in writes a WAV file, so none fails.
    void initTestCase() { qputenv("STANDIN_WRITE_WAV", "1"); }
    // QtTest calls this after each row, also after a failed one, so a renderer left running does
    // not live on into the next test.
    void cleanup() { ProcessTable::killAllNamed("timidity.exe"); }

    // Each command's enabled states, while its renderer runs and after it,
    // from a window with everything enabled and from one with nothing
    // enabled, so that "left alone" is seen as well.
    void setsTheEnabledStatesOfItsTable_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("whileRunning");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("startEnabled");
        // Read each string in the order of enabledReaders. "11-1--1" for open means Button1,
        // Button4, Button3 and MenuItem12 are on, while Button2, MenuItem3 and MenuItem4 are left
        // alone. An empty middle string means that nothing is checked during a run.
        const QList<std::tuple<const char *, const char *, const char *>> rows = {
            {"open", "", "11-1--1"},
            {"drop", "", "1001--1"},
            {"drop auto-play", "0111--1", "1001--1"},
            {"play", "011-01-", "100-10-"},
            {"play from menu", "0-1-01-", "100-10-"},
            {"stop", "", "100-10-"},
            {"stop from menu", "", "1-0-10-"},
            {"convert", "--10-10", "--01-01"},
            {"convert from menu", "--10-10", "--01-01"},
        };
        for (const auto &[command, whileRunning, after] : rows) {
            // One starting state would not be enough: from all on, a command that does nothing
            // would still satisfy every "1" in its row. From all off, the same "1" has to be
            // earned.
            for (const bool startEnabled : {true, false}) {
                QTest::addRow("%s, from all %s", command, startEnabled ? "on" : "off")
                    << QString(command) << QString(whileRunning) << QString(after) << startEnabled;
            }
        }
    }
    void setsTheEnabledStatesOfItsTable()
    {
        QFETCH(QString, command);
        QFETCH(QString, whileRunning);
        QFETCH(QString, after);
        QFETCH(bool, startEnabled);
        ScriptedDialogs dialogs;
        dialogs.fileAnswers << "song.mid";
        ProgramDir dir;
        auto window = dir.startWindow();
        // A file is loaded before each command because stop turns Play on again only when there is
        // something to play; the next test covers the other case.
        window->session().setCurrentFile("song.mid");
        // Has to be set before the command runs, since it alone decides whether the drop starts a
        // renderer.
        window->settings().values().autoPlayDrop = command == "drop auto-play";
        // Done last before the command, so that both patterns are measured against this state and
        // not against what starting the window left.
        setAllEnabled(*window, startEnabled);
        StandInBehaviour behaviour(600);

        QString observedWhileRunning;
        // The command does not return before its renderer ends, so the state during the run can
        // only be read by a timer set beforehand. 300 is half-way through the run of 600.
        QTimer::singleShot(300, [&] { observedWhileRunning = enabledPattern(*window, startEnabled); });
        runCommand(*window, command);
        const QString observedAfter = enabledPattern(*window, startEnabled);

        if (!whileRunning.isEmpty())
            QVERIFY2(matches(observedWhileRunning, whileRunning, startEnabled), qPrintable(observedWhileRunning));
        QVERIFY2(matches(observedAfter, after, startEnabled), qPrintable(observedAfter));
    }

    // Stop while no file is loaded (it ended a conversion of the list)
    // leaves Play off: there is nothing to play.
    void stopWithoutALoadedFileLeavesPlayOff_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("startEnabled");
        // Compared with the stop rows of the table above, only the two controls that start a piece
        // differ: Button1 and MenuItem3 are 0 here instead of 1.
        for (const bool startEnabled : {true, false}) {
            const char *from = startEnabled ? "on" : "off";
            QTest::addRow("stop, from all %s", from) << "stop"
                                                     << "000-00-" << startEnabled;
            QTest::addRow("stop from menu, from all %s", from) << "stop from menu"
                                                               << "0-0-00-" << startEnabled;
        }
    }
    void stopWithoutALoadedFileLeavesPlayOff()
    {
        QFETCH(QString, command);
        QFETCH(QString, after);
        QFETCH(bool, startEnabled);
        ProgramDir dir;
        auto window = dir.startWindow();
        setAllEnabled(*window, startEnabled);
        runCommand(*window, command);
        const QString observed = enabledPattern(*window, startEnabled);
        QVERIFY2(matches(observed, after, startEnabled), qPrintable(observed));
        // Confirms what the row rests on: no file was loaded at the start, and stopping did not
        // bring one in.
        QVERIFY(window->session().currentFile().isEmpty());
    }

    void setsTheCaptionsOfItsTable_data()
    {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QStringList>(
            "captions"); // paused, resumed, converting, converted, menu converting, menu converted
        QTest::newRow("English") << false << QStringList{"Resume",         "Pause",         "Converting...",
                                                         "Convert to Wav", "Converting...", "Convert to Wav"};
        // The last two captions are the English ones in this row as well: converting from the menu
        // is expected to set them under either language.
        QTest::newRow("Chinese") << true << QStringList{"恢复",          "暂停",          "转换中...",
                                                        "转换为wav格式", "Converting...", "Convert to Wav"};
    }
    void setsTheCaptionsOfItsTable()
    {
        QFETCH(bool, chinese);
        QFETCH(QStringList, captions);
        ScriptedDialogs dialogs; // a failure says so instead of waiting on a box
        ProgramDir dir;
        auto window = dir.startWindow();
        // The language changes after the window has started, so the commands must look the setting
        // up when they write a caption.
        window->settings().values().languageCHS = chinese;
        window->session().setCurrentFile("song.mid");
        StandInBehaviour behaviour(800);
        QStringList seen;

        // Fires half-way through the run of 800. Both clicks come in one go: the first pauses and
        // shows the caption for resuming, the second resumes and brings the other one back.
        QTimer::singleShot(400, [&] {
            window->Button4Click();
            seen << button(window, "Button4")->text();
            window->Button4Click();
            seen << button(window, "Button4")->text();
        });
        window->Button1Click();
        // Set only after the playing call has returned, so the 300 counts from the start of the
        // conversion. The timer adds the caption seen during the conversion before the line after
        // the call adds the final one, which keeps the list in the order of the columns.
        QTimer::singleShot(300, [&] { seen << button(window, "Button3")->text(); });
        window->Button3Click();
        seen << button(window, "Button3")->text();
        QTimer::singleShot(300, [&] { seen << button(window, "Button3")->text(); });
        window->MenuItem12Click();
        seen << button(window, "Button3")->text();
        // Checked before the captions, so that a message box that came up is named in the failure
        // instead of showing only as a wrong caption.
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.shown.join('\n')));
        QCOMPARE(seen, captions);
    }

    // Open and drop take every MIDI name in any letter case, and nothing else.
    void openAndDropRecogniseMidiNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        for (const char *name : {"a.mid", "a.MID", "a.Mid", "a.midi", "a.KAR", "a.kar", "a.rmi", "a.mid.gz"})
            QTest::newRow(name) << QStringLiteral("/m/") + name << true;
        // The last ending decides, so a.mid.txt is refused. A .gz counts only when a MIDI name
        // stands before it: a.mid.gz is taken, a.gz is not.
        for (const char *name : {"a.txt", "a.mid.txt", "a.gz", "a"})
            QTest::newRow(name) << QStringLiteral("/m/") + name << false;
    }
    void openAndDropRecogniseMidiNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        const bool openAccepts = accepted;
        const bool dropAccepts = accepted;
        ScriptedDialogs dialogs;
        dialogs.fileAnswers << name;
        ProgramDir dir;
        auto window = dir.startWindow();
        // Any time other than 00:00 would do; it makes the reset by the open command visible.
        label(window, "StaticText2")->setText("03:04");
        window->MenuItem2Click();
        QCOMPARE(window->session().currentFile(), name); // replaced even when refused
        QCOMPARE(label(window, "StaticText2")->text(), QStringLiteral("00:00"));
        QCOMPARE(button(window, "Button1")->isEnabled(), openAccepts);
        // mid(4) is QString's substring and cuts off "/m/a": "/m/a.kar" leaves ".kar", and the
        // label must read "a.kar". For a refused name the comparison has to be false, so the label
        // must not show it.
        QCOMPARE(label(window, "StaticText1")->text() == "a" + name.mid(4), openAccepts);

        // A second window is used so that the drop does not start from the states and labels the
        // open command has just set.
        auto dropped = dir.startWindow();
        dropped->FormDropFiles({name});
        QCOMPARE(dropped->session().currentFile(), name);
        QCOMPARE(button(dropped, "Button1")->isEnabled(), dropAccepts);
        if (dropAccepts)
            QCOMPARE(label(dropped, "Label1")->text(), QStringLiteral("Path: /m/"));
    }

    void cancelledOpenEmptiesTheFileButKeepsTheWindow()
    {
        ScriptedDialogs dialogs;
        // The answers are used in order: the first open gets a name and the second gets the empty
        // one, which is what a cancelled file box gives.
        dialogs.fileAnswers << "/m/a.mid"
                            << "";
        ProgramDir dir;
        auto window = dir.startWindow();
        window->MenuItem2Click();
        window->MenuItem2Click();
        // Only the session's file is emptied. The name shown and the enabled Play button still
        // come from the first open.
        QVERIFY(window->session().currentFile().isEmpty());
        QCOMPARE(label(window, "StaticText1")->text(), QStringLiteral("a.mid"));
        QVERIFY(button(window, "Button1")->isEnabled());
    }

    void repeatComesBackAfterStopWithAutoRepeat()
    {
        ProgramDir dir;
        auto window = dir.startWindow();
        window->session().setCurrentFile("song.mid");
        window->settings().values().autoRepeat = true;
        action(window, "MenuItem17")->setChecked(true);
        StandInBehaviour behaviour(5000);
        // Stops the first pass long before its 5000 are over, so the playing call returns because
        // of the stop and not because the piece ended.
        QTimer::singleShot(700, [&] { window->Button2Click(); });
        window->Button1Click();
        // A single run shows that the stop also ended the repeating, although MenuItem17 was
        // checked. With autoRepeat on, the item must be checked again afterwards.
        QCOMPARE(dir.rendererRuns().size(), 1);
        QVERIFY(action(window, "MenuItem17")->isChecked());
    }

    void repeatPlaysTheFileOpenedDuringAPass()
    {
        ScriptedDialogs dialogs;
        dialogs.fileAnswers << "/m/other.mid";
        ProgramDir dir;
        auto window = dir.startWindow();
        window->session().setCurrentFile("/m/first.mid");
        action(window, "MenuItem17")->setChecked(true);
        StandInBehaviour behaviour(700);
        // The first pass runs from 0 to about 700, and the other file is opened at 300 in the
        // middle of it. The second pass runs to about 1400, and clearing MenuItem17 at 1000 falls
        // inside it, so there is no third.
        QTimer::singleShot(300, [&] { window->MenuItem2Click(); });
        QTimer::singleShot(1000, [&] { action(window, "MenuItem17")->setChecked(false); });
        window->Button1Click();
        const QList<QStringList> runs = dir.rendererRuns();
        QCOMPARE(runs.size(), 2);
        // The file is the last argument of a renderer run. The running pass keeps the file it was
        // started with, and the new one is picked up when the next pass starts.
        QCOMPARE(runs[0].last(), QStringLiteral("/m/first.mid"));
        QCOMPARE(runs[1].last(), QStringLiteral("/m/other.mid"));
    }

    // The piece plays again, so the button offers Pause, not Resume.
    void pauseStopPlayPutsPauseBack()
    {
        ProgramDir dir;
        auto window = dir.startWindow();
        window->settings().values().languageCHS = false;
        window->session().setCurrentFile("song.mid");
        StandInBehaviour behaviour(800);
        // Pausing turned the caption to Resume, and the stop comes before a second click could
        // turn it back.
        QTimer::singleShot(300, [&] {
            window->Button4Click(); // pause
            window->Button2Click(); // stop
        });
        window->Button1Click();
        // Ends the second play as well. By then it has started, which is the moment the caption
        // has to be put right.
        QTimer::singleShot(300, [&] { window->Button2Click(); });
        window->Button1Click();
        QCOMPARE(window->session().playState(), 1);
        QCOMPARE(button(window, "Button4")->text(), QStringLiteral("Pause"));
    }

    void convertBesidePlayingWaitsForBothRenderers()
    {
        ProgramDir dir;
        auto window = dir.startWindow();
        window->session().setCurrentFile("song.mid");
        StandInBehaviour behaviour(1200);
        QElapsedTimer clock;
        // Starts at 0 so that the check below fails if the conversion never ran.
        qint64 convertReturnedAt = 0;
        QTimer::singleShot(800, [&] {
            window->Button3Click(); // a second renderer, 1.2 s from now
            convertReturnedAt = clock.elapsed();
        });
        // The timer above is already set, but it cannot fire before Button1Click handles events,
        // so the clock is running by the time the conversion reads it.
        clock.start();
        window->Button1Click();
        const qint64 playReturnedAt = clock.elapsed();
        // Started at 800 and running for 1200, the conversion ends at about 2000; 1900 leaves a
        // little room for the timers.
        QVERIFY2(convertReturnedAt >= 1900, qPrintable(QString::number(convertReturnedAt)));
        // The playing renderer is done at about 1200, but the conversion was started from inside
        // the playing call, so that call can return only after the conversion has.
        QVERIFY(playReturnedAt >= convertReturnedAt);
        QCOMPARE(dir.rendererRuns().size(), 2);
    }
    // A file whose folder and name are not UTF-8 (Latin-1 here) keeps its
    // bytes however it is loaded, shows readably and reaches the renderer
    // as it is on disk.
    void aNameThatIsNotUtf8ArrivesWhole_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("wholePathShown");
        QTest::newRow("Open") << "open" << false;
        QTest::newRow("drop") << "drop" << false;
        QTest::newRow("command line") << "command line" << true;
    }
    void aNameThatIsNotUtf8ArrivesWhole()
    {
        QFETCH(QString, way);
        QFETCH(bool, wholePathShown);
        ScriptedDialogs dialogs;
        ProgramDir dir;
        // The path is put together as bytes because a lone E9 is not valid UTF-8. decodeFileName
        // and encodeFileName are the pair that has to carry it into a QString and back unchanged.
        const QByteArray folder = QFile::encodeName(dir.dir()) + "/d\xe9";
        const QByteArray rawPath = folder + "/caf\xe9.mid";
        RawNames names;
        QVERIFY(names.makeFolder(folder));
        QVERIFY(writeTestMidi(dir.path("written.mid")));
        // The file is written under a plain name first and then moved, since the system's rename
        // takes the new name's bytes just as they are.
        QCOMPARE(::rename(QFile::encodeName(dir.path("written.mid")).constData(), rawPath.constData()), 0);

        std::unique_ptr<TForm1> window;
        if (way == "command line") {
            // Must come before the window starts: the name given has no folder, and the session is
            // expected to hold the full path.
            QCOMPARE(::chdir(folder.constData()), 0); // a relative name, in a folder that is not UTF-8
            window = dir.startWindow({decodeFileName("caf\xe9.mid")});
        } else if (way == "open") {
            window = dir.startWindow();
            dialogs.fileAnswers << decodeFileName(rawPath);
            window->MenuItem2Click();
        } else {
            window = dir.startWindow();
            QMimeData mime;
            // Percent encoding turns the byte E9 into %E9, so it passes through the URL unchanged;
            // the slash is exempt so that the path keeps its folders.
            mime.setUrls({QUrl::fromEncoded("file://" + rawPath.toPercentEncoding("/"))});
            // QWidget's event is protected while QObject's is public, hence the cast below. The
            // call is virtual, so it still reaches the window's own handling.
            QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            // Straight to the window: the application passes on only drops its drag manager started.
            static_cast<QObject *>(window.get())->event(&drop);
        }
        // Compared as bytes: a replacement character picked up on the way would show here, even if
        // the name still looked right on screen.
        QCOMPARE(encodeFileName(window->session().currentFile()), rawPath);
        const QString readableFolder = QString::fromLatin1(folder);
        QCOMPARE(label(window, "Label1")->text(), "Path: " + readableFolder + "/");
        const QString readableName = QString::fromUtf8("caf\xc3\xa9.mid");
        QCOMPARE(label(window, "StaticText1")->text(),
                 wholePathShown ? readableFolder + "/" + readableName : readableName);
        // A text ending in --:-- has no length in it. Finding one means the file could be read
        // under its raw name.
        const QString position = label(window, "PositionText")->text();
        QVERIFY2(!position.endsWith("--:--"), qPrintable(position));

        StandInBehaviour behaviour(0);
        window->Button1Click();
        // The log is compared undecoded, because decoding it could hide a changed byte. The tab
        // before the path makes sure that the whole argument is compared and not just its end.
        const QByteArray log = dir.readFile("standin.log");
        QVERIFY2(log.endsWith("\t" + rawPath + "\n"), log.constData());
    }
};

// Makes the application object that the widgets and timers of these tests need.
QTEST_MAIN(SingleFileCommandsTest)
#include "tst_singlefilecommands.moc"
