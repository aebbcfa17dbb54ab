/*
 * Drives the playlist panel through the whole TForm1 window and checks what the user would see and
 * what lands on disk. A test first sets up ScriptedDialogs and a ProgramDir, then starts the
 * window, fills the playlist if it needs entries, and clicks, presses keys or calls handlers.
 * Dialog answers have to be queued before the step that opens the dialog; messages are read back
 * from `shown`. The state under test lives in two list boxes, file names in ListBox1 and paths in
 * ListBox2, which have to stay in step row by row; verifyAligned compares them.
 */
#include "common/Controls.h"
#include "common/MidiFixture.h"
#include "common/ProgramDir.h"
#include "common/RawNames.h"
#include "common/ScriptedDialogs.h"
#include "playback/RendererSession.h"
#include "platform/FileNames.h"
#include "platform/TextFiles.h"
#include "playlist/ListFile.h"
#include "playlist/Playlist.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Reads rows by index, so rows the filter has hidden are in the result too.
QStringList items(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Both lists hold the same entries: the same count, and item i of the name
// list is the file name (the text after the last "/") of item i of the path
// list.
void verifyAligned(const TForm1 &window)
{
    const QStringList names = items(list(window, "ListBox1"));
    const QStringList paths = items(list(window, "ListBox2"));
    QCOMPARE(names.size(), paths.size());
    // An entry without a slash is its own name, so x.mid gives x.mid, and the empty entry gives an
    // empty name.
    for (int i = 0; i < paths.size(); ++i)
        QCOMPARE(names[i], paths[i].section(QLatin1Char('/'), -1));
}

// A QCOMPARE that fails inside verifyAligned returns from that function only. The macro therefore
// asks Qt Test whether the test has failed and returns from the caller, which has to be a function
// returning void. The do-while makes it one statement that takes a semicolon, also after an if
// without braces.
#define VERIFY_ALIGNED(window)                                                                                         \
    do {                                                                                                               \
        verifyAligned(window);                                                                                         \
        if (QTest::currentTestFailed())                                                                                \
            return;                                                                                                    \
    } while (false)

QList<QPushButton *> panelButtons(const TForm1 &w)
{
    // The order here fixes which digit of panelPattern belongs to which button: 10111 means that
    // Button6 alone is off.
    QList<QPushButton *> buttons;
    for (const char *name : {"Button5", "Button6", "Button7", "Button8", "Button9"})
        buttons << button(w, name);
    return buttons;
}

// "1" for each enabled panel button, "0" for each disabled one.
QString panelPattern(const TForm1 &w)
{
    QString pattern;
    for (const QPushButton *button : panelButtons(w))
        pattern += button->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return pattern;
}

// Creates the parent directories as well and empties a file that is already there. It reports
// failure through its result, so that the caller's QVERIFY ends the test itself.
bool touch(const QString &path)
{
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (descriptor < 0)
        return false;
    ::close(descriptor);
    return true;
}

// Fills the playlist through "Load List" from a list file with these entries.
void loadEntries(const ProgramDir &dir, TForm1 &window, const QStringList &entries)
{
    // The file is replaced on every call and stays in the program directory afterwards, so a test
    // that needs it missing has to remove it. The handler is called directly, not through a click
    // on the button.
    QByteArray text;
    for (const QString &entry : entries)
        text += entry.toUtf8() + "\r\n";
    dir.writeFile("PlayList.vqpl", text);
    window.Button9Click();
}

void pressKey(TForm1 &window, Qt::Key key)
{
    QTest::keyClick(list(window, "ListBox1"), key);
}

} // namespace

class PlaylistPanelTest : public QObject
{
    Q_OBJECT
private slots:
    // Enter or a double click on an entry plays that entry; after Insert's
    // dialog the list has the focus again, so that Delete works at once.
    void pickingAnEntryPlaysIt_data()
    {
        QTest::addColumn<bool>("byDoubleClick");
        QTest::newRow("Enter") << false;
        QTest::newRow("double click") << true;
    }
    void pickingAnEntryPlaysIt()
    {
        QFETCH(bool, byDoubleClick);
        ScriptedDialogs dialogs;
        ProgramDir dir;
        for (const char *name : {"one.mid", "two.mid"})
            dir.writeFile(name, "MThd");
        // hasFocus() holds only in the active window, and the end of this test depends on it.
        auto window = dir.startActiveWindow();
        window->BitBtn1Click();
        loadEntries(dir, *window, {dir.path("one.mid"), dir.path("two.mid")});
        StandInBehaviour behaviour(0);
        QListWidget *names = list(window, "ListBox1");
        names->setCurrentRow(1);
        if (byDoubleClick) {
            // visualItemRect() gives viewport coordinates, so the mouse events go to the viewport
            // and not to the list.
            const QRect second = names->visualItemRect(names->item(1));
            // As a mouse does: the press and release of the first click, then the second.
            QTest::mouseClick(names->viewport(), Qt::LeftButton, {}, second.center());
            QTest::mouseDClick(names->viewport(), Qt::LeftButton, {}, second.center());
        } else {
            names->setFocus();
            QTest::keyClick(names, Qt::Key_Return);
        }
        // The run may turn up after the key or click has been handled, so it is awaited. Row 1 is
        // picked because finding two.mid among the arguments tells the chosen entry from the
        // first.
        QTRY_COMPARE_WITH_TIMEOUT(dir.rendererRuns().size(), 1, 30000);
        QVERIFY2(dir.rendererRuns().first().join(' ').contains("two.mid"),
                 qPrintable(dir.rendererRuns().first().join(' ')));
        QCOMPARE(window->session().currentFile(), dir.path("two.mid"));
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.shown.join('\n')));

        dir.writeFile("three.mid", "MThd");
        dialogs.fileAnswers << dir.path("three.mid");
        names->setFocus();
        pressKey(*window, Qt::Key_Insert);
        QCOMPARE(names->count(), 3);
        // The focus may come back through a later event, so the test keeps handling events until
        // it has.
        QTRY_VERIFY(names->hasFocus());
    }

    // "Load from Directory" replaces the playlist with the MIDI files of the
    // chosen tree; a cancelled dialog shows the playlist as it was.
    void loadFromDirectoryReplacesThePlaylist_data()
    {
        QTest::addColumn<QString>("answer");       // relative to the fixture root; "cancel" for a cancelled dialog
        QTest::addColumn<QStringList>("expected"); // paths relative to the fixture root, in any order
        // What counts is the end of the name: x.txt.mid is in and x.mid.txt is out, and a .gz is
        // taken with .mid before it, so z.mid.gz is in and y.gz is out.
        QTest::newRow("tree") << "tree" << QStringList{"tree/a.mid",         "tree/sub/B.MID", "tree/sub/deeper/c.Mid",
                                                       "tree/.hidden/h.mid", "tree/x.txt.mid", "tree/d.midi",
                                                       "tree/k.KAR",         "tree/r.rmi",     "tree/z.mid.gz"};
        QTest::newRow("tree, chosen with a trailing separator")
            << "tree/sub/" << QStringList{"tree/sub/B.MID", "tree/sub/deeper/c.Mid"};
        QTest::newRow("no MIDI files") << "plain" << QStringList{};
        // Nothing creates `gone`, and the picked directory still replaces the playlist, here with
        // an empty one; only the cancelled dialog keeps the old entries.
        QTest::newRow("vanished directory") << "gone" << QStringList{};
        QTest::newRow("cancelled") << "cancel" << QStringList{"old/one.mid", "old/two.mid"};
    }
    void loadFromDirectoryReplacesThePlaylist()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, expected);
        ScriptedDialogs dialogs;
        ProgramDir dir;
        for (const char *file : {"tree/a.mid", "tree/sub/B.MID", "tree/sub/deeper/c.Mid", "tree/.hidden/h.mid",
                                 "tree/x.txt.mid", "tree/d.midi", "tree/k.KAR", "tree/r.rmi", "tree/z.mid.gz",
                                 "tree/e.txt", "tree/x.mid.txt", "tree/y.gz", "plain/e.txt"})
            QVERIFY(touch(dir.path(file)));
        auto window = dir.startWindow();
        loadEntries(dir, *window, {dir.path("old/one.mid"), dir.path("old/two.mid")});
        list(window, "ListBox1")->setCurrentRow(1);
        VERIFY_ALIGNED(*window);

        // An empty answer is how a cancelled dialog is scripted.
        dialogs.directoryAnswers << (answer == "cancel" ? QString() : dir.path(answer));
        window->Button5Click();

        VERIFY_ALIGNED(*window);
        QStringList paths = items(list(window, "ListBox2"));
        for (QString &path : paths) {
            // Looked for before the path is made relative, because relativeFilePath() cleans the
            // path and would hide a doubled slash.
            QVERIFY2(!path.contains("//"), qPrintable(path));
            path = QDir(dir.dir()).relativeFilePath(path);
        }
        // Both sides are sorted, since the order a file system lists its entries in is not fixed.
        paths.sort();
        expected.sort();
        QCOMPARE(paths, expected);
        QCOMPARE(panelPattern(*window), QStringLiteral("11111"));
        QVERIFY(dialogs.shown.isEmpty());
    }

    // The panel buttons are off while the scan runs, whatever is picked, and
    // on again after; the name list is empty meanwhile.
    void panelButtonsAreOffDuringTheScan_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("directory picked") << false;
        QTest::newRow("cancelled") << true;
    }
    void panelButtonsAreOffDuringTheScan()
    {
        QFETCH(bool, cancel);
        ScriptedDialogs dialogs;
        ProgramDir dir;
        // Enough directories that the scan handles pending events many times.
        constexpr int groups = 40, directories = 100;
        // Makes 4000 innermost directories with one .mid and one .txt file each, so a finished
        // scan has 4000 entries.
        for (int g = 0; g < groups; ++g) {
            for (int d = 0; d < directories; ++d) {
                const QString path = dir.path(QStringLiteral("tree/g%1/d%2/").arg(g).arg(d));
                QVERIFY(touch(path + "a.mid"));
                QVERIFY(touch(path + "b.txt"));
            }
        }
        auto window = dir.startWindow();
        loadEntries(dir, *window, {"/m/old.mid"});
        dialogs.directoryAnswers << (cancel ? QString() : dir.path("tree"));

        QStringList seen;
        int namesSeen = 0;
        QTimer watcher;
        // An interval of 0 fires whenever pending events are handled. The test itself handles none
        // between start() and stop(), so each sample in `seen` comes from inside Button5Click.
        watcher.setInterval(0);
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            seen << panelPattern(*window);
            if (list(window, "ListBox2")->count() == 1) // still scanning: the new entries come after
                namesSeen += list(window, "ListBox1")->count();
        });
        watcher.start();
        window->Button5Click();
        watcher.stop();

        if (!cancel) {
            QVERIFY2(!seen.isEmpty(), "the scan never handled pending events");
            // The expected list repeats 00000 as often as there are samples, so a single moment
            // with an enabled button fails the test.
            QCOMPARE(seen, QStringList(seen.size(), QStringLiteral("00000")));
            QCOMPARE(namesSeen, 0);
            QCOMPARE(list(window, "ListBox2")->count(), groups * directories);
        } else {
            QCOMPARE(items(list(window, "ListBox2")), QStringList{"/m/old.mid"});
        }
        QCOMPARE(panelPattern(*window), QStringLiteral("11111"));
        VERIFY_ALIGNED(*window);
    }

    // A long list fills the two lists a slice at a time: the window handles
    // events meanwhile, the panel buttons are off, and the lists stay in step.
    void loadListOfALongListKeepsTheWindowResponsive()
    {
        ScriptedDialogs dialogs;
        ProgramDir dir;
        auto window = dir.startWindow();
        window->show();
        QStringList entries;
        for (int i = 0; i < 30000; ++i)
            entries << QStringLiteral("/music/set %1/piece %2.mid").arg(i % 7).arg(i);

        QStringList seen;
        bool inStep = true;
        QTimer watcher;
        watcher.setInterval(0);
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            seen << panelPattern(*window);
            // Once false it stays false, so one moment with unequal counts is remembered to the
            // end.
            inStep = inStep && list(window, "ListBox1")->count() == list(window, "ListBox2")->count();
        });
        watcher.start();
        loadEntries(dir, *window, entries);
        watcher.stop();

        QVERIFY2(seen.size() > 1, "the window handled no events while the lists filled");
        QCOMPARE(seen, QStringList(seen.size(), QStringLiteral("00000")));
        QVERIFY(inStep);
        QCOMPARE(items(list(window, "ListBox2")), entries);
        QCOMPARE(panelPattern(*window), QStringLiteral("11111"));
        VERIFY_ALIGNED(*window);
        // The path list scrolls sideways over 1000 pixels, once the debug
        // strip shows it.
        window->MenuItem28Click();
        // The scroll maximum is the content width less the visible width: a viewport 300 pixels
        // wide would give 700. It is awaited because the layout settles only as events are
        // handled.
        QTRY_COMPARE(list(window, "ListBox2")->horizontalScrollBar()->maximum(),
                     1000 - list(window, "ListBox2")->viewport()->width());
    }

    // "Save List" writes every path with CR LF after it; "Load List" reads
    // the file back into both lists, and again without doubling anything.
    void saveAndLoadListRoundTrip_data()
    {
        // `file` is what Load List reads, `paths` the entries it must give, and `saved` the bytes
        // Save List must write from them; `saved` differs from `file` where the line ends are made
        // uniform.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("empty file, empty list, 0 bytes") << QByteArray() << QStringList{} << QByteArray();
        QTest::newRow("CR LF after every entry") << QByteArray("/m/a.mid\r\n/m/b c.MID\r\n/m/no extension\r\n")
                                                 << QStringList{"/m/a.mid", "/m/b c.MID", "/m/no extension"}
                                                 << QByteArray("/m/a.mid\r\n/m/b c.MID\r\n/m/no extension\r\n");
        QTest::newRow("empty middle line is an entry")
            << QByteArray("/m/A.mid\r\n\r\n/m/B.mid\r\n") << QStringList{"/m/A.mid", "", "/m/B.mid"}
            << QByteArray("/m/A.mid\r\n\r\n/m/B.mid\r\n");
        // LF, a lone CR and the end of the file each end an entry here, and saving turns all three
        // into CR LF.
        QTest::newRow("other line ends, last line unended")
            << QByteArray("/m/a.mid\n/m/b.mid\r/m/c.mid") << QStringList{"/m/a.mid", "/m/b.mid", "/m/c.mid"}
            << QByteArray("/m/a.mid\r\n/m/b.mid\r\n/m/c.mid\r\n");
        // The two x.mid entries must both survive, and a name without a directory is kept as it
        // is, not made absolute.
        QTest::newRow("UTF-8 names, duplicates, a relative name")
            << QByteArray("/\xE9\x9F\xB3\xE4\xB9\x90/\xC3\xA9 t\xC3\xA9.mid\r\nx.mid\r\nx.mid\r\n")
            << QStringList{QString::fromUtf8("/\xE9\x9F\xB3\xE4\xB9\x90/\xC3\xA9 t\xC3\xA9.mid"), "x.mid", "x.mid"}
            << QByteArray("/\xE9\x9F\xB3\xE4\xB9\x90/\xC3\xA9 t\xC3\xA9.mid\r\nx.mid\r\nx.mid\r\n");
    }
    void saveAndLoadListRoundTrip()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, paths);
        QFETCH(QByteArray, saved);
        ScriptedDialogs dialogs;
        ProgramDir dir;
        dir.writeFile("PlayList.vqpl", file);
        auto window = dir.startWindow();

        window->Button9Click();
        VERIFY_ALIGNED(*window);
        QCOMPARE(items(list(window, "ListBox2")), paths);
        // The second load starts from filled lists; appending to them would give each entry twice.
        window->Button9Click();
        VERIFY_ALIGNED(*window);
        QCOMPARE(items(list(window, "ListBox2")), paths);

        // Text left over from this longer content would show if saving overwrote the file without
        // cutting it to its new length.
        dir.writeFile("PlayList.vqpl", "stale content, longer than any expected file of this test\r\n");
        window->Button8Click();
        VERIFY_ALIGNED(*window);
        QCOMPARE(dir.readFile("PlayList.vqpl"), saved);
        // Two loads and one save show one message in all, the program directory with a slash, so
        // loading is silent.
        QCOMPARE(dialogs.shown, QStringList{dir.dir() + "/"});

        // A second window starts without the first one's lists, so its entries come from the saved
        // file.
        auto second = dir.startWindow();
        second->Button9Click();
        VERIFY_ALIGNED(*second);
        QCOMPARE(items(list(second, "ListBox2")), paths);
    }

    // A list file that is missing or too large to be one is named in the
    // message, and the playlist stays as it was.
    void loadListThatCannotBeReadNamesItAndKeepsThePlaylist_data()
    {
        QTest::addColumn<bool>("tooLarge");
        QTest::newRow("missing") << false;
        QTest::newRow("too large") << true;
    }
    void loadListThatCannotBeReadNamesItAndKeepsThePlaylist()
    {
        QFETCH(bool, tooLarge);
        ScriptedDialogs dialogs;
        ProgramDir dir;
        auto window = dir.startWindow();
        loadEntries(dir, *window, {"/m/a.mid", "/m/b.mid"});
        // loadEntries() has left a valid list file behind, which has to go in both cases.
        QVERIFY(QFile::remove(dir.path("PlayList.vqpl")));
        if (tooLarge) {
            QFile file(dir.path("PlayList.vqpl"));
            // resize() lengthens the file without writing its content; one byte over
            // kLargestListFile is the smallest size that is too large.
            QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(kLargestListFile + 1));
        }

        button(window, "Button9")->click(); // as the user does: the handler's error is shown
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY2(dialogs.shown[0].contains(dir.path("PlayList.vqpl")), qPrintable(dialogs.shown[0]));
        QCOMPARE(items(list(window, "ListBox2")), (QStringList{"/m/a.mid", "/m/b.mid"}));
        VERIFY_ALIGNED(*window);
        // The refused file must still be there at its full size.
        if (tooLarge)
            QCOMPARE(QFileInfo(dir.path("PlayList.vqpl")).size(), kLargestListFile + 1);
    }

    // A name whose bytes are not UTF-8 (Latin-1 here) is found by the scan,
    // shown readably, saved and loaded byte for byte, and reaches the
    // renderer as it is on disk.
    void aNameThatIsNotUtf8KeepsItsBytes()
    {
        ScriptedDialogs dialogs;
        ProgramDir dir;
        RawNames names;
        QVERIFY(names.makeFolder(QFile::encodeName(dir.path("music"))));
        // E9 is é in Latin-1, but before a full stop it is no valid UTF-8. The path is joined as
        // bytes, because a detour through QString could change that byte.
        const QByteArray rawPath = QFile::encodeName(dir.path("music")) + "/caf\xe9.mid";
        QVERIFY(RawNames::writeFile(rawPath));
        auto window = dir.startWindow();
        dialogs.directoryAnswers << dir.path("music");
        window->Button5Click();
        QCOMPARE(list(window, "ListBox2")->count(), 1);
        QCOMPARE(list(window, "ListBox1")->item(0)->text(), QString::fromUtf8("caf\xc3\xa9.mid"));

        window->Button8Click();
        QCOMPARE(dir.readFile("PlayList.vqpl"), rawPath + "\r\n");
        window->Button9Click();
        QCOMPARE(list(window, "ListBox2")->count(), 1);
        // The text of the path item has to lead back to the bytes on disk through
        // encodeFileName().
        QCOMPARE(encodeFileName(list(window, "ListBox2")->item(0)->text()), rawPath);

        StandInBehaviour behaviour(0);
        window->Button6Click();
        // Read without waiting, so the test relies on the line being in the log when
        // Button6Click() returns.
        const QByteArray log = dir.readFile("standin.log");
        QVERIFY2(log.endsWith("\t" + rawPath + "\n"), log.constData());
    }

    // Closing the window ends a scan of a large tree at once; meanwhile the
    // playlist's caption counts the files found.
    void closingTheWindowEndsTheScan()
    {
        ScriptedDialogs dialogs;
        ProgramDir dir;
        auto window = dir.startWindow();
        window->show();
        loadEntries(dir, *window, {"/m/old.mid"});
        dialogs.directoryAnswers << "/"; // large enough to take seconds
        QString captionWhileScanning;
        // Fires only if the scan handles events. Otherwise the caption stays empty and the check
        // on it below fails.
        QTimer::singleShot(300, [&] {
            captionWhileScanning = label(window, "Label6")->text();
            window->close();
        });
        QElapsedTimer clock;
        clock.start();
        window->Button5Click();
        // The close comes after 300 ms, which leaves the scan 1200 ms to notice it and return.
        QVERIFY2(clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed())));
        QVERIFY2(captionWhileScanning.startsWith("[V] Play List : ") && captionWhileScanning.endsWith(" ..."),
                 qPrintable(captionWhileScanning));
        QCOMPARE(label(window, "Label6")->text(), QStringLiteral("[V] Play List : "));
        QCOMPARE(items(list(window, "ListBox2")), QStringList{"/m/old.mid"});
        VERIFY_ALIGNED(*window);
    }

    void saveListThatCannotBeWrittenShowsTheErrorOnly()
    {
        ScriptedDialogs dialogs;
        ProgramDir dir;
        auto window = dir.startWindow();
        loadEntries(dir, *window, {"/m/a.mid", "/m/b.mid"});
        // The file loadEntries() wrote must make room before a directory can take its name.
        QVERIFY(QFile::remove(dir.path("PlayList.vqpl")));
        QVERIFY(QDir(dir.dir()).mkdir("PlayList.vqpl")); // not a file that can be replaced

        button(window, "Button8")->click();
        // A save that works shows the program directory; here the error is the one message, so the
        // other must not follow it.
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY2(dialogs.shown[0].contains(dir.path("PlayList.vqpl")), qPrintable(dialogs.shown[0]));
        QCOMPARE(items(list(window, "ListBox2")), (QStringList{"/m/a.mid", "/m/b.mid"}));
        VERIFY_ALIGNED(*window);
    }

    // The Delete key removes the selected entry from both lists.
    void deleteKeyRemovesTheSelectedEntry_data()
    {
        QTest::addColumn<int>("selected"); // -1: none
        QTest::addColumn<QStringList>("left");
        const QStringList all{"1.mid", "2.mid", "3.mid", "4.mid", "5.mid"};
        QTest::newRow("nothing selected") << -1 << all;
        QTest::newRow("third of five") << 2 << QStringList{"1.mid", "2.mid", "4.mid", "5.mid"};
        QTest::newRow("first") << 0 << QStringList{"2.mid", "3.mid", "4.mid", "5.mid"};
        QTest::newRow("last") << 4 << QStringList{"1.mid", "2.mid", "3.mid", "4.mid"};
    }
    void deleteKeyRemovesTheSelectedEntry()
    {
        QFETCH(int, selected);
        QFETCH(QStringList, left);
        ScriptedDialogs dialogs;
        ProgramDir dir;
        auto window = dir.startWindow();
        // Names and directories all differ, so removing from unlike rows of the two lists shows up
        // as a mismatch.
        loadEntries(dir, *window, {"/a/1.mid", "/b/2.mid", "/c/3.mid", "/d/4.mid", "/e/5.mid"});
        VERIFY_ALIGNED(*window);
        if (selected >= 0)
            list(window, "ListBox1")->setCurrentRow(selected);

        pressKey(*window, Qt::Key_Delete);

        VERIFY_ALIGNED(*window);
        QCOMPARE(items(list(window, "ListBox1")), left);
        // When the current row is removed, Qt's view moves on to a neighbour. The selection has to
        // be cleared, or the second press below would take another entry.
        QVERIFY(list(window, "ListBox1")->selectedItems().isEmpty());
        QVERIFY(dialogs.shown.isEmpty());

        // Once more, with nothing selected now: nothing changes.
        pressKey(*window, Qt::Key_Delete);
        VERIFY_ALIGNED(*window);
        QCOMPARE(items(list(window, "ListBox1")), left);
    }

    // The Insert key appends the chosen file, unchecked, as the last entry.
    void insertKeyAppendsTheChosenFile_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("appended");
        QTest::addColumn<bool>("message");
        QTest::newRow("a new file") << "/n/new.mid" << true << false;
        QTest::newRow("already in the list") << "/a/1.mid" << true << false;
        QTest::newRow(".midi") << "/n/x.midi" << true << false;
        QTest::newRow(".txt") << "/n/x.txt" << true << false;
        QTest::newRow("no extension") << "/n/x" << true << false;
        QTest::newRow("cancelled") << "" << false << false;
        // A list file holds one entry per line, so this name would come back as two entries, /n/a
        // and b.mid.
        QTest::newRow("line break in the name") << "/n/a\nb.mid" << false << true;
    }
    void insertKeyAppendsTheChosenFile()
    {
        QFETCH(QString, answer);
        QFETCH(bool, appended);
        QFETCH(bool, message);
        ScriptedDialogs dialogs;
        ProgramDir dir;
        auto window = dir.startWindow();
        const QStringList before{"/a/1.mid", "/b/2.mid"};
        loadEntries(dir, *window, before);
        // Selected beforehand so that the last check can show that appending clears the selection.
        list(window, "ListBox1")->setCurrentRow(0);
        dialogs.fileAnswers << answer;

        pressKey(*window, Qt::Key_Insert);

        VERIFY_ALIGNED(*window);
        QCOMPARE(dialogs.fileDialogTitles, QStringList{"Open Midi File"});
        // The answer goes in as given, so in the row with /a/1.mid that path ends up in the list
        // twice.
        QCOMPARE(items(list(window, "ListBox2")), appended ? before + QStringList{answer} : before);
        QCOMPARE(dialogs.shown.size(), message ? 1 : 0);
        if (appended)
            QVERIFY(list(window, "ListBox1")->selectedItems().isEmpty());
    }

    // Keys other than Insert and Delete are the list's own.
    void otherKeysLeaveThePlaylistAlone()
    {
        ScriptedDialogs dialogs;
        ProgramDir dir;
        auto window = dir.startWindow();
        loadEntries(dir, *window, {"/a/1.mid", "/b/2.mid"});
        list(window, "ListBox1")->setCurrentRow(0);
        // Down moves to the second entry, so Space and Return act on a different row than
        // Backspace.
        for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Down, Qt::Key_Space, Qt::Key_Return})
            pressKey(*window, key);
        VERIFY_ALIGNED(*window);
        QCOMPARE(items(list(window, "ListBox2")), (QStringList{"/a/1.mid", "/b/2.mid"}));
        QVERIFY(dialogs.fileDialogTitles.isEmpty());
    }

    // Another player's list comes in as the playlist, with each entry's
    // length and title read meanwhile; the filter shows what matches; the
    // list goes out again with them.
    void importsFiltersAndExportsStandardLists()
    {
        using namespace Smf;
        ScriptedDialogs dialogs;
        ProgramDir dir;
        QDir(dir.dir()).mkpath("m");
        QDir(dir.dir()).mkpath("lists");
        // At 500000 microseconds a quarter note and 480 ticks to the quarter, 480 * 130 ticks last
        // 130 * 0.5 = 65 seconds. The meta event FF 03 names the track, and its length byte 6 is
        // that of Aubade.
        const QByteArray named = timed(0, bytes({0xFF, 0x03, 6}) + "Aubade") + timed(0, tempo(500000))
                                 + timed(0, noteOn(60)) + timed(480 * 130, noteOff(60)) + timed(0, endOfTrack());
        QVERIFY(write(dir.path("m/first.mid"), file(0, 480, {named})));
        QVERIFY(writeTestMidi(dir.path("m/second.mid")));
        // The first path is relative to lists, where the list file lies; the http entry is no
        // local file and is the one left out; the last is a file URL. The title x differs from the
        // one in the file, so the check for Aubade shows which of the two wins.
        dir.writeFile("lists/Evening.m3u", "#EXTM3U\r\n#EXTINF:65,x\r\n../m/first.mid\r\nhttp://example.com/a.mid\r\n"
                                           "file://"
                                               + dir.path("m/second.mid").toUtf8() + "\r\n");
        auto window = dir.startWindow();
        window->BitBtn1Click();
        dialogs.fileAnswers << dir.path("lists/Evening.m3u");
        window->importList();

        VERIFY_ALIGNED(*window);
        QCOMPARE(items(list(window, "ListBox1")), (QStringList{"first.mid", "second.mid"}));
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY2(dialogs.shown.first().contains("1 of its entries"), qPrintable(dialogs.shown.first()));
        const Playlist &playlist = window->playlist();
        QTRY_COMPARE_WITH_TIMEOUT(playlist.knownLengthSeconds(dir.path("m/first.mid")), 65, 30000);
        QCOMPARE(playlist.knownTitle(dir.path("m/first.mid")), QStringLiteral("Aubade"));
        QTRY_VERIFY_WITH_TIMEOUT(playlist.knownLengthSeconds(dir.path("m/second.mid")) >= 0, 30000);

        auto *filter = control<QLineEdit>(window, "ListFilter");
        QVERIFY(filter->isVisibleTo(window.get()));
        // AUB is in the title Aubade but in neither file name, so the title has to be known to the
        // filter by now.
        QTest::keyClicks(filter, "AUB");
        QTRY_VERIFY(list(window, "ListBox1")->item(1)->isHidden());
        QVERIFY(!list(window, "ListBox1")->item(0)->isHidden());
        filter->clear();
        QTRY_VERIFY(!list(window, "ListBox1")->item(1)->isHidden());

        // Given without an ending; the export adds .m3u8.
        dialogs.saveAnswers << dir.path("lists/Out");
        window->exportList();
        const QByteArray written = dir.readFile("lists/Out.m3u8");
        QVERIFY2(written.startsWith("#EXTM3U\r\n#EXTINF:65,Aubade\r\n../m/first.mid\r\n#EXTINF:")
                     || written.startsWith("#EXTM3U\r\n#EXTINF:65,Aubade\r\n" + dir.path("m/first.mid").toUtf8()),
                 written.constData());
        QVERIFY(written.contains("second.mid\r\n"));
    }

    // An entry moved in the name list takes its path along, the selection
    // stays on its entry, sorting orders names as a person does, and Save
    // List writes the order shown.
    void movedAndSortedEntriesStayAligned()
    {
        ScriptedDialogs dialogs;
        ProgramDir dir;
        dir.writeFile("PlayList.vqpl", "/b/Song 10.mid\r\n/a/song 9.mid\r\n/c/Air.mid\r\n/a/zz.mid\r\n");
        auto window = dir.startWindow();
        window->Button9Click();
        QListWidget *names = list(window, "ListBox1");
        names->setCurrentRow(1);                                              // song 9
        // The destination is counted before the move: in a list of four rows, 4 means after the
        // last one. song 9 thereby rises from row 1 to row 0.
        QVERIFY(names->model()->moveRow(QModelIndex(), 0, QModelIndex(), 4)); // Song 10 to the end
        VERIFY_ALIGNED(*window);
        QCOMPARE(items(list(window, "ListBox2")),
                 (QStringList{"/a/song 9.mid", "/c/Air.mid", "/a/zz.mid", "/b/Song 10.mid"}));
        QCOMPARE(window->playlist().selectedEntry(), 0);

        action(window, "MenuItemSortByName")->trigger();
        VERIFY_ALIGNED(*window);
        // Case is ignored and digits count as a number, so 9 comes before 10; by plain characters
        // Song 10 would come before song 9.
        QCOMPARE(items(names), (QStringList{"Air.mid", "song 9.mid", "Song 10.mid", "zz.mid"}));
        QCOMPARE(window->playlist().selectedEntry(), 1);
        QCOMPARE(names->currentRow(), 1);
        action(window, "MenuItemSortByPath")->trigger();
        VERIFY_ALIGNED(*window);
        // The directory decides first, /a, /b, then /c, so the names alone look unsorted.
        QCOMPARE(items(names), (QStringList{"song 9.mid", "zz.mid", "Song 10.mid", "Air.mid"}));

        window->Button8Click();
        QCOMPARE(dir.readFile("PlayList.vqpl"),
                 QByteArray("/a/song 9.mid\r\n/a/zz.mid\r\n/b/Song 10.mid\r\n/c/Air.mid\r\n"));
    }
};

QTEST_MAIN(PlaylistPanelTest)
#include "tst_playlistpanel.moc"
