#include "playback/RendererSession.h"

#include "platform/FileNames.h"
#include "platform/ProcessTable.h"
#include "platform/RegularFile.h"
#include "platform/Wait.h"
#include "playback/Clock.h"
#include "playback/ConsoleFeed.h"
#include "playback/MidiLength.h"
#include "playback/RendererCommand.h"
#include "playback/RendererProcess.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include <memory>

namespace {
constexpr int kProbeIntervalMs = 100;
constexpr int kClockIntervalMs = 1000;
// Lengths of files up to this size are read at once, on the window's thread.
constexpr qint64 kLengthReadInPlaceBytes = 2 * 1024 * 1024;
} // namespace

RendererSession::RendererSession(const ProgramDirectory &programDir, QObject *parent)
    : QObject(parent)
    , m_programDir(programDir)
    , m_timer(new QTimer(this))
{
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(kClockIntervalMs);
}

void RendererSession::setCurrentFile(const QString &path)
{
    m_currentFile = path;
    emit currentFileChanged();
}

void RendererSession::setPlayState(int state)
{
    if (m_playState == state)
        return;
    m_playState = state;
    emit playStateChanged();
}

RendererSession::~RendererSession()
{
    if (m_lengthReader) {
        m_lengthReader->wait();
        delete m_lengthReader;
    }
}

void RendererSession::showLengthOf(const QString &path)
{
    m_lengthShown = true;
    m_lengthMs = std::nullopt;
    ++m_lengthRequest;
    // Every MIDI piece there is reads in a moment; a file of many megabytes
    // (tens of thousands of tempo changes, say) would hold the window.
    if (QFileInfo(path).size() <= kLengthReadInPlaceBytes) {
        m_lengthMs = MidiLength::fileLengthMs(path);
    } else {
        m_nextLengthToRead = {path, m_lengthRequest}; // replaces one still waiting
        if (!m_lengthReader)
            readNextLengthAside();
    }
    emit clockChanged();
}

void RendererSession::readNextLengthAside()
{
    const std::pair<QString, quint64> next = *std::exchange(m_nextLengthToRead, std::nullopt);
    const QString path = next.first;
    const quint64 request = next.second;
    auto length = std::make_shared<std::optional<qint64>>();
    m_lengthReader = QThread::create([path, length] { *length = MidiLength::fileLengthMs(path); });
    connect(m_lengthReader, &QThread::finished, this, [this, request, length] {
        QThread *reader = std::exchange(m_lengthReader, nullptr);
        reader->wait(); // it has ended its work; this lets it end as a thread too
        delete reader;
        if (request == m_lengthRequest) {
            m_lengthMs = *length;
            emit clockChanged();
        }
        if (m_nextLengthToRead)
            readNextLengthAside();
    });
    m_lengthReader->start(QThread::LowPriority);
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

void RendererSession::requestStop()
{
    m_stopRequested = 1;
    ++m_turn;
    endEveryWait();
}

void RendererSession::callOff()
{
    m_calledOff = true;
    requestStop();
}

void RendererSession::delay(int ms)
{
    if (!m_calledOff)
        waitDispatchingEvents(ms);
}

void RendererSession::waitWhileRendererRuns(RendererProcess &own)
{
    if (!m_calledOff)
        own.waitUntilEnded();
    // Another renderer of the user (a conversion beside, one started
    // elsewhere) keeps the wait going; only its end has to be asked for.
    while (!m_calledOff && RefreshList())
        delay(kProbeIntervalMs);
}

bool RendererSession::runRendererShowingOutput(const QString &mode)
{
    if (m_calledOff)
        return false;
    const std::optional<QString> file = Renderer::fileArgument(m_currentFile);
    if (!file) {
        m_timer->stop(); // the clock does not run on under the message
        emit messageForUser(Renderer::refusedNameMessage(m_currentFile));
        return false;
    }
    if (const QString notAFile = notRegularFileReason(m_currentFile); !notAFile.isEmpty()) {
        m_timer->stop();
        emit messageForUser(
            QStringLiteral("\"%1\" cannot be played: %2.").arg(readableFileName(m_currentFile), notAFile));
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
    emit playStateChanged();
    ConsoleFeed feed(renderer, [this](const QString &lines) { showRendererLines(lines); });
    waitWhileRendererRuns(renderer);
    renderer.collect();
    m_lastPassUnreadable = renderer.output().unreadableFileLine();
    return true;
}

QString RendererSession::nothingHeardText() const
{
    return QStringLiteral("Nothing was heard: the renderer could not read \"%1\". It said: %2")
        .arg(QDir::toNativeSeparators(readableFileName(m_currentFile)), m_lastPassUnreadable);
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
    m_lastPassUnreadable.clear();
    resetClock();
    emit clockChanged();
    m_timer->start();
    const bool started = runRendererShowingOutput(Renderer::kPlayMode);
    m_timer->stop();
    // The console may be hidden, and the renderer's own line is easily missed.
    if (!m_lastPassUnreadable.isEmpty())
        emit consoleText(nothingHeardText());
    emit playFinished();
    emit playStateChanged();
    return started;
}

void RendererSession::playWhileRepeatIsChecked()
{
    // Repeat is read after every pass: Stop, or the user, clearing it during
    // a pass ends the loop when that pass ends.
    // A renderer that cannot be started ends the loop as well.
    while (play() && m_repeatMarked && m_lastPassUnreadable.isEmpty()) {
    }
}

void RendererSession::stop()
{
    resetClock();
    m_timer->stop();
    emit clockChanged();
    ProcessTable::killAllNamed(Renderer::kProcessName);
    setRepeatMarked(false);
    emit playStateChanged();
}

bool RendererSession::stopRunningRenderer(bool asStopRequest)
{
    // This command is the newest: one that waits below it is called off.
    ++m_turn;
    if (!RefreshList())
        return !m_calledOff;
    if (asStopRequest)
        requestStop();
    const quint64 myTurn = m_turn;
    stop();
    delay(Renderer::kSettleAfterStopMs);
    return m_turn == myTurn && !m_calledOff;
}

RendererSession::PauseResult RendererSession::togglePause()
{
    const QList<pid_t> renderers = ProcessTable::processesNamed(Renderer::kProcessName);
    if (renderers.isEmpty())
        return PauseResult::NothingToPause;
    const pid_t first = renderers.first();
    if (m_playState == 1) {
        SuspendProcess(first);
        m_pausedRenderer = first;
        m_timer->stop();
        setPlayState(0);
        return PauseResult::Paused;
    }
    ResumeProcess(first);
    m_pausedRenderer = 0;
    m_timer->start();
    setPlayState(1);
    return PauseResult::Resumed;
}

bool RendererSession::rendererPaused() const
{
    // The renderer Pause stopped, as long as it lives: a renderer started
    // since then plays. (Its stopped state is not asked for: the stop signal
    // may not have taken effect yet when the desktop is told of the pause.)
    const pid_t paused = pid_t(m_pausedRenderer);
    return paused != 0 && ProcessTable::isRunningAs(paused, Renderer::kProcessName);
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
    if (m_calledOff) {
        ConversionResult calledOff;
        calledOff.cutShort = true; // as a conversion ended by Stop: nothing to report
        return calledOff;
    }
    Conversion conversion(m_programDir.path(), midiPath, convertFormatInfo(format).output);
    const bool started = conversion.start();
    if (started) {
        emit conversionRunning(true);
        std::optional<ConsoleFeed> feed;
        if (showOutputOnConsole) {
            emit consoleCleared();
            feed.emplace(conversion.renderer(), [this](const QString &lines) { showRendererLines(lines); });
        }
        trackConversion(conversion, format, place);
        waitWhileRendererRuns(conversion.renderer());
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
