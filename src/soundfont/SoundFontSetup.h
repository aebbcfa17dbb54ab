#pragma once

#include "settings/ProgramDirectory.h"

#include <QObject>
#include <QStringList>

class PlayerSettings;

// What the SoundFont menu and the SoundFont label show.
struct SoundFontMenuState
{
    bool microsoftGs = false;  // "Microsoft GS" is marked
    bool timidiGs = false;     // "TiMidi GS" is marked
    bool custom = false;       // the Custom SoundFont submenu is marked
    bool customEnabled = true; // ... and can be opened
    bool advanced = false;     // "Advanced..." is marked
    QString customTitle = QStringLiteral("Custom SoundFont");
    QString label = QStringLiteral("SoundFont"); // the SoundFont label of the window
    QStringList customEntries;                   // the submenu's SoundFonts, each its path
    qsizetype entriesLeftOut = 0;                // SoundFonts too many to show in the submenu
};

// The renderer's configuration file and the SoundFont choices around it: the
// built-in SoundFonts, a picked file, the remembered custom set (kept in the
// settings), the Advanced list, and the checks made before rendering.
class SoundFontSetup : public QObject
{
    Q_OBJECT
public:
    // A damaged settings file or a configuration file of thousands of lines
    // must not build a menu without end: the submenu shows this many entries
    // at most. The files themselves keep them all.
    static constexpr int kMostMenuEntries = 1000;
    enum class BuiltIn { MicrosoftGs, TimidiGs };

    SoundFontSetup(const ProgramDirectory &programDir, PlayerSettings &settings, const QString &systemRendererConfig,
                   QObject *parent = nullptr);

    const SoundFontMenuState &menu() const { return m_menu; }

    // Makes timidity.cfg name `path` alone. Throws UnsafeSoundFontPath or FileError.
    void ModifySF(const QString &path);

    // Start-up: the menu from the configuration file, then the history.
    void buildSoundFontMenuFromConfig();
    void loadSoundFontHistory();

    // The menu's commands.
    void chooseBuiltIn(BuiltIn which);
    void choosePickedFile(const QString &path); // a file from Select SoundFont...
    void chooseCustomSet();                     // an entry of the custom submenu
    void customMenuOpened();
    void advancedOpened();
    // The Advanced list was opened since the custom submenu was last shown.
    bool advancedEdited() const { return m_advancedEdited; }

    // Before a piece plays: the menu follows the configuration file.
    void ReflashListFormCfg();

    // The Advanced list: the configuration file's SoundFonts, and writing
    // them back.
    QStringList configuredSoundFonts() const;
    void writeConfiguredSoundFonts(const QStringList &paths);

    // Checks the chosen SoundFonts before the renderer runs, and brings the
    // map of their instruments up to date. The console lines of the problems
    // found stay for consoleNotices(); a message is returned when the user
    // should be told in a box (once per choice).
    QString checkSoundFontsBeforeRendering();
    // The lines for the console of a run that begins: the problems of the
    // last check, and, the first time only, what the system configuration's
    // missing files cost and how to mend it.
    QStringList consoleNotices();
    // The lines the renderer prints at every start for the system
    // configuration's missing files, as of the last check: the console
    // leaves them out, as the user was told once.
    QStringList rendererNoiseLines() const { return m_rendererNoiseLines; }

signals:
    void changed();

private:
    void ClearCusSf2List();
    void saveSf2List();
    void LoadSf2FormIni();
    void addCustomSoundFontEntries(const QStringList &paths);
    void writeRendererConfigAndMap(const QStringList &paths);
    struct MapInputs;
    MapInputs rebuildSoundFontMap(const QStringList &paths);

    ProgramDirectory m_programDir;
    PlayerSettings &m_settings;
    QString m_systemRendererConfig;
    SoundFontMenuState m_menu;
    bool m_advancedEdited = false;
    QStringList m_soundFontNotices;      // the console lines of the last check
    QStringList m_warnedSoundFontChoice; // the choice the user was last told about in a box
    QStringList m_rendererNoiseLines;
    QString m_missingSystemFilesNotice; // not shown yet
    bool m_toldAboutMissingSystemFiles = false;
};
