#pragma once

#include <QString>
#include <QStringList>

// Why the renderer would not sound with the SoundFonts chosen here.
struct SoundFontProblems
{
    QStringList unreadable; // SoundFonts named in timidity.cfg that cannot be read, as the renderer looks them up
    QString systemOverride; // the system configuration file that defines instruments of its own, or empty

    bool any() const { return !unreadable.isEmpty() || !systemOverride.isEmpty(); }
    bool operator==(const SoundFontProblems &) const = default;
};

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

SoundFontProblems findSoundFontProblems(const QStringList &paths, const QString &programDir,
                                        const QString &systemConfig);

// One console line per problem.
QStringList soundFontProblemLines(const SoundFontProblems &problems);

// The message box text: the files and what to do.
QString soundFontProblemMessage(const SoundFontProblems &problems);
