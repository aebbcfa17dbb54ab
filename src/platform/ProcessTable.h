#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <vector>

// A process id, as the system gives it.
using ProcessId = qint64;

// What the program knows of running processes: it asks the process list
// afresh every time and keeps no handle of its own. Only processes of the
// current user that have not ended count; an ended child that its parent has
// not reaped yet (a zombie) is no longer running.
namespace ProcessTable {

// Ids of the running processes whose name (the file they were started by, as
// the kernel keeps it: at most 15 bytes) is exactly `name`, lowest id first.
// Reads every process of the machine once.
QList<ProcessId> processesNamed(const QByteArray &name);

// True while at least one such process runs. Reads every process once.
bool anyProcessNamed(const QByteArray &name);

// True once the process is gone or has ended without being reaped yet.
bool hasEnded(ProcessId pid);

// True while process `pid` runs (not ended) under the name `name`.
bool isRunningAs(ProcessId pid, const QByteArray &name);

// Sends SIGKILL to every such process and returns at once.
void killAllNamed(const QByteArray &name);

// Stops and continues a whole process (all its threads).
void suspend(ProcessId pid);
void resume(ProcessId pid);

// The state letter of /proc/<pid>/stat ('R', 'S', 'T', 'Z', ...), or 0 when
// the process is gone.
char stateOf(ProcessId pid);

// How long NameWatch keeps reading a new process at every probe, and how
// long it may leave any other process unread.
struct NameWatchTiming
{
    int youngMs = 2000;
    int rereadWithinMs = 10000;
};

// Answers anyProcessNamed() again and again, ten times a second while music
// plays, at a cost that hardly grows with the number of processes on the
// machine. It remembers what each process was at its last read, so most
// processes are not read again; a process is read at every probe while its
// name could still change under the same id in the way renderers come to
// be:
// - it is named `name` (it may end or change its name again);
// - it is a child of this program (the program's own renderers take their
//   name by exec, some time after the fork that made them);
// - it started less than `youngMs` ago (a shell or a launcher elsewhere
//   forks and then execs the renderer, normally at once);
// - it is new, or its id was taken over by another process (the /proc
//   entry's inode changed).
// Every other process is read again at most `rereadWithinMs` after its last
// read, so one that execs into the name long after it started (a script
// ending in `exec timidity.exe`) is found within that time.
// The process list itself is walked only when a process was created since
// the last walk (the kernel tells the last id it gave out), and at least
// once every `rereadWithinMs`; otherwise the processes known are looked at.
class NameWatch
{
public:
    explicit NameWatch(const QByteArray &name, NameWatchTiming timing = NameWatchTiming());
    ~NameWatch();
    NameWatch(const NameWatch &) = delete;
    NameWatch &operator=(const NameWatch &) = delete;

    // True while at least one process of the current user named `name`
    // runs (not ended).
    bool anyRunning();

    // How many processes the last probe read, and whether it walked the
    // whole list; for measuring.
    int lastProbeReads() const { return m_lastReads; }
    bool lastProbeListed() const { return m_lastListed; }

private:
    struct Known
    {
        ProcessId pid = 0;
        quint64 inode = 0; // of /proc/<pid>: a new process under an old id has another
        ProcessId parent = 0;
        qint64 startMs = 0;       // since boot
        qint64 readAgainAtMs = 0; // since boot
        bool named = false;
    };
    struct Probe;
    bool mustRead(const Known &known, quint64 inode, const Probe &probe) const;
    bool keep(const Probe &probe, ProcessId pid, quint64 inode, const Known *before);

    QByteArray m_name;
    NameWatchTiming m_timing;
    // Kept open: opening them costs as much as reading them.
    int m_procFd = -1;
    int m_loadAverageFd = -1;
    ProcessId m_lastCreatedPid = 0;
    qint64 m_listAgainAtMs = 0;
    int m_lastReads = 0;
    bool m_lastListed = false;
    std::vector<Known> m_known;   // by ascending pid, as /proc lists them
    std::vector<Known> m_listing; // the probe in progress; kept for its memory
};

} // namespace ProcessTable
