#pragma once

#include <QByteArray>
#include <QList>

#include <sys/types.h>

// What the program knows of running processes: it asks the process list
// afresh every time and keeps no handle of its own. Only processes of the
// current user that have not ended count; an ended child that its parent has
// not reaped yet (a zombie) is no longer running.
namespace ProcessTable {

// Ids of the running processes whose name (the file they were started by, as
// the kernel keeps it: at most 15 bytes) is exactly `name`, lowest id first.
QList<pid_t> processesNamed(const QByteArray &name);

// True while at least one such process runs.
bool anyProcessNamed(const QByteArray &name);

// True once the process is gone or has ended without being reaped yet.
bool hasEnded(pid_t pid);

// True while process `pid` runs (not ended) under the name `name`.
bool isRunningAs(pid_t pid, const QByteArray &name);

// Sends SIGKILL to every such process and returns at once.
void killAllNamed(const QByteArray &name);

// Stops and continues a whole process (all its threads).
void suspend(pid_t pid);
void resume(pid_t pid);

// The state letter of /proc/<pid>/stat ('R', 'S', 'T', 'Z', ...), or 0 when
// the process is gone.
char stateOf(pid_t pid);

} // namespace ProcessTable
