#include "common/Controls.h"
#include "playback/RendererSession.h"
#include "settings/PlayerSettings.h"
#include "common/ProgramDir.h"
#include "common/ScriptedDialogs.h"
#include "platform/FileSizeLimit.h"
#include "platform/TextFiles.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"

#include <QAction>
#include <QListWidget>
#include <QLabel>
#include <QPushButton>
#include <QElapsedTimer>
#include <QtTest>

#include <sys/inotify.h>
#include <unistd.h>

// Each case makes its own directory and window, but the current directory belongs to the process
// and start-up changes it, so a case that needs a certain one must set it itself. Dialogs and
// directory are declared before the window so that they outlive it.
class StartupTest : public QObject
{
    Q_OBJECT
private slots:
    void refusesToStartWithoutItsRenderer()
    {
        ScriptedDialogs dialogs;
        // Both the renderer and the configuration are missing, so the messages show which of the
        // two start-up checks first.
        ProgramDir dir(ProgramDir::RendererKind::None, /*withConfig=*/false);
        auto window = dir.startWindow();
        QCOMPARE(window->startupOutcome(), StartupOutcome::Exit);
        // Only the renderer message: the configuration question never comes.
        QCOMPARE(dialogs.shown, QStringList{"timidity.exe not found,this program will be closed!"});
        QVERIFY(!QFile::exists(dir.path("timidity.cfg")));
        QVERIFY(!QFile::exists(dir.path("playerConfig.ini")));
    }

    void refusesToStartWhenTheConfigurationFileIsDeclined()
    {
        ScriptedDialogs dialogs;
        // The one queued answer is for the question; the message that follows it needs none.
        dialogs.yesNoAnswers << false;
        ProgramDir dir(ProgramDir::RendererKind::StandIn, /*withConfig=*/false);
        auto window = dir.startWindow();
        QCOMPARE(window->startupOutcome(), StartupOutcome::Exit);
        QCOMPARE(dialogs.shown,
                 (QStringList{"timidity.cfg not found. Create a new one?",
                              "This program cannot be execused without timidity.cfg.Program will be closed!"}));
        QVERIFY(!QFile::exists(dir.path("timidity.cfg")));
    }

    void startsCompactWithStartValues()
    {
        ScriptedDialogs dialogs;
        ProgramDir dir;
        auto window = dir.startWindow();
        QCOMPARE(window->startupOutcome(), StartupOutcome::Run);
        QVERIFY(dialogs.shown.isEmpty());
        // The current directory is reported with links resolved, so the expected path is made
        // canonical too; a temporary folder reached through a link would otherwise fail the
        // comparison.
        QCOMPARE(QDir::currentPath(), QDir(dir.dir()).canonicalPath());
        QCOMPARE(window->size(), QSize(509, 155));
        QCOMPARE(label(window, "StaticText2")->text(), QStringLiteral("00:00"));
        QVERIFY(!control<QTimer>(window, "Timer1")->isActive());
        QVERIFY(!action(window, "MenuItem28")->isVisible());
        QVERIFY(window->settings().values().languageCHS);
        QVERIFY(!button(window, "Button1")->isEnabled());
    }

    // An empty message means that the file loads. The extension counts in any case of letters but
    // must belong to the file's own name: "dir.mid/song" has its dot in the directory and is
    // refused. In the directory row, %1 stands for the full path.
    void loadsTheCommandLineFile_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("message");
        QTest::newRow("exact .mid") << "song.mid"
                                    << "";
        QTest::newRow("upper case") << "SONG.MID"
                                    << "";
        QTest::newRow(".midi") << "song.midi"
                               << "";
        QTest::newRow("karaoke") << "song.Kar"
                                 << "";
        QTest::newRow("not MIDI") << "song.txt"
                                  << "This file is NOT a midi file";
        QTest::newRow("no dot") << "song"
                                << "This file is NOT a midi file";
        QTest::newRow("dot only in the directory") << "dir.mid/song"
                                                   << "This file is NOT a midi file";
        QTest::newRow("a directory") << "folder.mid"
                                     << "\"%1\" cannot be loaded: it is a directory.";
        QTest::newRow("missing") << "missing.mid"
                                 << "File not found";
    }
    void loadsTheCommandLineFile()
    {
        QFETCH(QString, argument);
        QFETCH(QString, message);
        ScriptedDialogs dialogs;
        ProgramDir dir;
        // The files lie where the program was started from, not in its
        // directory, which start-up makes the current one.
        QTemporaryDir startedIn;
        const QDir started(startedIn.path());
        // The files stay empty, so the accepted rows show that loading goes by the name and does
        // not look for MIDI data.
        for (const char *name : {"song.mid", "SONG.MID", "song.midi", "song.Kar", "song.txt", "song"})
            QFile(started.filePath(name)).open(QIODevice::WriteOnly);
        started.mkpath("folder.mid");
        started.mkpath("dir.mid");
        QFile(started.filePath("dir.mid/song")).open(QIODevice::WriteOnly);
        // This must come before the window is made, since the relative argument is resolved
        // against the directory that is current at that moment.
        QDir::setCurrent(started.path());

        // A second argument is ignored.
        auto window = dir.startWindow({argument, "other.mid"});
        QCOMPARE(window->startupOutcome(), StartupOutcome::Run);
        if (!message.isEmpty()) {
            // Only the row for a directory has a place for the path; calling arg on the other
            // messages would make Qt warn of a missing place marker.
            QCOMPARE(dialogs.shown,
                     QStringList{message.contains("%1") ? message.arg(started.filePath(argument)) : message});
            QVERIFY(window->session().currentFile().isEmpty());
            QVERIFY(!button(window, "Button1")->isEnabled());
            return;
        }
        QVERIFY(dialogs.shown.isEmpty());
        const QString absolute = started.filePath(argument);
        QCOMPARE(window->session().currentFile(), absolute);
        QCOMPARE(label(window, "StaticText1")->text(), absolute);
        QCOMPARE(label(window, "Label1")->text(), "Path: " + started.path() + "/");
        QVERIFY(button(window, "Button1")->isEnabled());
        QVERIFY(button(window, "Button3")->isEnabled());
        QVERIFY(action(window, "MenuItem12")->isEnabled());
        // Nothing plays yet, so Button2, which stops a play, is off, while Button1, which starts
        // one, is on.
        QVERIFY(!button(window, "Button4")->isEnabled());
        QVERIFY(!button(window, "Button2")->isEnabled());
        QVERIFY(!action(window, "MenuItem3")->isEnabled());
        QVERIFY(!action(window, "MenuItem4")->isEnabled());
    }

    void autoPlaysTheCommandLineFileOnceBeforeShowing()
    {
        ScriptedDialogs dialogs;
        ProgramDir dir;
        dir.writeFile("song.mid", "MThd");
        dir.writeFile("playerConfig.ini", "[Config]\r\nautoPlayDrop=1\r\nautoRepeat=1\r\n");
        StandInBehaviour behaviour(300);
        // The play runs to its end inside this call: when it returns, one renderer run is logged,
        // Button1 is enabled again and the window has not been shown.
        auto window = dir.startWindow({dir.path("song.mid")});
        QVERIFY(dialogs.shown.isEmpty());
        QVERIFY(action(window, "MenuItem17")->isChecked()); // Repeat is on, yet it played once
        QCOMPARE(dir.rendererRuns().size(), 1);
        QVERIFY(!window->isVisible());
        QVERIFY(button(window, "Button1")->isEnabled());
        QVERIFY(!button(window, "Button2")->isEnabled());
    }

    // Closed while a piece of the list plays, the next start brings back the
    // list, its selected entry, the skin and the piece, whose play goes on
    // where it was heard; with remembering off, nothing comes back and what
    // was kept is gone. The list file of Save List is never touched.
    void theNextStartBringsBackTheLastSession()
    {
        ScriptedDialogs dialogs;
        ProgramDir dir;
        QByteArray entries;
        for (const char *name : {"one.mid", "two.mid", "three.mid"}) {
            dir.writeFile(name, "MThd");
            entries += dir.path(name).toUtf8() + "\r\n";
        }
        dir.writeFile("PlayList.vqpl", entries);
        StandInBehaviour behaviour(0);
        // With a second of the piece passing every 100 ms, the third second comes after about 300
        // ms, and the 100-second piece cannot end by itself before the window is closed.
        behaviour.set("STANDIN_PIECE_SECONDS", "100");
        behaviour.set("STANDIN_SECOND_MS", "100");
        // Kept outside the block so that the colours from before the skin change can still be
        // compared after the first window is gone.
        QPalette designed;
        {
            // The block destroys this window before the next start, which would otherwise find a
            // running instance and give way to it.
            auto window = dir.startWindow();
            designed = window->palette();
            window->show();
            window->Button9Click();
            window->MenuItem27Click(); // Nocta Dark
            list(window, "ListBox1")->setCurrentRow(1);
            dialogs.fileAnswers << dir.path("two.mid");
            window->MenuItem2Click();
            QTimer closer;
            closer.setInterval(20);
            // The window is the context object, so the connection ends with it and the lambda
            // cannot reach a destroyed window.
            connect(&closer, &QTimer::timeout, window.get(), [&] {
                if (window->session().positionSeconds() >= 3)
                    window->close();
            });
            // Started before Button1Click, which stays in the event loop until the play ends; a
            // close placed after that call would come too late.
            closer.start();
            window->Button1Click();
        }
        // The list file no longer holds the three pieces, so the entries that come back below can
        // only be those kept from the last session.
        dir.writeFile("PlayList.vqpl", "as Save List left it\r\n");

        auto again = dir.startWindow();
        // The list may come back after startWindow has returned, so the event loop is given time
        // to fill it.
        QTRY_COMPARE(list(again, "ListBox1")->count(), 3);
        QCOMPARE(list(again, "ListBox1")->currentRow(), 1);
        QCOMPARE(again->session().currentFile(), dir.path("two.mid"));
        QVERIFY(again->palette().color(QPalette::Window) != designed.color(QPalette::Window));
        // Stays -1 if live control never becomes available or the position never leaves zero, and
        // the range check below then fails.
        int firstHeard = -1;
        QTimer stopper;
        stopper.setInterval(10);
        connect(&stopper, &QTimer::timeout, again.get(), [&] {
            // Only the first position above zero is recorded, because Button2Click ends the play
            // in the same step.
            if (again->session().liveControlAvailable() && again->session().positionSeconds() > 0) {
                firstHeard = again->session().positionSeconds();
                again->Button2Click();
            }
        });
        stopper.start();
        again->Button1Click();
        // The window closed at second 3 or a little later. A play from the beginning would first
        // be heard at about 1 and fail; the upper bound of 6 leaves room for the time that closing
        // and polling take.
        QVERIFY2(firstHeard >= 3 && firstHeard <= 6, qPrintable(QString::number(firstHeard)));
        // Triggering the action turns remembering off, and the window then closes with the setting
        // changed. The reset destroys it before the third start.
        action(again, "MenuItemRememberSession")->trigger();
        again->close();
        again.reset();

        auto third = dir.startWindow();
        // A fixed wait, since a retrying check for an empty list would succeed at once, before a
        // late restore could fill it.
        QTest::qWait(200);
        QCOMPARE(list(third, "ListBox1")->count(), 0);
        QVERIFY(third->session().currentFile().isEmpty());
        QVERIFY(!QFileInfo::exists(dir.path("LastSession.vqpl")));
        QVERIFY(!action(third, "MenuItemRememberSession")->isChecked());
        QCOMPARE(dir.readFile("PlayList.vqpl"), QByteArray("as Save List left it\r\n"));
    }

    void closingWhilePlayingEndsTheRendererAndThePlay()
    {
        ProgramDir dir;
        auto window = dir.startWindow();
        window->show();
        window->session().setCurrentFile("song.mid");
        StandInBehaviour behaviour(20000);
        // The close arrives while Button1Click is still running its event loop, so it has to end a
        // play that is under way.
        QTimer::singleShot(800, [&] { window->close(); });
        QElapsedTimer clock;
        clock.start();
        window->Button1Click();
        // The renderer would run for 20 seconds, so returning in under 5 proves that the play was
        // cut short.
        QVERIFY(clock.elapsed() < 5000);
        // RefreshList tells whether a renderer process is running, so false means that the process
        // itself is gone and not only the play.
        QVERIFY(!window->session().RefreshList());
        QVERIFY(window->session().stopRequested());
    }

    void aSettingsFileThatCannotBeWrittenIsReportedAndStartUpGoesOn()
    {
        ScriptedDialogs dialogs;
        ProgramDir dir;
        std::unique_ptr<TForm1> window;
        {
            // Ten bytes are just enough for "[Config]" and its line end, so a settings file with
            // even one key does not fit. The limit is lifted at the end of the block, while the
            // window lives on.
            FileSizeLimit fullDisk(10);
            window = dir.startWindow();
        }
        QCOMPARE(window->startupOutcome(), StartupOutcome::Run);
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY(dialogs.shown[0].contains("playerConfig.ini"));
        // The failed save leaves no cut-off file behind under the real name.
        QVERIFY(!QFile::exists(dir.path("playerConfig.ini")));
        QCOMPARE(button(window, "Button1")->text(), QStringLiteral("播放")); // the later steps ran
    }

    // Start-up adds the SoundFonts of timidity.cfg to the settings; however
    // many there are, the file is replaced once (each save is a rename onto
    // the name, which inotify sees). A file that holds what start-up would
    // write is left as it is.
    void startUpSavesTheSettingsOnceOrNotAtAll_data()
    {
        QTest::addColumn<int>("soundFonts");
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<int>("saves");
        QTest::newRow("SoundFonts to add") << 50 << QByteArray("[Config]\r\nLanguageCHS=0\r\n") << 1;
        QTest::newRow("nothing to change")
            << 0 << QByteArray("[Config]\r\nautoPlayDrop=0\r\nautoRepeat=0\r\nuseAero=0\r\nlanguageCHS=1\r\n") << 0;
    }
    void startUpSavesTheSettingsOnceOrNotAtAll()
    {
        QFETCH(int, soundFonts);
        QFETCH(QByteArray, settings);
        QFETCH(int, saves);
        ScriptedDialogs dialogs;
        ProgramDir dir;
        // Without SoundFonts to add, the configuration that ProgramDir made stays in place.
        if (soundFonts > 0) {
            QByteArray config = "dir .\r\n";
            for (int i = 1; i <= soundFonts; ++i)
                config += "soundfont font" + QByteArray::number(i) + ".sf2\r\n";
            dir.writeFile("timidity.cfg", config);
        }
        dir.writeFile("playerConfig.ini", settings);

        // The watch must exist before the window starts, or the saves would go unseen.
        // Non-blocking mode lets the reading loop end once the queue is empty instead of waiting
        // for another event.
        const int watch = inotify_init1(IN_NONBLOCK);
        QVERIFY(watch >= 0);
        // The checks below return from the function when they fail, so the descriptor is closed by
        // a guard and not by a last line that might be skipped.
        const auto closeWatch = qScopeGuard([watch] { ::close(watch); });
        // A rename onto the name raises IN_MOVED_TO and writing in place raises IN_CLOSE_WRITE, so
        // a save is counted whichever way it is done. A temporary file written beforehand has
        // another name and is not counted.
        QVERIFY(inotify_add_watch(watch, QFile::encodeName(dir.dir()).constData(), IN_MOVED_TO | IN_CLOSE_WRITE) >= 0);
        auto window = dir.startWindow();
        QCOMPARE(window->startupOutcome(), StartupOutcome::Run);
        QVERIFY(dialogs.shown.isEmpty());

        int saved = 0;
        // The buffer is read as inotify_event records, so it needs their alignment.
        alignas(inotify_event) char events[64 * 1024];
        // One read can bring many events. The loop ends when read gives -1 because nothing is
        // queued.
        for (ssize_t size; (size = ::read(watch, events, sizeof events)) > 0;) {
            for (char *at = events; at < events + size;) {
                const auto *event = reinterpret_cast<const inotify_event *>(at);
                // The name is padded with null bytes, and QByteArray stops at the first of them,
                // so the comparison sees the bare name. An event without a name has length 0.
                if (event->len > 0 && QByteArray(event->name) == "playerConfig.ini")
                    ++saved;
                // Records differ in length: the fixed header is followed by len bytes of name,
                // padding included, and the next record starts right after them.
                at += sizeof(inotify_event) + event->len;
            }
        }
        QCOMPARE(saved, saves);
        if (soundFonts == 0) {
            QCOMPARE(dir.readFile("playerConfig.ini"), settings);
            return;
        }
        SettingsFile file(dir.path("playerConfig.ini"));
        // All 50 fonts arrived in that one save, and the history counts from 1, so key "1" holds
        // font1.sf2.
        QCOMPARE(file.readInteger(SettingsKeys::kAdvanced, SettingsKeys::kSf2Count, 0), soundFonts);
        QCOMPARE(file.readText(SettingsKeys::kSf2History, "1", {}), QStringLiteral("font1.sf2"));
        // The user's own choice survives the save that adds the fonts.
        QCOMPARE(file.readText(SettingsKeys::kConfig, SettingsKeys::kLanguageCHS, {}), QStringLiteral("0"));
    }

    // A file of the program that is missing, a directory, too large, or
    // unreadable: start-up either ends with its messages or goes on whole,
    // and a Play and a menu round afterwards work.
    void aFaultyFileEndsStartUpOrIsSetAside_data()
    {
        // Faulty settings are set aside and the program runs, but without a usable configuration
        // or renderer it exits.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("runs");
        for (const char *fault : {"directory", "too large", "unreadable"}) {
            QTest::addRow("settings, %s", fault) << "playerConfig.ini" << fault << true;
            QTest::addRow("configuration, %s", fault) << "timidity.cfg" << fault << false;
        }
        QTest::addRow("renderer, directory") << "timidity.exe"
                                             << "directory" << false;
        // The "unreadable" fault leaves the owner only the right to write, so the renderer has no
        // execute permission either.
        QTest::addRow("renderer, not runnable") << "timidity.exe"
                                                << "unreadable" << false;
    }
    void aFaultyFileEndsStartUpOrIsSetAside()
    {
        QFETCH(QString, name);
        QFETCH(QString, fault);
        QFETCH(bool, runs);
        // Root reads files whatever their mode, so these rows would find no fault. The renderer
        // row still holds for root, who cannot run a file that has no execute bit at all.
        if (fault == "unreadable" && name != "timidity.exe" && geteuid() == 0)
            QSKIP("root reads every file");
        ScriptedDialogs dialogs;
        ProgramDir dir;
        dir.writeFile("song.mid", "MThd");
        QFile::remove(dir.path(name));
        if (fault == "directory") {
            QVERIFY(QDir(dir.dir()).mkdir(name));
        } else if (fault == "too large") {
            QFile file(dir.path(name));
            // One byte over the limit is the smallest size that counts as too large. resize
            // reaches it without writing the data.
            QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(kLargestTextFile + 1));
        } else {
            dir.writeFile(name, "[Config]\r\n");
            QVERIFY(QFile::setPermissions(dir.path(name), QFile::WriteOwner));
        }
        const QFileInfo before(dir.path(name));

        auto window = dir.startWindow();
        QCOMPARE(window->startupOutcome(), runs ? StartupOutcome::Run : StartupOutcome::Exit);
        QVERIFY(!dialogs.shown.isEmpty());
        if (name != "timidity.exe")
            QVERIFY2(dialogs.shown.first().contains(name), qPrintable(dialogs.shown.first()));
        // Nothing was written over the faulty file.
        QCOMPARE(QFileInfo(dir.path(name)).isDir(), before.isDir());
        QCOMPARE(QFileInfo(dir.path(name)).size(), before.size());
        if (!runs) {
            QVERIFY(dialogs.shown.last().contains("will be closed"));
            return;
        }
        // Only the rows with faulty settings get this far, and the faulty file counts as not
        // found.
        QVERIFY(!window->settings().found());
        QCOMPARE(button(window, "Button1")->text(), QStringLiteral("播放")); // the later steps ran
        QCOMPARE(label(window, "Label2")->text(), QStringLiteral("TimGM"));

        // The file goes straight into the session, so the play does not depend on command-line
        // loading.
        window->session().setCurrentFile("song.mid");
        window->Button1Click();
        QCOMPARE(dir.rendererRuns().size(), 1);
        // Queued before the menu command, which takes its file from the scripted dialogs instead
        // of waiting for a choice.
        dialogs.fileAnswers << dir.path("other.sf2");
        window->MenuItem10Click();
        window->Label3Click();
        window->MenuItem8Click();
        // The file ends up naming MicrosoftGS.sf2 alone: the later steps replace an earlier choice
        // and do not add to it.
        QCOMPARE(dir.readFile("timidity.cfg"), QByteArray("dir .\r\ndir .\r\n\r\nsoundfont MicrosoftGS.sf2\r\n\r\n"));
    }

    void givesWayToARunningInstance()
    {
        ScriptedDialogs dialogs;
        ProgramDir dir;
        const StartupOptions options = dir.options();
        // Both windows get the same options within one process, so the second finds the first just
        // as a separate program would.
        TForm1 first(options);
        QCOMPARE(first.startupOutcome(), StartupOutcome::Run);
        QVERIFY(!first.isVisible());

        TForm1 second(options);
        QCOMPARE(second.startupOutcome(), StartupOutcome::GiveWay);
        // The running instance comes to the front, and that is all.
        QTRY_VERIFY(first.isVisible());
        QVERIFY(first.session().currentFile().isEmpty());
        QVERIFY(dialogs.shown.isEmpty());
    }

    void handsItsFileToTheRunningInstance()
    {
        ScriptedDialogs dialogs;
        ProgramDir dir;
        dir.writeFile("playerConfig.ini", "[Config]\r\nautoPlayDrop=1\r\n");
        QTemporaryDir startedIn;
        QFile(startedIn.filePath("song.mid")).open(QIODevice::WriteOnly);
        StandInBehaviour behaviour(300);
        StartupOptions options = dir.options();
        // Start-up makes the program's directory the current one, so the first window has to exist
        // before the test moves to the other directory.
        TForm1 first(options);
        QCOMPARE(first.startupOutcome(), StartupOutcome::Run);

        // Started in another directory with a relative name, as a file
        // manager or a terminal would.
        QDir::setCurrent(startedIn.path());
        // Added only now, so that the first instance starts without a file and can get it only
        // from the second.
        options.arguments = QStringList{"song.mid"};
        TForm1 second(options);
        QCOMPARE(second.startupOutcome(), StartupOutcome::GiveWay);
        QVERIFY(second.session().currentFile().isEmpty());
        QVERIFY(dir.rendererRuns().isEmpty()); // the second plays nothing

        // The first loads it as its own command-line file, auto-play included.
        QTRY_COMPARE(first.session().currentFile(), startedIn.filePath("song.mid"));
        QVERIFY(first.isVisible());
        QTRY_COMPARE(dir.rendererRuns().size(), 1);
        // The full path in the renderer's last argument shows that the relative name was resolved
        // against the directory where the second was started.
        QCOMPARE(dir.rendererRuns().first().last(), startedIn.filePath("song.mid"));
        QVERIFY(dialogs.shown.isEmpty());
    }

    void exitEndsEveryRendererAndSaysFarewell()
    {
        ScriptedDialogs dialogs;
        ProgramDir dir;
        auto window = dir.startWindow();
        window->show();
        StandInBehaviour behaviour(10000);
        // This renderer is started outside the session, so its end shows that exit reaches
        // renderers that the window did not start itself.
        QProcess::startDetached(dir.path("timidity.exe"), {});
        // Wait until the process can be seen; otherwise exit could run before there is anything to
        // end.
        QTRY_VERIFY(window->session().RefreshList());
        window->MenuItem6Click();
        QCOMPARE(dialogs.shown.last(), QStringLiteral("szO Zuvovi Frostle Orz"));
        // An ended process may take a moment to vanish from the process table, so the check is
        // repeated.
        QTRY_VERIFY(!window->session().RefreshList());
        QVERIFY(!window->isVisible());
        QVERIFY(window->session().stopRequested());
    }
};

// The cases make real windows, which need a full QApplication.
QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
