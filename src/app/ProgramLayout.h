#pragma once

#include "settings/ProgramDirectory.h"

#include <QString>
#include <QStringList>

// Where a user's own program directory lives when the program's directory is
// shared: $XDG_DATA_HOME/velquint, else ~/.local/share/velquint.
QString userProgramDirectoryPath(const QString &xdgDataHome, const QString &home);

// The program directory for a program installed in `ownDir`: that directory
// itself where the user may write there (the build's app folder, a copy on a
// USB stick: portable), else `userDir`. A user directory is made on first
// start: the renderer and SoundFont links lead where those of `ownDir` do, and
// the first timidity.cfg is a copy of the one in `ownDir`; one that exists is
// left as it is. `problems` receives what could not be made, one message each.
ProgramDirectory chooseProgramDirectory(const QString &ownDir, bool ownDirWritable, const QString &userDir,
                                        QStringList &problems);

// The same for this run: this user's writing rights and environment decide.
ProgramDirectory programDirectoryForThisRun(const QString &ownDir, QStringList &problems);
