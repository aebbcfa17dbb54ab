// The renderer probe against a plain look through /proc in the same process.
// The probe runs as the program calls it while it waits, ten times a second
// for several seconds. The reference does what any program would to learn
// whether a process of that name runs: read every /proc/<pid>/comm once and
// compare, with no process started and nothing kept between looks; so the
// ratio shows what the probe saves by what it keeps. `pgrep -x`, which also
// starts a process, stays as context. Measured on the machine as it is, then
// with 400 more sleeping processes of the user and a renderer among them.
// Prints ours / plain look; below 1.0 is cheaper. Costs are CPU time, the
// children's included (pgrep).
#include "BenchBusyMachine.h"
#include "platform/ProcessTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int kRounds = 60;
constexpr int kReferenceRounds = 20;
constexpr int kProbeIntervalMs = 100;
constexpr int kSleepers = 400;

struct Costs
{
    int processes = 0;
    double firstProbeUs = 0;
    double probeUs = 0; // per call, after the first
    double readsPerProbe = 0;
    double fullScanUs = 0;
    double plainLookUs = 0;
    double pgrepUs = 0;
    int seen = 0; // probes that saw a renderer
};

// Whether a process named `name` runs, as a plain loop over /proc sees it.
bool plainLook(const char *name)
{
    DIR *proc = opendir("/proc");
    if (!proc)
        return false;
    bool found = false;
    while (const dirent *entry = readdir(proc)) {
        if (entry->d_name[0] < '1' || entry->d_name[0] > '9')
            continue;
        char path[sizeof("/proc//comm") + sizeof entry->d_name];
        std::snprintf(path, sizeof path, "/proc/%s/comm", entry->d_name);
        const int fd = open(path, O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        char comm[32];
        ssize_t length = read(fd, comm, sizeof comm - 1);
        close(fd);
        if (length > 0 && comm[length - 1] == '\n')
            --length;
        if (length > 0) {
            comm[length] = '\0';
            found = found || std::strcmp(comm, name) == 0;
        }
    }
    closedir(proc);
    return found;
}

int processCount()
{
    return QDir(QStringLiteral("/proc")).entryList({QStringLiteral("[1-9]*")}, QDir::Dirs).size();
}

qint64 cpuNanoseconds()
{
    timespec self{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &self);
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    return qint64(self.tv_sec) * 1000000000 + self.tv_nsec
           + (qint64(children.ru_utime.tv_sec) + children.ru_stime.tv_sec) * 1000000000
           + (qint64(children.ru_utime.tv_usec) + children.ru_stime.tv_usec) * 1000;
}

// CPU time of the action, its child processes' included: the machine is
// shared, so the wall time would count other programs' turns.
template<typename Action>
qint64 nanoseconds(Action action)
{
    const qint64 before = cpuNanoseconds();
    action();
    return cpuNanoseconds() - before;
}

Costs measure()
{
    Costs costs;
    costs.processes = processCount();
    // The probe alone, as a waiting Play calls it.
    ProcessTable::NameWatch watch("timidity.exe");
    qint64 probeNs = 0, reads = 0;
    for (int round = 0; round < kRounds; ++round) {
        bool seen = false;
        const qint64 ns = nanoseconds([&] { seen = watch.anyRunning(); });
        costs.seen += seen ? 1 : 0;
        if (round == 0) {
            costs.firstProbeUs = ns / 1000.0;
        } else {
            probeNs += ns;
            reads += watch.lastProbeReads();
        }
        QThread::msleep(kProbeIntervalMs);
    }
    costs.probeUs = probeNs / 1000.0 / (kRounds - 1);
    costs.readsPerProbe = double(reads) / (kRounds - 1);

    // The references, each a whole look at the process list.
    qint64 fullScanNs = 0, plainLookNs = 0, pgrepNs = 0;
    for (int round = 0; round < kReferenceRounds; ++round) {
        fullScanNs += nanoseconds([] { ProcessTable::anyProcessNamed("timidity.exe"); });
        plainLookNs += nanoseconds([] { plainLook("timidity.exe"); });
        pgrepNs += nanoseconds([] {
            QProcess pgrep;
            pgrep.start(QStringLiteral("pgrep"), {QStringLiteral("-x"), QStringLiteral("timidity.exe")});
            pgrep.waitForFinished();
        });
    }
    costs.fullScanUs = fullScanNs / 1000.0 / kReferenceRounds;
    costs.plainLookUs = plainLookNs / 1000.0 / kReferenceRounds;
    costs.pgrepUs = pgrepNs / 1000.0 / kReferenceRounds;
    return costs;
}

void report(const char *machine, const Costs &costs)
{
    std::printf("%s: %d processes; renderer seen by %d of %d probes\n", machine, costs.processes, costs.seen, kRounds);
    std::printf("  probe: %.1f us per call (first %.1f us, then %.1f processes read per call); "
                "our full scan (every process read once): %.1f us; plain look through /proc: %.1f us; "
                "pgrep -x (context): %.1f us\n",
                costs.probeUs, costs.firstProbeUs, costs.readsPerProbe, costs.fullScanUs, costs.plainLookUs,
                costs.pgrepUs);
    std::printf("  probe / plain look: %.4f; full scan / plain look: %.4f; probe / pgrep: %.4f\n",
                costs.probeUs / costs.plainLookUs, costs.fullScanUs / costs.plainLookUs, costs.probeUs / costs.pgrepUs);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const Costs before = measure();
    report("this machine", before);

    // The renderer: a sleeping process under the renderer's name.
    QTemporaryDir dir;
    const QString renderer = dir.filePath(QStringLiteral("timidity.exe"));
    if (!QFile::link(QStandardPaths::findExecutable(QStringLiteral("sleep")), renderer))
        return 1;
    Bench::BusyMachine busy(kSleepers, QFile::encodeName(renderer));
    if (!busy.started())
        return 1;
    const Costs after = measure();
    report("with 400 sleeping processes and a renderer", after);
    std::printf("probe cost growth: %.2fx for %.2fx the processes\n", after.probeUs / before.probeUs,
                double(after.processes) / before.processes);
    return 0;
}
