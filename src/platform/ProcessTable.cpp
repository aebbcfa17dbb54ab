#include "platform/ProcessTable.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads a small /proc file into buf; returns the byte count or -1. The path
// is relative to `procFd` when that is an open /proc.
ssize_t readProcFile(int procFd, const char *path, char *buf, size_t size)
{
    const int fd = openat(procFd, path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    ssize_t n;
    do {
        n = read(fd, buf, size);
    } while (n < 0 && errno == EINTR);
    close(fd);
    return n;
}

pid_t pidOfEntry(const char *name)
{
    if (*name < '1' || *name > '9')
        return 0;
    char *end = nullptr;
    const long value = strtol(name, &end, 10);
    return *end == '\0' ? pid_t(value) : 0;
}

bool ownedByCurrentUser(int procFd, const char *entry)
{
    struct stat info;
    return fstatat(procFd, entry, &info, 0) == 0 && info.st_uid == getuid();
}

bool hasName(int procFd, const char *entry, const QByteArray &name)
{
    char path[sizeof(dirent::d_name) + 8];
    char comm[64];
    snprintf(path, sizeof path, "%s/comm", entry);
    ssize_t n = readProcFile(procFd, path, comm, sizeof comm - 1);
    if (n <= 0)
        return false;
    if (comm[n - 1] == '\n')
        --n;
    return QByteArray::fromRawData(comm, n) == name;
}

} // namespace

namespace ProcessTable {

char stateOf(pid_t pid)
{
    char path[64];
    char stat[512];
    snprintf(path, sizeof path, "/proc/%d/stat", int(pid));
    const ssize_t n = readProcFile(AT_FDCWD, path, stat, sizeof stat - 1);
    if (n <= 0)
        return 0;
    stat[n] = '\0';
    // The name in parentheses may itself hold blanks and ')': the state
    // follows the last ')'.
    const char *close = strrchr(stat, ')');
    return close && close[1] == ' ' ? close[2] : 0;
}

bool hasEnded(pid_t pid)
{
    const char state = stateOf(pid);
    return state == 0 || state == 'Z' || state == 'X';
}

QList<pid_t> processesNamed(const QByteArray &name)
{
    QList<pid_t> found;
    DIR *proc = opendir("/proc");
    if (!proc)
        return found;
    while (const dirent *entry = readdir(proc)) {
        const pid_t pid = pidOfEntry(entry->d_name);
        if (pid == 0 || !hasName(dirfd(proc), entry->d_name, name) || !ownedByCurrentUser(dirfd(proc), entry->d_name))
            continue;
        if (!hasEnded(pid))
            found.append(pid);
    }
    closedir(proc);
    std::sort(found.begin(), found.end());
    return found;
}

bool isRunningAs(pid_t pid, const QByteArray &name)
{
    char entry[32];
    snprintf(entry, sizeof entry, "/proc/%d", int(pid));
    return !hasEnded(pid) && hasName(AT_FDCWD, entry, name);
}

bool anyProcessNamed(const QByteArray &name)
{
    return !processesNamed(name).isEmpty();
}

void killAllNamed(const QByteArray &name)
{
    for (const pid_t pid : processesNamed(name))
        kill(pid, SIGKILL);
}

void suspend(pid_t pid)
{
    kill(pid, SIGSTOP);
}

void resume(pid_t pid)
{
    kill(pid, SIGCONT);
}

} // namespace ProcessTable
