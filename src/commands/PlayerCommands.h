#pragma once

#include "commands/WindowState.h"

#include <QObject>
#include <QStringList>

#include <functional>

class PlayerSettings;
struct LastSession;
class Playlist;
class RendererSession;
class SoundFontSetup;
struct ConversionResult;

// The use cases of the player, each one call: what the window's buttons and
// menus, the desktop's media controls, the command line and a second start
// ask for. A command acts on the core objects and sets the window's state;
// what it has to tell, it signals, and the window words and shows it.
// Nothing here knows a widget, so the use cases run without a window.
class PlayerCommands : public QObject
{
    Q_OBJECT
public:
    PlayerCommands(WindowState &state, PlayerSettings &settings, SoundFontSetup &soundFonts, RendererSession &session,
                   Playlist &playlist, QObject *parent = nullptr);

    // Facts the window puts in its own words.
    enum class Notice {
        ConvertsFromTheSelectedEntry, // Convert this List starts at the entry the user selected
    };
    // How the loaded file's name is shown.
    enum class NameShown { FileName, WholePath };

    // --- One MIDI file ------------------------------------------------------
    void open(const QString &chosenPath); // Open, with what the user chose ("" when cancelled)
    void drop(const QStringList &names);
    // A file named on the command line or handed over by a second start.
    void loadNamedFile(const QString &name);
    void play();         // Play: again and again while Repeat is marked
    void playFromMenu(); // File > Play
    void stop();         // Stop
    void stopFromMenu(); // File > Stop
    void togglePause();  // Pause, Resume
    void convert();      // Convert
    void convertFromMenu();

    // --- The playlist -------------------------------------------------------
    // Load from Directory: `chooseDirectory` asks which ("" when cancelled).
    void loadFromDirectory(const std::function<QString()> &chooseDirectory);
    void loadList();
    void saveList(); // throws FileError
    // An M3U, M3U8 or XSPF list the user chose ("" when cancelled) replaces
    // the playlist, as Load List does; the playlist written as one, its kind
    // by the name's ending (M3U8 without one). Both throw FileError.
    void importList(const QString &chosenPath);
    void exportList(const QString &chosenPath);
    void addEntry(const QString &chosenPath);
    void removeSelectedEntry();
    void playList();    // Play this List
    void convertList(); // Convert this List
    // Enter or a double click on an entry: it is loaded and played as Play
    // plays a file; one that cannot be played is said in a box.
    void playPickedEntry(int row);
    // Plays one entry of a list, as Play this List does for each.
    bool playEntry(const QString &path);
    bool convertEntry(const QString &path);
    // Says in a box what is wrong with the SoundFonts, if anything is.
    void checkSoundFontsBeforeRendering();

    // --- The next start -------------------------------------------------------
    // What the program kept at its last close comes back: the list, its
    // selected entry, and the file loaded, whose next play starts where it
    // was heard. A file no longer there is not loaded.
    void bringBack(const LastSession &session);
    // What is kept at the close.
    LastSession sessionToKeep(const QString &skin) const;

    // --- The SoundFonts -----------------------------------------------------
    // What Select SoundFont... picked ("" when cancelled); only a .sf2 file is taken.
    void chooseSoundFontFile(const QString &pickedPath);

signals:
    void fileLoaded(const QString &path, PlayerCommands::NameShown shown);
    void clockReset();
    void message(const QString &text);          // worth a box: the console is often hidden
    void notice(PlayerCommands::Notice notice); // worded by the window
    void consoleText(const QString &text);      // lines for the console
    void directoryScanStarted();                // the playlist's caption counts the files found
    void directoryScanEnded();

private:
    void showConsoleNotices();
    void loadFile(const QString &path, NameShown shown);
    bool playLoadedFileOnce();
    void playWhileRepeatIsChecked();
    void tellPlayFailure();
    void noteSkipped(const QString &why);
    void reportFailedConversion(const QString &midiPath, const ConversionResult &result);
    void showConvertCaptionAfterUse(Wording wording);
    void convertListSideBySide();

    WindowState &m_state;
    PlayerSettings &m_settings;
    SoundFontSetup &m_soundFonts;
    RendererSession &m_session;
    Playlist &m_playlist;
    QStringList m_skippedEntries; // why Play this List skipped entries, said when it ends
};
