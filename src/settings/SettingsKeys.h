#pragma once

#include <QString>

// Where each setting lives in playerConfig.ini.
namespace SettingsKeys {

inline const QString kConfig = QStringLiteral("Config");
inline const QString kAutoPlayDrop = QStringLiteral("autoPlayDrop");
inline const QString kAutoRepeat = QStringLiteral("autoRepeat");
inline const QString kUseAero = QStringLiteral("useAero");
inline const QString kLanguageCHS = QStringLiteral("languageCHS");
// Written only once the user chooses them, after the keys above.
inline const QString kConvertTo = QStringLiteral("convertTo");
inline const QString kConversionsAtOnce = QStringLiteral("conversionsAtOnce");
// Written once the first start has asked whether MIDI files open with Velquint.
inline const QString kAskedOpenMidiFiles = QStringLiteral("askedOpenMidiFiles");
// Written once the user chooses whether tempo, key and volume carry over to
// the next piece.
inline const QString kKeepTempoKeyVolume = QStringLiteral("keepTempoKeyVolume");
// Written once the user chooses whether Play this List repeats the list or
// shuffles it.
inline const QString kRepeatList = QStringLiteral("repeatList");
inline const QString kShuffleList = QStringLiteral("shuffleList");

// Whether the list, the piece and the skin come back at the next start:
// on unless the user turned it off. What comes back is kept in its section.
inline const QString kRememberSession = QStringLiteral("rememberSession");
inline const QString kSession = QStringLiteral("Session");
inline const QString kSessionEntry = QStringLiteral("entry");
inline const QString kSessionFile = QStringLiteral("file");
inline const QString kSessionPosition = QStringLiteral("position");
inline const QString kSessionSkin = QStringLiteral("skin");

inline const QString kAdvanced = QStringLiteral("Advanced");
inline const QString kSf2Count = QStringLiteral("sf2count");
inline const QString kHaveCusSf2 = QStringLiteral("haveCusSf2");
inline const QString kLoadHistorySf2 = QStringLiteral("loadHistorySf2");

inline const QString kSf2History = QStringLiteral("Sf2History");

inline const QString kAero = QStringLiteral("Aero");
inline const QString kLeftWidth = QStringLiteral("cxLeftWidth");
inline const QString kRightWidth = QStringLiteral("cxRightWidth");
inline const QString kBottomHeight = QStringLiteral("cyBottomHeight");
inline const QString kTopHeight = QStringLiteral("cyTopHeight");

} // namespace SettingsKeys
