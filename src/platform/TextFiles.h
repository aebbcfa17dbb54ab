#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file at `path` with `bytes` as a whole: the new content is
// written beside it and renamed over it, so a crash or a full disk leaves
// either the old file or the new one, never a cut one. Throws FileError.
void writeWholeFile(const QString &path, const QByteArray &bytes);

// Reads a whole file. Throws FileError when it is missing or unreadable.
QByteArray readWholeFile(const QString &path);

// Splits text into lines ended by CR LF, a lone CR or a lone LF. A last line
// without a line end counts; a line end at the very end adds no empty line.
QList<QByteArray> splitTextLines(const QByteArray &text);
