/*
 * Deletes stale files from one folder in two steps. It first collects candidates by name, type,
 * owner and age, then removes those whose device and inode are not among the files the named
 * processes have open. Both steps work through one directory descriptor, so they stay in the same
 * folder even if its path is renamed meanwhile. A folder that cannot be opened counts as nothing
 * removed.
 */
#include "platform/Leftovers.h"

#include "platform/FileNames.h"
#include "platform/ProcessTable.h"

#include <QList>
#include <QSet>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Identity = QPair<quint64, quint64>; // device, inode

struct Candidate
{
    QByteArray name;
    Identity identity;
};

QList<Candidate> candidatesIn(int directory, const std::function<bool(QByteArrayView)> &isLeftover,
                              qint64 changedBeforeSecs)
{
    QList<Candidate> found;
    // closedir() also closes the descriptor under the stream, so the stream gets a duplicate and
    // `directory` stays usable for unlinkat().
    DIR *stream = ::fdopendir(::dup(directory));
    if (!stream)
        return found;
    while (const dirent *entry = ::readdir(stream)) {
        const QByteArrayView name(entry->d_name);
        if (!isLeftover(name))
            continue;
        struct stat status = {};
        // The age limit is exclusive: with changedBeforeSecs at 1000, a file changed at 999 is a
        // candidate and one changed at 1000 is not.
        if (::fstatat(directory, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(status.st_mode)
            || status.st_uid != ::getuid() || status.st_mtime >= changedBeforeSecs)
            continue;
        found.append({name.toByteArray(), {quint64(status.st_dev), quint64(status.st_ino)}});
    }
    ::closedir(stream);
    return found;
}

// The files the processes named `name` have open.
QSet<Identity> filesOpenBy(const QByteArray &name)
{
    QSet<Identity> open;
    for (const pid_t pid : ProcessTable::processesNamed(name)) {
        const QByteArray fdDir = "/proc/" + QByteArray::number(pid) + "/fd/";
        DIR *stream = ::opendir(fdDir.constData());
        // A process that ended after it was listed has no fd directory any more and holds nothing
        // open.
        if (!stream)
            continue;
        while (const dirent *entry = ::readdir(stream)) {
            struct stat status = {};
            // stat() follows the fd link to the open file itself, so the identity matches whatever
            // path the process opened it by.
            if (entry->d_name[0] != '.' && ::stat((fdDir + entry->d_name).constData(), &status) == 0)
                open.insert({quint64(status.st_dev), quint64(status.st_ino)});
        }
        ::closedir(stream);
    }
    return open;
}

} // namespace

int removeLeftoverFiles(const QString &folder, const std::function<bool(QByteArrayView name)> &isLeftover,
                        qint64 changedBeforeSecs, const QByteArray &heldOpenBy)
{
    const int directory = ::open(encodeFileName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory < 0)
        return 0;
    int removed = 0;
    const QList<Candidate> candidates = candidatesIn(directory, isLeftover, changedBeforeSecs);
    if (!candidates.isEmpty()) {
        // Read after the candidates were collected, so a file opened in between still counts as
        // held. Without candidates the walk through /proc is saved.
        const QSet<Identity> held = filesOpenBy(heldOpenBy);
        for (const Candidate &candidate : candidates) {
            if (!held.contains(candidate.identity) && ::unlinkat(directory, candidate.name.constData(), 0) == 0)
                ++removed;
        }
    }
    ::close(directory);
    return removed;
}
