// The media-player interface (MPRIS), on a private session bus of the test.
#include "app/DesktopActions.h"
#include "common/Controls.h"
#include "playback/RendererSession.h"
#include "settings/PlayerSettings.h"
#include "common/MidiFixture.h"
#include "common/ProgramDir.h"
#include "common/ScriptedDialogs.h"
#include "platform/MediaPlayerBus.h"
#include "platform/ProcessTable.h"

#include <QAction>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QUrl>
#include <QtTest>

#include <chrono>
#include <functional>
#include <future>
#include <thread>

namespace {

// The MPRIS standard fixes the name's prefix, the object path and the interface names; the part
// after the prefix is this player's own, so these three must match what the window publishes.
const QString kService = QStringLiteral("org.mpris.MediaPlayer2.velquint");
const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");

// A desktop's media controls: they call the player from another process,
// here from a thread of their own while the window goes on handling events.
class MediaControls
{
public:
    // Takes the name of a connection that initTestCase has already opened. Each method looks it up
    // again with QDBusConnection(name), so no connection is opened here.
    explicit MediaControls(const QString &connectionName)
        : m_connection(connectionName)
    {
    }

    // Runs `steps` on the controls' thread and waits, handling the window's
    // events, until they are done; returns what they noted.
    QStringList run(const std::function<void(MediaControls &, QStringList &)> &steps)
    {
        QStringList notes;
        // std::launch::async is needed: a deferred task would never become ready in the loop
        // below. The lambda may capture locals by reference because this function does not return
        // before the task is over.
        auto done = std::async(std::launch::async, [&] { steps(*this, notes); });
        // The window lives on this thread and answers the controls from its event loop, so a plain
        // wait would leave both sides waiting for each other. If an event handled here starts
        // Play, which waits in an event loop of its own, this loop goes on only after Play has
        // ended; steps that start playback therefore stop it as well.
        while (done.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // The finished future orders the two threads, so the list can be read here without a lock.
        // The future's result is not fetched, so an exception thrown by the steps would not reach
        // the test.
        return notes;
    }

    // Below: called on the controls' thread.
    void call(const QString &method, const QString &interface = kPlayer)
    {
        // The interface object is made anew in each call, so that it belongs to the thread that
        // uses it. The call waits for its reply and drops it; an error is not noted here, and the
        // effect has to be read back, usually with waitFor.
        QDBusInterface player(kService, kPath, interface, QDBusConnection(m_connection));
        player.call(method);
    }
    void seek(qlonglong offsetUs)
    {
        QDBusInterface player(kService, kPath, kPlayer, QDBusConnection(m_connection));
        // The offset has to be a qlonglong, which D-Bus sends as a 64-bit integer, the type MPRIS
        // gives Seek. An int would go out as a 32-bit one and not match the method's signature.
        player.call("Seek", offsetUs);
    }
    void setPosition(const QString &trackId, qlonglong positionUs)
    {
        QDBusInterface player(kService, kPath, kPlayer, QDBusConnection(m_connection));
        // The track must travel as a D-Bus object path; a plain QString would be sent as a string,
        // which is another type in the method's signature.
        player.call("SetPosition", QVariant::fromValue(QDBusObjectPath(trackId)), positionUs);
    }
    QVariant property(const QString &name, const QString &interface = kPlayer)
    {
        QDBusInterface properties(kService, kPath, "org.freedesktop.DBus.Properties", QDBusConnection(m_connection));
        // Get wraps its answer in a D-Bus variant, which is taken off here. A failed call gives an
        // invalid QVariant, which reads as an empty string or false, so a waitFor around it simply
        // tries again.
        const QDBusReply<QDBusVariant> reply = properties.call("Get", interface, name);
        return reply.isValid() ? reply.value().variant() : QVariant();
    }
    void setProperty(const QString &name, const QVariant &value)
    {
        QDBusInterface properties(kService, kPath, "org.freedesktop.DBus.Properties", QDBusConnection(m_connection));
        // Set expects the value inside a D-Bus variant. Without QDBusVariant it would be sent
        // under its own type and the signature would differ.
        properties.call("Set", kPlayer, name, QVariant::fromValue(QDBusVariant(value)));
    }
    void openUri(const QString &uri)
    {
        QDBusInterface player(kService, kPath, kPlayer, QDBusConnection(m_connection));
        player.call("OpenUri", uri);
    }
    // A map nested in a variant arrives as a QDBusArgument that is still packed; qdbus_cast
    // unpacks it. Each call asks the player again, so two calls may see different metadata.
    QVariantMap metadata() { return qdbus_cast<QVariantMap>(property("Metadata").value<QDBusArgument>()); }
    QString title() { return metadata().value("xesam:title").toString(); }
    // The id is an object path inside the map, not a string, hence the value<QDBusObjectPath>().
    // Without the entry the result is an empty path.
    QString trackId() { return metadata().value("mpris:trackid").value<QDBusObjectPath>().path(); }
    // Waits until `read` gives `wanted`, at most five seconds; notes what it gave last.
    void waitFor(const std::function<QString()> &read, const QString &wanted, QStringList &notes)
    {
        QString seen;
        // 100 tries with 50 ms between them make the five seconds; time spent in `read` comes on
        // top. `wanted` must not be empty: it would equal the initial `seen`, and an empty note
        // would be added without a single read.
        for (int i = 0; i < 100 && seen != wanted; ++i) {
            seen = read();
            if (seen != wanted)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        // The last value is noted after a timeout too, so the test's final comparison shows what
        // the player said instead, and the notes keep their number and order.
        notes << seen;
    }

private:
    QString m_connection;
};

// A piece of 100 seconds, each an hour long: it plays as long as a test needs.
struct EndlessPiece : StandInBehaviour
{
    // An hour is 3,600,000 ms, so the position does not move on by itself during a test. The 100
    // seconds are what the tests expect as mpris:length 100000000, in microseconds.
    EndlessPiece()
        : StandInBehaviour(0)
    {
        set("STANDIN_PIECE_SECONDS", "100");
        set("STANDIN_SECOND_MS", "3600000");
    }
};

} // namespace

// What the desktop hears without asking: the player's PropertiesChanged
// signals, as they come.
class ChangeListener : public QObject
{
    Q_OBJECT
public:
    // The lists grow by one entry for each signal that carries the property, in order of arrival.
    // Comparing a whole list therefore also catches a change that is told twice.
    QStringList playbackStatuses;
    QStringList titles;
    // Filled together with `titles`: entries with the same index come from the same Metadata.
    QStringList lengths; // of each Metadata told, in microseconds or "unknown"
    QList<bool> canSeek;
    QStringList loopStatuses;
    bool positionTold = false; // the position is read, never told
    QList<qlonglong> seeked;

    bool listenTo(QDBusConnection bus)
    {
        // Qt matches the slots' parameter types to the signals' D-Bus signatures, so the types in
        // SLOT must stay as they are. The signals are delivered through the event loop of the
        // listener's thread, so nothing is recorded while that thread handles no events.
        return bus.connect(kService, kPath, "org.freedesktop.DBus.Properties", "PropertiesChanged", this,
                           SLOT(propertiesChanged(QString, QVariantMap, QStringList)))
               && bus.connect(kService, kPath, kPlayer, "Seeked", this, SLOT(seekedTo(qlonglong)));
    }

public slots:
    void propertiesChanged(const QString &interface, const QVariantMap &changed, const QStringList &)
    {
        // One PropertiesChanged signal serves all interfaces of the object; the first argument
        // says which one changed.
        if (interface != kPlayer)
            return;
        if (changed.contains("PlaybackStatus"))
            playbackStatuses << changed.value("PlaybackStatus").toString();
        if (changed.contains("Metadata")) {
            // The nested map comes packed here as well, as in MediaControls::metadata.
            const QVariantMap metadata = qdbus_cast<QVariantMap>(changed.value("Metadata").value<QDBusArgument>());
            titles << metadata.value("xesam:title").toString();
            lengths << (metadata.contains("mpris:length") ? metadata.value("mpris:length").toString() : "unknown");
        }
        if (changed.contains("LoopStatus"))
            loopStatuses << changed.value("LoopStatus").toString();
        if (changed.contains("CanSeek"))
            canSeek << changed.value("CanSeek").toBool();
        // Once true it stays true, so a single signal with Position among many is enough to fail a
        // check made at the end.
        positionTold = positionTold || changed.contains("Position");
    }
    void seekedTo(qlonglong positionUs) { seeked << positionUs; }
};

// Qt Test runs the private slots in order, and a slot with a _data partner once for each row. The
// tests share one bus daemon and two named connections to it: the window publishes itself on
// "window" and the desktop's side uses "controls", so that calls pass through the daemon as they
// would between two processes. Each test makes its own program directory and window.
class MediaPlayerTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // --nofork keeps the daemon a direct child, so that m_bus can end it; --print-address=1
        // makes it write its address to standard output, where the lines below read it.
        m_bus.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        QVERIFY2(m_bus.waitForStarted(), "dbus-daemon is needed");
        // The daemon has started but may not have written its address yet, so the line is awaited
        // before it is read.
        QTRY_VERIFY(m_bus.canReadLine());
        const QString address = QString::fromUtf8(m_bus.readLine()).trimmed();
        // connectToBus registers the connection under the given name. The tests later fetch it
        // with QDBusConnection("window") or QDBusConnection("controls") and never need the
        // address.
        QVERIFY(QDBusConnection::connectToBus(address, "window").isConnected());
        QVERIFY(QDBusConnection::connectToBus(address, "controls").isConnected());
    }
    void cleanupTestCase()
    {
        m_bus.kill();
        // The process is waited for because a QProcess must not be destroyed while its program is
        // still running.
        m_bus.waitForFinished();
    }
    // Runs after each test and each data row, failed ones included. A renderer left over would
    // otherwise be found by name in a later row that waits for it to be "gone" or to run.
    void cleanup() { ProcessTable::killAllNamed("timidity.exe"); }

    void playPauseAndStopFromTheDesktop()
    {
        ScriptedDialogs dialogs;
        ProgramDir dir;
        // The file holds just the four characters that open a MIDI header and no title of its own,
        // so the title expected below is the file's name without its ending.
        dir.writeFile("Morning Song.mid", "MThd");
        auto window = dir.startWindow();
        QVERIFY(window->publishMediaPlayer("window"));
        // The answer has to be queued before the click, because the click asks for the file at
        // once.
        dialogs.fileAnswers << dir.path("Morning Song.mid");
        window->MenuItem2Click();
        // A piece of 20,000 ms outlasts the steps, so "Stopped" comes from the Stop call and not
        // from the end of the piece.
        StandInBehaviour behaviour(20000);

        MediaControls controls("controls");
        const QStringList notes = controls.run([&dir](MediaControls &c, QStringList &notes) {
            notes << c.property("Identity", "org.mpris.MediaPlayer2").toString();
            const auto status = [&c] { return c.property("PlaybackStatus").toString(); };
            notes << status();
            c.call("Play");
            c.waitFor(status, "Playing", notes);
            // The status can read "Playing" before the renderer's run is on record, so the count
            // is waited for as well.
            c.waitFor([&dir] { return QString::number(dir.rendererRuns().size()); }, "1", notes);
            notes << c.title();
            c.call("Pause");
            c.waitFor(status, "Paused", notes);
            c.call("PlayPause");
            c.waitFor(status, "Playing", notes);
            c.call("Stop");
            c.waitFor(status, "Stopped", notes);
        });

        QCOMPARE(notes,
                 (QStringList{"Velquint", "Stopped", "Playing", "1", "Morning Song", "Paused", "Playing", "Stopped"}));
        // Still one run after Pause and PlayPause: resuming goes on with the same renderer instead
        // of starting another.
        QCOMPARE(dir.rendererRuns().size(), 1);
        QVERIFY(!window->session().RefreshList());
    }

    // A file that names itself is shown by its own title, with its copyright.
    void theFilesOwnTitleAndCopyrightReachTheDesktop()
    {
        using namespace Smf;
        ScriptedDialogs dialogs;
        ProgramDir dir;
        const QByteArray track = timed(0, bytes({0xFF, 0x03, 6}) + "Aubade")
                                 + timed(0, bytes({0xFF, 0x02, 9}) + "(c) Velq.") + timed(0, noteOn(60))
                                 + timed(480, noteOff(60)) + timed(0, endOfTrack());
        QVERIFY(write(dir.path("track01.mid"), file(0, 480, {track})));
        auto window = dir.startWindow();
        QVERIFY(window->publishMediaPlayer("window"));
        // The file's name differs from the title inside it, so "Aubade" can have come from nowhere
        // but the file's content.
        dialogs.fileAnswers << dir.path("track01.mid");
        window->MenuItem2Click();

        MediaControls controls("controls");
        const QStringList notes = controls.run([](MediaControls &c, QStringList &notes) {
            // xesam:comment is a list of strings in MPRIS; appending it adds its entries one by
            // one, here one.
            notes << c.title() << c.metadata().value("xesam:comment").toStringList();
        });
        QCOMPARE(notes, (QStringList{"Aubade", "(c) Velq."}));
    }

    void nextAndPreviousWalkThePlaylist()
    {
        ScriptedDialogs dialogs;
        ProgramDir dir;
        QByteArray listText;
        for (const char *name : {"one", "two", "three"}) {
            dir.writeFile(QString(name) + ".mid", "MThd");
            // The list holds one full path per line, each ended by CR and LF, in the order that
            // Next is expected to follow.
            listText += dir.path(QString(name) + ".mid").toUtf8() + "\r\n";
        }
        dir.writeFile("PlayList.vqpl", listText);
        auto window = dir.startWindow();
        window->Button9Click();
        // The walk starts from the first row, "one", so the first Next is expected to give "two".
        list(window, "ListBox1")->setCurrentRow(0);
        QVERIFY(window->publishMediaPlayer("window"));
        StandInBehaviour behaviour(20000);

        MediaControls controls("controls");
        const QStringList notes = controls.run([](MediaControls &c, QStringList &notes) {
            const auto title = [&c] { return c.title(); };
            c.call("Next");
            c.waitFor(title, "two", notes);
            c.call("Next");
            c.waitFor(title, "three", notes);
            // Read after the title has become "three", the last entry; read earlier it would speak
            // of the entry before.
            notes << (c.property("CanGoNext").toBool() ? "can go on" : "at the end");
            c.call("Previous");
            c.waitFor(title, "two", notes);
            // Ends the playback that Next and Previous started, so that control returns to run and
            // the test can finish.
            c.call("Stop");
            c.waitFor([&c] { return c.property("PlaybackStatus").toString(); }, "Stopped", notes);
        });

        QCOMPARE(notes, (QStringList{"two", "three", "at the end", "two", "Stopped"}));
    }

    // The desktop is told of every change the window makes, as it makes it,
    // and nothing looks at the player while nothing happens.
    void theDesktopHearsOfChangesAsTheyHappen()
    {
        ScriptedDialogs dialogs;
        ProgramDir dir;
        dir.writeFile("Evening Song.mid", "MThd");
        auto window = dir.startWindow();
        QVERIFY(window->publishMediaPlayer("window"));
        // An active timer before anything has happened would mean that the window polls; its
        // object name is printed to tell which one it is.
        for (QTimer *timer : window->findChildren<QTimer *>())
            QVERIFY2(!timer->isActive(), qPrintable(timer->objectName()));
        ChangeListener listener;
        // The listener is connected before the file is opened, or the first Metadata signal would
        // be missed.
        QVERIFY(listener.listenTo(QDBusConnection("controls")));

        dialogs.fileAnswers << dir.path("Evening Song.mid");
        window->MenuItem2Click();
        // Waiting here keeps the Metadata of the opening apart from the one that brings the
        // length, so that both are counted below.
        QTRY_COMPARE(listener.titles, QStringList{"Evening Song"});
        StandInBehaviour behaviour(20000);
        // The clicks are scheduled before Button1Click because that call does not return until
        // playback is over; its own event loop delivers them. They pause after one second, resume
        // after two and stop after three.
        QTimer::singleShot(1000, window.get(), [&] { window->Button4Click(); });
        QTimer::singleShot(2000, window.get(), [&] { window->Button4Click(); });
        QTimer::singleShot(3000, window.get(), [&] { window->Button2Click(); });
        window->Button1Click();
        QTRY_COMPARE(listener.playbackStatuses, (QStringList{"Playing", "Paused", "Playing", "Stopped"}));
        // It can be sought from start to stop, paused too; its length comes
        // with the renderer's word, and stays known after it.
        QTRY_COMPARE(listener.canSeek, (QList<bool>{true, false}));
        // The first Metadata comes with the opening and has no length; the second adds the 20
        // seconds, 20,000,000 microseconds. Stopping sends no third one.
        QCOMPARE(listener.lengths, (QStringList{"unknown", "20000000"}));
        QCOMPARE(listener.titles, (QStringList{"Evening Song", "Evening Song"}));
        QVERIFY(!listener.positionTold);
        // Pausing and resuming do not count as seeks, so no Seeked signal may come of them.
        QVERIFY(listener.seeked.isEmpty());
    }

    // What the desktop is told matches what is heard and what the Pause
    // button offers, after any way of starting, pausing and stopping.
    void theValuesFollowWhatIsHeard_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("canPlay");
        QTest::addColumn<bool>("canPause");
        // The captions are Chinese: 暂停 offers to pause and 恢复 to resume.
        QTest::addColumn<QString>("pauseButton"); // enabled and its caption, or "off"
        QTest::addColumn<bool>("canSeek");

        QTest::newRow("nothing loaded") << QStringList{} << "Stopped" << false << false << "off" << false;
        // Before the first Play the button is already enabled, while CanPause is still false: the
        // button and the property do not agree in every state.
        QTest::newRow("opened") << QStringList{"Open"} << "Stopped" << true << false << "暂停" << false;
        QTest::newRow("playing") << QStringList{"Open", "Play"} << "Playing" << true << true << "暂停" << true;
        QTest::newRow("paused") << QStringList{"Open", "Play", "Pause"} << "Paused" << true << true << "恢复" << true;
        // After a Stop the button is off, unlike in the row for a file just opened, although the
        // status is "Stopped" in both.
        QTest::newRow("stopped after Play and Pause")
            << QStringList{"Open", "Play", "Pause", "Stop"} << "Stopped" << true << false << "off" << false;
        QTest::newRow("Ctrl+P after Play, Pause and Stop")
            << QStringList{"Open", "Play", "Pause", "Stop", "Ctrl+P"} << "Playing" << true << true << "暂停" << true;
        // File > Play leaves the Pause button as it was: off, after a Stop.
        QTest::newRow("File > Play after Play, Pause and Stop")
            << QStringList{"Open", "Play", "Pause", "Stop", "File > Play"} << "Playing" << true << false << "off"
            << true;
    }
    void theValuesFollowWhatIsHeard()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, status);
        QFETCH(bool, canPlay);
        QFETCH(bool, canPause);
        QFETCH(QString, pauseButton);
        QFETCH(bool, canSeek);
        ScriptedDialogs dialogs;
        ProgramDir dir;
        dir.writeFile("song.mid", "MThd");
        auto window = dir.startWindow();
        // Ctrl+P is sent as a key press, and a shortcut is carried out just in an active window;
        // hence the window is shown, activated and waited for.
        window->show();
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QVERIFY(window->publishMediaPlayer("window"));
        // value(0) gives an empty string for an empty list, so the row "nothing loaded" opens no
        // file. Opening is done here, on the window's thread, before the controls start.
        if (steps.value(0) == "Open") {
            dialogs.fileAnswers << dir.path("song.mid");
            window->MenuItem2Click();
        }
        StandInBehaviour behaviour(20000);
        TForm1 *w = window.get();
        // Commands are posted to the window, whose Play waits in an event
        // loop of its own; the controls' thread waits for what they told.
        const auto post = [w](std::function<void()> command) {
            // Queued, so the controls' thread goes on at once. A blocking call would wait until
            // Play ends, and the Pause or Stop that ends it would never be sent.
            QMetaObject::invokeMethod(w, std::move(command), Qt::QueuedConnection);
        };
        const auto pauseButtonShown = [w] {
            QString shown;
            // Widgets may be read on the window's thread alone, so the lambda runs there while
            // this thread waits, which also keeps `shown` alive. Called from the window's own
            // thread it would deadlock.
            QMetaObject::invokeMethod(
                w,
                [w, &shown] {
                    QPushButton *pause = button(w, "Button4");
                    shown = pause->isEnabled() ? pause->text() : QStringLiteral("off");
                },
                Qt::BlockingQueuedConnection);
            return shown;
        };

        MediaControls controls("controls");
        const QStringList notes = controls.run([&](MediaControls &c, QStringList &notes) {
            const auto playback = [&c] { return c.property("PlaybackStatus").toString(); };
            // Looks for the renderer by its process name, independently of what the player says
            // about itself.
            const auto rendererRuns = [] { return ProcessTable::anyProcessNamed("timidity.exe") ? "runs" : "gone"; };
            for (const QString &step : steps) { // Open was chosen above
                if (step == "Play") {
                    post([w] { button(w, "Button1")->click(); });
                    c.waitFor(playback, "Playing", notes);
                } else if (step == "Pause") {
                    post([w] { button(w, "Button4")->click(); });
                    c.waitFor(playback, "Paused", notes);
                } else if (step == "Stop") {
                    post([w] { button(w, "Button2")->click(); });
                    // The old renderer must be gone before the next step. Otherwise the wait for
                    // "runs" after Ctrl+P or File > Play could be met by the renderer that was
                    // just stopped.
                    c.waitFor(rendererRuns, "gone", notes);
                } else if (step == "Ctrl+P") {
                    post([w] { QTest::keySequence(w, QKeySequence(Qt::CTRL | Qt::Key_P)); });
                    c.waitFor(rendererRuns, "runs", notes);
                } else if (step == "File > Play") {
                    post([w] { action(w, "MenuItem3")->trigger(); });
                    c.waitFor(rendererRuns, "runs", notes);
                }
            }
            // The notes of the steps served to pace them and are dropped; from here on each row
            // leaves six notes, whatever number of steps it had. A step that failed shows in the
            // final values.
            notes.clear();
            c.waitFor(playback, status, notes);
            notes << (c.property("CanPlay").toBool() ? "can play" : "cannot play");
            notes << (c.property("CanPause").toBool() ? "can pause" : "cannot pause");
            notes << pauseButtonShown();
            c.waitFor([&c] { return c.property("CanSeek").toBool() ? "can seek" : "cannot seek"; },
                      canSeek ? "can seek" : "cannot seek", notes);
            // A renderer still playing is stopped, which ends the Play command.
            post([w] { w->Button2Click(); });
            // In rows where nothing plays this holds at once. In the others it makes sure that the
            // renderer has ended before the window is destroyed.
            c.waitFor(rendererRuns, "gone", notes);
        });

        QCOMPARE(notes,
                 (QStringList{status, canPlay ? "can play" : "cannot play", canPause ? "can pause" : "cannot pause",
                              pauseButton, canSeek ? "can seek" : "cannot seek", "gone"}));
    }

    // The desktop seeks in what plays: by an offset (Seek) or to a point of
    // the loaded track (SetPosition). The piece stands still at its first
    // second unless sought, so every position below is one a seek made.
    void seekingFromTheDesktop_data()
    {
        // The words "current" and "earlier" stand for track ids that are known only while the test
        // runs; any other word is passed on as the id itself.
        QTest::addColumn<QStringList>("steps"); // "Seek <µs>", "SetPosition <track> <µs>"
        QTest::addColumn<QString>("status");
        QTest::addColumn<qlonglong>("positionUs"); // what Position reads at the end
        QTest::addColumn<int>("sessionSeconds");
        QTest::addColumn<QList<qlonglong>>("seeked");
        using Seeks = QList<qlonglong>;
        // A step the player ignores is followed by one that it carries out:
        // calls are carried out in order, so its effect shows.

        QTest::newRow("forward") << QStringList{"Seek 30000000"} << "Playing" << 30'000'000LL << 30
                                 << Seeks{30'000'000};
        // Seek counts from the present position: 50 s, then 50 - 20 = 30 s, with a Seeked signal
        // for each.
        QTest::newRow("back") << QStringList{"Seek 50000000", "Seek -20000000"} << "Playing" << 30'000'000LL << 30
                              << Seeks{50'000'000, 30'000'000};
        // Positions are whole seconds: 29.6 s becomes 30; 30 + 0.4 = 30.4 stays at 30 and sends no
        // Seeked; 30 + 1.5 = 31.5 becomes 32. So three calls leave two signals.
        QTest::newRow("to the nearest second") << QStringList{"Seek 29600000", "Seek 400000", "Seek 1500000"}
                                               << "Playing" << 32'000'000LL << 32 << Seeks{30'000'000, 32'000'000};
        // 20 - 60 = -40 s is before the start, so the piece goes to 0 and plays on.
        QTest::newRow("back before the start") << QStringList{"SetPosition current 20000000", "Seek -60000000"}
                                               << "Playing" << 0LL << 0 << Seeks{20'000'000, 0};
        // The offset is the smallest qlonglong, which has no positive counterpart in that type:
        // code that negates it would overflow. Added to 10,000,000 it stays in range and ends at
        // 0.
        QTest::newRow("back by the most there is") << QStringList{"Seek 10000000", "Seek -9223372036854775808"}
                                                   << "Playing" << 0LL << 0 << Seeks{10'000'000, 0};
        QTest::newRow("to a position") << QStringList{"SetPosition current 42000000"} << "Playing" << 42'000'000LL << 42
                                       << Seeks{42'000'000};
        // Had the outdated id been accepted, the Seek after it would lead to 42 + 5 = 47 s instead
        // of 5.
        QTest::newRow("to a position of the file loaded before")
            << QStringList{"SetPosition earlier 42000000", "Seek 5000000"} << "Playing" << 5'000'000LL << 5
            << Seeks{5'000'000};
        // MPRIS reserves this path for "no track", so it never names the loaded one.
        QTest::newRow("to a position of no track")
            << QStringList{"SetPosition /org/mpris/MediaPlayer2/TrackList/NoTrack 42000000", "Seek 5000000"}
            << "Playing" << 5'000'000LL << 5 << Seeks{5'000'000};
        // One microsecond beyond the 100,000,000 of the piece. SetPosition ignores a point outside
        // the track, whereas Seek goes to the nearest end.
        QTest::newRow("to a position past the length") << QStringList{"SetPosition current 100000001", "Seek 5000000"}
                                                       << "Playing" << 5'000'000LL << 5 << Seeks{5'000'000};
        QTest::newRow("to a position before the start") << QStringList{"SetPosition current -1", "Seek 5000000"}
                                                        << "Playing" << 5'000'000LL << 5 << Seeks{5'000'000};
        // Past the end the piece is sought to its end, where it ends.
        QTest::newRow("past the end") << QStringList{"Seek 1000000000"} << "Stopped" << 0LL << 100
                                      << Seeks{100'000'000};
        // The largest qlonglong: added to any position above 0 it would overflow, so the sum must
        // be limited with care. The outcome is the same as for 1000 s: a Seeked at 100 s, then the
        // end. Position then reads 0 while the session still says 100.
        QTest::newRow("forward by the most there is")
            << QStringList{"Seek 9223372036854775807"} << "Stopped" << 0LL << 100 << Seeks{100'000'000};
    }
    void seekingFromTheDesktop()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, status);
        QFETCH(qlonglong, positionUs);
        QFETCH(int, sessionSeconds);
        QFETCH(QList<qlonglong>, seeked);
        ScriptedDialogs dialogs;
        ProgramDir dir;
        dir.writeFile("Earlier Song.mid", "MThd");
        dir.writeFile("Morning Song.mid", "MThd");
        auto window = dir.startWindow();
        QVERIFY(window->publishMediaPlayer("window"));
        ChangeListener listener;
        QVERIFY(listener.listenTo(QDBusConnection("controls")));
        // Set up before Play, so that it is in force when the renderer starts, and kept until the
        // test ends.
        const EndlessPiece piece;
        TForm1 *w = window.get();
        ChangeListener *told = &listener; // lives on the window's thread
        // The listener's lists are filled on the window's thread, so they are read there too. On
        // an empty list the index is -1, for which value() gives an empty string, and waitFor
        // tries again.
        const auto lastLengthTold = [w, told] {
            QString length;
            QMetaObject::invokeMethod(
                w, [told, &length] { length = told->lengths.value(told->lengths.size() - 1); },
                Qt::BlockingQueuedConnection);
            return length;
        };
        const auto sessionPosition = [w] {
            // The -1 is a value no row expects, so it would show if the lambda had not run.
            int seconds = -1;
            QMetaObject::invokeMethod(
                w, [w, &seconds] { seconds = w->session().positionSeconds(); }, Qt::BlockingQueuedConnection);
            return seconds;
        };

        MediaControls controls("controls");
        QString earlierTrack;
        dialogs.fileAnswers << dir.path("Earlier Song.mid");
        window->MenuItem2Click();
        // A run of its own between the two openings: the id must be read while the earlier file is
        // still loaded, and the openings belong to the window's thread.
        controls.run([&](MediaControls &c, QStringList &) { earlierTrack = c.trackId(); });
        dialogs.fileAnswers << dir.path("Morning Song.mid");
        window->MenuItem2Click();
        const QStringList notes = controls.run([&](MediaControls &c, QStringList &notes) {
            const auto playback = [&c] { return c.property("PlaybackStatus").toString(); };
            const auto length = [&c] { return c.metadata().value("mpris:length").toString(); };
            notes << (c.property("CanSeek").toBool() ? "can seek" : "cannot seek");
            c.call("Play");
            c.waitFor(playback, "Playing", notes);
            // The renderer states the length once it plays: the desktop is
            // told, and reads it.
            c.waitFor(lastLengthTold, "100000000", notes);
            notes << length();
            notes << (c.property("CanSeek").toBool() ? "can seek" : "cannot seek");
            const QString currentTrack = c.trackId();
            // A failure notes both ids instead of the fixed text, so the comparison shows which
            // part did not hold.
            notes << (currentTrack.startsWith("/org/velquint/track/") && currentTrack != earlierTrack
                          ? "a track of its own"
                          : "track " + currentTrack + " after " + earlierTrack);
            for (const QString &step : steps) {
                const QStringList words = step.split(' ');
                if (words[0] == "Seek") {
                    // Each call waits for its reply before the next is sent, so the seeks add up
                    // in the order of the row.
                    c.seek(words[1].toLongLong());
                } else {
                    const QString track = words[1] == "current"   ? currentTrack
                                          : words[1] == "earlier" ? earlierTrack
                                                                  : words[1];
                    c.setPosition(track, words[2].toLongLong());
                }
            }
            // For the rows that run past the end this waits until the piece has stopped; Position
            // is read after that, and 0 is expected there.
            c.waitFor(playback, status, notes);
            c.waitFor([&c] { return c.property("Position").toString(); }, QString::number(positionUs), notes);
            notes << QString::number(sessionPosition());
            c.call("Stop");
            c.waitFor(playback, "Stopped", notes);
        });

        QCOMPARE(notes,
                 (QStringList{"cannot seek", "Playing", "100000000", "100000000", "can seek", "a track of its own",
                              status, QString::number(positionUs), QString::number(sessionSeconds), "Stopped"}));
        // The signals travel apart from the replies and may still be on their way when the
        // controls are done, hence the retrying comparison.
        QTRY_COMPARE(listener.seeked, seeked);
        QCOMPARE(dir.rendererRuns().size(), 1);
    }

    // Repeat and shuffle, the volume and a file to open, set from the
    // desktop: the window's items follow, the choices are stored, and only
    // a local MIDI file is opened.
    void loopShuffleVolumeAndOpenUriFromTheDesktop()
    {
        ScriptedDialogs dialogs;
        ProgramDir dir;
        dir.writeFile("Night Song.mid", "MThd");
        dir.writeFile("notes.txt", "text");
        auto window = dir.startWindow();
        QVERIFY(window->publishMediaPlayer("window"));
        ChangeListener listener;
        QVERIFY(listener.listenTo(QDBusConnection("controls")));
        const EndlessPiece piece;
        TForm1 *w = window.get();
        // The actions belong to the window's thread, so the state is fetched there while the
        // controls' thread waits; the item's name is added so that a failure tells which one was
        // wrong.
        const auto checked = [w](const char *item) {
            bool on = false;
            QMetaObject::invokeMethod(
                w, [w, item, &on] { on = action(*w, item)->isChecked(); }, Qt::BlockingQueuedConnection);
            return on ? QStringLiteral("%1 on").arg(item) : QStringLiteral("%1 off").arg(item);
        };
        const QString song = QUrl::fromLocalFile(dir.path("Night Song.mid")).toString();

        MediaControls controls("controls");
        const QStringList notes = controls.run([&](MediaControls &c, QStringList &notes) {
            const auto loop = [&c] { return c.property("LoopStatus").toString(); };
            // "Sometimes" is no MPRIS value: after "Track" it must leave status and menu items as
            // they were, so "Track" is expected once more.
            for (const char *wanted : {"Playlist", "Track", "Sometimes", "None"}) {
                c.setProperty("LoopStatus", QString::fromLatin1(wanted));
                c.waitFor(loop, wanted == QByteArray("Sometimes") ? "Track" : wanted, notes);
                // At most one of the two items is on: MenuItemRepeatList for "Playlist",
                // MenuItem17 for "Track", neither for "None".
                notes << checked("MenuItem17") << checked("MenuItemRepeatList");
            }
            c.setProperty("Shuffle", true);
            c.waitFor([&c] { return c.property("Shuffle").toString(); }, "true", notes);
            notes << checked("MenuItemShuffleList");
            // Three ways to be refused: not a local file, a local file that is not MIDI, and the
            // right file with a fragment added, which ends in .mid all the same. The checks on the
            // renderer's runs below would show it if one of them had been played.
            for (const QString &refused : {QStringLiteral("http://localhost/a.mid"),
                                           QUrl::fromLocalFile(dir.path("notes.txt")).toString(), song + "#b.mid"})
                c.openUri(refused);
            c.openUri(song);
            // No Play call was made: OpenUri both loads the file and starts it.
            c.waitFor([&c] { return c.property("PlaybackStatus").toString(); }, "Playing", notes);
            notes << c.title();
            // The renderer has taken the piece once it states its length.
            c.waitFor([&c] { return c.metadata().value("mpris:length").toString(); }, "100000000", notes);
            c.setProperty("Volume", 2.0);
            // A volume of 2.0 is above the 1.0 that MPRIS calls a sensible maximum; it must be
            // taken as it is and not cut to 1.
            c.waitFor([&c] { return c.property("Volume").toString(); }, "2", notes);
            c.call("Stop");
            c.waitFor([&c] { return c.property("PlaybackStatus").toString(); }, "Stopped", notes);
        });

        QCOMPARE(notes, (QStringList{"Playlist", "MenuItem17 off", "MenuItemRepeatList on", "Track", "MenuItem17 on",
                                     "MenuItemRepeatList off", "Track", "MenuItem17 on", "MenuItemRepeatList off",
                                     "None", "MenuItem17 off", "MenuItemRepeatList off", "true",
                                     "MenuItemShuffleList on", "Playing", "Night Song", "100000000", "2", "Stopped"}));
        // Three signals for four settings: the refused value changes nothing and so is not told.
        QCOMPARE(listener.loopStatuses, (QStringList{"Playlist", "Track", "None"}));
        QCOMPARE(dir.rendererRuns().size(), 1);
        // The renderer gets the file as its last argument, as a plain path and not as the URL that
        // was sent.
        QCOMPARE(dir.rendererRuns().first().last(), dir.path("Night Song.mid"));
        QVERIFY(window->settings().values().shuffleList);
        // The file on disk is read besides the settings in memory, since the choices have to
        // outlast the window. repeatList is 0 because "None" was chosen last.
        const QString stored = QString::fromUtf8(dir.readFile("playerConfig.ini"));
        QVERIFY2(stored.contains("shuffleList=1") && stored.contains("repeatList=0"), qPrintable(stored));
    }

    // The launcher's actions reach the running player as the desktop's
    // media controls do; with none running, nobody answers.
    void launcherActionsReachTheRunningPlayer()
    {
        QCOMPARE(DesktopActions::methodOfOption("--play-pause"), QStringLiteral("PlayPause"));
        QCOMPARE(DesktopActions::methodOfOption("--previous"), QStringLiteral("Previous"));
        QCOMPARE(DesktopActions::methodOfOption("--stop"), QStringLiteral("Stop"));
        QCOMPARE(DesktopActions::methodOfOption("--next"), QStringLiteral("Next"));
        // A file path that merely ends like an option is not one, so a file with such a name is
        // not mistaken for an action.
        QCOMPARE(DesktopActions::methodOfOption("/music/--next"), std::nullopt);
        // Has to come before publishMediaPlayer: at this point no window of this test holds the
        // service name, so the call must report that nobody answered.
        QVERIFY(!MediaPlayerBus::callRunningPlayer("PlayPause", "controls"));

        ScriptedDialogs dialogs;
        ProgramDir dir;
        dir.writeFile("Dawn.mid", "MThd");
        auto window = dir.startWindow();
        QVERIFY(window->publishMediaPlayer("window"));
        dialogs.fileAnswers << dir.path("Dawn.mid");
        window->MenuItem2Click();
        StandInBehaviour behaviour(20000);
        MediaControls controls("controls");
        const QStringList notes = controls.run([](MediaControls &c, QStringList &notes) {
            const auto status = [&c] { return c.property("PlaybackStatus").toString(); };
            for (const char *option : {"--play-pause", "--play-pause", "--stop"}) {
                // The optional can be dereferenced because the comparisons above have shown that
                // these options have a method. The call is made on the controls' thread, since the
                // window must be free to answer it.
                notes << (MediaPlayerBus::callRunningPlayer(*DesktopActions::methodOfOption(option), "controls")
                              ? "told"
                              : "not told");
                // The same option is given twice, so the number of notes tells the rounds apart: 1
                // after the first "told", which should play, and 3 after the second, which should
                // pause.
                c.waitFor(status,
                          option == QByteArray("--stop") ? "Stopped"
                          : notes.size() == 1            ? "Playing"
                                                         : "Paused",
                          notes);
            }
        });
        QCOMPARE(notes, (QStringList{"told", "Playing", "told", "Paused", "told", "Stopped"}));
    }

    // Without a bus the program runs as before.
    void withoutABusThePlayerRunsOn()
    {
        ScriptedDialogs dialogs;
        ProgramDir dir;
        dir.writeFile("song.mid", "MThd");
        auto window = dir.startWindow();
        // The attempt fails but leaves "none" as the name of a connection that is not connected,
        // which is what publishMediaPlayer is then given.
        QVERIFY(!QDBusConnection::connectToBus("unix:path=/nonexistent/bus", "none").isConnected());
        QVERIFY(!window->publishMediaPlayer("none"));
        dialogs.fileAnswers << dir.path("song.mid");
        window->MenuItem2Click();
        StandInBehaviour behaviour(0);
        // Called directly on the window's thread with nobody to press Stop, so the piece has to
        // end by itself for this call to return.
        window->Button1Click();
        QCOMPARE(dir.rendererRuns().size(), 1);
    }

private:
    // One daemon for the whole run: started in initTestCase and ended in cleanupTestCase, so all
    // tests depend on both.
    QProcess m_bus;
};

// Supplies main() with the application object that the widgets need. The include after it brings
// in the code moc makes for the Q_OBJECT classes of this source, without which it would not link.
QTEST_MAIN(MediaPlayerTest)
#include "tst_mediaplayer.moc"
