#include "playback/RendererSession.h"

#include "platform/FileNames.h"
#include "platform/ProcessTable.h"
#include "platform/RegularFile.h"
#include "platform/Wait.h"
#include "playback/Clock.h"
#include "playback/ConsoleFeed.h"
#include "playback/LivePlayer.h"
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
    m_textEncoding = TextEncoding::Encoding::Unknown;
    m_rendererLengthSeconds.reset(); // it was the length of what played before
    ++m_lengthRequest;
    // Every MIDI piece there is reads in a moment; a file of many megabytes
    // (tens of thousands of tempo changes, say) would hold the window.
    if (QFileInfo(path).size() <= kLengthReadInPlaceBytes) {
        takeFacts(MidiLength::fileFacts(path));
    } else {
        m_nextLengthToRead = {path, m_lengthRequest}; // replaces one still waiting
        if (!m_lengthReader)
            readNextLengthAside();
    }
    emit clockChanged();
}

void RendererSession::takeFacts(const MidiLength::Facts &facts)
{
    m_lengthMs = facts.lengthMs;
    m_textEncoding = TextEncoding::guess(facts.texts.sample);
    if (m_live)
        m_live->setTextEncoding(m_textEncoding);
}

void RendererSession::readNextLengthAside()
{
    const std::pair<QString, quint64> next = *std::exchange(m_nextLengthToRead, std::nullopt);
    const QString path = next.first;
    const quint64 request = next.second;
    auto facts = std::make_shared<MidiLength::Facts>();
    m_lengthReader = QThread::create([path, facts] { *facts = MidiLength::fileFacts(path); });
    connect(m_lengthReader, &QThread::finished, this, [this, request, facts] {
        QThread *reader = std::exchange(m_lengthReader, nullptr);
        reader->wait(); // it has ended its work; this lets it end as a thread too
        delete reader;
        if (request == m_lengthRequest) {
            takeFacts(*facts);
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
    std::optional<qint64> lengthMs = m_lengthMs;
    if (m_rendererLengthSeconds && (!lengthMs || *lengthMs < *m_rendererLengthSeconds * 1000))
        lengthMs = *m_rendererLengthSeconds * 1000;
    return ::clockText(m_elapsedMinutes, m_elapsedSeconds) + QStringLiteral(" / ") + MidiLength::lengthText(lengthMs);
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
    // A piece that can tell where it is shows that; the tick only counts
    // for a renderer that cannot.
    if (!liveControlAvailable())
        ::advanceClock(m_elapsedMinutes, m_elapsedSeconds);
    emit clockChanged();
}

void RendererSession::resetClock()
{
    m_elapsedSeconds = 0;
    m_elapsedMinutes = 0;
    m_positionSeconds = 0;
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
    const Renderer::RendererFileName file(m_currentFile);
    if (!file.refusal().isEmpty()) {
        m_timer->stop(); // the clock does not run on under the message
        emit messageForUser(file.refusal());
        return false;
    }
    if (const QString notAFile = notRegularFileReason(m_currentFile); !notAFile.isEmpty()) {
        m_timer->stop();
        emit messageForUser(
            QStringLiteral("\"%1\" cannot be played: %2.").arg(readableFileName(m_currentFile), notAFile));
        return false;
    }
    // The console shows this run's lines, each as soon as the renderer prints it.
    bool first = true;
    std::optional<int> startSeconds;
    do {
        const QString program = m_programDir.renderer();
        RendererProcess renderer;
        // Where the configuration file's relative SoundFont names lead.
        renderer.setWorkingDirectory(m_programDir.path());
        if (!renderer.start(program,
                            Renderer::liveArguments(m_programDir.path(), mode, m_channelChoice.rendererOptions()))) {
            m_timer->stop(); // the clock does not run on under the message
            emit messageForUser(
                QStringLiteral("The renderer \"%1\" could not be started: %2").arg(program, renderer.errorString()));
            return !first;
        }
        if (std::exchange(first, false))
            emit consoleCleared();
        emit playStateChanged();
        startSeconds = runLivePiece(renderer, file.argument(), startSeconds);
    } while (startSeconds && !m_calledOff);
    m_restartOnResume = false;
    return true;
}

std::optional<int> RendererSession::runLivePiece(RendererProcess &renderer, const QString &absolutePath,
                                                 std::optional<int> startSeconds)
{
    LivePlayer player(renderer);
    player.setTextEncoding(m_textEncoding);
    LivePlayer *outer = std::exchange(m_live, &player);
    RendererProcess *outerRenderer = std::exchange(m_liveRenderer, &renderer);
    const bool startsAgain = startSeconds.has_value();
    if (!startsAgain) {
        m_rendererLengthSeconds.reset();
        showLivePosition(0);
        setLyricLine({});
        startNewPiece();
    }
    // The trace is read first, as soon as anything arrives: the position and
    // the answers to commands must not wait for the console's next batch.
    connect(&renderer, &RendererProcess::outputArrived, &player, &LivePlayer::readOutput);
    connect(&player, &LivePlayer::consoleLine, this, [this](const QString &line) {
        if (m_lastPassUnreadable.isEmpty() && saysMidiFileUnreadable(line))
            m_lastPassUnreadable = line;
    });
    connect(&player, &LivePlayer::positionChanged, this, &RendererSession::takeRendererPosition);
    connect(&player, &LivePlayer::lengthChanged, this, [this](int seconds) {
        m_rendererLengthSeconds = seconds;
        emit clockChanged();
        emit positionChanged();
    });
    connect(&player, &LivePlayer::lyricChanged, this, &RendererSession::setLyricLine);
    connect(&player, &LivePlayer::adjustmentsChanged, this, [this, &player] { takeAdjustmentsOf(player); });
    connect(&player, &LivePlayer::channelsChanged, this, &RendererSession::channelsChanged);
    connect(&player, &LivePlayer::ended, this, [this] { emit liveControlChanged(false); });
    ConsoleFeed feed(
        renderer, [&player] { return player.takeConsoleLines(); },
        [this](const QString &lines) { showRendererLines(lines); });

    // A copy: the player's first changes already replace the session's values.
    const LiveAdjustments wanted = m_adjustments;
    int from = startSeconds.value_or(0);
    if (const auto resume = std::exchange(m_resumeAt, std::nullopt);
        resume && !startsAgain && resume->first == m_currentFile)
        from = resume->second;
    const bool handedOver = !absolutePath.isEmpty() && player.play(absolutePath, wanted, from);
    if (!handedOver) {
        emit consoleText(
            absolutePath.isEmpty()
                ? QStringLiteral("No MIDI file is loaded.")
                : QStringLiteral("\"%1\" cannot be handed to the renderer.").arg(readableFileName(absolutePath)));
        renderer.process().terminate();
    } else {
        emit liveControlChanged(true);
    }
    const quint64 turnAtStart = m_turn;
    const quint64 stopsAtStart = m_stops;
    waitWhileRendererRuns(renderer);
    renderer.collect();
    player.readOutput();
    feed.flush();
    const std::optional<int> restartAt = std::exchange(m_restartAt, std::nullopt);
    const bool restarts = restartAt && !m_calledOff && m_stops == stopsAtStart;
    m_lastPassFailure =
        failureOfPiece(player, renderer,
                       !handedOver || m_turn != turnAtStart || m_stops != stopsAtStart || m_calledOff || restarts);
    m_live = outer;
    m_liveRenderer = outerRenderer;
    if (restarts)
        return restartAt; // the next renderer takes over at once: the controls stay as they are
    setLyricLine({});
    emit liveControlChanged(liveControlAvailable());
    return std::nullopt;
}

void RendererSession::startNewPiece()
{
    // A loop is a stretch of one piece: it never carries over.
    m_loopTurning = false;
    if (m_loop.isSet()) {
        m_loop.clear();
        emit loopChanged();
    }
    // What the user set holds for the piece, and for the next ones only when kept.
    if (m_keepAdjustments)
        return;
    if (!m_adjustments.isNormal()) {
        m_adjustments = {};
        emit adjustmentsChanged();
    }
    if (!m_channelChoice.isEverything()) {
        m_channelChoice.clear();
        emit channelChoiceChanged();
    }
}

void RendererSession::chooseChannels(const ChannelChoice &choice)
{
    if (choice == m_channelChoice)
        return;
    m_channelChoice = choice;
    emit channelChoiceChanged();
    if (!liveControlAvailable())
        return;
    emit consoleText(choice.isEverything() ? QStringLiteral("Every channel is heard again.")
                                           : QStringLiteral("Channels not heard: %1.").arg(choice.silentChannels()));
    restartWhatPlays();
}

bool RendererSession::restartWhatPlays()
{
    if (!liveControlAvailable() || !m_liveRenderer)
        return false;
    if (m_pausedRenderer != 0) { // paused: the new renderer would sound at once
        m_restartOnResume = true;
        return true;
    }
    m_restartAt = m_positionSeconds;
    m_liveRenderer->process().terminate();
    return true;
}

void RendererSession::takeAdjustmentsOf(const LivePlayer &player)
{
    if (m_live != &player)
        return;
    m_adjustments = player.adjustments();
    emit adjustmentsChanged();
}

void RendererSession::showLivePosition(int seconds)
{
    if (const std::optional<int> length = lengthSeconds())
        seconds = std::min(seconds, *length); // the renderer's tail is not part of the piece
    m_positionSeconds = std::max(0, seconds);
    m_elapsedMinutes = m_positionSeconds / 60;
    m_elapsedSeconds = m_positionSeconds % 60;
    emit clockChanged();
    emit positionChanged();
}

void RendererSession::takeRendererPosition(int seconds)
{
    const std::optional<int> back = m_loop.jumpFrom(seconds);
    // Until the renderer is heard back inside the loop, what it says of B or
    // beyond was on its way before the jump: a second jump would count from
    // the wrong place.
    if (m_loopTurning && back)
        return;
    m_loopTurning = false;
    showLivePosition(seconds);
    if (back && liveControlAvailable())
        turnLoop();
}

void RendererSession::turnLoop()
{
    m_loopTurning = true;
    seekWithinThePiece(*m_loop.a());
}

void RendererSession::setLoopPointA()
{
    if (!liveControlAvailable())
        return;
    m_loop.setA(m_positionSeconds);
    emit loopChanged();
}

void RendererSession::setLoopPointB()
{
    if (liveControlAvailable() && m_loop.setB(m_positionSeconds)) {
        emit loopChanged();
        // B is where the piece is: the loop turns at once.
        turnLoop();
    }
}

void RendererSession::endLoop()
{
    m_loopTurning = false;
    if (!m_loop.isSet())
        return;
    m_loop.clear();
    emit loopChanged();
}

void RendererSession::setLyricLine(const QString &line)
{
    if (m_lyricLine == line)
        return;
    m_lyricLine = line;
    emit lyricChanged(line);
}

bool RendererSession::liveControlAvailable() const
{
    return m_live && !m_live->hasEnded();
}

std::optional<int> RendererSession::lengthSeconds() const
{
    std::optional<int> length = m_rendererLengthSeconds;
    if (m_lengthMs && (!length || *m_lengthMs / 1000 > *length))
        length = int(*m_lengthMs / 1000);
    return length;
}

void RendererSession::seekTo(int seconds)
{
    if (liveControlAvailable())
        seekWithinThePiece(seconds);
}

void RendererSession::seekBy(int seconds)
{
    if (liveControlAvailable())
        seekWithinThePiece(m_positionSeconds + seconds);
}

void RendererSession::seekWithinThePiece(int seconds)
{
    if (const std::optional<int> length = lengthSeconds())
        seconds = std::min(seconds, *length);
    seconds = std::max(0, seconds);
    if (seconds == m_positionSeconds)
        return;
    // One step from where the piece is: after going back to the start first,
    // TiMidity++ takes the step forward as the piece's end when the piece has
    // been rendered to its end and only its last seconds are still heard.
    // The start is one command of its own.
    if (seconds == 0)
        m_live->seekTo(0);
    else
        m_live->seekBy(seconds - m_positionSeconds);
    showLivePosition(seconds);
    emit seeked(m_positionSeconds);
}

void RendererSession::changeTempo(int steps)
{
    if (liveControlAvailable())
        m_live->changeTempo(steps);
}

void RendererSession::transpose(int semitones)
{
    if (liveControlAvailable())
        m_live->transpose(semitones);
}

void RendererSession::changeVolume(int steps)
{
    if (liveControlAvailable())
        m_live->changeVolume(steps);
}

void RendererSession::resetAdjustments()
{
    if (liveControlAvailable()) {
        const LiveAdjustments now = m_live->adjustments();
        m_live->changeTempo(-now.tempoSteps);
        m_live->transpose(-now.keySemitones);
        m_live->changeVolume(-now.volumeSteps);
    } else if (!m_adjustments.isNormal()) {
        m_adjustments = {};
        emit adjustmentsChanged();
    }
}

ChannelLevels::Reading RendererSession::takeChannelReading()
{
    ChannelLevels::Reading reading;
    if (!liveControlAvailable())
        return reading;
    reading.struck = m_live->takeActivity();
    const auto &channels = m_live->trace().channels();
    for (int i = 0; i < ChannelLevels::kChannels; ++i) {
        reading.sounding[i] = channels[i].sounding.any();
        reading.programs[i] = channels[i].program;
    }
    return reading;
}

QString RendererSession::failureOfPiece(const LivePlayer &player, RendererProcess &renderer,
                                        bool endedByTheProgram) const
{
    const QString file = QDir::toNativeSeparators(readableFileName(m_currentFile));
    if (!m_lastPassUnreadable.isEmpty())
        return QStringLiteral("Nothing was heard: the renderer could not read \"%1\". It said: %2")
            .arg(file, m_lastPassUnreadable);
    // A file cut short plays the part that can be read; only a part without a
    // single note is nothing at all.
    if (!player.trace().cutShortLine().isEmpty() && player.trace().notesStruck() == 0 && player.hasEnded())
        return QStringLiteral("Nothing was heard: \"%1\" is cut short, and the part the renderer could read holds "
                              "no notes. It said: %2")
            .arg(file, player.trace().cutShortLine());
    if (!player.trace().failure().isEmpty())
        return QStringLiteral("\"%1\" could not be played. The renderer said: %2").arg(file, player.trace().failure());
    if (player.hasEnded() || endedByTheProgram)
        return {};
    QString text = QStringLiteral("The renderer stopped in the middle of \"%1\"").arg(file);
    if (renderer.crashed())
        text += QStringLiteral(": it crashed");
    if (const qsizetype longest = MidiLength::fileFacts(m_currentFile).texts.longest;
        longest >= kLongestTextTheRendererTakes)
        text += QStringLiteral(". The file holds a text of %1 bytes, and TiMidity++ fails on texts of %2 bytes "
                               "or more")
                    .arg(longest)
                    .arg(kLongestTextTheRendererTakes);
    const QStringList said = renderer.output().lastLines();
    if (!said.isEmpty())
        text += QStringLiteral(". It said: ") + said.last();
    return text + QLatin1Char('.');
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
    m_lastPassFailure.clear();
    resetClock();
    emit clockChanged();
    m_timer->start();
    const bool started = runRendererShowingOutput(Renderer::kPlayMode);
    m_timer->stop();
    // The console may be hidden, and the renderer's own line is easily missed.
    if (!m_lastPassFailure.isEmpty())
        emit consoleText(m_lastPassFailure);
    emit playFinished();
    emit playStateChanged();
    return started;
}

void RendererSession::playWhileRepeatIsChecked()
{
    // Repeat is read after every pass: Stop, or the user, clearing it during
    // a pass ends the loop when that pass ends.
    // A renderer that cannot be started ends the loop as well.
    while (play() && m_repeatMarked && m_lastPassFailure.isEmpty()) {
    }
}

void RendererSession::stop()
{
    ++m_stops;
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
    const QList<ProcessId> renderers = ProcessTable::processesNamed(Renderer::kProcessName);
    if (renderers.isEmpty())
        return PauseResult::NothingToPause;
    const ProcessId first = renderers.first();
    const bool playsHere = m_live && m_live->rendererProcessId() == first;
    if (m_playState == 1) {
        // A renderer that runs its interface is paused through it: after a
        // stop signal TiMidity++'s sound server output never comes back.
        m_pausedThroughInterface = playsHere && m_live->pause();
        if (!m_pausedThroughInterface) {
            SuspendProcess(first);
            if (playsHere)
                m_live->setHeld(true);
        }
        m_pausedRenderer = first;
        m_timer->stop();
        setPlayState(0);
        return PauseResult::Paused;
    }
    if (m_pausedThroughInterface && playsHere)
        m_live->resume();
    else
        ResumeProcess(first);
    m_pausedThroughInterface = false;
    m_pausedRenderer = 0;
    if (m_live)
        m_live->setHeld(false);
    m_timer->start();
    setPlayState(1);
    if (std::exchange(m_restartOnResume, false))
        restartWhatPlays(); // channels chosen while it was paused
    return PauseResult::Resumed;
}

bool RendererSession::rendererPaused() const
{
    // The renderer Pause stopped, as long as it lives: a renderer started
    // since then plays. (Its stopped state is not asked for: the stop signal
    // may not have taken effect yet when the desktop is told of the pause.)
    const ProcessId paused = ProcessId(m_pausedRenderer);
    return paused != 0 && ProcessTable::isRunningAs(paused, Renderer::kProcessName);
}

void RendererSession::SuspendProcess(qint64 pid)
{
    ProcessTable::suspend(ProcessId(pid));
}

void RendererSession::ResumeProcess(qint64 pid)
{
    ProcessTable::resume(ProcessId(pid));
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
    else if (!result.notice.isEmpty())
        emit consoleText(result.notice);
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
