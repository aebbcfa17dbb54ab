/*
 * Walks a directory tree depth first and collects the files with a wanted ending, counting what it
 * has to leave out. scanDirectory() tidies and encodes the start directory, then one Scanner
 * carries the result, the endings and the set of visited directories through every level of the
 * recursion. Paths stay bytes during the walk and become QString only when a file is found.
 * leftOutNotice() turns the counts into a line of text.
 */
#include "playlist/DirectoryScan.h"

#include "platform/DirectoryListing.h"
#include "platform/FileNames.h"

#include <QFile>

#include <cstring>
#include <optional>
#include <set>

namespace {

// Bytes outside a to z pass unchanged, so the bytes of a multi-byte character are compared exactly
// and the locale plays no part.
char asciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

QByteArray asciiUpper(QByteArray text)
{
    for (char &c : text)
        c = asciiUpper(c);
    return text;
}

// Blanks and control characters around a typed or pasted directory are noise.
QString trimmedDirectory(const QString &directory)
{
    qsizetype start = 0;
    qsizetype end = directory.size();
    while (start < end && directory.at(start).unicode() <= ' ')
        ++start;
    while (end > start && directory.at(end - 1).unicode() <= ' ')
        --end;
    return directory.mid(start, end - start);
}

bool holdsLineBreak(const char *name)
{
    return std::strpbrk(name, "\r\n") != nullptr;
}

class Scanner
{
public:
    Scanner(const QStringList &endings, const ScanStep &perEntry)
        : perEntry(perEntry)
    {
        // Upper-cased once here; endsWithWithoutCase() then folds only the name's side and relies
        // on this.
        for (const QString &ending : endings)
            wantedEndings.push_back(asciiUpper(QFile::encodeName(ending)));
    }

    // `directory` ends with "/". False once the scan is called off.
    bool scan(const QByteArray &directory)
    {
        DirectoryListing entries(directory);
        // A directory that cannot be listed returns true so that its parent goes on with the next
        // entry; false is kept for calling the scan off.
        switch (entries.failure()) {
        case DirectoryListing::Failure::None:
            break;
        case DirectoryListing::Failure::Gone:
            // One that is gone, or is no directory after all, has nothing to leave out.
            return true;
        case DirectoryListing::Failure::NameTooLong:
            ++result.pathsTooLong;
            return true;
        case DirectoryListing::Failure::Unreadable:
            ++result.unreadableDirectories;
            return true;
        }
        if (!firstVisit(entries.identity()))
            return true;
        while (const char *name = entries.nextName()) {
            // Asked before the entry is filtered, so "." and names that are left out count as
            // steps too, and a long run without finds still reaches the caller.
            if (perEntry && !perEntry(result.found.size())) {
                result.calledOff = true;
                return false;
            }
            if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
                continue;
            if (holdsLineBreak(name)) {
                ++result.namesWithLineBreaks;
                continue;
            }
            // The directory already ends in its slash, so the sum is the full path's length in
            // bytes; one equal to the limit is left out too.
            if (directory.size() + qsizetype(std::strlen(name)) >= kPathLengthLimit) {
                ++result.pathsTooLong;
                continue;
            }
            if (entries.lastIsDirectory()) {
                if (!scan(directory + name + '/'))
                    return false;
            } else if (hasWantedEnding(name)) {
                result.found.append(decodeFileName(directory + name));
            }
        }
        return true;
    }

    ScanResult result;

private:
    // Remembers the directory by device and inode; false when it was seen
    // before, which a symbolic link into the tree brings about.
    bool firstVisit(const std::optional<FileIdentity> &directory)
    {
        // A directory without an identity counts as seen and is skipped, since a loop through it
        // could not be noticed.
        return directory && visited.insert(*directory).second;
    }

    bool hasWantedEnding(const char *name) const
    {
        const size_t length = std::strlen(name);
        for (const QByteArray &ending : wantedEndings) {
            if (endsWithWithoutCase(name, length, ending))
                return true;
        }
        return false;
    }

    static bool endsWithWithoutCase(const char *name, size_t length, const QByteArray &ending)
    {
        if (length < size_t(ending.size()))
            return false;
        // The length test above keeps this inside the name: "Song.MID" has 8 bytes, the ending 4,
        // so the tail starts at byte 4.
        const char *tail = name + length - ending.size();
        for (qsizetype i = 0; i < ending.size(); ++i) {
            if (asciiUpper(tail[i]) != ending.at(i))
                return false;
        }
        return true;
    }

    std::vector<QByteArray> wantedEndings;
    // Held by reference: the caller's function has to outlive the Scanner.
    const ScanStep &perEntry;
    std::set<FileIdentity> visited;
};

} // namespace

ScanResult scanDirectory(const QString &directory, const QStringList &endings, const ScanStep &perEntry)
{
    const QString start = trimmedDirectory(directory);
    // An empty name would mean the root of the whole file system, and a line
    // break in it would be in every path found, none of which could be stored.
    if (start.isEmpty() || start.contains(QLatin1Char('\r')) || start.contains(QLatin1Char('\n')))
        return {};
    QByteArray encoded = encodeFileName(start);
    if (!encoded.endsWith('/'))
        encoded += '/';
    Scanner scanner(endings, perEntry);
    scanner.scan(encoded);
    return scanner.result;
}

QString leftOutNotice(const ScanResult &result)
{
    QStringList reasons;
    if (result.namesWithLineBreaks > 0)
        reasons << QStringLiteral("%1 with a line break in the name").arg(result.namesWithLineBreaks);
    if (result.pathsTooLong > 0)
        reasons << QStringLiteral("%1 with a path too long to open").arg(result.pathsTooLong);
    if (result.unreadableDirectories > 0)
        reasons << QStringLiteral("%1 directories that could not be read").arg(result.unreadableDirectories);
    if (reasons.isEmpty())
        return {};
    return QStringLiteral("Left out of the play list: %1.").arg(reasons.join(QStringLiteral(", ")));
}
