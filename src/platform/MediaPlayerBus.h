#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// What the desktop's media controls are told about the player.
struct MediaPlayerStatus
{
    enum Playback { Stopped, Playing, Paused } playback = Stopped;
    QString title;     // the loaded file's title; empty without one
    QString copyright; // the file's own copyright notice, if it has one
    QString fileUrl;   // file:// address of the loaded file; empty without one
    bool canPlay = false;
    bool canPause = false;
    bool canGoNext = false;
    bool canGoPrevious = false;
    bool canSeek = false;           // a piece plays and can be sought
    std::optional<qint64> lengthUs; // the loaded piece's length; unknown without one
    // What repeats: nothing, the piece (Track), or the list (Playlist).
    enum Loop { NoLoop, LoopTrack, LoopPlaylist } loop = NoLoop;
    bool shuffle = false;
    double volume = 1.0; // against the piece's own: 1.0 as it is, 0 silent

    bool operator==(const MediaPlayerStatus &) const = default;
};

// The commands the media controls give, carried out by the window.
class MediaPlayerControls
{
public:
    virtual ~MediaPlayerControls() = default;
    virtual MediaPlayerStatus status() const = 0;
    // Where the piece is, read when asked: it changes all the time, so it is
    // no part of the status the desktop is told of.
    virtual qint64 positionUs() const = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void playPause() = 0;
    virtual void stop() = 0;
    virtual void next() = 0;
    virtual void previous() = 0;
    // Seeks `offsetUs` from where the piece is (back when negative), or to
    // `positionUs`; nothing happens while nothing can be sought.
    virtual void seekBy(qint64 offsetUs) = 0;
    virtual void seekTo(qint64 positionUs) = 0;
    virtual void setLoop(MediaPlayerStatus::Loop loop) = 0;
    virtual void setShuffle(bool on) = 0;
    virtual void setVolume(double volume) = 0;
    // Plays `localPath`, a file the desktop asked to open; one that is no
    // MIDI file is left alone.
    virtual void open(const QString &localPath) = 0;
    virtual void raise() = 0;
    virtual void quit() = 0;
};

// The freedesktop media-player interface (MPRIS) on a D-Bus connection, as
// org.mpris.MediaPlayer2.velquint, so media keys and the desktop's media
// controls drive the player. A command is carried out after its call has
// been answered: playing waits, and the caller must not. The desktop is told
// of a change when the player says that something changed (refreshSoon());
// nothing looks at the player now and then.
class MediaPlayerBus : public QObject
{
    Q_OBJECT
public:
    static inline const QString kServiceName = QStringLiteral("org.mpris.MediaPlayer2.velquint");
    static inline const QString kObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");

    // Registers on `bus`; nullptr, with nothing registered, when the bus is
    // not there or neither the name nor a per-instance name can be had.
    // `controls` must outlive the result.
    static MediaPlayerBus *publish(MediaPlayerControls *controls, const QDBusConnection &bus, QObject *parent);
    // The same on the connection named `busName` (QDBusConnection's names),
    // or on the session bus when it is empty.
    static MediaPlayerBus *publish(MediaPlayerControls *controls, const QString &busName, QObject *parent);
    ~MediaPlayerBus() override;

    // Calls `method` of the player interface of the Velquint running on the
    // bus named `busName` (the session bus when empty); false when none answers.
    static bool callRunningPlayer(const QString &method, const QString &busName = {});

    MediaPlayerControls *controls() const { return m_controls; }
    MediaPlayerStatus status() const { return m_status; }
    QString serviceName() const { return m_serviceName; }

    // The track id the metadata gives the loaded file: the same for the same
    // file, another for another; "NoTrack" without one.
    static QString trackIdOf(const MediaPlayerStatus &status);

    // The interface's names of the loop states ("None", "Track", "Playlist"),
    // and back: nothing for a name it does not have.
    static QString loopStatusName(MediaPlayerStatus::Loop loop);
    static std::optional<MediaPlayerStatus::Loop> loopFromName(const QString &name);
    // The local file an address given to OpenUri names: only a file://
    // address is opened (the renderer would fetch a network address itself).
    static std::optional<QString> localFileOf(const QString &uri);

    // Runs `command` on the controls once the event loop is back.
    void later(std::function<void(MediaPlayerControls &)> command);

    // Tells the desktop that the position jumped, by a seek from anywhere.
    void announceSeek(qint64 positionUs);

    // Looks at the player again and tells the desktop what changed.
    void refresh();
    // The same once the event loop is back, after the command in progress
    // has switched everything it switches; calls until then make one look.
    void refreshSoon();

private:
    MediaPlayerBus(MediaPlayerControls *controls, const QDBusConnection &bus, QObject *parent);

    MediaPlayerControls *m_controls;
    QDBusConnection m_bus;
    QString m_serviceName;
    MediaPlayerStatus m_status;
    bool m_refreshQueued = false;
};
