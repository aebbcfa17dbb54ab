#pragma once

#include "app/ProgramDirectory.h"
#include "app/SurfaceDrag.h"
#include "playback/ConvertFormat.h"
#include "ui/LayoutScale.h"

#include <QMainWindow>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class ClickLabel;
class ClickPanel;
class MediaPlayerBus;
class MediaPlayerControls;
class QAction;
class QDBusConnection;
class QLabel;
class QListWidget;
class QMenu;
class QMouseEvent;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class SettingsFile;
struct ScanResult;
class SingleInstance;
struct ConversionResult;
struct EntryOfList;
class ProgressBoard;

// How the program is started: main() passes the real values, a test passes a
// temporary program directory, its own arguments and its own instance name.
struct StartupOptions
{
    ProgramDirectory programDir; // the directory of the program and its files
    QStringList arguments;       // command-line arguments after the program name
    QString instanceName;        // the single-instance socket for this user
    QString systemRendererConfig = QStringLiteral("/etc/timidity/timidity.cfg"); // read by TiMidity++ before ours
};

// What start-up decided; main() acts on it, so a test sees it without dying.
enum class StartupOutcome {
    Run,      // show the window and run the event loop
    GiveWay,  // another instance runs: it was brought to the front and given the file
    Exit,     // a prerequisite is missing; the user was told
};

// The main window. Its handlers are defined in the folder of the subsystem
// they belong to (playback/, settings/, soundfont/, playlist/, ui/); the
// formats and rules they follow live in widget-free units there.
class TForm1 : public QMainWindow
{
    Q_OBJECT
public:
    explicit TForm1(const StartupOptions &options, QWidget *parent = nullptr);
    static constexpr int kConsoleLines = 1000; // the console keeps this many lines
    ~TForm1() override;

    StartupOutcome startupOutcome() const { return m_outcome; }

    // Offers the window to the desktop's media controls and media keys
    // (MPRIS) on the session bus, or on `bus`. False, and the program runs
    // on without it, when there is no bus or the name cannot be had.
    bool publishMediaPlayer();
    bool publishMediaPlayer(const QDBusConnection &bus);

    // --- Controls, by their form names -------------------------------------
    QLabel *StaticText2 = nullptr; // elapsed-time display
    QLabel *Label1 = nullptr;      // directory of the loaded file
    QLabel *Label2 = nullptr;      // SoundFont in use
    QLabel *StaticText1 = nullptr; // name of the loaded file
    QPushButton *Button1 = nullptr; // Play
    QPushButton *Button4 = nullptr; // Pause / Resume
    QPushButton *Button2 = nullptr; // Stop
    QPushButton *Button3 = nullptr; // Convert to Wav
    QPushButton *BitBtn1 = nullptr; // List
    ClickLabel *Label3 = nullptr;   // debug strip: the custom SoundFont entries' handler
    ClickLabel *Label4 = nullptr;   // debug strip: "Debug"
    QListWidget *ListBox2 = nullptr; // playlist paths (debug strip)
    ClickPanel *Panel1 = nullptr;   // console panel
    ClickPanel *Panel2 = nullptr;   // playlist panel
    QLabel *Label5 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QLabel *Label6 = nullptr;
    QListWidget *ListBox1 = nullptr; // playlist names
    QPushButton *Button5 = nullptr;  // Load from Directory
    QPushButton *Button6 = nullptr;  // Play this List
    QPushButton *Button7 = nullptr;  // Convert this List
    QPushButton *Button8 = nullptr;  // Save List
    QPushButton *Button9 = nullptr;  // Load List
    QTimer *Timer1 = nullptr;
    QLabel *PositionText = nullptr; // "position / length" of the loaded file
    QLabel *ProgressText = nullptr; // how far the running conversions are

    QMenu *MenuItem1 = nullptr; // File
    QAction *MenuItem2 = nullptr, *MenuItem3 = nullptr, *MenuItem4 = nullptr, *MenuItem12 = nullptr,
            *MenuItem5 = nullptr, *MenuItem17 = nullptr, *MenuItem16 = nullptr, *MenuItem6 = nullptr;
    QMenu *MenuItem7 = nullptr; // SoundFont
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

    // --- Application state --------------------------------------------------
    QString currentFile;
    int playState = 0;
    int stopRequested = 0;
    int elapsedMinutes = 0;
    int elapsedSeconds = 0;
    bool autoPlayDrop = false;
    bool autoRepeat = false;
    bool useAero = false;
    bool languageCHS = true;
    bool configFound = false;
    bool advancedEdited = false;
    int cfgSf2Count = 0;
    int historySf2Count = 0;
    int haveCusSf2 = 0;
    int loadHistorySf2 = 0;
    std::array<int, 4> glassMargins{}; // left, right, bottom, top
    std::unique_ptr<SettingsFile> settingsFile;

    // --- Start-up and shutdown (app/) ----------------------------------------
    void FormCreate();
    void MenuItem6Click(); // Exit
    void quitAsExit();     // a request to end from outside: a signal

    // --- Renderer control and the clock (playback/) -------------------------
    bool RefreshList();
    virtual void delay(int ms); // virtual so a test can watch the animation steps
    bool play(); // false when the renderer could not be started
    void stop();
    void SuspendProcess(qint64 pid);
    void ResumeProcess(qint64 pid);
    void Timer1Timer();

    // --- Length and position of the loaded file (playback/) --------------------
    struct LoadedPiece
    {
        bool shown = false;             // a file has been loaded and shown
        std::optional<qint64> lengthMs; // nothing: the length is unknown
    } loadedPiece;
    void createProgressControls();
    ProgressBoard &conversionProgress();
    void showLengthOf(const QString &path);
    void showPosition();

    // --- Single-file commands (playback/) -----------------------------------
    // The MIDI file dialog, starting in the loaded file's folder or else in
    // the folder a file was last chosen from.
    QString chooseMidiFile();
    void MenuItem2Click();  // Open
    void FormDropFiles(const QStringList &names);
    void Button1Click();    // Play
    void MenuItem3Click();  // Play from the menu
    void Button2Click();    // Stop
    void MenuItem4Click();  // Stop from the menu
    void Button4Click();    // Pause / Resume
    void Button3Click();    // Convert
    void MenuItem12Click(); // Convert from the menu

    // --- Window geometry and panels (app/) ----------------------------------
    void MenuItem16Click();
    void BitBtn1Click();
    void Panel1Click();
    void Panel2Click();
    void MenuItem28Click();
    void Label4Click();
    bool FormMouseMove(Qt::MouseButtons buttons, QPoint pointer);

    // --- Settings (settings/) ------------------------------------------------
    void readStartupSettings();
    // `alsoWrite` runs among its writes, which the file gets in one save.
    void updateInit(const std::function<void()> &alsoWrite = {});
    void MenuItem5Click();
    void MenuItem17Click();
    void MenuItem20Click();

    // --- Conversion settings (settings/) ----------------------------------------
    QMenu *ConvertToMenu = nullptr;         // Options > Convert to
    QMenu *ConversionsAtOnceMenu = nullptr; // Options > Conversions at once
    struct ConversionSettings
    {
        ConvertFormat format = ConvertFormat::Wav;
        int atOnce = 1; // renderers side by side in Convert this List
    } conversionSettings;
    void createConversionMenus();
    void readConversionSettings();
    void chooseConvertFormat(ConvertFormat format);
    void chooseConversionsAtOnce(int count);
    void showConversionSettings(); // the menu marks and the Convert captions
    void showConvertCaptions(bool chinese);

    // --- SoundFont menu (soundfont/) ------------------------------------------
    void ModifySF(const QString &path);
    void buildSoundFontMenuFromConfig();
    void loadSoundFontHistory();
    void ClearCusSf2List();
    void saveSf2List();
    void ReflashListFormCfg();
    void LoadSf2FormIni();
    void Label3Click();
    void MenuItem8Click();
    void MenuItem9Click();
    void MenuItem10Click();
    void MenuItem11Click();
    void MenuItem18Click();
    QAction *addCustomSoundFontEntry(const QString &path);
    void addCustomSoundFontEntries(const QStringList &paths);
    void chooseBuiltInSoundFont(const QString &fileName, QAction *item, const QString &label);
    QList<QAction *> customSoundFontEntries() const;
    void checkSoundFontsBeforeRendering();
    void showSoundFontNotices();

    // --- Playlist (playlist/) -------------------------------------------------
    ScanResult FileList(const QString &directory, const QString &extension);
    void Button5Click();
    void Button8Click();
    void Button9Click();
    void ListBox1KeyDown(int key);
    void Button6Click();
    void Button7Click();
    bool playFormPath(const QString &path);
    bool convFormPath(const QString &path);

    // --- Presentation (ui/) ----------------------------------------------------
    void applyStartupLook(); // the glass frame, when switched on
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

    // The two other windows, created after start-up; not owned by the tests.
    QWidget *Form2 = nullptr;
    QWidget *Form3 = nullptr;
    void createOtherWindows();

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void createPanels();
    void createMenu();
    void connectHandlers();
    void FormClose();
    void fitLayoutToFont();
    void setUpKeyboard();
    void syncPauseMenuItem();
    void updateFocusableControls();

    // Start-up pieces.
    bool checkSingleInstance();
    bool ensurePrerequisites();
    void loadCommandLineFile(const QString &name);
    void openHandedOverFile(const QString &file);

    // Renderer helpers.
    bool runRendererShowingOutput(const QString &mode);
    ConversionResult convertFile(const QString &midiPath, bool showOutputOnConsole, const EntryOfList &place);
    void convertListSideBySide();
    void reportFailedConversion(const QString &midiPath, const ConversionResult &result);
    void setConversionRunning(bool running);
    void waitWhileRendererRuns();
    void showLoadedFile(const QString &path);
    bool playLoadedFileOnce();
    void playWhileRepeatIsChecked();
    QString rendererPath() const;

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

    // Playlist helpers.
    // The path list's entries, in order.
    QStringList playlistPaths() const;
    void rebuildNameList();
    // Both lists anew, filled a slice at a time from `nextSlice` (given the
    // most entries it may return; none left when it returns none).
    void showPlaylist(const std::function<QStringList(qsizetype)> &nextSlice);
    QList<QPushButton *> panelButtons() const;
    int selectedEntry() const;
    void selectEntry(int index);
    void runBatch(bool (TForm1::*perEntry)(const QString &));

    StartupOptions m_options;
    QStringList m_soundFontNotices;    // the console lines of the last SoundFont check
    QStringList m_warnedSoundFontChoice; // the choice the user was last told about in a box
    LayoutScale m_scale;
    int m_menuBarHeight = 0;
    QString m_lastMidiFolder;
    QList<QPair<QWidget *, Qt::FocusPolicy>> m_focusPolicies; // every control that can take the keyboard
    std::unique_ptr<MediaPlayerControls> m_mediaControls;
    MediaPlayerBus *m_mediaPlayer = nullptr; // child of the window
    StartupOutcome m_outcome = StartupOutcome::Run;
    SingleInstance *m_singleInstance = nullptr;
    bool m_closing = false; // the window is closing: a running scan ends
    SurfaceDrag m_surfaceDrag;
    ProgressBoard *progressBoard = nullptr;
};
