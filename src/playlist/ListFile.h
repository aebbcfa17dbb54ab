#pragma once

#include "platform/TextFiles.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The playlist file: UTF-8, one full path per line, every line ended by CR LF.

// A collection's list of a million pieces is some 100 MB; a file larger than
// this is no list (a disk image picked by mistake) and is not read.
constexpr qint64 kLargestListFile = 256 * 1024 * 1024;

// Every entry followed by CR LF; an empty list gives no bytes at all.
QByteArray listFileText(const QStringList &entries);

// One entry per line (CR LF, lone CR or lone LF), empty lines included, taken
// as they stand: a byte-order mark stays part of the first entry.
QStringList listFileEntries(const QByteArray &text);

// Replaces the file whole. Throws FileError.
void saveListFile(const QString &path, const QStringList &entries);

// Throws FileError when the file is missing, unreadable or larger than
// kLargestListFile.
QStringList loadListFile(const QString &path);

// The entries of a list file's text a slice at a time, as listFileEntries
// takes them, so that a long list can be shown while the window goes on.
class ListFileReader
{
public:
    explicit ListFileReader(QByteArray text);
    bool atEnd() const { return m_lines.atEnd(); }
    // Up to `most` further entries.
    QStringList next(qsizetype most);

private:
    TextLineReader m_lines;
};

// False for a path with a line break, which would come back as two entries.
bool isStorableListEntry(const QString &path);
