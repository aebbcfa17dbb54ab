#pragma once

#include <QString>

class QFile;
class QUrl;

// File system access by a name that may carry bytes that are not UTF-8 (see
// FileNames.h). Qt's own file classes turn such a name into other bytes and
// miss the file; these go to the system with the name's own bytes.

// True when `name` is a regular file (or a link to one).
bool isRegularFile(const QString &name);

// True when `name` is a regular file this user may read.
bool isReadableFile(const QString &name);

// Opens `file` for reading on the file `name`; false when it cannot be opened.
bool openForReading(QFile &file, const QString &name);

// Removes the file `name`; false when it could not be removed.
bool removeFile(const QString &name);

// Creates a new, empty file named `stem`, six random characters and `ending`,
// with the permissions any program's new file gets, and returns its name; an
// empty name when none could be made, with `why` saying why. Unlike
// QTemporaryFile it makes the name from the bytes of `stem`, so it works in a
// folder whose name is not UTF-8.
QString createUniqueFile(const QString &stem, const QString &ending, QString &why);

// Whether `name`, one component of a path, is short enough for the system
// to make a file of that name (255 bytes on Linux's file systems).
bool fitsAsFileName(const QString &name);

// Gives the file `from` the name `to`, replacing in one step whatever `to`
// names: a symbolic link there is replaced itself, never followed. False when
// it could not, with `why` saying why.
bool renameFile(const QString &from, const QString &to, QString &why);

// `name` made absolute against the working directory, whose own name keeps
// its bytes too, and cleaned of "." and "..".
QString absoluteFileName(const QString &name);

// The local file a URL names, from its percent-encoded bytes (a dropped
// "file:" URL); empty when it names no local file.
QString localFileName(const QUrl &url);

// The "file:" URL of an absolute name, its bytes percent-encoded as they are.
QString fileUrl(const QString &name);

// A name as Qt's file dialogs give it, with U+FFFD where the file system has
// bytes that are not UTF-8, matched back to the name on disk: each component
// holding U+FFFD is looked up in its directory, and taken when exactly one
// entry reads like it. Otherwise the name is returned unchanged.
QString recoveredFileName(const QString &shown);

// Opens `file` for reading and writing in place on the existing file `name`;
// false when it cannot be opened so.
bool openForUpdating(QFile &file, const QString &name);
