#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QFile;

// Reading a file the program is pointed at: a MIDI file for its length, the
// settings, the list file, timidity.cfg, a SoundFont. Any such name may be a
// FIFO, a device, a directory or a link to one, or a file far larger than its
// kind ever is. These open it without blocking (a FIFO with no writer would
// hold the window for good), decide on the opened descriptor whether it is a
// regular file (a check by name first could be raced), and bound what is
// read. The name may carry bytes that are not UTF-8 (see FileNames.h).

// Opens `path` for reading when it is a regular file of at most `maxBytes`
// bytes. False otherwise, with `why` saying so in words for the user ("it is
// a FIFO, not a file", "it holds 70 MB, more than the 64 MB ...", or the
// system's reason). For readers that read a file piece by piece.
bool openRegularFile(QFile &file, const QString &path, qint64 maxBytes, QString &why);

// The whole of `path`, read as openRegularFile opens it, never more than
// `maxBytes` bytes even when the file grows meanwhile; nothing, with `why`,
// when it is not such a file or cannot be read.
std::optional<QByteArray> readRegularFile(const QString &path, qint64 maxBytes, QString &why);

// Why what `path` names is not a regular file (a link to one counts), in the
// words above; empty when it is one, or when nothing is found there (the
// renderer reports a missing file itself). Looks without opening: for a name
// handed to the renderer, which opens it itself.
QString notRegularFileReason(const QString &path);
