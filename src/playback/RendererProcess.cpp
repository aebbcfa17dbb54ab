#include "playback/RendererProcess.h"

#include "platform/ChildProcess.h"
#include "platform/FileNames.h"
#include "platform/Wait.h"

#include <QSocketNotifier>

#include <limits>

namespace {
constexpr int kCollectWaitMs = 1000;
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
}

void RendererProcess::openTerminal()
{
    if (!m_terminal.open())
        return; // the renderer's output then goes through a pipe, held back but whole
    m_terminalReady = new QSocketNotifier(m_terminal.ourSide(), QSocketNotifier::Read, this);
    connect(m_terminalReady, &QSocketNotifier::activated, this, &RendererProcess::readTerminal);
}

bool RendererProcess::start(const QString &program, const QStringList &arguments)
{
    openTerminal();
    if (m_terminal.childSide() >= 0)
        m_process.setStandardOutputFile(QProcess::nullDevice()); // replaced by the terminal below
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
    prepareChildStart(m_process, m_terminal.childSide(), m_rawArgv.data());
    m_process.start(program, arguments);
    // Once started, the renderer runs under its own name: the process probe sees it.
    const bool started = m_process.waitForStarted();
    m_terminal.closeChildSide();
    return started;
}

void RendererProcess::readTerminal()
{
    char buffer[64 * 1024];
    bool arrived = false;
    for (;;) {
        const qsizetype got = m_terminal.readNow(buffer, sizeof buffer);
        if (got > 0) {
            m_output.append(RendererOutput::Channel::Output, QByteArray(buffer, got));
            arrived = true;
            continue;
        }
        if (got == PseudoTerminal::kClosed)
            m_terminalReady->setEnabled(false); // the renderer's side is closed: it has ended
        break;
    }
    if (arrived)
        emit outputArrived();
}

void RendererProcess::readPipes()
{
    const QByteArray output = m_process.readAllStandardOutput();
    const QByteArray error = m_process.readAllStandardError();
    m_output.append(RendererOutput::Channel::Output, output);
    m_output.append(RendererOutput::Channel::Error, error);
    if (!output.isEmpty() || !error.isEmpty())
        emit outputArrived();
}

void RendererProcess::waitUntilEnded()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // The child's end reaches QProcess through a descriptor the event loop
    // watches, so the wait sleeps until then, unless a stop or the
    // program's end ends every wait first.
    DispatchingWait untilEnded;
    const QMetaObject::Connection ended =
        connect(&m_process, &QProcess::finished, this, [&untilEnded] { untilEnded.wake(); });
    if (m_process.state() != QProcess::NotRunning)
        untilEnded.wait(std::numeric_limits<int>::max());
    disconnect(ended);
}

void RendererProcess::collect()
{
    if (m_process.state() != QProcess::NotRunning)
        m_process.waitForFinished(kCollectWaitMs);
    if (m_terminal.ourSide() >= 0)
        readTerminal();
    readPipes();
    m_output.finish();
}

bool RendererProcess::crashed() const
{
    return m_process.state() == QProcess::NotRunning && m_process.exitStatus() == QProcess::CrashExit;
}

bool RendererProcess::endedNormally() const
{
    return m_process.state() == QProcess::NotRunning && m_process.exitStatus() == QProcess::NormalExit
           && m_process.exitCode() == 0;
}
