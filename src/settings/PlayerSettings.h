#pragma once

#include "settings/ProgramDirectory.h"
#include "playback/ConvertFormat.h"

#include <QObject>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class SettingsFile;

// What comes back at the next start: the play list as it was at the close,
// the entry selected, the file loaded and where it was heard, and the
// colour skin chosen ("default", "sillyxp", "noctadark"; empty: none).
struct LastSession
{
    QStringList entries;
    int selectedEntry = -1;
    QString file;
    int positionSeconds = 0;
    QString skin;

    bool operator==(const LastSession &) const = default;
};

// Every value the program keeps in playerConfig.ini, as the running program
// holds it.
struct PlayerSettingValues
{
    bool autoPlayDrop = false;
    bool autoRepeat = false;
    bool useAero = false;
    bool languageCHS = true;
    ConvertFormat convertFormat = ConvertFormat::Wav;
    int conversionsAtOnce = 1;       // renderers side by side in Convert this List
    bool askedOpenMidiFiles = false; // the user was asked whether MIDI files open with Velquint
    bool keepTempoKeyVolume = false; // the next piece plays at the tempo, key and volume set now
    bool repeatList = false;         // Play this List starts again after the last entry
    bool shuffleList = false;        // Play this List plays the entries in a random order
    bool rememberSession = true;     // the list, the piece and the skin come back at the next start

    // The SoundFont history's bookkeeping.
    int cfgSf2Count = 0;     // SoundFonts named in timidity.cfg at start-up
    int historySf2Count = 0; // entries of the remembered custom set
    int haveCusSf2 = 0;      // a custom set has been chosen
    int loadHistorySf2 = 0;  // the remembered set is shown, not the file's
};

// The settings file and the values read from it. Every write saves the whole
// file; updateInit writes the switches back together.
class PlayerSettings : public QObject
{
    Q_OBJECT
public:
    explicit PlayerSettings(const ProgramDirectory &programDir, QObject *parent = nullptr);
    ~PlayerSettings() override;

    const PlayerSettingValues &values() const { return m_values; }
    PlayerSettingValues &values() { return m_values; }
    // A settings file was read at start-up.
    bool found() const { return m_found; }
    SettingsFile &file() { return *m_file; }

    // Reads the file of the last run. Throws FileError when it cannot be
    // read; the start values then stand.
    void readStartupSettings();
    // Writes the switches back over a fresh copy of the file; `alsoWrite`
    // runs among the writes, which the file gets in one save.
    void updateInit(const std::function<void()> &alsoWrite = {});

    void setAutoPlayDrop(bool on);
    void setLanguageCHS(bool chinese);
    void toggleAutoRepeat();
    void toggleUseAero();
    void chooseConvertFormat(ConvertFormat format);
    void chooseConversionsAtOnce(int count);
    // Remembers that the user was asked whether MIDI files open with Velquint.
    void noteAskedOpenMidiFiles();
    void setKeepTempoKeyVolume(bool keep);
    void setRepeatList(bool on);
    void setShuffleList(bool on);
    // Turned off, what was kept is forgotten at once.
    void setRememberSession(bool on);
    // Keeps `session` for the next start (the list in LastSession.vqpl, the
    // rest in the settings file), while remembering is on. Throws FileError.
    void storeSession(const LastSession &session);
    // What was kept at the last close; nothing while remembering is off or
    // nothing was kept. Throws FileError when the list cannot be read.
    std::optional<LastSession> lastSession() const;
    // The most conversions that may run side by side on this machine.
    static int mostConversionsAtOnce();

    // The glass frame's margins (left, right, bottom, top), read from the
    // file by readGlassMargins(): start-up reads them only when the frame is on.
    void readGlassMargins();
    std::array<int, 4> glassMargins() const { return m_glassMargins; }

    // Removes the file; false when there was none.
    bool removeFile();

signals:
    void loaded(); // the file of the last run was read

private:
    // A switch written only once the user chooses it, after the others.
    void storeChosenSwitch(bool PlayerSettingValues::*value, const QString &key, bool on);

    ProgramDirectory m_programDir;
    PlayerSettingValues m_values;
    std::unique_ptr<SettingsFile> m_file;
    bool m_found = false;
    std::array<int, 4> m_glassMargins{};
};
