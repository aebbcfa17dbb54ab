#pragma once

#include "platform/ProcessTable.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QThread>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace Bench {

// Processes of the user that sleep, as a desktop has hundreds of, started by
// a shell of their own, so that they are not the benchmark's children, and
// ended together with it. `rendererPath`, when given, is started among them
// (halfway), as a renderer someone else started. They all share the
// process group of the first shell, whose id is kept.
class BusyMachine
{
public:
    explicit BusyMachine(int sleepers, const QByteArray &rendererPath = {})
    {
        // The shell that starts them runs in the background of one that
        // ends at once, so none of them is a child of the benchmark.
        const QByteArray script = "(i=0; while [ $i -lt " + QByteArray::number(sleepers)
                                  + " ]; do"
                                    " sleep 100000 & i=$((i+1));"
                                    " if [ $i -eq "
                                  + QByteArray::number(sleepers / 2)
                                  + " ] && [ -n \"$1\" ];"
                                    " then \"$1\" 100000 & fi; done; wait) &";
        const char *argv[] = {"sh", "-c", script.constData(), "sh", rendererPath.constData(), nullptr};
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        // Its own process group: one signal ends the shell and all it started.
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
        if (posix_spawn(&m_shell, "/bin/sh", nullptr, &attributes, const_cast<char **>(argv), environ) != 0)
            m_shell = 0;
        posix_spawnattr_destroy(&attributes);
        if (m_shell > 0)
            waitpid(m_shell, nullptr, 0);
        waitUntilRunning(sleepers);
        // A desktop's processes are mostly old, and the probe reads the new
        // ones at every call for a while.
        QThread::msleep(ProcessTable::NameWatchTiming().youngMs + 500);
    }

    ~BusyMachine()
    {
        if (m_shell <= 0)
            return;
        kill(-m_shell, SIGKILL);
    }

    BusyMachine(const BusyMachine &) = delete;
    BusyMachine &operator=(const BusyMachine &) = delete;

    bool started() const { return m_shell > 0; }

private:
    void waitUntilRunning(int sleepers) const
    {
        QElapsedTimer waited;
        waited.start();
        while (started() && waited.elapsed() < 30000 && ProcessTable::processesNamed("sleep").size() < sleepers)
            QThread::msleep(20);
    }

    pid_t m_shell = 0;
};

} // namespace Bench
