#pragma once

#include <QByteArray>

#include <climits>
#include <compare>
#include <optional>

struct dirent;

// A path of this many bytes or more is too long for the system to open,
// whatever it names (the limit counts the closing zero).
constexpr qsizetype kPathLengthLimit = PATH_MAX;

// Where a file lies on the machine: two names of one file (a symbolic link and
// its target, say) give the same identity.
struct FileIdentity
{
    quint64 device = 0;
    quint64 inode = 0;
    auto operator<=>(const FileIdentity &) const = default;
};

// The entries of one directory, one at a time and in the file system's own
// order, read by the bytes of the directory's name (see FileNames.h). The
// directory stays open while the listing lives.
class DirectoryListing
{
public:
    // Why the directory could not be opened.
    enum class Failure {
        None,
        Gone,        // missing, or no directory after all
        NameTooLong, // longer than the system opens
        Unreadable,  // no permission, for one
    };

    // Opens `directory`, whose name ends with "/".
    explicit DirectoryListing(const QByteArray &directory);
    ~DirectoryListing();
    DirectoryListing(const DirectoryListing &) = delete;
    DirectoryListing &operator=(const DirectoryListing &) = delete;

    Failure failure() const { return m_failure; }

    // The open directory's identity; none when the system does not give it.
    std::optional<FileIdentity> identity() const;

    // The next entry's name, "." and ".." included; nullptr after the last.
    // Valid until the next call.
    const char *nextName();

    // Whether the entry nextName() gave last is a directory; a symbolic link
    // counts as what it names.
    bool lastIsDirectory() const;

private:
    QByteArray m_directory;
    void *m_stream = nullptr; // the open DIR
    const dirent *m_entry = nullptr;
    Failure m_failure = Failure::None;
};
