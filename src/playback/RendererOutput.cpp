#include "playback/RendererOutput.h"

#include <QProcess>

RendererOutput::RendererOutput(QProcess *renderer)
    : QObject(renderer)
    , m_renderer(renderer)
{
    connect(renderer, &QProcess::readyReadStandardOutput, this, &RendererOutput::drain);
    connect(renderer, &QProcess::readyReadStandardError, this, &RendererOutput::drain);
}

void RendererOutput::drain()
{
    const QByteArray out = m_renderer->readAllStandardOutput();
    m_renderer->readAllStandardError(); // the console shows standard output only
    if (!out.isEmpty())
        m_sawOutput = true;
    if (!m_taken && m_kept.size() < kKeptBytes)
        m_kept += out.left(kKeptBytes - m_kept.size());
}

bool RendererOutput::hasOutputOrEnded() const
{
    return m_sawOutput || m_renderer->state() == QProcess::NotRunning;
}

QByteArray RendererOutput::takeConsoleText()
{
    drain();
    m_taken = true;
    return std::exchange(m_kept, {});
}
