#pragma once

#include "soundfont/SoundFontMap.h"

#include <QString>
#include <QStringList>

// Why the renderer would not sound with the SoundFonts chosen here.
struct SoundFontProblems
{
    QStringList unreadable;    // SoundFonts named in timidity.cfg that cannot be read, as the renderer looks them up
    QStringList notSoundFonts; // files named there that are no SoundFont: "<file>: <reason>"
    QString systemOverride;    // the system configuration file that maps instruments the SoundFonts lack, or empty
    QString lacked;            // ... those instruments, as "bank 8 programs 4, 5; drum set 0 key 27"

    bool any() const { return !unreadable.isEmpty() || !notSoundFonts.isEmpty() || !systemOverride.isEmpty(); }
    bool operator==(const SoundFontProblems &) const = default;
};

// What the system's TiMidity++ configuration, read before ours, does: the
// instruments it maps, each with the file that maps it, and the files its
// "source" lines name that do not exist.
struct SystemRendererConfig
{
    QMap<InstrumentSlot, QString> programs; // (bank, program) -> file
    QMap<InstrumentSlot, QString> drumKeys; // (drum set, key) -> file
    QStringList missingFiles;               // as the "source" lines name them
};
SystemRendererConfig readSystemRendererConfig(const QString &systemConfig);

// The line TiMidity++ prints at every start for a missing file of the system
// configuration, before it waits a second.
QString missingConfigLine(const QString &name);

// The notice that tells the user once what the missing files cost and how to
// mend it, quoting the renderer's lines; empty when none is missing.
QString missingSystemFilesMessage(const QString &systemConfig, const QStringList &missingFiles);

// The SoundFonts of `paths` (as read from timidity.cfg) that are no readable
// file. A relative path is looked up in the program directory, where the
// file's "dir ." line makes the renderer look.
QStringList unreadableSoundFonts(const QStringList &paths, const QString &programDir);

// The file, `systemConfig` itself or one it sources, that maps programs to
// instruments (lines that begin with a program number, under "bank" or
// "drumset"). TiMidity++ takes such instruments before any SoundFont, so
// every choice made here goes unheard. Empty when there is none; a file that
// cannot be read defines nothing.
QString systemFileDefiningInstruments(const QString &systemConfig);

// The problems of the SoundFonts `paths` (read from timidity.cfg into
// `stack`), whose instruments `map` names, under the system configuration.
SoundFontProblems findSoundFontProblems(const QStringList &paths, const QString &programDir,
                                        const SoundFontStack &stack, const InstrumentMap &map,
                                        const SystemRendererConfig &system);

// One console line per problem.
QStringList soundFontProblemLines(const SoundFontProblems &problems);

// The message box text: the files and what to do.
QString soundFontProblemMessage(const SoundFontProblems &problems);
