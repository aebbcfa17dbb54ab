#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Finds the files below `directory` whose extension equals `extension` (with
// its dot, ASCII letters compared without case), in the file system's own
// order, each sub-directory's files at the place where the sub-directory
// stands. Hidden entries count; symbolic links are followed, but no directory
// is scanned twice, so a link back up the tree ends. Directories that cannot
// be read, and names with a line break, are left out without a message; a
// missing directory gives an empty list.
//
// `perEntry` runs before every directory entry is looked at; the window passes
// a function that handles pending events, so it stays responsive.
QStringList scanDirectory(const QString &directory, const QString &extension, const std::function<void()> &perEntry);
