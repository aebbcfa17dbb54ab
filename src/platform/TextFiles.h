#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The largest file the program reads as one of its own text files. Real ones
// are a few kilobytes; anything this large is not one, and reading it would
// hold the window and a great deal of memory.
constexpr qint64 kLargestTextFile = 16 * 1024 * 1024;

// Replaces the file at `path` with `bytes` as a whole: the new content is
// written beside it and renamed over the name, so a crash or a full disk
// leaves either the old file or the new one, never a cut one. A symbolic link
// found at `path` is replaced itself; what it points to is never written.
// Throws FileError.
void writeWholeFile(const QString &path, const QByteArray &bytes);

// Writes `bytes` as writeWholeFile does, but only where nothing is at `path`:
// a file, a directory or a link found there (even one that leads nowhere) is
// left as it is, also one that appears while this writes. Returns whether it
// wrote. Throws FileError.
bool writeWholeFileIfAbsent(const QString &path, const QByteArray &bytes);

// The permissions a newly created file gets under the user's umask.
unsigned newFileMode();

// Reads a whole file. Throws FileError when it is missing, unreadable, not a
// plain file, or larger than `largest` bytes.
QByteArray readWholeFile(const QString &path, qint64 largest = kLargestTextFile);

// Throws the FileError readWholeFile would throw when `path` cannot be opened
// for reading, without reading it.
void checkReadable(const QString &path);

// Splits text into lines ended by CR LF, a lone CR or a lone LF. A last line
// without a line end counts; a line end at the very end adds no empty line.
QList<QByteArray> splitTextLines(const QByteArray &text);

// The lines of `text` one at a time, split as splitTextLines splits them, for
// a text too long to split in one go while the window waits.
class TextLineReader
{
public:
    explicit TextLineReader(QByteArray text);
    bool atEnd() const { return m_at >= m_text.size(); }
    // The next line, without its line end; valid while the reader lives.
    QByteArrayView next();

private:
    QByteArray m_text;
    qsizetype m_at = 0;
};
