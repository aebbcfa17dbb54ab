#include "playlist/DirectoryScan.h"

#include "platform/FileNames.h"

#include <QFile>
#include <QScopeGuard>

#include <cerrno>
#include <climits>
#include <cstring>
#include <set>
#include <utility>

#include <dirent.h>
#include <sys/stat.h>

namespace {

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
    Scanner(const QString &extension, const ScanStep &perEntry)
        : wantedExtension(asciiUpper(QFile::encodeName(extension)))
        , perEntry(perEntry)
    {
    }

    // `directory` ends with "/". False once the scan is called off.
    bool scan(const QByteArray &directory)
    {
        DIR *entries = opendir(directory.constData());
        if (!entries) {
            // One that is gone, or is no directory after all, has nothing to leave out.
            if (errno == ENAMETOOLONG)
                ++result.pathsTooLong;
            else if (errno != ENOENT && errno != ENOTDIR)
                ++result.unreadableDirectories;
            return true;
        }
        const auto closeEntries = qScopeGuard([entries] { closedir(entries); });
        if (!firstVisit(dirfd(entries)))
            return true;
        while (const dirent *entry = readdir(entries)) {
            if (perEntry && !perEntry(result.found.size())) {
                result.calledOff = true;
                return false;
            }
            const char *name = entry->d_name;
            if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
                continue;
            if (holdsLineBreak(name)) {
                ++result.namesWithLineBreaks;
                continue;
            }
            if (directory.size() + qsizetype(std::strlen(name)) >= PATH_MAX) {
                ++result.pathsTooLong;
                continue;
            }
            if (isDirectory(*entry, directory)) {
                if (!scan(directory + name + '/'))
                    return false;
            } else if (hasWantedExtension(name)) {
                result.found.append(decodeFileName(directory + name));
            }
        }
        return true;
    }

    ScanResult result;

private:
    // Remembers the directory by device and inode; false when it was seen
    // before, which a symbolic link into the tree brings about.
    bool firstVisit(int directoryDescriptor)
    {
        struct stat status;
        if (fstat(directoryDescriptor, &status) != 0)
            return false;
        return visited.insert({status.st_dev, status.st_ino}).second;
    }

    // The entry's type comes with it on most file systems; only a symbolic
    // link, or a file system that does not tell, needs a look at the target.
    static bool isDirectory(const dirent &entry, const QByteArray &directory)
    {
        if (entry.d_type == DT_DIR)
            return true;
        if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
            return false;
        const QByteArray path = directory + entry.d_name;
        struct stat status; // follows a symbolic link to what it names
        return stat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
    }

    // The extension runs from the last "." to the end; a name without a dot has none.
    bool hasWantedExtension(const char *name) const
    {
        const char *dot = std::strrchr(name, '.');
        const char *extension = dot ? dot : "";
        if (std::strlen(extension) != size_t(wantedExtension.size()))
            return false;
        for (qsizetype i = 0; i < wantedExtension.size(); ++i) {
            if (asciiUpper(extension[i]) != wantedExtension.at(i))
                return false;
        }
        return true;
    }

    const QByteArray wantedExtension;
    const ScanStep &perEntry;
    std::set<std::pair<dev_t, ino_t>> visited;
};

} // namespace

ScanResult scanDirectory(const QString &directory, const QString &extension, const ScanStep &perEntry)
{
    const QString start = trimmedDirectory(directory);
    // An empty name would mean the root of the whole file system, and a line
    // break in it would be in every path found, none of which could be stored.
    if (start.isEmpty() || start.contains(QLatin1Char('\r')) || start.contains(QLatin1Char('\n')))
        return {};
    QByteArray encoded = encodeFileName(start);
    if (!encoded.endsWith('/'))
        encoded += '/';
    Scanner scanner(extension, perEntry);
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
