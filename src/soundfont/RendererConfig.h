#pragma once

#include "settings/ProgramDirectory.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <stdexcept>

// The renderer's configuration file, timidity.cfg: the layout the program
// writes and the rule by which it reads the SoundFont paths back.

// A SoundFont path that must not reach the file (see isSafeSoundFontPath).
class UnsafeSoundFontPath : public std::runtime_error
{
public:
    explicit UnsafeSoundFontPath(const QString &path);
};

// The message that explains why `path` is refused.
QString unsafeSoundFontPathMessage(const QString &path);

// False for a path that would change the file's meaning beyond naming one
// SoundFont: a line break starts a line of its own, and TiMidity++ runs a name
// ending in "|" as a shell command; as it splits lines into words at blanks,
// a "|" before a blank or a quote counts as an end too. A double quote cannot
// be written: the file has no way to hold one inside a quoted name.
// TiMidity++ reads 1023 bytes of a configuration line, CR included, and takes
// what follows as a line of its own: a path is refused where a line naming
// it (the map's "127 %font "<path>" 128 127 127" is the longest) could be
// cut, and where the renderer would cut the name it opens.
bool isSafeSoundFontPath(const QString &path);
inline constexpr qsizetype kLongestSoundFontPathBytes = 990;

// "dir ." twice, an empty line, one "soundfont <path>" line per entry and an
// empty line, all ended by CR LF; paths written with their own bytes (see
// FileNames.h), in double quotes
// where they hold a blank, a tab or a "#", else unchanged.
QByteArray rendererConfigText(const QStringList &soundFonts);

// The configuration a program directory starts with when it has none: the
// layout above naming the built-in SoundFont alone, so that a first start
// plays with sound. The build's and the installed program directory get it
// from src/tools/write_first_config.cpp; start-up writes it into a user's own
// directory when the program's directory has none to copy.
QByteArray firstRendererConfigText();

// The paths of the lines that begin with exactly "soundfont", in file order:
// each such line without its first ten characters, without the double
// quotes around it when it begins with one, else taken verbatim. Bytes that
// are not UTF-8 are carried as FileNames.h describes.
QStringList soundFontPathsIn(const QByteArray &text);

// Reads the file's SoundFont paths. Throws FileError when it cannot be read.
QStringList readSoundFontPaths(const QString &cfgPath);

// Replaces the file with the layout for `soundFonts`. Throws UnsafeSoundFontPath
// before touching the file when any path is unsafe, FileError when the write fails.
void writeRendererConfig(const QString &cfgPath, const QStringList &soundFonts);

// The name part of a path: what follows the last "\", "/" or ":".
QString soundFontFileName(const QString &path);
