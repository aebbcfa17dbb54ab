// The media-player interface (MPRIS), on a private session bus of the test.
#include "common/Controls.h"
#include "playback/RendererSession.h"
#include "common/ProgramDir.h"
#include "common/ScriptedDialogs.h"
#include "platform/ProcessTable.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include <chrono>
#include <functional>
#include <future>
#include <thread>

namespace {

// The name, path and interface the tests use to reach the player. The path also carries the root
// interface, org.mpris.MediaPlayer2, so call() and property() take the interface as an argument
// and use this one by default.
const QString kService = QStringLiteral("org.mpris.MediaPlayer2.velquint");
const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");

// A desktop's media controls: they call the player from another process,
// here from a thread of their own while the window goes on handling events.
class MediaControls
{
public:
    // Takes the name of a connection that initTestCase() has already opened; the name is looked up
    // again on each call.
    explicit MediaControls(const QString &connectionName)
        : m_connection(connectionName)
    {
    }

    // Runs `steps` on the controls' thread and waits, handling the window's
    // events, until they are done; returns what they noted.
    QStringList run(const std::function<void(MediaControls &, QStringList &)> &steps)
    {
        // Written on the controls' thread and read here only once the future is ready, so it needs
        // no lock.
        QStringList notes;
        auto done = std::async(std::launch::async, [&] { steps(*this, notes); });
        // The window's side of the bus is served by this thread's event loop, so simply waiting on
        // the future would leave the controls without answers. If a handled event starts a Play
        // that waits in its own loop, this call returns only when that Play ends; steps that start
        // playing must therefore also stop it.
        while (done.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return notes;
    }

    // Below: called on the controls' thread.
    void call(const QString &method, const QString &interface = kPlayer)
    {
        // Built anew for each call, so the object belongs to the thread that uses it. The reply is
        // dropped: a call that fails shows up only in a later waitFor() that never sees its value.
        QDBusInterface player(kService, kPath, interface, QDBusConnection(m_connection));
        player.call(method);
    }
    QVariant property(const QString &name, const QString &interface = kPlayer)
    {
        // Get wraps the value in a variant of its own, hence the double unwrapping. A failed read
        // gives an invalid QVariant, which callers see as an empty string or as false.
        QDBusInterface properties(kService, kPath, "org.freedesktop.DBus.Properties", QDBusConnection(m_connection));
        const QDBusReply<QDBusVariant> reply = properties.call("Get", interface, name);
        return reply.isValid() ? reply.value().variant() : QVariant();
    }
    QString title()
    {
        // A map inside a variant arrives still packed as a QDBusArgument, so it needs qdbus_cast
        // before a key can be looked up. Without a title the result is an empty string.
        const QVariant metadata = property("Metadata");
        return qdbus_cast<QVariantMap>(metadata.value<QDBusArgument>()).value("xesam:title").toString();
    }
    // Waits until `read` gives `wanted`, at most five seconds; notes what it gave last.
    void waitFor(const std::function<QString()> &read, const QString &wanted, QStringList &notes)
    {
        // The limit is 100 pauses of 50 ms; the time spent in `read` comes on top. One note is
        // added even when the wait runs out, so the later notes keep their places and the final
        // comparison shows which value was wrong.
        QString seen;
        for (int i = 0; i < 100 && seen != wanted; ++i) {
            seen = read();
            if (seen != wanted)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        notes << seen;
    }

private:
    QString m_connection;
};

} // namespace

// What the desktop hears without asking: the player's PropertiesChanged
// signals, as they come.
class ChangeListener : public QObject
{
    Q_OBJECT
public:
    // Both lists keep every value in order of arrival, repeats included, so comparing a whole list
    // also shows that no change was announced twice.
    QStringList playbackStatuses;
    QStringList titles;

public slots:
    void propertiesChanged(const QString &interface, const QVariantMap &changed, const QStringList &)
    {
        // All interfaces of the object share the PropertiesChanged signal, and its first argument
        // tells which one is meant.
        if (interface != kPlayer)
            return;
        // The map names only the properties that changed, so a missing key means no news and must
        // not be noted as an empty value.
        if (changed.contains("PlaybackStatus"))
            playbackStatuses << changed.value("PlaybackStatus").toString();
        if (changed.contains("Metadata")) {
            const QVariantMap metadata = qdbus_cast<QVariantMap>(changed.value("Metadata").value<QDBusArgument>());
            titles << metadata.value("xesam:title").toString();
        }
    }
};

// One bus serves all the tests, while each test has its own program directory and window. The
// window publishes on the connection "window" and the desktop's side uses "controls", so what they
// exchange goes through the bus daemon.
class MediaPlayerTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // With --nofork the daemon stays the direct child of m_bus, so killing m_bus ends it. It
        // prints its address on standard output, and that line must be read before anything can
        // connect.
        m_bus.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        QVERIFY2(m_bus.waitForStarted(), "dbus-daemon is needed");
        QTRY_VERIFY(m_bus.canReadLine());
        const QString address = QString::fromUtf8(m_bus.readLine()).trimmed();
        // Qt keeps both connections under these names; the tests fetch them by name later.
        QVERIFY(QDBusConnection::connectToBus(address, "window").isConnected());
        QVERIFY(QDBusConnection::connectToBus(address, "controls").isConnected());
    }
    void cleanupTestCase()
    {
        m_bus.kill();
        m_bus.waitForFinished();
    }
    // Runs after a failed test too. A renderer left behind would make anyProcessNamed() report
    // "runs" in the next test.
    void cleanup() { ProcessTable::killAllNamed("timidity.exe"); }

    void playPauseAndStopFromTheDesktop()
    {
        ScriptedDialogs dialogs;
        ProgramDir dir;
        dir.writeFile("Morning Song.mid", "MThd");
        auto window = dir.startWindow();
        QVERIFY(window->publishMediaPlayer("window"));
        dialogs.fileAnswers << dir.path("Morning Song.mid");
        window->MenuItem2Click();
        StandInBehaviour behaviour(20000);

        MediaControls controls("controls");
        // Each command waits for its effect before the next is sent, because PlayPause depends on
        // the state it finds: here it finds "Paused" and must resume.
        const QStringList notes = controls.run([&dir](MediaControls &c, QStringList &notes) {
            notes << c.property("Identity", "org.mpris.MediaPlayer2").toString();
            const auto status = [&c] { return c.property("PlaybackStatus").toString(); };
            notes << status();
            c.call("Play");
            c.waitFor(status, "Playing", notes);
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
        // Still one run after Pause and PlayPause: resuming went on with the same renderer and did
        // not start a second one.
        QCOMPARE(dir.rendererRuns().size(), 1);
        QVERIFY(!window->session().RefreshList());
    }

    void nextAndPreviousWalkThePlaylist()
    {
        ScriptedDialogs dialogs;
        ProgramDir dir;
        QByteArray listText;
        // The list file holds one full path per line, each ended by CR LF, and is written before
        // the window starts. The expected titles are the file names without ".mid".
        for (const char *name : {"one", "two", "three"}) {
            dir.writeFile(QString(name) + ".mid", "MThd");
            listText += dir.path(QString(name) + ".mid").toUtf8() + "\r\n";
        }
        dir.writeFile("PlayList.vqpl", listText);
        auto window = dir.startWindow();
        window->Button9Click();
        // The walk starts from "one": Next gives "two", Next gives "three", where CanGoNext turns
        // false, and Previous gives "two" again.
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
            notes << (c.property("CanGoNext").toBool() ? "can go on" : "at the end");
            c.call("Previous");
            c.waitFor(title, "two", notes);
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
        // A running timer would mean that the player is polled for changes, so none may be active
        // once it is published.
        for (QTimer *timer : window->findChildren<QTimer *>())
            QVERIFY2(!timer->isActive(), qPrintable(timer->objectName()));
        ChangeListener listener;
        // Connected before the file is opened, or the signal with its title could be missed.
        QVERIFY(QDBusConnection("controls")
                    .connect(kService, kPath, "org.freedesktop.DBus.Properties", "PropertiesChanged", &listener,
                             SLOT(propertiesChanged(QString, QVariantMap, QStringList))));

        dialogs.fileAnswers << dir.path("Evening Song.mid");
        window->MenuItem2Click();
        QTRY_COMPARE(listener.titles, QStringList{"Evening Song"});
        StandInBehaviour behaviour(20000);
        // Button1Click() returns only when playing ends, so the other clicks are set up first and
        // fire inside its event loop: pause after one second, resume after two with the same
        // button, stop after three.
        QTimer::singleShot(1000, window.get(), [&] { window->Button4Click(); });
        QTimer::singleShot(2000, window.get(), [&] { window->Button4Click(); });
        QTimer::singleShot(3000, window.get(), [&] { window->Button2Click(); });
        window->Button1Click();
        QTRY_COMPARE(listener.playbackStatuses, (QStringList{"Playing", "Paused", "Playing", "Stopped"}));
    }

    // What the desktop is told matches what is heard and what the Pause
    // button offers, after any way of starting, pausing and stopping.
    void theValuesFollowWhatIsHeard_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("canPlay");
        QTest::addColumn<bool>("canPause");
        QTest::addColumn<QString>("pauseButton"); // enabled and its caption, or "off"

        QTest::newRow("nothing loaded") << QStringList{} << "Stopped" << false << false << "off";
        // The Pause button is already enabled after an Open, but nothing plays yet, so CanPause is
        // false. The rows together show that CanPause needs both a piece under way and an enabled
        // button.
        QTest::newRow("opened") << QStringList{"Open"} << "Stopped" << true << false << "暂停";
        QTest::newRow("playing") << QStringList{"Open", "Play"} << "Playing" << true << true << "暂停";
        // While paused the button's caption changes to Resume, and CanPause stays true.
        QTest::newRow("paused") << QStringList{"Open", "Play", "Pause"} << "Paused" << true << true << "恢复";
        QTest::newRow("Ctrl+P after Play, Pause and Stop")
            << QStringList{"Open", "Play", "Pause", "Stop", "Ctrl+P"} << "Playing" << true << true << "暂停";
        // File > Play leaves the Pause button as it was: off, after a Stop.
        QTest::newRow("File > Play after Play, Pause and Stop")
            << QStringList{"Open", "Play", "Pause", "Stop", "File > Play"} << "Playing" << true << false << "off";
    }
    void theValuesFollowWhatIsHeard()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, status);
        QFETCH(bool, canPlay);
        QFETCH(bool, canPause);
        QFETCH(QString, pauseButton);
        ScriptedDialogs dialogs;
        ProgramDir dir;
        dir.writeFile("song.mid", "MThd");
        auto window = dir.startWindow();
        window->show();
        // Ctrl+P is a window shortcut and reaches its action only while the window is active.
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QVERIFY(window->publishMediaPlayer("window"));
        // value(0) gives an empty string for the row without steps, where at(0) would be out of
        // range.
        if (steps.value(0) == "Open") {
            dialogs.fileAnswers << dir.path("song.mid");
            window->MenuItem2Click();
        }
        StandInBehaviour behaviour(20000);
        TForm1 *w = window.get();
        // Commands are posted to the window, whose Play waits in an event
        // loop of its own; the controls' thread waits for what they told.
        const auto post = [w](std::function<void()> command) {
            // Queued, so the controls' thread goes on at once and the command runs on the window's
            // own thread, where widgets may be touched.
            QMetaObject::invokeMethod(w, std::move(command), Qt::QueuedConnection);
        };
        const auto pauseButtonShown = [w] {
            QString shown;
            // Blocks until the window's thread has filled `shown`, so the reference to a local is
            // valid throughout. Called on the window's own thread it would deadlock.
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
            // Looks at the process table and not at the player, so a step can wait for the
            // renderer itself before the values under test are read.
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
                    // The old renderer must be gone before the next step, or "runs" would be true
                    // at once after Ctrl+P or File > Play.
                    c.waitFor(rendererRuns, "gone", notes);
                } else if (step == "Ctrl+P") {
                    post([w] { QTest::keySequence(w, QKeySequence(Qt::CTRL | Qt::Key_P)); });
                    c.waitFor(rendererRuns, "runs", notes);
                } else if (step == "File > Play") {
                    post([w] { action(w, "MenuItem3")->trigger(); });
                    c.waitFor(rendererRuns, "runs", notes);
                }
            }
            // The notes of the steps only served the waiting. What is compared is the end state:
            // for the "paused" row "Paused", "can play", "can pause", the caption and "gone".
            notes.clear();
            c.waitFor(playback, status, notes);
            notes << (c.property("CanPlay").toBool() ? "can play" : "cannot play");
            notes << (c.property("CanPause").toBool() ? "can pause" : "cannot pause");
            notes << pauseButtonShown();
            // A renderer still playing is stopped, which ends the Play command.
            post([w] { w->Button2Click(); });
            c.waitFor(rendererRuns, "gone", notes);
        });

        QCOMPARE(notes, (QStringList{status, canPlay ? "can play" : "cannot play",
                                     canPause ? "can pause" : "cannot pause", pauseButton, "gone"}));
    }

    // Without a bus the program runs as before.
    void withoutABusThePlayerRunsOn()
    {
        ScriptedDialogs dialogs;
        ProgramDir dir;
        dir.writeFile("song.mid", "MThd");
        auto window = dir.startWindow();
        // Nothing listens at this path, so the connection exists by name only and publishing on it
        // must report failure.
        QVERIFY(!QDBusConnection::connectToBus("unix:path=/nonexistent/bus", "none").isConnected());
        QVERIFY(!window->publishMediaPlayer("none"));
        dialogs.fileAnswers << dir.path("song.mid");
        window->MenuItem2Click();
        StandInBehaviour behaviour(0);
        window->Button1Click();
        // Needs no waiting, since Button1Click() has returned and the run is over.
        QCOMPARE(dir.rendererRuns().size(), 1);
    }

private:
    // A member, so that the daemon lives from initTestCase() to cleanupTestCase().
    QProcess m_bus;
};

QTEST_MAIN(MediaPlayerTest)
#include "tst_mediaplayer.moc"
