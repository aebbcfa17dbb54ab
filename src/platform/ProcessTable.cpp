#include "platform/ProcessTable.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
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

ProcessId pidOfEntry(const char *name)
{
    if (*name < '1' || *name > '9')
        return 0;
    char *end = nullptr;
    const long value = strtol(name, &end, 10);
    return *end == '\0' ? ProcessId(value) : 0;
}

bool ownedBy(int procFd, const char *entry, uid_t user)
{
    struct stat info;
    return fstatat(procFd, entry, &info, 0) == 0 && info.st_uid == user;
}

// What one read of /proc/<pid>/stat tells: everything the probe needs.
struct StatFields
{
    bool named = false; // the process's name is the one asked for
    char state = 0;
    ProcessId parent = 0;
    unsigned long long startTicks = 0; // clock ticks after boot
};

constexpr int kStateField = 3;
constexpr int kParentField = 4;
constexpr int kStartTimeField = 22;

// `entry` is the pid as text, relative to `procFd`.
bool readStat(int procFd, const char *entry, const QByteArray &name, StatFields &fields)
{
    char path[32];
    char text[1024];
    snprintf(path, sizeof path, "%s/stat", entry);
    const ssize_t n = readProcFile(procFd, path, text, sizeof text - 1);
    if (n <= 0)
        return false;
    text[n] = '\0';
    // "pid (name) state ppid ...": the name may itself hold blanks and ')',
    // so the fields after it start at the last ')'.
    const char *open = strchr(text, '(');
    const char *close = strrchr(text, ')');
    if (!open || !close || close < open || close[1] != ' ')
        return false;
    const auto nameLength = size_t(close - open - 1);
    fields.named = nameLength == size_t(name.size()) && memcmp(open + 1, name.constData(), nameLength) == 0;
    const char *field = close + 2;
    fields.state = *field;
    for (int number = kStateField; number < kStartTimeField; ++number) {
        field = strchr(field, ' ');
        if (!field)
            return false;
        ++field;
        if (number + 1 == kParentField)
            fields.parent = ProcessId(strtol(field, nullptr, 10));
    }
    fields.startTicks = strtoull(field, nullptr, 10);
    return true;
}

bool isEndedState(char state)
{
    return state == 0 || state == 'Z' || state == 'X';
}

bool readStatOf(ProcessId pid, const QByteArray &name, StatFields &fields)
{
    char entry[16];
    snprintf(entry, sizeof entry, "%d", int(pid));
    const int proc = open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (proc < 0)
        return false;
    const bool read = readStat(proc, entry, name, fields);
    close(proc);
    return read;
}

qint64 millisecondsSinceBoot()
{
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// The id the kernel gave the newest process or thread of this pid namespace:
// the last field of /proc/loadavg, read from an open file. 0 when it cannot
// be read.
ProcessId lastCreatedPid(int loadAverageFd)
{
    char text[128];
    const ssize_t n = pread(loadAverageFd, text, sizeof text - 1, 0);
    if (n <= 0)
        return 0;
    text[n] = '\0';
    const char *last = strrchr(text, ' ');
    return last ? ProcessId(strtol(last + 1, nullptr, 10)) : 0;
}

// Calls visit(name, inode) for every entry of the open directory, from its
// start.
template<typename Visit>
void forEachEntry(int dirFd, Visit visit)
{
    if (lseek(dirFd, 0, SEEK_SET) != 0)
        return;
    alignas(dirent64) char buffer[32 * 1024];
    ssize_t n;
    while ((n = getdents64(dirFd, buffer, sizeof buffer)) > 0) {
        for (ssize_t at = 0; at < n;) {
            const auto *entry = reinterpret_cast<const dirent64 *>(buffer + at);
            visit(entry->d_name, quint64(entry->d_ino));
            at += entry->d_reclen;
        }
    }
}

qint64 ticksToMilliseconds(unsigned long long ticks)
{
    static const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    return qint64(ticks * 1000 / (unsigned long long)ticksPerSecond);
}

} // namespace

namespace ProcessTable {

char stateOf(ProcessId pid)
{
    StatFields fields;
    return readStatOf(pid, {}, fields) ? fields.state : 0;
}

bool hasEnded(ProcessId pid)
{
    return isEndedState(stateOf(pid));
}

QList<ProcessId> processesNamed(const QByteArray &name)
{
    QList<ProcessId> found;
    DIR *proc = opendir("/proc");
    if (!proc)
        return found;
    const uid_t user = getuid();
    while (const dirent *entry = readdir(proc)) {
        const ProcessId pid = pidOfEntry(entry->d_name);
        StatFields fields;
        if (pid != 0 && readStat(dirfd(proc), entry->d_name, name, fields) && fields.named
            && !isEndedState(fields.state) && ownedBy(dirfd(proc), entry->d_name, user))
            found.append(pid);
    }
    closedir(proc);
    std::sort(found.begin(), found.end());
    return found;
}

bool isRunningAs(ProcessId pid, const QByteArray &name)
{
    StatFields fields;
    return readStatOf(pid, name, fields) && fields.named && !isEndedState(fields.state);
}

bool anyProcessNamed(const QByteArray &name)
{
    return !processesNamed(name).isEmpty();
}

void killAllNamed(const QByteArray &name)
{
    for (const ProcessId pid : processesNamed(name))
        kill(pid, SIGKILL);
}

void suspend(ProcessId pid)
{
    kill(pid, SIGSTOP);
}

void resume(ProcessId pid)
{
    kill(pid, SIGCONT);
}

struct NameWatch::Probe
{
    int procFd;
    qint64 nowMs;
    ProcessId self;
    uid_t user;
};

NameWatch::NameWatch(const QByteArray &name, NameWatchTiming timing)
    : m_name(name)
    , m_timing(timing)
{
}

bool NameWatch::mustRead(const Known &known, quint64 inode, const Probe &probe) const
{
    return known.inode != inode || known.named || known.parent == probe.self
           || probe.nowMs - known.startMs < m_timing.youngMs || probe.nowMs >= known.readAgainAtMs;
}

// Puts what is known of `pid` into the listing of this probe, reading the
// process when it must; true when it is a running process of the user under
// the name watched.
bool NameWatch::keep(const Probe &probe, ProcessId pid, quint64 inode, const Known *before)
{
    if (before && !mustRead(*before, inode, probe)) {
        m_listing.push_back(*before);
        return false;
    }
    char entry[16];
    snprintf(entry, sizeof entry, "%d", int(pid));
    ++m_lastReads;
    StatFields fields;
    if (!readStat(probe.procFd, entry, m_name, fields))
        return false; // it has ended and is gone
    // Spread over the second half of the allowed time, so that the processes
    // read together at the first probe are not all read again together; a
    // hash of the id, as ids often come in a row.
    const quint32 half = std::max(1, m_timing.rereadWithinMs / 2);
    const qint64 readAgainAtMs = probe.nowMs + m_timing.rereadWithinMs - half + (quint32(pid) * 2654435761u) % half;
    m_listing.push_back(
        Known{pid, inode, fields.parent, ticksToMilliseconds(fields.startTicks), readAgainAtMs, fields.named});
    return fields.named && !isEndedState(fields.state) && ownedBy(probe.procFd, entry, probe.user);
}

bool NameWatch::anyRunning()
{
    if (m_procFd < 0)
        m_procFd = open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_loadAverageFd < 0)
        m_loadAverageFd = openat(m_procFd, "loadavg", O_RDONLY | O_CLOEXEC);
    if (m_procFd < 0) {
        m_known.clear();
        return false;
    }
    const Probe probe{m_procFd, millisecondsSinceBoot(), getpid(), getuid()};
    // Read before the walk: a process made during the walk makes the next
    // probe walk again.
    const ProcessId lastCreated = lastCreatedPid(m_loadAverageFd);
    m_lastListed = lastCreated == 0 || lastCreated != m_lastCreatedPid || probe.nowMs >= m_listAgainAtMs;
    m_lastCreatedPid = lastCreated;
    m_lastReads = 0;
    m_listing.clear();
    bool found = false;
    if (m_lastListed) {
        m_listAgainAtMs = probe.nowMs + m_timing.rereadWithinMs;
        size_t old = 0;
        forEachEntry(m_procFd, [&](const char *name, quint64 inode) {
            const ProcessId pid = pidOfEntry(name);
            if (pid == 0)
                return;
            while (old < m_known.size() && m_known[old].pid < pid)
                ++old;
            const Known *before = old < m_known.size() && m_known[old].pid == pid ? &m_known[old] : nullptr;
            found = keep(probe, pid, inode, before) || found;
        });
    } else {
        // No process was made since the last walk: the known ones are all
        // there are, less those that have ended.
        for (const Known &known : m_known)
            found = keep(probe, known.pid, known.inode, &known) || found;
    }
    m_known.swap(m_listing);
    return found;
}

NameWatch::~NameWatch()
{
    if (m_loadAverageFd >= 0)
        close(m_loadAverageFd);
    if (m_procFd >= 0)
        close(m_procFd);
}

} // namespace ProcessTable
