// The main window's settings: reading them at start-up, writing them back,
// the two File-menu switches, and resetting the file.
#include "app/TForm1.h"

#include "platform/Dialogs.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"

#include <QAction>
#include <QFile>

using namespace SettingsKeys;

void TForm1::readStartupSettings()
{
    // Only a file that could be read counts as found.
    settingsFile = std::make_unique<SettingsFile>(kFileName);
    configFound = true;
    autoPlayDrop = settingsFile->readSwitch(kConfig, kAutoPlayDrop);
    MenuItem5->setChecked(autoPlayDrop);
    autoRepeat = settingsFile->readSwitch(kConfig, kAutoRepeat);
    MenuItem17->setChecked(autoRepeat);
    useAero = settingsFile->readSwitch(kConfig, kUseAero);
    MenuItem26->setChecked(useAero);
    historySf2Count = settingsFile->readInteger(kAdvanced, kSf2Count, 0);
    languageCHS = settingsFile->readBoolean(kConfig, kLanguageCHS, false);
    haveCusSf2 = settingsFile->readInteger(kAdvanced, kHaveCusSf2, 0);
    loadHistorySf2 = settingsFile->readInteger(kAdvanced, kLoadHistorySf2, 0);
    readConversionSettings();
}

void TForm1::updateInit(const std::function<void()> &alsoWrite)
{
    // A fresh copy of the file as it is on disk: what the previous copy held
    // beyond it is dropped.
    settingsFile = std::make_unique<SettingsFile>(kFileName);
    settingsFile->writeTogether([&] {
        settingsFile->writeSwitch(kConfig, kAutoPlayDrop, autoPlayDrop);
        settingsFile->writeSwitch(kConfig, kAutoRepeat, autoRepeat);
        settingsFile->writeSwitch(kConfig, kUseAero, useAero);
        settingsFile->writeSwitch(kConfig, kLanguageCHS, languageCHS);
        if (loadHistorySf2 == 0)
            settingsFile->writeInteger(kAdvanced, kSf2Count, cfgSf2Count);
        if (alsoWrite)
            alsoWrite();
    });
    if (loadHistorySf2 == 0)
        historySf2Count = cfgSf2Count;
}

void TForm1::MenuItem5Click()
{
    autoPlayDrop = !MenuItem5->isChecked();
    MenuItem5->setChecked(autoPlayDrop);
    updateInit();
}

void TForm1::MenuItem17Click()
{
    // The mark and the flag each turn over from their own value: they part
    // when Stop has taken the mark away and left the flag.
    MenuItem17->setChecked(!MenuItem17->isChecked());
    autoRepeat = !autoRepeat;
    updateInit();
}

void TForm1::MenuItem20Click()
{
    if (QFile::exists(kFileName)) {
        QFile::remove(kFileName);
        dialogs().message(this,
                          QStringLiteral("playerConfig.ini cleared successful!\nRestart this program to apply changes."));
    } else {
        dialogs().message(this, QStringLiteral("Player config file not found."));
    }
}
