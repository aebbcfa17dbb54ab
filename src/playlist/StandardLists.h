#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// Play lists other players read and write: M3U and its UTF-8 form M3U8
// (one path or address a line, "#" lines for comments and #EXTINF's length
// and title), and XSPF (XML, an address for each track).
namespace StandardLists {

enum class Kind { M3u, M3u8, Xspf };

// The kind a file's name says (.m3u, .m3u8, .xspf, in any letter case).
std::optional<Kind> kindOfName(const QString &path);

struct Entry
{
    QString path;           // a local file's path
    int lengthSeconds = -1; // -1: not known
    QString title;          // empty: none
};

struct Read
{
    QStringList paths;      // the local files named, in order
    int leftOut = 0;        // addresses that name no local file (a network address, an empty one)
    bool malformed = false; // an XSPF file that is not well-formed XML: what came before the fault is kept
};

// The entries of a list file's bytes. Relative paths are taken from the
// folder the list lies in (`listFolder`), file:// addresses decoded. A
// byte-order mark, CR LF and blank lines are allowed. An M3U file that is
// not UTF-8 is read as Latin-1, as older players wrote it.
Read read(Kind kind, const QByteArray &bytes, const QString &listFolder);

// The list as `kind`, for a file in `listFolder`. M3U and M3U8: entries in
// or below that folder by a relative path, others by their whole path, each
// after an #EXTINF line with its length (-1 unknown) and its title or file
// name; UTF-8 both, with CR LF. XSPF: file:// addresses.
QByteArray write(Kind kind, const QList<Entry> &entries, const QString &listFolder);

} // namespace StandardLists
