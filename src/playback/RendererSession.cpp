#include "playback/RendererSession.h"

#include "platform/ProcessTable.h"
#include "platform/Wait.h"
#include "playback/Clock.h"
#include "playback/ConsoleFeed.h"
#include "playback/MidiLength.h"
#include "playback/RendererCommand.h"
#include "playback/RendererProcess.h"

#include <QTimer>

namespace {
constexpr int kProbeIntervalMs = 100;
constexpr int kClockIntervalMs = 1000;
} // namespace

RendererSession::RendererSession(const ProgramDirectory &programDir, QObject *parent)
    : QObject(parent)
    , m_programDir(programDir)
    , m_timer(new QTimer(this))
{
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(kClockIntervalMs);
}

void RendererSession::showLengthOf(const QString &path)
{
    m_lengthShown = true;
    m_lengthMs = MidiLength::fileLengthMs(path);
    emit clockChanged();
}

std::optional<QString> RendererSession::positionText() const
{
    if (!m_lengthShown)
        return std::nullopt;
    return ::clockText(m_elapsedMinutes, m_elapsedSeconds) + QStringLiteral(" / ") + MidiLength::lengthText(m_lengthMs);
}

void RendererSession::setRepeatMarked(bool marked)
{
    if (m_repeatMarked == marked)
        return;
    m_repeatMarked = marked;
    emit repeatMarkChanged(marked);
}

QString RendererSession::clockText() const
{
    return ::clockText(m_elapsedMinutes, m_elapsedSeconds);
}

void RendererSession::advanceClock()
{
    ::advanceClock(m_elapsedMinutes, m_elapsedSeconds);
    emit clockChanged();
}

void RendererSession::resetClock()
{
    m_elapsedSeconds = 0;
    m_elapsedMinutes = 0;
}

bool RendererSession::RefreshList()
{
    // One watch for the whole program: what it remembers of the machine's
    // processes keeps the probe cheap, whichever window or wait asks.
    static ProcessTable::NameWatch renderers(Renderer::kProcessName);
    return renderers.anyRunning();
}

void RendererSession::delay(int ms)
{
    waitDispatchingEvents(ms);
}

void RendererSession::waitWhileRendererRuns()
{
    while (RefreshList())
        delay(kProbeIntervalMs);
}

bool RendererSession::runRendererShowingOutput(const QString &mode)
{
    const std::optional<QString> file = Renderer::fileArgument(m_currentFile);
    if (!file) {
        m_timer->stop(); // the clock does not run on under the message
        emit messageForUser(Renderer::refusedNameMessage(m_currentFile));
        return false;
    }
    const QString program = m_programDir.renderer();
    RendererProcess renderer;
    // Where the configuration file's relative SoundFont names lead.
    renderer.setWorkingDirectory(m_programDir.path());
    if (!renderer.start(program, Renderer::arguments(m_programDir.path(), mode, *file))) {
        m_timer->stop(); // the clock does not run on under the message
        emit messageForUser(
            QStringLiteral("The renderer \"%1\" could not be started: %2").arg(program, renderer.errorString()));
        return false;
    }
    // The console shows this run's lines, each as soon as the renderer prints it.
    emit consoleCleared();
    ConsoleFeed feed(renderer.output(), [this](const QString &lines) { showRendererLines(lines); });
    waitWhileRendererRuns();
    renderer.collect();
    return true;
}

void RendererSession::showRendererLines(const QString &lines)
{
    QStringList kept = lines.split(QLatin1Char('\n'));
    kept.removeIf([this](const QString &line) { return m_linesLeftOff.contains(line.trimmed()); });
    if (!kept.isEmpty())
        emit consoleText(kept.join(QLatin1Char('\n')));
}

bool RendererSession::play()
{
    resetClock();
    emit clockChanged();
    m_timer->start();
    const bool started = runRendererShowingOutput(Renderer::kPlayMode);
    m_timer->stop();
    emit playFinished();
    return started;
}

void RendererSession::playWhileRepeatIsChecked()
{
    // Repeat is read after every pass: Stop, or the user, clearing it during
    // a pass ends the loop when that pass ends.
    // A renderer that cannot be started ends the loop as well.
    while (play() && m_repeatMarked) {
    }
}

void RendererSession::stop()
{
    resetClock();
    m_timer->stop();
    emit clockChanged();
    ProcessTable::killAllNamed(Renderer::kProcessName);
    setRepeatMarked(false);
}

void RendererSession::stopRunningRenderer(bool asStopRequest)
{
    if (!RefreshList())
        return;
    if (asStopRequest)
        requestStop();
    stop();
    delay(Renderer::kSettleAfterStopMs);
}

RendererSession::PauseResult RendererSession::togglePause()
{
    const QList<pid_t> renderers = ProcessTable::processesNamed(Renderer::kProcessName);
    if (renderers.isEmpty())
        return PauseResult::NothingToPause;
    const pid_t first = renderers.first();
    if (m_playState == 1) {
        SuspendProcess(first);
        m_timer->stop();
        m_playState = 0;
        return PauseResult::Paused;
    }
    ResumeProcess(first);
    m_timer->start();
    m_playState = 1;
    return PauseResult::Resumed;
}

void RendererSession::SuspendProcess(qint64 pid)
{
    ProcessTable::suspend(pid_t(pid));
}

void RendererSession::ResumeProcess(qint64 pid)
{
    ProcessTable::resume(pid_t(pid));
}

ConversionResult RendererSession::convert(const QString &midiPath, ConvertFormat format, bool showOutputOnConsole,
                                          const EntryOfList &place)
{
    Conversion conversion(m_programDir.path(), midiPath, convertFormatInfo(format).output);
    const bool started = conversion.start();
    if (started) {
        emit conversionRunning(true);
        std::optional<ConsoleFeed> feed;
        if (showOutputOnConsole) {
            emit consoleCleared();
            feed.emplace(conversion.renderer().output(), [this](const QString &lines) { showRendererLines(lines); });
        }
        trackConversion(conversion, format, place);
        waitWhileRendererRuns();
        conversion.renderer().collect();
        emit conversionRunning(false);
    }
    const ConversionResult result = conversion.finish();
    if (started)
        untrackConversion(conversion, result.written);
    if (!result.written)
        emit consoleText(conversionFailureLine(midiPath, result));
    return result;
}

void RendererSession::trackConversion(const Conversion &conversion, ConvertFormat format, const EntryOfList &place)
{
    emit conversionStarted(&conversion, format, place);
}

void RendererSession::untrackConversion(const Conversion &conversion, bool written)
{
    emit conversionEnded(&conversion, written);
}
