#include "platform/ChildProcess.h"

#include <QProcess>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

void prepareChildStart(QProcess &process, int standardOutput, char *const *argv)
{
    const pid_t programPid = ::getpid();
    // Runs in the child between fork and exec: only async-signal-safe calls.
    process.setChildProcessModifier([standardOutput, programPid, argv] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != programPid) // the program died before the line above
            ::_exit(127);
        if (standardOutput >= 0)
            ::dup2(standardOutput, STDOUT_FILENO);
        ::execv(argv[0], argv);
    });
}
