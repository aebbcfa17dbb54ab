// The window as the desktop's media controls see it: play, pause, stop and
// walking the playlist, through the main window's own commands, and seeking
// in what plays, through the session.
#include "ui/TForm1.h"

#include "platform/FileNames.h"
#include "ui/HandlerGuard.h"
#include "platform/MediaPlayerBus.h"
#include "platform/RawPaths.h"
#include "playback/MidiInformation.h"
#include "playback/MidiNames.h"
#include "playback/RendererSession.h"
#include "playlist/Playlist.h"
#include "settings/PlayerSettings.h"

#include <QEvent>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr qint64 kMicrosecondsPerSecond = 1'000'000;

// The buttons whose commands the desktop's media controls give.
const QString kPlay = QStringLiteral("Button1");
const QString kPause = QStringLiteral("Button4");
const QString kStop = QStringLiteral("Button2");

bool isMediaControl(const QString &control)
{
    return control == kPlay || control == kPause || control == kStop;
}

// The renderer seeks in whole seconds: the nearest one. Offsets beyond any
// piece's length stay beyond it (the session clamps to the piece) without
// overflowing the session's sums.
int nearestWholeSeconds(qint64 microseconds)
{
    const qint64 seconds = std::llround(double(microseconds) / double(kMicrosecondsPerSecond));
    constexpr qint64 farBeyondAnyPiece = std::numeric_limits<int>::max() / 2;
    return int(std::clamp(seconds, -farBeyondAnyPiece, farBeyondAnyPiece));
}

} // namespace

class WindowMediaControls final : public MediaPlayerControls
{
public:
    explicit WindowMediaControls(TForm1 *window)
        : m_window(window)
    {
    }

    MediaPlayerStatus status() const override
    {
        TForm1 &w = *m_window;
        RendererSession &session = w.session();
        const WindowState &state = w.state();
        MediaPlayerStatus status;
        // Stop is enabled exactly while a play command runs. Paused is what
        // is heard: the renderer stopped by Pause (File > Play after a Pause
        // and a Stop plays while the pause flag still says paused).
        if (state.isEnabled(kStop) && session.RefreshList())
            status.playback = session.rendererPaused() ? MediaPlayerStatus::Paused : MediaPlayerStatus::Playing;
        const QString &currentFile = session.currentFile();
        if (MidiNames::isMidiFileName(currentFile)) {
            const QFileInfo file(currentFile);
            const Named &named = namedBy(currentFile);
            status.title = named.title.isEmpty() ? readableFileName(MidiNames::baseName(file.fileName())) : named.title;
            status.copyright = named.copyright;
            status.fileUrl = fileUrl(file.absoluteFilePath());
        }
        // Something can be played once a file is loaded, also while it
        // plays: desktop controls refuse every command of a player that says
        // it cannot play. Pause can be asked for while the Pause button is
        // there to press for a piece that plays or is paused.
        status.canPlay = state.isEnabled(kPlay) || status.playback != MediaPlayerStatus::Stopped;
        status.canPause = status.playback != MediaPlayerStatus::Stopped && state.isEnabled(kPause);
        const int selected = selectedRow();
        status.canGoNext = selected + 1 < entries();
        status.canGoPrevious = selected > 0 && selected - 1 < entries();
        status.canSeek = session.liveControlAvailable();
        const PlayerSettingValues &settings = w.settings().values();
        if (session.repeatMarked())
            status.loop = MediaPlayerStatus::LoopTrack;
        else if (settings.repeatList)
            status.loop = MediaPlayerStatus::LoopPlaylist;
        status.shuffle = settings.shuffleList;
        status.volume = session.adjustments().volumePercent() / 100.0;
        if (!status.title.isEmpty()) {
            if (const std::optional<int> length = session.lengthSeconds())
                status.lengthUs = *length * kMicrosecondsPerSecond;
        }
        return status;
    }

    // The title and copyright a file names itself, read once a file. Only
    // a file of a usual size is read here, while the desktop asks: a larger
    // one goes by its file name.
    struct Named
    {
        QString path;
        QString title;
        QString copyright;
    };
    const Named &namedBy(const QString &path) const
    {
        constexpr qint64 kLargestReadHere = 1024 * 1024;
        if (m_named.path == path)
            return m_named;
        m_named = {path, {}, {}};
        if (QFileInfo(path).size() <= kLargestReadHere) {
            if (const std::optional<MidiInformation> information = midiInformationOf(path)) {
                m_named.title = information->title();
                m_named.copyright = information->copyrights.value(0);
            }
        }
        return m_named;
    }

    qint64 positionUs() const override
    {
        const RendererSession &session = m_window->session();
        return session.liveControlAvailable() ? session.positionSeconds() * kMicrosecondsPerSecond : 0;
    }

    // Past the end the session seeks to the end: the piece ends there, and a
    // list that plays goes on with its next entry, as Next would.
    void seekBy(qint64 offsetUs) override { m_window->session().seekBy(nearestWholeSeconds(offsetUs)); }
    void seekTo(qint64 positionUs) override { m_window->session().seekTo(nearestWholeSeconds(positionUs)); }

    void play() override
    {
        if (status().playback == MediaPlayerStatus::Paused)
            run(&PlayerCommands::togglePause);
        else if (m_window->state().isEnabled(kPlay))
            run(&PlayerCommands::play);
    }

    void pause() override
    {
        // Pause on a paused player leaves it paused; the button would resume.
        const MediaPlayerStatus now = status();
        if (now.canPause && now.playback == MediaPlayerStatus::Playing)
            run(&PlayerCommands::togglePause);
    }

    void playPause() override
    {
        if (status().playback == MediaPlayerStatus::Playing)
            pause();
        else
            play();
    }

    void stop() override
    {
        if (m_window->state().isEnabled(kStop))
            run(&PlayerCommands::stop);
    }

    void next() override { playListFrom(selectedRow() + 1); }
    void previous() override { playListFrom(selectedRow() - 1); }

    // Track is Repeat (the piece again and again), Playlist is Repeat the
    // List; each excludes the other here, as the interface has one state.
    void setLoop(MediaPlayerStatus::Loop loop) override
    {
        TForm1 *window = m_window;
        runGuarded(window, [window, loop] {
            if (window->session().repeatMarked() != (loop == MediaPlayerStatus::LoopTrack))
                window->MenuItem17Click();
            window->repeatList(loop == MediaPlayerStatus::LoopPlaylist);
        });
    }

    void setShuffle(bool on) override
    {
        TForm1 *window = m_window;
        runGuarded(window, [window, on] { window->shuffleList(on); });
    }

    // In the player's steps of 10 percent, while a piece can be steered.
    void setVolume(double volume) override
    {
        RendererSession &session = m_window->session();
        const int wanted = std::clamp(int(std::lround((volume * LiveAdjustments::kNormalMasterVolume
                                                       - LiveAdjustments::kNormalMasterVolume)
                                                      / LiveAdjustments::kMasterVolumeStep)),
                                      LiveAdjustments::kLeastVolumeSteps, LiveAdjustments::kMostVolumeSteps);
        session.changeVolume(wanted - session.adjustments().volumeSteps);
    }

    void open(const QString &localPath) override
    {
        if (!MidiNames::isMidiFileName(localPath))
            return;
        TForm1 *window = m_window;
        // Loaded as a file named on the command line, which plays it when
        // dropped files play; otherwise it is played here, over what plays.
        runGuarded(window, [window, localPath] {
            const bool playsWhenLoaded = window->settings().values().autoPlayDrop;
            window->commands().loadNamedFile(localPath);
            if (!playsWhenLoaded && window->session().currentFile() == localPath)
                window->commands().play();
        });
    }

    void raise() override
    {
        m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
    }

    // As Exit does, without its farewell box: the request comes from elsewhere.
    void quit() override { m_window->quitAsExit(); }

private:
    // An entry both lists hold, as a batch needs.
    int entries() const { return int(m_window->playlist().namesShown()); }

    int selectedRow() const { return m_window->playlist().selectedEntry(); }

    // The list goes on playing from that entry, as Play this List does.
    void playListFrom(int row)
    {
        if (row < 0 || row >= entries())
            return;
        m_window->playlist().selectEntry(row);
        run(&PlayerCommands::playList);
    }

    void run(void (PlayerCommands::*command)())
    {
        // Captured by value: through a by-reference capture the sanitizer
        // build read this call outside its stack frame (the command runs
        // nested event loops).
        TForm1 *window = m_window;
        runGuarded(window, [window, command] { (window->commands().*command)(); });
    }

    TForm1 *m_window;
    mutable Named m_named;
};

bool TForm1::publishMediaPlayer(const QString &busName)
{
    if (m_mediaPlayer)
        return true;
    m_mediaControls = std::make_unique<WindowMediaControls>(this);
    m_mediaPlayer = MediaPlayerBus::publish(m_mediaControls.get(), busName, this);
    if (!m_mediaPlayer)
        return false;
    // The desktop hears of a change when the core objects make one; nothing
    // looks at the player while nothing happens.
    MediaPlayerBus *player = m_mediaPlayer;
    for (const auto signal :
         {&RendererSession::playStateChanged, &RendererSession::currentFileChanged, &RendererSession::playFinished})
        connect(m_session, signal, player, &MediaPlayerBus::refreshSoon);
    connect(m_session, &RendererSession::conversionRunning, player, &MediaPlayerBus::refreshSoon);
    connect(m_session, &RendererSession::liveControlChanged, player, &MediaPlayerBus::refreshSoon); // CanSeek
    connect(m_session, &RendererSession::adjustmentsChanged, player, &MediaPlayerBus::refreshSoon); // Volume
    connect(m_session, &RendererSession::repeatMarkChanged, player, &MediaPlayerBus::refreshSoon);  // LoopStatus
    // The metadata carry the length: the renderer states it once it plays,
    // a large file's reading comes later. The clock says so, but also ticks:
    // only a new length is a change.
    connect(m_session, &RendererSession::clockChanged, player,
            [session = m_session, player, lengthSeen = m_session->lengthSeconds()]() mutable {
                if (session->lengthSeconds() == lengthSeen)
                    return;
                lengthSeen = session->lengthSeconds();
                player->refreshSoon();
            });
    connect(m_session, &RendererSession::seeked, player,
            [player](int seconds) { player->announceSeek(seconds * kMicrosecondsPerSecond); });
    connect(m_playlist, &Playlist::selectionChanged, player, &MediaPlayerBus::refreshSoon);
    connect(m_playlist, &Playlist::cleared, player, &MediaPlayerBus::refreshSoon);
    connect(m_playlist, &Playlist::entriesAppended, player, &MediaPlayerBus::refreshSoon);
    connect(m_playlist, &Playlist::entryRemoved, player, &MediaPlayerBus::refreshSoon);
    connect(m_playlist, &Playlist::namesChanged, player, &MediaPlayerBus::refreshSoon);
    connect(ListBox1, &QListWidget::itemSelectionChanged, player, &MediaPlayerBus::refreshSoon); // the user's pick
    // The status reads what Play, Pause and Stop may do now.
    connect(m_state, &WindowState::enabledChanged, player, [player](const QString &control) {
        if (isMediaControl(control))
            player->refreshSoon();
    });
    return true;
}
