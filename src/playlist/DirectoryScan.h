#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// What a directory scan found, and what it left out and why.
struct ScanResult
{
    QStringList found;
    int namesWithLineBreaks = 0;   // cannot be kept in the list file
    int pathsTooLong = 0;          // longer than the system lets a program open
    int unreadableDirectories = 0; // no permission, for one
    bool calledOff = false;        // ended early; `found` holds what came before
};

// Runs before every directory entry is looked at, with the number of files
// found so far; returning false ends the scan at once. The window passes a
// function that handles pending events and shows the count, so it stays
// responsive, and that says stop once the window closes.
using ScanStep = std::function<bool(qsizetype foundSoFar)>;

// Finds the files below `directory` whose names end in one of `endings` (each
// with its dot, ASCII letters compared without case), in the file system's own
// order, each sub-directory's files at the place where the sub-directory
// stands. Hidden entries count; symbolic links are followed, but no directory
// is scanned twice, so a link back up the tree ends. A missing directory
// gives an empty result. An empty `perEntry` scans to the end.
ScanResult scanDirectory(const QString &directory, const QStringList &endings, const ScanStep &perEntry);

// One line that says how many entries the scan left out and why, or an empty
// text when it left nothing out.
QString leftOutNotice(const ScanResult &result);
