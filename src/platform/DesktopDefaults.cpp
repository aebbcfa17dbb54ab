/*
 * Asks and sets the desktop's MIDI default by running xdg-mime as a child process. MidiFileDefault
 * builds the argument lists and hands them to the runner it was constructed with. runCommand, the
 * default runner, blocks the calling thread and gives a result when the tool exits by itself,
 * whatever its exit code, so judging the code is left to the two callers.
 */
#include "platform/DesktopDefaults.h"

#include <QProcess>
#include <QStandardPaths>

namespace {
// xdg-mime is a shell script that reads a few small files; a desktop that
// takes longer than this is not answering.
constexpr int kCommandTimeoutMs = 10000;
const QString kXdgMime = QStringLiteral("xdg-mime");
} // namespace

std::optional<CommandOutput> runCommand(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // A tool that reads standard input gets end of file at once instead of waiting for the
    // timeout.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(kCommandTimeoutMs))
        return std::nullopt;
    // Starting and finishing have a limit each, so one call can block for up to twice
    // kCommandTimeoutMs.
    if (!process.waitForFinished(kCommandTimeoutMs)) {
        process.kill();
        // Waits for the killed child to be gone before the QProcess is destroyed.
        process.waitForFinished();
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return CommandOutput{process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

MidiFileDefault::MidiFileDefault(CommandRunner run)
    : m_run(std::move(run))
{
}

bool MidiFileDefault::desktopEntryInstalled()
{
    return !QStandardPaths::locate(QStandardPaths::ApplicationsLocation, kDesktopEntry).isEmpty();
}

std::optional<bool> MidiFileDefault::isVelquint() const
{
    // audio/x-midi is set along with audio/midi; files are mostly the former.
    const std::optional<CommandOutput> answer =
        m_run(kXdgMime, {QStringLiteral("query"), QStringLiteral("default"), kMimeTypes.first()});
    if (!answer || answer->exitCode != 0)
        return std::nullopt;
    // The tool ends its answer with a newline, hence the trimming. Exit code 0 with no output
    // means that no default is set, which gives false rather than nothing.
    return answer->standardOutput.trimmed() == kDesktopEntry.toUtf8();
}

QString MidiFileDefault::makeVelquint() const
{
    const std::optional<CommandOutput> answer =
        m_run(kXdgMime, QStringList{QStringLiteral("default"), kDesktopEntry} + kMimeTypes);
    if (!answer)
        return QStringLiteral("%1 could not be run.").arg(kXdgMime);
    if (answer->exitCode != 0) {
        const QString said = QString::fromLocal8Bit(answer->standardError.trimmed());
        return said.isEmpty() ? QStringLiteral("%1 ended with code %2.").arg(kXdgMime).arg(answer->exitCode) : said;
    }
    return {};
}
