#pragma once

#include "playback/LiveCommands.h"
#include "playback/RendererTrace.h"

#include <QList>
#include <QStringList>
#include <QObject>
#include <QElapsedTimer>
#include <QTimer>

class RendererProcess;

// One piece played by a renderer that runs its emacs interface: it starts
// the piece, steers it while it plays (seek, tempo, key, volume) and ends
// the renderer when the piece is over, since the interface never ends by
// itself without crashing.
//
// The renderer acts on only the first command of what it reads at once, so
// commands go one at a time: the next is sent when the renderer has answered
// the last (it resets after a seek, key or tempo change and states the
// volume after a volume change), or after kAnswerWaitMs without an answer.
class LivePlayer : public QObject
{
    Q_OBJECT
public:
    static constexpr int kAnswerWaitMs = 1000;
    static constexpr int kWriteWaitMs = 100; // a renderer reads its commands at once

    // `renderer` has been started with the interface and outlives this.
    LivePlayer(RendererProcess &renderer, QObject *parent = nullptr);

    // Asks for `absolutePath`, from `startSeconds` on, then for `adjustments`
    // (the user's tempo, key and volume kept from piece to piece). False when
    // the path cannot be sent.
    bool play(const QString &absolutePath, const LiveAdjustments &adjustments = {}, int startSeconds = 0);

    // Back to the start, then forward: exact, but near a piece's end, once
    // it has all been rendered, the renderer ends the piece on the step
    // forward. A player that knows the position steps from there instead.
    void seekTo(int seconds);
    void seekBy(int seconds);
    void changeTempo(int steps);
    void transpose(int semitones);
    void changeVolume(int steps);

    // Pauses the piece through the interface (a space), which silences it at
    // once and drops what was rendered ahead; a resume renders again from
    // the heard position. Commands given meanwhile wait for the resume.
    // False when the renderer has said nothing for a while and may not be
    // reading: only a signal can hold it then.
    bool pause();
    void resume();

    // While the renderer is stopped (paused by a signal) nothing is sent:
    // commands written meanwhile would reach it in one read, and it would
    // act on the first alone. They go once it is released.
    void setHeld(bool held);

    // Reads what the renderer printed since the last call. The owner calls
    // it whenever output arrives.
    void readOutput();
    // The renderer's messages since the last call, for the console: the
    // texts of its message lines and whatever it printed outside the
    // interface's lines. At most RendererOutput::kPendingLines are kept; the
    // first line then says how many were left out.
    QStringList takeConsoleLines();
    // The notes struck per channel since the last call.
    std::array<int, RendererTrace::kChannels> takeActivity() { return m_trace.takeActivity(); }

    const RendererTrace &trace() const { return m_trace; }
    void setTextEncoding(TextEncoding::Encoding encoding) { m_trace.setTextEncoding(encoding); }
    const LiveAdjustments &adjustments() const { return m_adjustments; }
    bool hasEnded() const { return m_ended; }
    qint64 rendererProcessId() const;

signals:
    void positionChanged(int seconds);
    void lengthChanged(int seconds);
    void lyricChanged(const QString &line);
    void consoleLine(const QString &text);
    void channelsChanged(); // a note started or ended, or an instrument changed
    void adjustmentsChanged();
    // The piece is over, played to its end or not played at all
    // (`failure` says why); the renderer is being ended.
    void ended(const QString &failure);

private:
    static constexpr int kSilentWhileAnsweringMs = 2500; // it states the position every second
    enum class Answer { Reset, Volume };
    struct Pending
    {
        QByteArray line;
        Answer answer;
    };

    void send(const QByteArray &line, Answer answer);
    void sendNext();
    void answered(Answer answer);
    void take(const TraceLineReader::Line &line);
    void addConsoleLine(const QString &text);
    void end(const QString &failure);

    RendererProcess &m_renderer;
    TraceLineReader m_lines;
    RendererTrace m_trace;
    LiveAdjustments m_adjustments;
    QList<Pending> m_queue;
    std::optional<Answer> m_awaiting;
    QTimer m_answerWait;
    // After a command the renderer does not answer (the pause), the next one
    // waits this long, so that the two are not read at once and the second
    // lost: a resume right after a pause would leave the piece paused for good.
    static constexpr int kUnansweredGapMs = 300;
    QTimer m_unansweredGap;
    QElapsedTimer m_sinceOutput;
    bool m_held = false;
    bool m_ended = false;
    QStringList m_consoleLines;
    qint64 m_consoleLinesLeftOut = 0;
};
