#pragma once

#include <QByteArray>
#include <QString>

// Linux file names are bytes, most of them UTF-8; names from old archives are
// often not (Latin-1 "caf\xe9.mid", GBK Chinese). Qt turns every byte that is
// not UTF-8 into U+FFFD, and such a name can then be neither opened nor
// handed to the renderer. These functions keep every byte instead: a byte
// that is not part of valid UTF-8 is carried as the lone surrogate
// U+DC80..U+DCFF (as Python's "surrogateescape" does), and goes back to the
// same byte on the way out. Valid UTF-8 names are plain text as always.

// The name for the window's data (the path list, the list file's entries).
QString decodeFileName(const QByteArray &bytes);

// The bytes for the file system and the renderer's command line.
QByteArray encodeFileName(const QString &name);

// True when `name` carries bytes that are not UTF-8.
bool carriesRawBytes(const QString &name);

// The name as shown to the user: carried bytes read as GB18030 (which covers
// GBK) when the whole name is valid in it, otherwise each byte as Latin-1.
QString readableFileName(const QString &name);
