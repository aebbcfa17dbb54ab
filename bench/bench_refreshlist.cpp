// The renderer probe against `pgrep -x timidity.exe` on the same machine:
// one probe each, many rounds. Prints ours / pgrep; below 1.0 is faster.
#include "platform/ProcessTable.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    constexpr int kRounds = 200;
    qint64 oursNs = 0;
    qint64 pgrepNs = 0;
    int found = 0;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        found += ProcessTable::anyProcessNamed("timidity.exe") ? 1 : 0;
        oursNs += timer.nsecsElapsed();

        timer.restart();
        QProcess pgrep;
        pgrep.start(QStringLiteral("pgrep"), {QStringLiteral("-x"), QStringLiteral("timidity.exe")});
        pgrep.waitForFinished();
        pgrepNs += timer.nsecsElapsed();
    }
    std::printf("probe: %.1f us per call; pgrep: %.1f us per call (%d rounds, renderer seen %d times)\n",
                oursNs / 1000.0 / kRounds, pgrepNs / 1000.0 / kRounds, kRounds, found);
    std::printf("probe / pgrep: %.3f\n", double(oursNs) / double(pgrepNs));
    return 0;
}
