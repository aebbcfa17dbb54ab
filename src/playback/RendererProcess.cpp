#include "playback/RendererProcess.h"

#include "platform/FileNames.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pty.h>
#include <sys/prctl.h>
#include <termios.h>
#include <unistd.h>

namespace {
constexpr int kCollectWaitMs = 1000;

void setFlags(int fd, bool nonBlocking)
{
    ::fcntl(fd, F_SETFD, ::fcntl(fd, F_GETFD) | FD_CLOEXEC);
    if (nonBlocking)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}
} // namespace

RendererProcess::RendererProcess(QObject *parent)
    : QObject(parent)
{
    connect(&m_process, &QProcess::readyReadStandardOutput, this, &RendererProcess::readPipes);
    connect(&m_process, &QProcess::readyReadStandardError, this, &RendererProcess::readPipes);
}

RendererProcess::~RendererProcess()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(kCollectWaitMs);
    }
    closeTerminalSide();
    if (m_terminal >= 0)
        ::close(m_terminal);
}

void RendererProcess::openTerminal()
{
    // Raw: no "\r" added to each line end, nothing echoed.
    termios mode{};
    ::cfmakeraw(&mode);
    int ours = -1, theirs = -1;
    if (::openpty(&ours, &theirs, nullptr, &mode, nullptr) != 0)
        return; // the renderer's output then goes through a pipe, held back but whole
    setFlags(ours, true);
    setFlags(theirs, false);
    m_terminal = ours;
    m_rendererSide = theirs;
    m_terminalReady = new QSocketNotifier(m_terminal, QSocketNotifier::Read, this);
    connect(m_terminalReady, &QSocketNotifier::activated, this, &RendererProcess::readTerminal);
}

void RendererProcess::closeTerminalSide()
{
    if (m_rendererSide >= 0)
        ::close(m_rendererSide);
    m_rendererSide = -1;
}

bool RendererProcess::start(const QString &program, const QStringList &arguments)
{
    openTerminal();
    if (m_rendererSide >= 0)
        m_process.setStandardOutputFile(QProcess::nullDevice()); // replaced by the terminal below
    const int terminal = m_rendererSide;
    const pid_t programPid = ::getpid();
    // A file name that is not UTF-8 must reach the renderer byte for byte,
    // where QProcess would turn those bytes into U+FFFD: the child starts the
    // renderer itself with the bytes made here. Should that fail, QProcess's
    // own start reports why.
    m_rawArguments = {encodeFileName(program)};
    for (const QString &argument : arguments)
        m_rawArguments << encodeFileName(argument);
    m_rawArgv.clear();
    for (QByteArray &argument : m_rawArguments)
        m_rawArgv.push_back(argument.data());
    m_rawArgv.push_back(nullptr);
    char *const *argv = m_rawArgv.data();
    // Runs in the child between fork and exec: only async-signal-safe calls.
    m_process.setChildProcessModifier([terminal, programPid, argv] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != programPid) // the program died before the line above
            ::_exit(127);
        if (terminal >= 0)
            ::dup2(terminal, STDOUT_FILENO);
        ::execv(argv[0], argv);
    });
    m_process.start(program, arguments);
    // Once started, the renderer runs under its own name: the process probe sees it.
    const bool started = m_process.waitForStarted();
    closeTerminalSide();
    return started;
}

void RendererProcess::readTerminal()
{
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(m_terminal, buffer, sizeof buffer);
        if (got > 0) {
            m_output.append(RendererOutput::Channel::Output, QByteArray(buffer, got));
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        if (got == 0 || errno != EAGAIN)
            m_terminalReady->setEnabled(false); // the renderer's side is closed: it has ended
        return;
    }
}

void RendererProcess::readPipes()
{
    m_output.append(RendererOutput::Channel::Output, m_process.readAllStandardOutput());
    m_output.append(RendererOutput::Channel::Error, m_process.readAllStandardError());
}

void RendererProcess::collect()
{
    if (m_process.state() != QProcess::NotRunning)
        m_process.waitForFinished(kCollectWaitMs);
    if (m_terminal >= 0)
        readTerminal();
    readPipes();
    m_output.finish();
}

bool RendererProcess::endedNormally() const
{
    return m_process.state() == QProcess::NotRunning && m_process.exitStatus() == QProcess::NormalExit &&
           m_process.exitCode() == 0;
}
