/*
 * Steers a running renderer through its input, one command at a time, and turns what it prints
 * into signals. Seeks and adjustments go through send() into a queue; sendNext() writes the front
 * entry and then waits for its answer. readOutput() passes the renderer's lines to take(), which
 * updates the trace, frees the queue through answered() and reports the changes. A timer frees the
 * queue when no answer comes. A pause is written past the queue and holds it until resume(), and
 * once the trace reports the end, nothing more is sent.
 */
#include "playback/LivePlayer.h"

#include "playback/RendererProcess.h"

#include <algorithm>
#include <utility>

LivePlayer::LivePlayer(RendererProcess &renderer, QObject *parent)
    : QObject(parent)
    , m_renderer(renderer)
{
    m_answerWait.setSingleShot(true);
    m_answerWait.setInterval(kAnswerWaitMs);
    connect(&m_answerWait, &QTimer::timeout, this, [this] {
        // Giving up on the answer keeps one unanswered command from blocking the queue for good.
        m_awaiting.reset();
        sendNext();
    });
    m_unansweredGap.setSingleShot(true);
    m_unansweredGap.setInterval(kUnansweredGapMs);
    connect(&m_unansweredGap, &QTimer::timeout, this, &LivePlayer::sendNext);
}

bool LivePlayer::play(const QString &absolutePath, const LiveAdjustments &adjustments, int startSeconds)
{
    // Checked first, so that a refused path leaves the trace, the queue and the adjustments as
    // they were.
    const std::optional<QByteArray> command = LiveCommands::play(absolutePath);
    if (!command)
        return false;
    // The piece's start is its first reset.
    m_trace.pieceAskedFor(absolutePath);
    send(*command, Answer::Reset);
    // The seek first: what is heard from the start position is what counts.
    if (startSeconds > 0)
        for (const QByteArray &line : LiveCommands::seekTo(startSeconds))
            send(line, Answer::Reset);
    // Counting starts again at the piece's own values; the three calls below add the wanted steps
    // back while queueing their commands, and skip those that are 0.
    m_adjustments = {};
    changeTempo(adjustments.tempoSteps);
    transpose(adjustments.keySemitones);
    changeVolume(adjustments.volumeSteps);
    return true;
}

void LivePlayer::seekTo(int seconds)
{
    const int length = m_trace.lengthSeconds();
    seconds = std::clamp(seconds, 0, length > 0 ? length : seconds);
    for (const QByteArray &line : LiveCommands::seekTo(seconds))
        send(line, Answer::Reset);
}

void LivePlayer::seekBy(int seconds)
{
    if (seconds != 0)
        send(LiveCommands::seekBy(seconds), Answer::Reset);
}

void LivePlayer::changeTempo(int steps)
{
    if (steps == 0)
        return;
    m_adjustments.tempoSteps += steps;
    send(LiveCommands::changeTempo(steps), Answer::Reset);
    emit adjustmentsChanged();
}

void LivePlayer::transpose(int semitones)
{
    if (semitones == 0)
        return;
    m_adjustments.keySemitones += semitones;
    send(LiveCommands::transpose(semitones), Answer::Reset);
    emit adjustmentsChanged();
}

void LivePlayer::changeVolume(int steps)
{
    const int wanted = std::clamp(m_adjustments.volumeSteps + steps, LiveAdjustments::kLeastVolumeSteps,
                                  LiveAdjustments::kMostVolumeSteps);
    // Only the part that fits within the limits is sent, so the count stays in step with the
    // renderer. At -5 steps, a change of -4 is held at the least of -7 and goes out as "v2".
    steps = wanted - m_adjustments.volumeSteps;
    if (steps == 0)
        return;
    m_adjustments.volumeSteps = wanted;
    // Two commands with different answers: the volume line frees the queue for the second, which
    // makes the change audible at once.
    send(LiveCommands::changeVolume(steps), Answer::Volume);
    send(LiveCommands::renderAgainFromHere(), Answer::Reset);
    emit adjustmentsChanged();
}

void LivePlayer::send(const QByteArray &line, Answer answer)
{
    if (m_ended)
        return;
    m_queue << Pending{line, answer};
    sendNext();
}

qint64 LivePlayer::rendererProcessId() const
{
    return m_renderer.process().processId();
}

bool LivePlayer::pause()
{
    // Refused before the renderer has printed anything, or when its last output is too long ago.
    if (m_ended || !m_sinceOutput.isValid() || m_sinceOutput.elapsed() > kSilentWhileAnsweringMs)
        return false;
    // Held before the write, so that no queued command follows the pause, and the answer timer
    // cannot run out while the renderer is silent.
    setHeld(true);
    QProcess &process = m_renderer.process();
    process.write(LiveCommands::togglePause());
    process.waitForBytesWritten(kWriteWaitMs);
    process.write("\n");
    process.waitForBytesWritten(kWriteWaitMs);
    // No answer is awaited for the pause itself; this gap keeps the next command, even a quick
    // resume, from following too closely. sendNext() runs again when it is over.
    m_unansweredGap.start();
    // The positions it states as it pauses are those of what it dropped.
    m_trace.commandSent();
    return true;
}

void LivePlayer::resume()
{
    if (m_ended)
        return;
    // Whatever was awaited before the pause is answered by the resume's reset.
    m_awaiting.reset();
    // Put at the front, since commands queued during the pause must reach a renderer that is
    // running again. It has to be in place before setHeld(), which sends the next entry.
    m_queue.prepend(Pending{LiveCommands::togglePause(), Answer::Reset});
    setHeld(false);
}

void LivePlayer::setHeld(bool held)
{
    m_held = held;
    if (held) {
        m_answerWait.stop();
    } else if (m_awaiting) {
        m_answerWait.start(); // the answer may still come, now that it runs
    } else {
        sendNext();
    }
}

void LivePlayer::sendNext()
{
    // One command is under way at a time. Each condition that blocks here calls sendNext() again
    // when it clears, except the end, which is final, and an empty queue, which send() fills.
    if (m_awaiting || m_queue.isEmpty() || m_ended || m_held || m_unansweredGap.isActive())
        return;
    const Pending next = m_queue.takeFirst();
    QProcess &process = m_renderer.process();
    // The line break goes in a write of its own (see the class comment).
    process.write(next.line);
    process.waitForBytesWritten(kWriteWaitMs);
    process.write("\n");
    process.waitForBytesWritten(kWriteWaitMs);
    if (next.answer == Answer::Reset)
        m_trace.commandSent();
    m_awaiting = next.answer;
    m_answerWait.start();
}

void LivePlayer::answered(Answer answer)
{
    // A line of the other kind, or one that comes when nothing is awaited, does not free the
    // queue: a volume line leaves a command waiting for its reset.
    if (m_awaiting != answer)
        return;
    m_awaiting.reset();
    m_answerWait.stop();
    sendNext();
}

void LivePlayer::readOutput()
{
    // Any output counts as a sign of life for pause(), whatever it says.
    m_sinceOutput.start();
    for (const RendererOutput::Piece &piece : m_renderer.output().takeNewPieces()) {
        for (const TraceLineReader::Line &line : m_lines.take(piece))
            take(line);
    }
}

QStringList LivePlayer::takeConsoleLines()
{
    // Taking the lines also clears the count of those left out, so the next call reports only what
    // was dropped since.
    QStringList lines = std::exchange(m_consoleLines, {});
    if (const qint64 leftOut = std::exchange(m_consoleLinesLeftOut, 0))
        lines.prepend(QStringLiteral("[%1 lines of the renderer left out]").arg(leftOut));
    return lines;
}

void LivePlayer::addConsoleLine(const QString &text)
{
    m_consoleLines << text;
    // Lines nobody collects must not pile up without limit, so the oldest goes and is counted. The
    // signal below is still emitted for every line.
    if (m_consoleLines.size() > RendererOutput::kPendingLines) {
        m_consoleLines.removeFirst();
        ++m_consoleLinesLeftOut;
    }
    emit consoleLine(text);
}

void LivePlayer::take(const TraceLineReader::Line &line)
{
    // The end may come in the middle of a batch; readOutput() still passes on the remaining lines,
    // which are dropped here.
    if (m_ended)
        return;
    // What the renderer says outside its interface (a configuration file it
    // cannot read, say) is a message too.
    if (!line.interface) {
        if (!line.bytes.isEmpty())
            addConsoleLine(decodeRendererText(line.bytes));
        return;
    }
    const QByteArray &bytes = line.bytes;
    const trace::Line read = trace::read(bytes);
    // The trace takes the line before answered() does, as that may send the next command at once
    // and tell the trace of it.
    const RendererTrace::Change change = m_trace.take(read);
    if (std::holds_alternative<trace::Reset>(read))
        answered(Answer::Reset);
    else if (std::holds_alternative<trace::Volume>(read))
        answered(Answer::Volume);
    if (std::holds_alternative<trace::Note>(read) || std::holds_alternative<trace::Program>(read))
        emit channelsChanged();
    if (!change.consoleLine.isEmpty())
        addConsoleLine(change.consoleLine);
    if (change.length)
        emit lengthChanged(m_trace.lengthSeconds());
    if (change.position)
        emit positionChanged(m_trace.positionSeconds());
    if (change.lyric)
        emit lyricChanged(m_trace.lyricLine());
    // Last, so that listeners have the final length, position and lyric before they hear of the
    // end.
    if (change.ended)
        end(m_trace.failure());
}

void LivePlayer::end(const QString &failure)
{
    // Set before the signal, so that a command given by a listener is dropped in send().
    m_ended = true;
    m_queue.clear();
    m_answerWait.stop();
    m_renderer.process().terminate(); // the interface crashes on any other way out
    emit ended(failure);
}
