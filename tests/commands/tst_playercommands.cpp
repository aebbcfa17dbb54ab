/*
 * Runs the player's commands (open, play, pause, convert, load and play a list) on the core
 * objects with no window, and checks what they leave behind. Each test builds its own program
 * folder and a Player on it, calls commands, then reads the button states and captions from the
 * shared WindowState and the signalled texts from the Player's lists. Playing does not return
 * until the piece has ended, so whatever must happen during it is put on a timer before the call.
 */
#include "commands/PlayerCommands.h"
#include "common/ProgramDir.h"
#include "platform/ProcessTable.h"
#include "playback/RendererSession.h"
#include "playlist/Playlist.h"
#include "settings/PlayerSettings.h"
#include "soundfont/SoundFontSetup.h"

#include <QtTest>

namespace {

// The core objects and the commands on them, as the window makes them, but
// with no window at all.
struct Player
{
    explicit Player(const ProgramDir &dir)
        : settings(dir.dir())
        , soundFonts(dir.dir(), settings, dir.path("system-timidity.cfg"))
        , session(dir.dir())
        , playlist(dir.dir(), session)
        , commands(state, settings, soundFonts, session, playlist)
    {
        // These connections name no receiver object, so each lambda runs directly inside the emit,
        // and a text is in its list by the time the command returns. They capture this, so the
        // Player must stay where it was built.
        QObject::connect(&commands, &PlayerCommands::message, [this](const QString &text) { messages << text; });
        QObject::connect(&commands, &PlayerCommands::consoleText, [this](const QString &text) { console << text; });
        QObject::connect(&commands, &PlayerCommands::notice,
                         [this](PlayerCommands::Notice notice) { notices << notice; });
    }

    // Enabled ("1") or not ("0"): Play, Pause, Stop, Convert.
    QString buttons() const
    {
        QString shown;
        // Button4 stands second because the order is that of the meanings, not of the names.
        // "1101" thus reads: Play and Pause on, Stop off, Convert on.
        for (const char *name : {"Button1", "Button4", "Button2", "Button3"})
            shown += state.isEnabled(QString::fromLatin1(name)) ? QLatin1Char('1') : QLatin1Char('0');
        return shown;
    }

    // Members are constructed in this order, whatever the initializer list says. The commands are
    // built from the five objects above them, so they must stay below those.
    WindowState state;
    PlayerSettings settings;
    SoundFontSetup soundFonts;
    RendererSession session;
    Playlist playlist;
    PlayerCommands commands;
    QStringList messages;
    QStringList console;
    QList<PlayerCommands::Notice> notices;
};

// Writes only the four-byte id that opens a Standard MIDI File, which is enough for open() to
// accept it, and returns the full path.
QString writeMidi(const ProgramDir &dir, const QString &name)
{
    dir.writeFile(name, "MThd");
    return dir.path(name);
}

} // namespace

// The use cases run on the core objects alone: they set the window's state
// and signal what is to be told, and a window only follows.
class PlayerCommandsTest : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this after every test function and data row, failed ones included, so no
    // renderer left running reaches the next one.
    void cleanup() { ProcessTable::killAllNamed("timidity.exe"); }

    void playSwitchesTheStateWhileThePiecePlays()
    {
        ProgramDir dir;
        Player player(dir);
        QCOMPARE(player.buttons(), QStringLiteral("0000"));
        player.commands.open(writeMidi(dir, "song.mid"));
        QCOMPARE(player.buttons(), QStringLiteral("1101"));

        // Long enough for any machine: the state is read, then the piece stopped.
        StandInBehaviour behaviour(60000);
        QString whilePlaying;
        // Armed before play(), since the timer can only fire from the event loop that runs while
        // play() waits. The stop() in it is what lets play() return.
        QTimer::singleShot(100, [&] {
            whilePlaying = player.buttons();
            player.commands.stop();
        });
        player.commands.play();
        QCOMPARE(whilePlaying, QStringLiteral("0111"));
        QCOMPARE(player.buttons(), QStringLiteral("1001")); // nothing to pause once it has ended
        QCOMPARE(dir.rendererRuns().size(), 1);
        QVERIFY2(player.messages.isEmpty(), qPrintable(player.messages.join('\n')));
    }

    void pauseTurnsThePauseCaption()
    {
        ProgramDir dir;
        Player player(dir);
        player.commands.open(writeMidi(dir, "song.mid"));
        StandInPiece piece(300, 200); // ended by the Stop below, however slow the machine
        QStringList captions;
        const auto pauseCaption = [&] { return player.state.caption(QStringLiteral("Button4"))->english; };
        // The caption names what the next press does: the first toggle pauses and gives "Resume",
        // the second resumes and gives "Pause".
        QTimer::singleShot(150, [&] {
            player.commands.togglePause();
            captions << pauseCaption();
            player.commands.togglePause();
            captions << pauseCaption();
            player.commands.stop();
        });
        player.commands.play();
        QCOMPARE(captions, (QStringList{"Resume", "Pause"}));
    }

    void convertWordsTheConvertButtonAsAfterUse_data()
    {
        QTest::addColumn<bool>("fromMenu");
        QTest::addColumn<int>("wording");
        // The enum travels as an int, which QtTest can store and print without registering a type.
        QTest::newRow("button") << false << int(Wording::AfterUse);
        QTest::newRow("menu") << true << int(Wording::English);
    }

    void convertWordsTheConvertButtonAsAfterUse()
    {
        QFETCH(bool, fromMenu);
        QFETCH(int, wording);
        qputenv("STANDIN_WRITE_WAV", "1");
        ProgramDir dir;
        Player player(dir);
        player.commands.open(writeMidi(dir, "song.mid"));
        fromMenu ? player.commands.convertFromMenu() : player.commands.convert();
        // Unset before the first check, because a failing QVERIFY returns from the function at
        // once and would leave the variable set for later tests.
        qunsetenv("STANDIN_WRITE_WAV");
        QVERIFY(QFile::exists(dir.path("song.wav")));
        const std::optional<ControlCaption> convertCaption = player.state.caption(QStringLiteral("Button3"));
        QVERIFY(convertCaption);
        QCOMPARE(convertCaption->english, QStringLiteral("Convert to Wav"));
        QCOMPARE(int(convertCaption->wording), wording);
        QVERIFY(player.state.isEnabled(QStringLiteral("Button3")));
    }

    void aNamedFileThatCannotBeLoadedIsSaid_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << "gone.mid"
                                 << "File not found";
        QTest::newRow("not MIDI") << "notes.txt"
                                  << "This file is NOT a midi file";
    }

    void aNamedFileThatCannotBeLoadedIsSaid()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        ProgramDir dir;
        Player player(dir);
        // Written for both rows; gone.mid is never created, which makes it the missing file.
        dir.writeFile("notes.txt", "text");
        player.commands.loadNamedFile(dir.path(name));
        QCOMPARE(player.messages, QStringList{message});
        QVERIFY(player.session.currentFile().isEmpty());
        QCOMPARE(player.buttons(), QStringLiteral("0000"));
    }

    // The list plays entry after entry through the commands; what it skips is
    // said once, when it is over.
    void playListSaysWhatItSkippedWhenItEnds()
    {
        ProgramDir dir;
        Player player(dir);
        const QString first = writeMidi(dir, "one.mid");
        const QString second = writeMidi(dir, "two.mid");
        dir.writeFile("PlayList.vqpl", (first + "\r\n" + dir.path("notes.txt") + "\r\n" + second + "\r\n").toUtf8());
        player.commands.loadList();
        // The text file counts as an entry too: loading keeps it, and only playing passes over it,
        // hence two renderer runs for three entries.
        QCOMPARE(player.playlist.count(), 3);

        StandInBehaviour behaviour(50);
        player.commands.playList();
        QCOMPARE(dir.rendererRuns().size(), 2);
        QCOMPARE(player.session.currentFile(), second);
        QCOMPARE(player.console.size(), 1);
        QVERIFY2(player.console.first().contains("notes.txt\" was skipped"), qPrintable(player.console.first()));
    }

    void convertListFromASelectedEntrySaysSoFirst()
    {
        qputenv("STANDIN_WRITE_WAV", "1");
        ProgramDir dir;
        Player player(dir);
        dir.writeFile("PlayList.vqpl",
                      (writeMidi(dir, "one.mid") + "\r\n" + writeMidi(dir, "two.mid") + "\r\n").toUtf8());
        player.commands.loadList();
        // Entries count from 0, so this selects two.mid; conversion starts there and one.mid gets
        // no wav.
        player.playlist.noteSelection(1);
        player.commands.convertList();
        qunsetenv("STANDIN_WRITE_WAV");
        QCOMPARE(player.notices, QList{PlayerCommands::Notice::ConvertsFromTheSelectedEntry});
        QVERIFY(!QFile::exists(dir.path("one.wav")));
        QVERIFY(QFile::exists(dir.path("two.wav")));
    }
};

// Creates a QCoreApplication only, so no display is needed, while timers and the event loop still
// work.
QTEST_GUILESS_MAIN(PlayerCommandsTest)
#include "tst_playercommands.moc"
