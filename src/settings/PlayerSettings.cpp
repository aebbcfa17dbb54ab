/*
 * Holds the player's settings in m_values and moves them to and from the settings file through
 * m_file. readStartupSettings fills the values from disk; after that a setter changes its value
 * first and then calls updateInit, which loads the file afresh and writes the switches from
 * m_values. A setting with a key of its own is written after that call, into the fresh copy, or
 * among its writes through alsoWrite. The last session is split between a list file and keys in
 * the settings file.
 */
#include "settings/PlayerSettings.h"

#include "playlist/ListFile.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

using namespace SettingsKeys;

PlayerSettings::PlayerSettings(const ProgramDirectory &programDir, QObject *parent)
    : QObject(parent)
    , m_programDir(programDir)
    // The copy always exists, so every writer can use it.
    , m_file(std::make_unique<SettingsFile>(SettingsFile::empty(programDir.settings())))
{
}

// Defined here because the header only forward-declares SettingsFile, and unique_ptr needs the
// complete type to delete it.
PlayerSettings::~PlayerSettings() = default;

void PlayerSettings::readStartupSettings()
{
    // Only a file that could be read counts as found.
    m_file = std::make_unique<SettingsFile>(m_programDir.settings());
    m_found = true;
    // readSwitch takes a missing key as on, so without their keys these three become true although
    // their start values are false.
    m_values.autoPlayDrop = m_file->readSwitch(kConfig, kAutoPlayDrop);
    m_values.autoRepeat = m_file->readSwitch(kConfig, kAutoRepeat);
    m_values.useAero = m_file->readSwitch(kConfig, kUseAero);
    m_values.historySf2Count = m_file->readInteger(kAdvanced, kSf2Count, 0);
    // A missing key gives false here, while the start value is true.
    m_values.languageCHS = m_file->readBoolean(kConfig, kLanguageCHS, false);
    m_values.haveCusSf2 = m_file->readInteger(kAdvanced, kHaveCusSf2, 0);
    m_values.loadHistorySf2 = m_file->readInteger(kAdvanced, kLoadHistorySf2, 0);
    m_values.convertFormat = convertFormatFromSetting(
        m_file->readText(kConfig, kConvertTo, convertFormatInfo(ConvertFormat::Wav).settingValue));
    m_values.conversionsAtOnce =
        conversionsAtOnceWithin(m_file->readInteger(kConfig, kConversionsAtOnce, 1), mostConversionsAtOnce());
    m_values.askedOpenMidiFiles = m_file->readBoolean(kConfig, kAskedOpenMidiFiles, false);
    m_values.keepTempoKeyVolume = m_file->readBoolean(kConfig, kKeepTempoKeyVolume, false);
    m_values.repeatList = m_file->readBoolean(kConfig, kRepeatList, false);
    m_values.shuffleList = m_file->readBoolean(kConfig, kShuffleList, false);
    m_values.rememberSession = m_file->readBoolean(kConfig, kRememberSession, true);
    emit loaded();
}

// Values such as convertFormat and repeatList are not written here, so their keys stay out of the
// file until the user chooses them.
void PlayerSettings::updateInit(const std::function<void()> &alsoWrite)
{
    // A fresh copy of the file as it is on disk: what the previous copy held
    // beyond it is dropped.
    m_file = std::make_unique<SettingsFile>(m_programDir.settings());
    m_file->writeTogether([&] {
        m_file->writeSwitch(kConfig, kAutoPlayDrop, m_values.autoPlayDrop);
        m_file->writeSwitch(kConfig, kAutoRepeat, m_values.autoRepeat);
        m_file->writeSwitch(kConfig, kUseAero, m_values.useAero);
        m_file->writeSwitch(kConfig, kLanguageCHS, m_values.languageCHS);
        // While the remembered set is shown, the stored count must stay its own. With
        // loadHistorySf2 at 0 and cfgSf2Count at 3, 3 is written; with loadHistorySf2 at 1 the old
        // number remains.
        if (m_values.loadHistorySf2 == 0)
            m_file->writeInteger(kAdvanced, kSf2Count, m_values.cfgSf2Count);
        // The callback must not call updateInit itself: that would destroy m_file in the middle of
        // its own writeTogether.
        if (alsoWrite)
            alsoWrite();
    });
    // Taken over only after the save, so a write that throws leaves the old count standing.
    if (m_values.loadHistorySf2 == 0)
        m_values.historySf2Count = m_values.cfgSf2Count;
}

void PlayerSettings::setAutoPlayDrop(bool on)
{
    m_values.autoPlayDrop = on;
    updateInit();
}

void PlayerSettings::setLanguageCHS(bool chinese)
{
    m_values.languageCHS = chinese;
    updateInit();
}

void PlayerSettings::toggleAutoRepeat()
{
    m_values.autoRepeat = !m_values.autoRepeat;
    updateInit();
}

void PlayerSettings::toggleUseAero()
{
    m_values.useAero = !m_values.useAero;
    updateInit();
}

void PlayerSettings::chooseConvertFormat(ConvertFormat format)
{
    m_values.convertFormat = format;
    updateInit();
    // Written before updateInit, this would save the older copy over anything the file had gained
    // on disk since.
    m_file->writeText(kConfig, kConvertTo, convertFormatInfo(format).settingValue);
}

void PlayerSettings::chooseConversionsAtOnce(int count)
{
    m_values.conversionsAtOnce = conversionsAtOnceWithin(count, mostConversionsAtOnce());
    updateInit();
    m_file->writeInteger(kConfig, kConversionsAtOnce, m_values.conversionsAtOnce);
}

void PlayerSettings::noteAskedOpenMidiFiles()
{
    m_values.askedOpenMidiFiles = true;
    updateInit();
    m_file->writeSwitch(kConfig, kAskedOpenMidiFiles, true);
}

void PlayerSettings::setKeepTempoKeyVolume(bool keep)
{
    storeChosenSwitch(&PlayerSettingValues::keepTempoKeyVolume, kKeepTempoKeyVolume, keep);
}

void PlayerSettings::setRepeatList(bool on)
{
    storeChosenSwitch(&PlayerSettingValues::repeatList, kRepeatList, on);
}

void PlayerSettings::setShuffleList(bool on)
{
    storeChosenSwitch(&PlayerSettingValues::shuffleList, kShuffleList, on);
}

// The order matters when turning off: storeSession does nothing once rememberSession is false, and
// it writes the list file again, so that file is removed last.
void PlayerSettings::setRememberSession(bool on)
{
    if (!on)
        storeSession({}); // forgotten first, while the keys may still be written
    storeChosenSwitch(&PlayerSettingValues::rememberSession, kRememberSession, on);
    if (!on)
        QFile::remove(m_programDir.lastSessionList());
}

void PlayerSettings::storeSession(const LastSession &session)
{
    if (!m_values.rememberSession)
        return;
    // The list first: settings that name an entry of a list not written
    // would bring back the wrong one.
    saveListFile(m_programDir.lastSessionList(), session.entries);
    // writeText throws on a line break, and then none of the batch would be saved. Such a path is
    // stored as empty with position 0, so the entry and skin are still kept.
    const bool fileStorable = !session.file.contains(QLatin1Char('\n')) && !session.file.contains(QLatin1Char('\r'));
    updateInit([&] {
        m_file->writeInteger(kSession, kSessionEntry, session.selectedEntry);
        m_file->writeText(kSession, kSessionFile, fileStorable ? session.file : QString());
        m_file->writeInteger(kSession, kSessionPosition, fileStorable ? session.positionSeconds : 0);
        m_file->writeText(kSession, kSessionSkin, session.skin);
    });
}

std::optional<LastSession> PlayerSettings::lastSession() const
{
    if (!m_values.rememberSession || !m_file || !QFileInfo::exists(m_programDir.lastSessionList()))
        return std::nullopt;
    LastSession session;
    session.entries = loadListFile(m_programDir.lastSessionList());
    session.selectedEntry = m_file->readInteger(kSession, kSessionEntry, -1);
    // The list and the index sit in separate files and may disagree. With three entries, 0 to 2
    // pass, while 3 or -5 becomes -1, no entry.
    if (session.selectedEntry < -1 || session.selectedEntry >= session.entries.size())
        session.selectedEntry = -1;
    session.file = m_file->readText(kSession, kSessionFile, {});
    session.positionSeconds = std::max(0, m_file->readInteger(kSession, kSessionPosition, 0));
    session.skin = m_file->readText(kSession, kSessionSkin, {});
    return session;
}

// The member pointer and the key must name the same setting, or one switch is saved under
// another's key.
void PlayerSettings::storeChosenSwitch(bool PlayerSettingValues::*value, const QString &key, bool on)
{
    m_values.*value = on;
    updateInit();
    m_file->writeSwitch(kConfig, key, on);
}

int PlayerSettings::mostConversionsAtOnce()
{
    return qMax(QThread::idealThreadCount(), 1);
}

void PlayerSettings::readGlassMargins()
{
    // Bottom comes before top in this array. A margin missing from the file becomes -1.
    m_glassMargins = {m_file->readInteger(kAero, kLeftWidth, -1), m_file->readInteger(kAero, kRightWidth, -1),
                      m_file->readInteger(kAero, kBottomHeight, -1), m_file->readInteger(kAero, kTopHeight, -1)};
}

// m_file and m_values stay as they are, so a later write creates the file again.
bool PlayerSettings::removeFile()
{
    if (!QFile::exists(m_programDir.settings()))
        return false;
    QFile::remove(m_programDir.settings());
    return true;
}
