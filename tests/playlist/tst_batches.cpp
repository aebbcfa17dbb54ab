#include "common/Controls.h"
#include "playback/RendererSession.h"
#include "settings/PlayerSettings.h"
#include "common/ProgramDir.h"
#include "common/ScriptedDialogs.h"
#include "platform/ProcessTable.h"

#include <algorithm>
#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include <functional>

namespace {

const QString kNotice = QStringLiteral("this program will convert the files from the one you selected to the end one");
const QString kNoticeChinese = QStringLiteral("将批量转换从您当前选中的项到最后一项");

// The folder of the playlist's entries: conversions write beside them.
QString entryFolder(const ProgramDir &dir)
{
    QDir(dir.dir()).mkpath("m");
    return dir.path("m/");
}

// Fills the playlist through "Load List"; every name is taken as "<entry folder>/<name>".
QStringList loadEntries(const ProgramDir &dir, TForm1 &window, const QStringList &names)
{
    QStringList paths;
    QByteArray text;
    for (const QString &name : names) {
        paths << entryFolder(dir) + name;
        text += paths.last().toUtf8() + "\r\n";
    }
    dir.writeFile("PlayList.vqpl", text);
    window.Button9Click();
    return paths;
}

QStringList numberedNames(const QString &stem, int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("%1%2.mid").arg(stem).arg(i);
    return names;
}

// The file name handed to the renderer in each run, space-separated.
QString runNames(const ProgramDir &dir)
{
    QStringList names;
    for (const QStringList &run : dir.rendererRuns())
        names << run.last().section(QLatin1Char('/'), -1);
    return names.join(QLatin1Char(' '));
}

// The output mode of each run: the argument after the configuration files
// ("-c <file>" each).
QStringList runModes(const ProgramDir &dir)
{
    QStringList modes;
    for (const QStringList &run : dir.rendererRuns()) {
        // The output mode ("-Os", "-Ow"), among the other options.
        const auto mode =
            std::find_if(run.begin() + 1, run.end(), [](const QString &arg) { return arg.startsWith("-O"); });
        modes << (mode == run.end() ? QString() : *mode);
    }
    return modes;
}

// The name of the selected entry of the name list, "none" without one. When
// `pathListToo`, the path list must select the same row, else the mismatch
// is described.
QString selection(const TForm1 &w, bool pathListToo = true)
{
    const QList<QListWidgetItem *> selected = list(w, "ListBox1")->selectedItems();
    if (selected.isEmpty())
        return !pathListToo || list(w, "ListBox2")->selectedItems().isEmpty() ? QStringLiteral("none")
                                                                              : QStringLiteral("path list only");
    const int row = list(w, "ListBox1")->row(selected.first());
    if (pathListToo && (list(w, "ListBox2")->currentRow() != row || !list(w, "ListBox2")->item(row)->isSelected()))
        return QStringLiteral("rows %1 and %2").arg(row).arg(list(w, "ListBox2")->currentRow());
    return selected.first()->text();
}

// Calls `action` once, as soon as the renderer has been started `run` times.
void whenRunStarted(QTimer &timer, const ProgramDir &dir, int run, const std::function<void()> &action)
{
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&timer, &dir, run, action] {
        if (dir.rendererRuns().size() >= run) {
            timer.stop();
            action();
        }
    });
    timer.start();
}

void runBatch(TForm1 &window, const QString &command)
{
    if (command == "play")
        window.Button6Click();
    else
        window.Button7Click();
}

// The six controls of the per-entry table, in this order: Button1, Button2,
// Button3, Button4, Button7, MenuItem12; then the File menu's Play and Stop
// items, MenuItem3 and MenuItem4, which the batches leave alone.
QString enabledPattern(const TForm1 &w, bool start)
{
    QString pattern;
    for (const bool on :
         {button(w, "Button1")->isEnabled(), button(w, "Button2")->isEnabled(), button(w, "Button3")->isEnabled(),
          button(w, "Button4")->isEnabled(), button(w, "Button7")->isEnabled(), action(w, "MenuItem12")->isEnabled(),
          action(w, "MenuItem3")->isEnabled(), action(w, "MenuItem4")->isEnabled()})
        pattern += on == start ? QLatin1Char('-') : on ? QLatin1Char('1') : QLatin1Char('0');
    return pattern;
}

// Whether an observed pattern ("-" for as at the start) fits the expected one
// ("-" for left alone, so it must read as at the start).
bool fits(const QString &observed, const QString &expected, bool start)
{
    const QChar startChar = start ? QLatin1Char('1') : QLatin1Char('0');
    for (int i = 0; i < expected.size(); ++i) {
        const QChar want = expected[i];
        const QChar got = observed[i];
        if (!(got == want || (got == QLatin1Char('-') && want == startChar)))
            return false;
    }
    return true;
}

} // namespace

class BatchesTest : public QObject
{
    Q_OBJECT
private slots:
    // Every conversion of the stand-in writes a WAV file, so none fails.
    void initTestCase() { qputenv("STANDIN_WRITE_WAV", "1"); }
    void cleanup() { ProcessTable::killAllNamed("timidity.exe"); }

    // Each batch plays or converts from the selected entry (the first with
    // none selected) to the last, each once, and ends on the last.
    void runsFromTheSelectedEntryToTheLast_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("selected"); // -1: none
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("runs");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("play, none selected") << "play" << 3 << -1 << ""
                                             << "e0.mid e1.mid e2.mid" << QStringList{};
        QTest::newRow("play, second selected") << "play" << 3 << 1 << ""
                                               << "e1.mid e2.mid" << QStringList{};
        QTest::newRow("play, last selected") << "play" << 3 << 2 << ""
                                             << "e2.mid" << QStringList{};
        QTest::newRow("play, one entry") << "play" << 1 << -1 << ""
                                         << "e0.mid" << QStringList{};
        QTest::newRow("play, Repeat checked") << "play" << 3 << -1 << "repeat"
                                              << "e0.mid e1.mid e2.mid" << QStringList{};
        QTest::newRow("play after an earlier Stop") << "play" << 3 << 1 << "stopped"
                                                    << "e1.mid e2.mid" << QStringList{};
        QTest::newRow("convert, none selected: no notice") << "convert" << 3 << -1 << ""
                                                           << "e0.mid e1.mid e2.mid" << QStringList{};
        QTest::newRow("convert, none selected, Chinese: no notice") << "convert" << 3 << -1 << "chinese"
                                                                    << "e0.mid e1.mid e2.mid" << QStringList{};
        QTest::newRow("convert, second selected") << "convert" << 3 << 1 << ""
                                                  << "e1.mid e2.mid" << QStringList{kNotice};
        QTest::newRow("convert, second selected, Chinese") << "convert" << 3 << 1 << "chinese"
                                                           << "e1.mid e2.mid" << QStringList{kNoticeChinese};
        QTest::newRow("convert, last selected") << "convert" << 3 << 2 << ""
                                                << "e2.mid" << QStringList{kNotice};
        QTest::newRow("convert, one entry") << "convert" << 1 << -1 << ""
                                            << "e0.mid" << QStringList{};
        QTest::newRow("convert after an earlier Stop") << "convert" << 3 << -1 << "stopped"
                                                       << "e0.mid e1.mid e2.mid" << QStringList{};
    }
    void runsFromTheSelectedEntryToTheLast()
    {
        QFETCH(QString, command);
        QFETCH(int, count);
        QFETCH(int, selected);
        QFETCH(QString, options);
        QFETCH(QString, runs);
        QFETCH(QStringList, shown);
        ScriptedDialogs dialogs;
        ProgramDir dir;
        auto window = dir.startWindow();
        const QStringList paths = loadEntries(dir, *window, numberedNames("e", count));
        if (selected >= 0)
            list(window, "ListBox1")->setCurrentRow(selected);
        window->settings().values().languageCHS = options == "chinese";
        action(window, "MenuItem17")->setChecked(options == "repeat");
        options == "stopped" ? window->session().requestStop() : window->session().clearStopRequest();
        label(window, "Label1")->setText("Path: /before/");
        label(window, "StaticText1")->setText("before.mid");
        label(window, "StaticText2")->setText("03:04");
        console(window)->setPlainText("console");
        StandInBehaviour behaviour(0);

        runBatch(*window, command);

        QCOMPARE(runNames(dir), runs);
        const QString mode = command == "play" ? QStringLiteral("-Os") : QStringLiteral("-Ow");
        QCOMPARE(runModes(dir), QStringList(dir.rendererRuns().size(), mode));
        QCOMPARE(dir.rendererRuns().last().last(), paths.last());
        QCOMPARE(selection(*window), paths.last().section('/', -1));
        QCOMPARE(dialogs.shown, shown);
        QVERIFY(!window->session().RefreshList());
        if (command == "play") { // each entry is shown as the loaded file
            QCOMPARE(window->session().currentFile(), paths.last());
            QCOMPARE(label(window, "Label1")->text(), "Path: " + entryFolder(dir));
            QCOMPARE(label(window, "StaticText1")->text(), paths.last().section('/', -1));
            QCOMPARE(window->session().playState(), 1);
        } else { // a conversion leaves the loaded file and the clock alone; the
                 // console keeps its text and gains one progress line an entry
            QCOMPARE(window->session().currentFile(), QString());
            QCOMPARE(label(window, "Label1")->text(), QStringLiteral("Path: /before/"));
            QCOMPARE(label(window, "StaticText1")->text(), QStringLiteral("before.mid"));
            QCOMPARE(label(window, "StaticText2")->text(), QStringLiteral("03:04"));
            const QStringList consoleLines = console(window)->toPlainText().split('\n');
            QCOMPARE(consoleLines.first(), QStringLiteral("console"));
            QCOMPARE(consoleLines.size(), 1 + dir.rendererRuns().size());
        }
    }

    // Repeat the List goes round from the last entry to the first until a
    // Stop, which leaves the entry that played selected; Shuffle plays every
    // entry once a round, the first round from the selected entry, and a
    // round never starts with the entry that ended the one before.
    void repeatsAndShufflesTheList_data()
    {
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<bool>("shuffle");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("stopAtRun"); // 0: no Stop
        QTest::addColumn<QString>("runs");  // in order; empty: checked by rounds
        QTest::newRow("repeat, from the second")
            << true << false << 3 << 1 << 5 << "e1.mid e2.mid e0.mid e1.mid e2.mid";
        QTest::newRow("repeat, one entry") << true << false << 1 << -1 << 3 << "e0.mid e0.mid e0.mid";
        QTest::newRow("shuffle, one round") << false << true << 5 << 2 << 0 << "";
        QTest::newRow("shuffle and repeat") << true << true << 4 << -1 << 10 << "";
    }
    void repeatsAndShufflesTheList()
    {
        QFETCH(bool, repeat);
        QFETCH(bool, shuffle);
        QFETCH(int, count);
        QFETCH(int, selected);
        QFETCH(int, stopAtRun);
        QFETCH(QString, runs);
        ScriptedDialogs dialogs;
        ProgramDir dir;
        auto window = dir.startWindow();
        const QStringList names = numberedNames("e", count);
        loadEntries(dir, *window, names);
        if (selected >= 0)
            list(window, "ListBox1")->setCurrentRow(selected);
        window->repeatList(repeat);
        window->shuffleList(shuffle);
        StandInBehaviour behaviour(stopAtRun ? 100 : 0);
        QTimer stopper;
        if (stopAtRun)
            whenRunStarted(stopper, dir, stopAtRun, [&] { window->Button2Click(); });

        window->Button6Click();

        const QStringList heard = runNames(dir).split(' ');
        if (!runs.isEmpty())
            QCOMPARE(heard.join(' '), runs);
        QCOMPARE(heard.size(), stopAtRun ? stopAtRun : count);
        QCOMPARE(heard.first(), names.value(std::max(selected, 0)));
        for (int round = 0; round * count < heard.size(); ++round) {
            const QStringList played = heard.mid(round * count, count);
            QCOMPARE(QSet<QString>(played.begin(), played.end()).size(), played.size());
        }
        for (int i = 1; i < heard.size() && count > 1; ++i)
            QVERIFY2(heard[i] != heard[i - 1], qPrintable(heard.join(' ')));
        QCOMPARE(selection(*window), heard.last());
        QVERIFY(!window->session().RefreshList());
        QVERIFY(dialogs.shown.isEmpty());
    }

    // A repeated list of which nothing can be played ends after one round,
    // and says each entry it skipped once.
    void aRepeatedListOfNothingPlayableEnds()
    {
        ScriptedDialogs dialogs;
        ProgramDir dir;
        auto window = dir.startWindow();
        loadEntries(dir, *window, {"a.txt", "b.txt"});
        window->repeatList(true);
        window->shuffleList(true);
        StandInBehaviour behaviour(0);

        QElapsedTimer clock;
        clock.start();
        window->Button6Click();

        QVERIFY2(clock.elapsed() < 60000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(dir.rendererRuns().size(), 0);
        const QString consoleText = console(window)->toPlainText();
        QCOMPARE(consoleText.count(QStringLiteral("a.txt\" was skipped")), 1);
        QCOMPARE(consoleText.count(QStringLiteral("b.txt\" was skipped")), 1);
    }

    // With an empty playlist both commands end at once; Play this List has
    // by then reset the clock, ended a running renderer and set playState.
    void emptyPlaylistEndsAtOnce_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("play") << "play";
        QTest::newRow("convert") << "convert";
    }
    void emptyPlaylistEndsAtOnce()
    {
        QFETCH(QString, command);
        ScriptedDialogs dialogs;
        ProgramDir dir;
        auto window = dir.startWindow();
        label(window, "StaticText2")->setText("03:04");
        window->session().setPlayState(0);
        StandInBehaviour behaviour(3000);
        QVERIFY(QProcess::startDetached(dir.path("timidity.exe"), {}));
        QTRY_COMPARE(dir.rendererRuns().size(), 1);
        QVERIFY(window->session().RefreshList());

        QElapsedTimer clock;
        clock.start();
        runBatch(*window, command);

        QVERIFY2(clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(dir.rendererRuns().size(), 1); // only the renderer started above
        QVERIFY(dialogs.shown.isEmpty());
        if (command == "play") {
            QCOMPARE(label(window, "StaticText2")->text(), QStringLiteral("00:00"));
            QCOMPARE(window->session().playState(), 1);
            QVERIFY(!window->session().stopRequested());
            QVERIFY(!window->session().RefreshList());
        } else {
            QCOMPARE(label(window, "StaticText2")->text(), QStringLiteral("03:04"));
            QCOMPARE(window->session().playState(), 0);
            QVERIFY(window->session().RefreshList());
        }
    }

    // Convert this List leaves a renderer that plays alone, and each of its
    // conversions waits until no renderer at all is left.
    void convertThisListWaitsBesideAPlayingRenderer()
    {
        ScriptedDialogs dialogs;
        ProgramDir dir;
        auto window = dir.startWindow();
        loadEntries(dir, *window, {"one.mid"});
        window->session().setPlayState(0);
        StandInBehaviour behaviour(1500);
        QVERIFY(QProcess::startDetached(dir.path("timidity.exe"), {}));
        QTRY_VERIFY(window->session().RefreshList());

        QElapsedTimer clock;
        clock.start();
        QTimer::singleShot(800, [&] { QVERIFY(QProcess::startDetached(dir.path("timidity.exe"), {})); });
        window->Button7Click();

        // The last renderer, started at 0.8 s, ran until 2.3 s.
        QVERIFY2(clock.elapsed() >= 2200, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(runNames(dir).split(' ').count("one.mid"), 1);
        QCOMPARE(dir.rendererRuns().size(), 3);
        QCOMPARE(window->session().playState(), 0);
        QVERIFY(!window->session().RefreshList());
    }

    // The batch reads its position afresh after every entry: Stop, a click in
    // the name list, a deleted entry, a reloaded list and a second batch all
    // change what comes next, and the batch never selects a missing item.
    void followsChangesMadeDuringAnEntry_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("atRun");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("runs");
        QTest::addColumn<QString>("selected"); // in both lists, or "(name list)" in the name list alone
        QTest::newRow("Stop on entry 3 of 6") << "play" << 3 << "stop"
                                              << "e0 e1 e2"
                                              << "e2.mid";
        QTest::newRow("Stop on the last entry") << "play" << 6 << "stop"
                                                << "e0 e1 e2 e3 e4 e5"
                                                << "e5.mid";
        QTest::newRow("Stop on entry 3 of 6, converting") << "convert" << 3 << "stop"
                                                          << "e0 e1 e2"
                                                          << "e2.mid";
        QTest::newRow("Stop on the first entry, converting") << "convert" << 1 << "stop"
                                                             << "e0"
                                                             << "e0.mid";
        QTest::newRow("click a later entry") << "play" << 1 << "select 3"
                                             << "e0 e4 e5"
                                             << "e5.mid";
        QTest::newRow("click a later entry, converting") << "convert" << 1 << "select 3"
                                                         << "e0 e4 e5"
                                                         << "e5.mid";
        QTest::newRow("click an earlier entry") << "convert" << 3 << "select 0"
                                                << "e0 e1 e2 e1 e2 e3 e4 e5"
                                                << "e5.mid";
        // The batch ends where the user clicked; the path list need not follow.
        QTest::newRow("click the last entry") << "play" << 2 << "select 5"
                                              << "e0 e1"
                                              << "e5.mid (name list)";
        QTest::newRow("click the last entry, converting") << "convert" << 2 << "select 5"
                                                          << "e0 e1"
                                                          << "e5.mid (name list)";
        QTest::newRow("delete the entry in progress") << "convert" << 2 << "delete"
                                                      << "e0 e1 e0 e2 e3 e4 e5"
                                                      << "e5.mid";
        QTest::newRow("load a shorter list") << "convert" << 2 << "load"
                                             << "e0 e1 f0 f1"
                                             << "f1.mid";
        QTest::newRow("a second Play this List inside") << "play" << 1 << "play this list"
                                                        << "e0 e0 e1 e2 e3 e4 e5"
                                                        << "e5.mid";
    }
    void followsChangesMadeDuringAnEntry()
    {
        QFETCH(QString, command);
        QFETCH(int, atRun);
        QFETCH(QString, action);
        QFETCH(QString, runs);
        QFETCH(QString, selected);
        ScriptedDialogs dialogs;
        ProgramDir dir;
        auto window = dir.startWindow();
        loadEntries(dir, *window, numberedNames("e", 6));
        StandInBehaviour behaviour(400);

        QTimer trigger;
        whenRunStarted(trigger, dir, atRun, [&] {
            if (action == "stop")
                window->Button2Click();
            else if (action.startsWith("select "))
                list(window, "ListBox1")->setCurrentRow(action.mid(7).toInt());
            else if (action == "delete")
                QTest::keyClick(list(window, "ListBox1"), Qt::Key_Delete);
            else if (action == "load")
                loadEntries(dir, *window, numberedNames("f", 2));
            else if (action == "play this list")
                window->Button6Click();
        });
        runBatch(*window, command);

        QVERIFY2(!trigger.isActive(), "the batch ended before the change");
        QCOMPARE(runNames(dir).remove(".mid"), runs);
        const bool nameListOnly = selected.endsWith(" (name list)");
        QCOMPARE(selection(*window, !nameListOnly), selected.remove(" (name list)"));
        QCOMPARE(list(window, "ListBox1")->count(), list(window, "ListBox2")->count());
        QVERIFY(dialogs.shown.isEmpty());
        QVERIFY(!window->session().RefreshList());
    }

    // Entries that Play this List refuses (no MIDI name) and entries the
    // renderer would run as a command (ending in "|") are skipped with a
    // line that says why, and the batch goes on; Convert this List hands
    // every other name over as it is.
    void skipsWhatItMustNotHandOver_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("runs");
        QTest::addColumn<QString>("console"); // a name the console must mention; empty: none
        QTest::newRow("play, every MIDI ending")
            << "play" << QStringList{"a.mid", "b.MID", "c.midi", "d.KAR", "e.rmi", "f.mid.gz"}
            << "a.mid b.MID c.midi d.KAR e.rmi f.mid.gz"
            << "";
        QTest::newRow("play, no MIDI name inside") << "play" << QStringList{"a.mid", "b.txt", "c.mid"} << "a.mid c.mid"
                                                   << "b.txt";
        QTest::newRow("play, no MIDI name first") << "play" << QStringList{"b.txt", "a.mid", "c.mid"} << "a.mid c.mid"
                                                  << "b.txt";
        QTest::newRow("play, no MIDI name last") << "play" << QStringList{"a.mid", "c.mid", "b"} << "a.mid c.mid"
                                                 << "/b\" was skipped";
        QTest::newRow("play, a command name")
            << "play" << QStringList{"a.mid", "touch x.mid|", "c.mid"} << "a.mid c.mid"
            << "touch x.mid|";
        QTest::newRow("convert, any extension")
            << "convert" << QStringList{"a.MID", "b.midi", "c.Mid", "d.txt", "e"} << "a.MID b.midi c.Mid d.txt e"
            << "";
        QTest::newRow("convert, a command name inside")
            << "convert" << QStringList{"a.mid", "touch x|", "c.mid"} << "a.mid c.mid"
            << "touch x|";
        QTest::newRow("convert, a command name last")
            << "convert" << QStringList{"a.mid", "c.mid", "touch x |"} << "a.mid c.mid"
            << "touch x |";
    }
    void skipsWhatItMustNotHandOver()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, entries);
        QFETCH(QString, runs);
        QFETCH(QString, console);
        ScriptedDialogs dialogs;
        ProgramDir dir;
        auto window = dir.startWindow();
        loadEntries(dir, *window, entries);
        StandInBehaviour behaviour(0);

        runBatch(*window, command);

        QCOMPARE(runNames(dir), runs);
        const QString mode = command == "play" ? QStringLiteral("-Os") : QStringLiteral("-Ow");
        QCOMPARE(runModes(dir), QStringList(dir.rendererRuns().size(), mode));
        for (const QStringList &run : dir.rendererRuns())
            QVERIFY2(run.last().startsWith(entryFolder(dir)), qPrintable(run.last()));
        QVERIFY(dialogs.shown.isEmpty()); // an unattended batch is not held up
        if (!console.isEmpty()) {
            const QString consoleText = ::console(window)->toPlainText(); // the column hides the look-up
            QVERIFY2(consoleText.contains(console), qPrintable(consoleText));
        }
        QCOMPARE(selection(*window), entries.last());
    }

    // The controls each entry sets: on ("1"), off ("0") or left alone ("-"),
    // at each moment of an entry, from a window with the six controls all on
    // and from one with them all off; the captions of Button3 and Button7 in
    // either language ("-": left alone).
    void setsTheControlsOfEachEntry_data()
    {
        QTest::addColumn<QString>("moment");
        QTest::addColumn<bool>("startEnabled");
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("enabled"); // Button1 Button2 Button3 Button4 Button7 MenuItem12 MenuItem3 MenuItem4
        QTest::addColumn<QStringList>("captions"); // Button3, Button7
        const QList<std::tuple<const char *, const char *>> playMoments = {
            {"play: entry shown", "1010-1--"},
            {"play: playing", "0111-1--"},
            {"play: after", "1010-1--"},
        };
        for (const bool start : {true, false}) {
            for (const auto &[moment, enabled] : playMoments) {
                QTest::addRow("%s, from all %s", moment, start ? "on" : "off")
                    << QString(moment) << start << true << QString(enabled) << QStringList{"-", "-"};
            }
            for (const bool chinese : {false, true}) {
                const QString converting = chinese ? QStringLiteral("转换中...") : QStringLiteral("Converting...");
                QTest::addRow("convert: converting, from all %s, %s", start ? "on" : "off",
                              chinese ? "Chinese" : "English")
                    << "convert: converting" << start << chinese << "-10-00-1" << QStringList{converting, converting};
                QTest::addRow("convert: after, from all %s, %s", start ? "on" : "off", chinese ? "Chinese" : "English")
                    << "convert: after" << start << chinese << "-01-11-0"
                    << (chinese ? QStringList{"转换为wav格式", "批量格式转换"}
                                : QStringList{"Convert to Wav", "Convert this List"});
            }
        }
    }
    void setsTheControlsOfEachEntry()
    {
        QFETCH(QString, moment);
        QFETCH(bool, startEnabled);
        QFETCH(bool, chinese);
        QFETCH(QString, enabled);
        QFETCH(QStringList, captions);
        ScriptedDialogs dialogs;
        ProgramDir dir;
        auto window = dir.startWindow();
        const QStringList paths = loadEntries(dir, *window, {"one.mid"});
        window->settings().values().languageCHS = chinese;
        for (const char *name :
             {"Button1", "Button2", "Button3", "Button4", "Button7", "MenuItem12", "MenuItem3", "MenuItem4"})
            window->state().setEnabled(QString::fromLatin1(name), startEnabled);
        const QString untouched = QStringLiteral("(as before)");
        button(window, "Button3")->setText(untouched);
        button(window, "Button7")->setText(untouched);
        StandInBehaviour behaviour(800);

        QString seenEnabled;
        QStringList seenCaptions;
        const auto observe = [&] {
            seenEnabled = enabledPattern(*window, startEnabled);
            seenCaptions = QStringList{button(window, "Button3")->text(), button(window, "Button7")->text()};
        };
        if (moment == "play: entry shown") {
            // A renderer still runs when the entry comes: the entry is shown
            // while that renderer is ended and the program waits for it.
            QVERIFY(QProcess::startDetached(dir.path("timidity.exe"), {}));
            QTRY_VERIFY(window->session().RefreshList());
            QTimer::singleShot(250, observe);
            window->commands().playEntry(paths.first());
        } else {
            if (moment == "play: playing" || moment == "convert: converting")
                QTimer::singleShot(400, observe);
            runBatch(*window, moment.startsWith("play") ? "play" : "convert");
            if (moment.endsWith("after"))
                observe();
        }

        QVERIFY2(fits(seenEnabled, enabled, startEnabled), qPrintable(seenEnabled));
        for (int i = 0; i < 2; ++i)
            QCOMPARE(seenCaptions[i], captions[i] == "-" ? untouched : captions[i]);
    }
};

QTEST_MAIN(BatchesTest)
#include "tst_batches.moc"
