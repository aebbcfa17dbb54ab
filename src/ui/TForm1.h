#pragma once

#include "settings/ProgramDirectory.h"
#include "platform/DesktopDefaults.h"
#include "playback/ConvertFormat.h"
#include "ui/Language.h"
#include "ui/LayoutScale.h"
#include "ui/SurfaceDrag.h"
#include "commands/PlayerCommands.h"
#include "commands/WindowState.h"
#include "ui/ConsolePanel.h"

#include <QHash>
#include <QSet>
#include <QMainWindow>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class ChannelView;
class ClickLabel;
class ElidedLabel;
class ClickPanel;
class LiveControlStrip;
class PlaylistPanel;
class Conversion;
class MediaPlayerBus;
class MediaPlayerControls;
class PlayerSettings;
class Playlist;
class PositionBar;
class ProgressBoard;
class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QMouseEvent;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class RendererSession;
class SingleInstance;
class SoundFontMenu;
class SoundFontSetup;
struct ConversionResult;
struct EntryOfList;
struct ScanResult;

// How the program is started: main() passes the real values, a test passes a
// temporary program directory, its own arguments and its own instance name.
struct StartupOptions
{
    ProgramDirectory programDir; // the directory of the program and its files
    QStringList arguments;       // command-line arguments after the program name
    QString instanceName;        // the single-instance socket for this user
    QString systemRendererConfig = QStringLiteral("/etc/timidity/timidity.cfg"); // read by TiMidity++ before ours
    CommandRunner desktopCommands = runCommand; // runs xdg-mime, which sets what opens MIDI files
    // Called before the window first measures text: main() waits there for
    // the font configuration it loads meanwhile.
    std::function<void()> beforeFirstText = {};
};

// What start-up decided; main() acts on it, so a test sees it without dying.
enum class StartupOutcome {
    Run,     // show the window and run the event loop
    GiveWay, // another instance runs: it was brought to the front and given the file
    Exit,    // a prerequisite is missing; the user was told
};

// The main window. It owns the program's core objects (the settings, the
// SoundFont set-up, the renderer session and the playlist), shows their
// state, and forwards the user's commands to them: each handler, under its
// given name, calls the core's verbs and shows what they changed.
class TForm1 : public QMainWindow
{
    Q_OBJECT
public:
    explicit TForm1(const StartupOptions &options, QWidget *parent = nullptr);
    static constexpr int kConsoleLines = ConsolePanel::kConsoleLines; // the console keeps this many lines
    ~TForm1() override;

    StartupOutcome startupOutcome() const { return m_outcome; }

    // The core objects the window shows.
    RendererSession &session() const { return *m_session; }
    Playlist &playlist() const { return *m_playlist; }
    SoundFontSetup &soundFonts() const { return *m_soundFonts; }
    PlayerSettings &settings() const { return *m_settings; }
    // What the commands have switched on and off, which the controls follow.
    WindowState &state() const { return *m_state; }
    // The use cases every control, menu and outside request runs through.
    PlayerCommands &commands() const { return *m_commands; }

    // Offers the window to the desktop's media controls and media keys
    // (MPRIS) on the session bus, or on the connection named `busName`. False,
    // and the program runs on without it, when there is no bus or the name
    // cannot be had.
    bool publishMediaPlayer(const QString &busName = {});

    // The two other windows, made after start-up.
    void createOtherWindows();

    // Asks once, at the first start on a desktop that knows Velquint, whether
    // MIDI files should open with it; the settings file remembers the asking.
    void offerToOpenMidiFiles();

    // --- Handlers, by their form names ---------------------------------------
    // Start-up and shutdown.
    void FormCreate();
    void MenuItem6Click(); // Exit
    void quitAsExit();     // a request to end from outside: a signal
    void Timer1Timer();

    // Single-file commands.
    void MenuItem2Click(); // Open
    void FormDropFiles(const QStringList &names);
    void Button1Click();    // Play
    void MenuItem3Click();  // Play from the menu
    void Button2Click();    // Stop
    void MenuItem4Click();  // Stop from the menu
    void Button4Click();    // Pause / Resume
    void Button3Click();    // Convert
    void MenuItem12Click(); // Convert from the menu

    // Window geometry and panels.
    void MenuItem16Click();
    void BitBtn1Click();
    void Panel1Click();
    void Panel2Click();
    void MenuItem28Click();
    void Label4Click();
    bool FormMouseMove(Qt::MouseButtons buttons, QPoint pointer);

    // Settings.
    void MenuItem5Click();
    void MenuItem17Click();
    void MenuItem20Click();
    void chooseConvertFormat(ConvertFormat format);
    void chooseConversionsAtOnce(int count);
    void openMidiFilesWithVelquint(); // Options > Open MIDI Files with Velquint

    // SoundFont menu.
    void Label3Click();
    void MenuItem8Click();
    void MenuItem9Click();
    void MenuItem10Click();
    void MenuItem11Click();
    void MenuItem18Click();
    QList<QAction *> customSoundFontEntries() const;

    // Playlist.
    void Button5Click();
    void Button8Click();
    void Button9Click();
    void ListBox1KeyDown(int key);
    void Button6Click();
    void Button7Click();
    void offerTheBuiltInSoundFont();

    // Presentation.
    void language2chs();
    void language2eng();
    void MenuItem24Click();
    void MenuItem23Click();
    void MenuItem29Click();
    void MenuItem21Click();
    void MenuItem27Click();
    void MenuItem26Click();
    void MenuItem14Click();
    void MenuItem15Click();

    // Live control of what plays (File > Playback and the position bar).
    void seekTo(int seconds);
    void seekBy(int seconds);
    void changeTempo(int steps);
    void transpose(int semitones);
    void changeVolume(int steps);
    void resetTempoKeyVolume();
    void keepTempoKeyVolume(bool keep);
    void showChannels(bool shown);
    // File > Information, and a double click on the file's name: what the
    // loaded file says about itself.
    void showFileInformation();
    // A click on a channel of the channel view: muted or heard again, or soloed.
    void toggleChannelMute(int channel);
    // File > Import a List..., Export the List...: M3U, M3U8 and XSPF lists.
    void importList();
    void exportList();
    // Options > Bring Back the Last Session: whether the list, the piece and
    // the skin come back at the next start.
    void rememberSession(bool on);
    void toggleChannelSolo(int channel);
    void hearAllChannels();
    // File > Playback: whether Play this List starts again after the last
    // entry, and whether it goes through the list in a random order.
    void repeatList(bool on);
    void shuffleList(bool on);

protected:
    // The panels' animation waits a step at a time; a test may count the steps.
    virtual void delay(int ms);

    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Building the window.
    void createCoreObjects();
    void createControls();
    void createProgressControls();
    void createPanels();
    void createMenu();
    // One menu item: its object name, its designed caption, where the window
    // keeps it, and whether it carries a mark.
    struct MenuItemRow
    {
        const char *name;
        const char *text;
        QAction *TForm1::*item;
        bool checkable = false;
    };
    void addMenuItems(QMenu *menu, const QList<MenuItemRow> &rows);
    void createConversionMenus();
    void createLiveControls();
    void createPlaybackMenu();
    // An item of File > Playback that acts on what plays: on only while a piece can be steered.
    QAction *addLiveItem(const char *name, const QString &text, const QKeySequence &key, std::function<void()> command);
    void createListOrderItems();
    // A checkable item of File > Playback; `handler` gets its new state.
    QAction *addPlaybackSwitch(const char *name, const QString &text, void (TForm1::*handler)(bool));
    void connectLiveControl();
    void connectHandlers();
    void connectCoreObjects();
    void connectCommands();
    void sizeLabelsToTheirText();
    void fitLayoutToFont();
    void fitCaptionsOfLanguage(const Language &language);
    LayoutScale moreRoomForCaptions(const Language &language) const;
    void growLayoutTo(const LayoutScale &scale);
    bool fitMenuBarToTitles();
    void setUpKeyboard();
    void syncPauseMenuItem();
    void updateFocusableControls();
    void hideFromScreenReadersUnlessShown(QWidget *control, bool shown);
    void setShown(QWidget *control, bool shown);
    bool panelShowsOnlyItsHeader(const QWidget *panel) const;
    void showMidiFileDefault();
    QString chooseMidiFile();

    // Start-up pieces.
    bool checkSingleInstance();
    void bringBackLastSession();
    void keepSession();
    bool ensurePrerequisites();
    void applyStartupLook();
    void loadCommandLineFile(const QString &name);
    void openHandedOverFile(const QString &file);
    void FormClose();

    QObject *control(const QString &objectName);
    // The language the settings choose, which the window is shown in.
    Language shownLanguage() const;
    // The controls follow the window's state.
    void followEnabled(const QString &control, bool enabled);
    void followCaption(const QString &control, const ControlCaption &caption);
    QString wordedCaption(const QString &control, const ControlCaption &caption) const;

    // Showing the core objects' state.
    void showSettings();
    void showSoundFontMenu();
    void showClock();
    void showPosition();
    void showLoadedFile(const QString &path, PlayerCommands::NameShown shown);
    void showNotice(PlayerCommands::Notice notice);
    void showConversionSettings();
    void showLiveControl();
    void showLivePosition();
    void showTempoKeyVolume();
    void showTempoKeyVolumeIn(const Language &language);
    void showLyric();
    void showConvertCaptions(const Language &language);
    void showLanguage(const Language &language);
    void nameControlsForScreenReaders(const Language &language);
    void rememberDesignedCaptions();
    ProgressBoard &conversionProgress();

    void chooseBuiltInSoundFont(bool microsoftGs);

    // Geometry helpers. Sizes and places are given as designed; the layout
    // scale turns them into pixels for the font in use.
    void setWindowHeight(int height);
    void setWindowWidth(int width);
    void setWindowSize(int width, int height);
    void placePanel(QWidget *panel, int top, int height);
    int designed(int pixels) const { return m_scale.designed(pixels); }
    void slideToPlaylistView();
    void slideToConsoleView();
    bool surfaceMouseEvent(const QMouseEvent *event);

    // --- Controls, by their form names -------------------------------------
    QLabel *StaticText2 = nullptr;   // elapsed-time display
    QLabel *Label1 = nullptr;        // directory of the loaded file
    ElidedLabel *Label2 = nullptr;   // SoundFont in use
    QLabel *StaticText1 = nullptr;   // name of the loaded file
    QPushButton *Button1 = nullptr;  // Play
    QPushButton *Button4 = nullptr;  // Pause / Resume
    QPushButton *Button2 = nullptr;  // Stop
    QPushButton *Button3 = nullptr;  // Convert to Wav
    QPushButton *BitBtn1 = nullptr;  // List
    ClickLabel *Label3 = nullptr;    // debug strip: the custom SoundFont entries' handler
    ClickLabel *Label4 = nullptr;    // debug strip: "Debug"
    QListWidget *ListBox2 = nullptr; // playlist paths (debug strip)
    ConsolePanel *Panel1 = nullptr;  // console panel
    PlaylistPanel *Panel2 = nullptr; // playlist panel
    QLabel *Label5 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QLabel *Label6 = nullptr;
    QListWidget *ListBox1 = nullptr;         // playlist names
    QPushButton *Button5 = nullptr;          // Load from Directory
    QPushButton *Button6 = nullptr;          // Play this List
    QPushButton *Button7 = nullptr;          // Convert this List
    QPushButton *Button8 = nullptr;          // Save List
    QPushButton *Button9 = nullptr;          // Load List
    QTimer *Timer1 = nullptr;                // the session's clock
    QLabel *PositionText = nullptr;          // "position / length" of the loaded file
    QLabel *ProgressText = nullptr;          // how far the running conversions are
    LiveControlStrip *m_liveStrip = nullptr; // the position bar and the tempo, key and volume
    PositionBar *PositionSlider = nullptr;   // where the piece is; a click or a drag seeks
    QLabel *TempoKeyVolumeText = nullptr;    // the tempo, key and volume of what plays
    QLabel *LyricText = nullptr;             // the lyric line being sung
    ChannelView *Channels = nullptr;         // the channels of what plays, in the console's place

    QMenu *MenuItem1 = nullptr; // File
    QAction *MenuItem2 = nullptr, *MenuItem3 = nullptr, *MenuItem4 = nullptr, *MenuItem12 = nullptr,
            *MenuItem5 = nullptr, *MenuItem17 = nullptr, *MenuItem16 = nullptr, *MenuItem6 = nullptr,
            *MenuItemInformation = nullptr, *MenuItemImportList = nullptr, *MenuItemExportList = nullptr;
    SoundFontMenu *MenuItem7 = nullptr; // SoundFont
    QAction *MenuItem8 = nullptr, *MenuItem9 = nullptr, *MenuItem10 = nullptr, *MenuItem18 = nullptr;
    QMenu *MenuItem11 = nullptr; // Custom SoundFont submenu
    QMenu *MenuItem19 = nullptr; // Options
    QAction *MenuItem20 = nullptr;
    QMenu *MenuItem22 = nullptr; // Set Language
    QAction *MenuItem24 = nullptr, *MenuItem23 = nullptr;
    QMenu *MenuItem25 = nullptr; // Set Skin
    QAction *MenuItem29 = nullptr, *MenuItem21 = nullptr, *MenuItem27 = nullptr, *MenuItem26 = nullptr;
    QAction *MenuItem28 = nullptr; // Debug
    QMenu *MenuItem13 = nullptr;   // Help
    QAction *MenuItem14 = nullptr, *MenuItem15 = nullptr;
    // File > Pause or Resume: the Pause button's command with a shortcut; it
    // follows the button's caption and enabled state.
    QAction *pauseMenuItem = nullptr;
    QMenu *ConvertToMenu = nullptr;             // Options > Convert to
    QMenu *ConversionsAtOnceMenu = nullptr;     // Options > Conversions at once
    QAction *MenuItemOpenMidiFiles = nullptr;   // Options > Open MIDI Files with Velquint
    QAction *MenuItemRememberSession = nullptr; // Options > Bring Back the Last Session
    QMenu *PlaybackMenu = nullptr;              // File > Playback: seek, tempo, key, volume, channels
    QList<QAction *> m_liveActions;             // its entries that act on what plays
    QAction *MenuItemNormalTempoKeyVolume = nullptr, *MenuItemKeepTempoKeyVolume = nullptr,
            *MenuItemShowChannels = nullptr, *MenuItemHearAllChannels = nullptr, *MenuItemEndLoop = nullptr,
            *MenuItemRepeatList = nullptr, *MenuItemShuffleList = nullptr;
    // Ctrl+P and the Play media key: the Play button's command, wherever Play
    // is enabled (File > Play is not, after an Open).
    QAction *playShortcut = nullptr;

    // The two other windows, made after start-up.
    QWidget *Form2 = nullptr;
    QWidget *Form3 = nullptr;

    // --- The core objects ------------------------------------------------------
    StartupOptions m_options;
    WindowState *m_state = nullptr;
    PlayerCommands *m_commands = nullptr;
    PlayerSettings *m_settings = nullptr;
    SoundFontSetup *m_soundFonts = nullptr;
    RendererSession *m_session = nullptr;
    Playlist *m_playlist = nullptr;

    // --- The window's own state ---------------------------------------------
    QHash<QString, QObject *> m_controlsByName; // the controls the phase table names
    bool m_pressOnPositionBar = false;          // the left button went down on the bar
    LayoutScale m_scale;
    int m_menuBarHeight = 0;
    bool m_layoutFitted = false; // start-up has fitted the layout to the language shown
    QString m_lastMidiFolder;
    QList<QPair<QWidget *, Qt::FocusPolicy>> m_focusPolicies; // every control that can take the keyboard
    QList<QWidget *> m_mayLieOutOfSight;                      // controls a closed panel or the window's edge can hide
    QSet<QWidget *> m_hiddenOutOfSight;                       // ... and those hidden for that now
    std::unique_ptr<MediaPlayerControls> m_mediaControls;
    MediaPlayerBus *m_mediaPlayer = nullptr; // child of the window
    StartupOutcome m_outcome = StartupOutcome::Run;
    bool m_settingsWritable = false; // the settings file of the last run was read, or there was none
    QString m_skinChosen;            // the colour skin chosen in this run, as the session keeps it
    SingleInstance *m_singleInstance = nullptr;
    SurfaceDrag m_surfaceDrag;
    ProgressBoard *m_progressBoard = nullptr;
    bool m_midiFileDefaultKnown = false; // the Options entry's mark has been asked for
};
