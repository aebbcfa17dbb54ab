#pragma once

#include "settings/ProgramDirectory.h"
#include "playback/Conversion.h"
#include "playback/ConvertFormat.h"
#include "playback/ConvertProgress.h"
#include "playback/ABLoop.h"
#include "playback/ChannelChoice.h"
#include "playback/ChannelLevels.h"
#include "playback/LiveCommands.h"
#include "playback/MidiLength.h"
#include "playback/TextEncoding.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

class LivePlayer;
class QThread;
class QTimer;
class RendererProcess;

// The renderer as the program drives it: the loaded file, playing it,
// pausing and stopping it, the elapsed-time clock and the position, and
// converting files. Every wait on a renderer dispatches events, so the
// window's commands run inside it, nested to any depth.
class RendererSession : public QObject
{
    Q_OBJECT
public:
    enum class PauseResult { NothingToPause, Paused, Resumed };

    explicit RendererSession(const ProgramDirectory &programDir, QObject *parent = nullptr);
    ~RendererSession() override;

    // --- The loaded file --------------------------------------------------
    const QString &currentFile() const { return m_currentFile; }
    void setCurrentFile(const QString &path);
    // Reads the length of `path`; from now on the position is shown. A
    // large file is read beside the window: its length shows when known
    // (clockChanged), "--:--" until then.
    void showLengthOf(const QString &path);
    // "01:23 / 04:56", or nothing before a file was loaded.
    std::optional<QString> positionText() const;

    // --- Play state ---------------------------------------------------------
    int playState() const { return m_playState; }
    void setPlayState(int state); // 1 plays, 0 paused
    bool stopRequested() const { return m_stopRequested != 0; }
    // Stop, or a command that ends what runs: every wait going on ends at
    // once, and every command that began before it starts nothing more.
    void requestStop();
    void clearStopRequest() { m_stopRequested = 0; }
    // Counts the stop requests and the commands that ended a renderer: a
    // command that finds it changed after one of its waits was called off.
    quint64 turn() const { return m_turn; }
    // The program ends: every wait returns at once, from now on too, and no
    // renderer starts again.
    void callOff();
    bool calledOff() const { return m_calledOff; }
    // File > Repeat's mark: a piece plays again while it is set.
    bool repeatMarked() const { return m_repeatMarked; }
    void setRepeatMarked(bool marked);

    // --- The clock ----------------------------------------------------------
    QTimer *Timer1() const { return m_timer; }
    int elapsedMinutes() const { return m_elapsedMinutes; }
    int elapsedSeconds() const { return m_elapsedSeconds; }
    QString clockText() const;
    void advanceClock(); // one second more

    // --- The renderer -------------------------------------------------------
    // Whether a renderer of the user runs.
    bool RefreshList();
    // Waits `ms` while events go on being handled.
    virtual void delay(int ms);
    // Waits while events go on being handled until `own` has ended and no
    // other renderer of the user is left. Only the wait for others probes.
    void waitWhileRendererRuns(RendererProcess &own);
    // Plays the loaded file once, until the renderer ends; false when it
    // could not be started.
    bool play();
    // Plays it again and again while Repeat stays marked, and not again once
    // the last pass failed.
    void playWhileRepeatIsChecked();
    // Why the last pass did not play the piece, in a sentence for the user:
    // the renderer could not read the file, could not open it or a sound
    // device, or ended before the piece did. Empty when it played.
    const QString &lastPassFailure() const { return m_lastPassFailure; }
    // Ends every renderer of the user, and Repeat.
    void stop();
    // Ends a renderer left from before, so that a new one can start. False
    // when the command that asks was called off during the wait that follows
    // (a stop, the program's end, or a newer command): it then starts nothing.
    bool stopRunningRenderer(bool asStopRequest);
    PauseResult togglePause();
    // The renderer Pause stopped is still there and stopped: what plays is
    // silent. Unlike playState, it follows the renderer itself.
    bool rendererPaused() const;
    void SuspendProcess(qint64 pid);
    void ResumeProcess(qint64 pid);

    // --- Live control of what plays --------------------------------------
    // A piece plays through the renderer's interactive interface and has
    // started: it can be sought and steered.
    bool liveControlAvailable() const;
    // Where the piece is, in whole seconds as heard; the clock shows the same.
    int positionSeconds() const { return m_positionSeconds; }
    // The loaded piece's length in whole seconds: the renderer's own figure,
    // or the program's reading where that is longer; nothing while unknown.
    std::optional<int> lengthSeconds() const;
    // Seeks in what plays; nothing happens when no piece can be sought.
    // `seekTo` clamps to the piece's length, `seekBy` counts from the heard
    // position.
    void seekTo(int seconds);
    void seekBy(int seconds);
    // The next play of `path` starts at `seconds`, where it was heard when
    // the program last closed; any other play forgets it.
    void resumeNextPlayAt(const QString &path, int seconds) { m_resumeAt = {path, seconds}; }
    // The A-B loop of what plays: A and B at the heard position; once B is
    // heard the piece goes back to A. It holds for the piece.
    void setLoopPointA();
    void setLoopPointB();
    void endLoop();
    const ABLoop &loop() const { return m_loop; }
    // Tempo (steps of a semitone's ratio), key (semitones) and volume (steps
    // of 10 percent) of what plays, counted from the piece's own.
    void changeTempo(int steps);
    void transpose(int semitones);
    void changeVolume(int steps);
    void resetAdjustments();
    const LiveAdjustments &adjustments() const { return m_adjustments; }
    // Whether the next piece keeps the tempo, key and volume the user set,
    // or starts at its own.
    void setKeepAdjustments(bool keep) { m_keepAdjustments = keep; }
    bool keepAdjustments() const { return m_keepAdjustments; }
    // The lyric line being sung, or empty.
    QString lyricLine() const { return m_lyricLine; }
    // What the channels did since the last call, for a picture of what plays.
    ChannelLevels::Reading takeChannelReading();

    // --- Channels heard, and starting again where the piece is ---------------
    // The channels the user hears; they hold for the piece, and for the next
    // ones too while the tempo, key and volume are kept.
    const ChannelChoice &channelChoice() const { return m_channelChoice; }
    // Heard at once: what plays starts again where it is heard, with only
    // the chosen channels (see restartWhatPlays). The console says so.
    void chooseChannels(const ChannelChoice &choice);
    // What plays starts again in a new renderer at the heard position, with
    // the tempo, key, volume and channels kept; the new renderer reads its
    // configuration anew, so a SoundFont chosen meanwhile is heard now. A
    // paused piece starts again when it resumes. False when nothing can be
    // steered.
    bool restartWhatPlays();

    // --- Conversions --------------------------------------------------------
    // Converts `midiPath` into `format` beside it, waiting until it is done.
    // With `showOutputOnConsole` the console shows this run's lines.
    ConversionResult convert(const QString &midiPath, ConvertFormat format, bool showOutputOnConsole,
                             const EntryOfList &place);
    // The conversion's progress is shown from start to finish.
    void trackConversion(const Conversion &conversion, ConvertFormat format, const EntryOfList &place);
    void untrackConversion(const Conversion &conversion, bool written);
    // Whether a conversion runs that Stop can end.
    void setConversionRunning(bool running) { emit conversionRunning(running); }
    void showOnConsole(const QString &lines) { emit consoleText(lines); }
    // Renderer lines the console leaves out: ones the user was told about once
    // rather than in every run.
    void leaveOffConsole(const QStringList &lines) { m_linesLeftOff = lines; }

signals:
    void clockChanged();   // the elapsed time or the position changed
    void consoleCleared(); // a run begins: the console shows its lines
    void consoleText(const QString &lines);
    void messageForUser(const QString &text);
    void playFinished(); // play() returned
    void repeatMarkChanged(bool marked);
    void currentFileChanged();
    void playStateChanged();              // a renderer began or ended playing, or was paused, resumed or stopped
    void conversionRunning(bool running); // a conversion can be stopped
    void conversionStarted(const Conversion *conversion, ConvertFormat format, const EntryOfList &place);
    void conversionEnded(const Conversion *conversion, bool written);
    // A piece began or stopped being open to live control.
    void liveControlChanged(bool available);
    // The position or the length changed (clockChanged says so too).
    void positionChanged();
    // A seek was sent: the position jumped to `seconds`.
    void seeked(int seconds);
    void adjustmentsChanged();
    void lyricChanged(const QString &line);
    // Notes sounded or the instruments changed: the picture has news.
    void channelsChanged();
    void channelChoiceChanged();
    void loopChanged();

private:
    bool runRendererShowingOutput(const QString &mode);
    // Plays from `startSeconds` on. Where the piece is to start again in a
    // new renderer (restartWhatPlays asked for it), or nothing.
    std::optional<int> runLivePiece(RendererProcess &renderer, const QString &absolutePath,
                                    std::optional<int> startSeconds);
    void showLivePosition(int seconds);
    void takeRendererPosition(int seconds); // as the renderer tells it: the loop turns at B
    void turnLoop();
    void seekWithinThePiece(int seconds); // clamped to the piece
    void setLyricLine(const QString &line);
    void takeAdjustmentsOf(const LivePlayer &player);
    void startNewPiece();
    void readNextLengthAside();
    void showRendererLines(const QString &lines);
    void takeFacts(const MidiLength::Facts &facts);
    // What the user is told of a pass that did not play the piece; empty when it
    // played, or when the program itself ended it.
    QString failureOfPiece(const LivePlayer &player, RendererProcess &renderer, bool endedByTheProgram) const;
    void resetClock();

    ProgramDirectory m_programDir;
    QString m_currentFile;
    bool m_lengthShown = false;
    std::optional<qint64> m_lengthMs;
    TextEncoding::Encoding m_textEncoding = TextEncoding::Encoding::Unknown; // of the loaded file's texts
    quint64 m_lengthRequest = 0; // the newest file asked for: older answers are dropped
    QThread *m_lengthReader = nullptr;
    std::optional<std::pair<QString, quint64>> m_nextLengthToRead;
    int m_playState = 0;
    qint64 m_pausedRenderer = 0; // the process id Pause stopped, until Resume
    bool m_pausedThroughInterface = false;
    int m_stopRequested = 0;
    quint64 m_turn = 0;
    quint64 m_stops = 0; // every stop() counts: a renderer it ended was not lost
    bool m_calledOff = false;
    bool m_repeatMarked = false;
    int m_elapsedMinutes = 0;
    int m_elapsedSeconds = 0;
    QString m_lastPassUnreadable; // the renderer's line saying it could not read the file
    QString m_lastPassFailure;
    // TiMidity++ 2.14 overruns its buffer on a text event this long, and dies.
    static constexpr qsizetype kLongestTextTheRendererTakes = 8192;
    QTimer *m_timer;
    QStringList m_linesLeftOff;
    LivePlayer *m_live = nullptr;              // what plays now, while it can be steered
    RendererProcess *m_liveRenderer = nullptr; // the renderer it plays in
    ChannelChoice m_channelChoice;
    ABLoop m_loop;
    std::optional<std::pair<QString, int>> m_resumeAt; // see resumeNextPlayAt
    bool m_loopTurning = false;                        // the loop went back to A; the renderer has not said so yet
    std::optional<int> m_restartAt;                    // what plays starts again from here once its renderer ends
    bool m_restartOnResume = false;
    int m_positionSeconds = 0;
    std::optional<int> m_rendererLengthSeconds; // as the renderer states it
    LiveAdjustments m_adjustments;
    bool m_keepAdjustments = false;
    QString m_lyricLine;
};
