#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The comments of an Ogg Vorbis file. TiMidity++ names in a LOCATION comment
// the file it was told to write; when that is a temporary name, the finished
// file would keep naming a file long gone. A direct run names the MIDI file.
namespace OggComments {

// The LOCATION comment of the file at `path`, when it has one.
std::optional<QByteArray> location(const QString &path);

// Sets every LOCATION comment of the file at `path` to `location` (the bytes
// of a file name), in place: only the page holding the comments changes, and
// the pages after it move. True when done or when the file has no LOCATION;
// false when the file's first pages are not an Ogg Vorbis header.
bool setLocation(const QString &path, const QByteArray &location);

} // namespace OggComments
