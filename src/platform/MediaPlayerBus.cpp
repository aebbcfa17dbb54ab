/*
 * Puts the player on D-Bus through two adaptors owned by one MediaPlayerBus, and turns what
 * arrives there into calls on MediaPlayerControls. Property reads that depend on the player's
 * state ask the controls at that moment. Writes and method calls pass through later(), which runs
 * them from the event loop and then calls refresh(). That compares the controls' status with
 * m_status, the state last told to the desktop, and sends the differences in one signal; position
 * jumps go out separately through announceSeek(). publish() keeps the object only if both its path
 * and a service name could be registered.
 */
#include "platform/MediaPlayerBus.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDBusAbstractAdaptor>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>

#include <algorithm>

namespace {

// Must stay equal to the literal in MediaPlayerPlayerAdaptor's Q_CLASSINFO: the calls and signals
// built by hand below name the interface with it.
const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

QString playbackName(MediaPlayerStatus::Playback playback)
{
    switch (playback) {
    case MediaPlayerStatus::Playing:
        return QStringLiteral("Playing");
    case MediaPlayerStatus::Paused:
        return QStringLiteral("Paused");
    case MediaPlayerStatus::Stopped:
        break;
    }
    return QStringLiteral("Stopped");
}

QVariantMap metadataOf(const MediaPlayerStatus &status)
{
    // The title decides whether there is metadata at all: without one the map is empty, even if a
    // file address is set.
    if (status.title.isEmpty())
        return {};
    // The track id is wrapped as a QDBusObjectPath so that it travels as an object path; a plain
    // QString would arrive as a string, which is another D-Bus type.
    QVariantMap metadata{
        {QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(MediaPlayerBus::trackIdOf(status)))},
        {QStringLiteral("xesam:title"), status.title},
        {QStringLiteral("xesam:url"), status.fileUrl},
    };
    // An unknown length leaves the entry out, so that clients do not take it for a piece of length
    // 0.
    if (status.lengthUs)
        metadata.insert(QStringLiteral("mpris:length"), qlonglong(*status.lengthUs));
    // xesam:comment is a list of strings by definition, hence the list of one.
    if (!status.copyright.isEmpty()) // the interface has no field of its own for it
        metadata.insert(QStringLiteral("xesam:comment"), QStringList{status.copyright});
    return metadata;
}

} // namespace

// org.mpris.MediaPlayer2: the player as an application.
class MediaPlayerRootAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ canQuit)
    Q_PROPERTY(bool CanRaise READ canRaise)
    Q_PROPERTY(bool HasTrackList READ hasTrackList)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ supportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ supportedMimeTypes)
public:
    explicit MediaPlayerRootAdaptor(MediaPlayerBus *bus)
        : QDBusAbstractAdaptor(bus)
        , m_bus(bus)
    {
    }
    bool canQuit() const { return true; }
    bool canRaise() const { return true; }
    bool hasTrackList() const { return false; }
    QString identity() const { return QStringLiteral("Velquint"); }
    // The entry's name without its suffix, as the interface wants it;
    // MidiFileDefault::kDesktopEntry is the same name with ".desktop".
    QString desktopEntry() const { return QStringLiteral("velquint"); }
    // Matches what localFileOf() accepts; another scheme offered here would be dropped in OpenUri.
    QStringList supportedUriSchemes() const { return {QStringLiteral("file")}; }
    // The same two types as MidiFileDefault::kMimeTypes, written out a second time, so a change to
    // one list needs the other changed too.
    QStringList supportedMimeTypes() const { return {QStringLiteral("audio/midi"), QStringLiteral("audio/x-midi")}; }

public slots:
    void Raise() { m_bus->later(&MediaPlayerControls::raise); }
    void Quit() { m_bus->later(&MediaPlayerControls::quit); }

private:
    MediaPlayerBus *m_bus;
};

// org.mpris.MediaPlayer2.Player: playing, pausing, stopping, walking the
// list, seeking, repeat and shuffle, volume, and a file to open. The
// desktop's rate is not offered: the player steers tempo in steps of its own.
class MediaPlayerPlayerAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(double Rate READ one)
    Q_PROPERTY(double MinimumRate READ one)
    Q_PROPERTY(double MaximumRate READ one)
    Q_PROPERTY(double Volume READ volume WRITE setVolume)
    Q_PROPERTY(QString LoopStatus READ loopStatus WRITE setLoopStatus)
    Q_PROPERTY(bool Shuffle READ shuffle WRITE setShuffle)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(bool CanGoNext READ canGoNext)
    Q_PROPERTY(bool CanGoPrevious READ canGoPrevious)
    Q_PROPERTY(bool CanPlay READ canPlay)
    Q_PROPERTY(bool CanPause READ canPause)
    Q_PROPERTY(bool CanSeek READ canSeek)
    Q_PROPERTY(bool CanControl READ canControl)
public:
    explicit MediaPlayerPlayerAdaptor(MediaPlayerBus *bus)
        : QDBusAbstractAdaptor(bus)
        , m_bus(bus)
    {
    }
    // Asks the controls and not m_bus->status(), which may lag behind until the next refresh().
    QString playbackStatus() const { return playbackName(m_bus->controls()->status().playback); }
    // Serves Rate and both its limits: with minimum and maximum equal, a client has no range to
    // choose from.
    double one() const { return 1.0; }
    QVariantMap metadata() const { return metadataOf(m_bus->controls()->status()); }
    qlonglong position() const { return m_bus->controls()->positionUs(); }
    bool canGoNext() const { return m_bus->controls()->status().canGoNext; }
    bool canGoPrevious() const { return m_bus->controls()->status().canGoPrevious; }
    bool canPlay() const { return m_bus->controls()->status().canPlay; }
    bool canPause() const { return m_bus->controls()->status().canPause; }
    bool canSeek() const { return m_bus->controls()->status().canSeek; }
    bool canControl() const { return true; }
    double volume() const { return m_bus->controls()->status().volume; }
    void setVolume(double volume)
    {
        // Only the lower end is bounded: -0.2 becomes 0, while 1.5 is passed on as it is.
        m_bus->later([volume](MediaPlayerControls &controls) { controls.setVolume(std::max(0.0, volume)); });
    }
    QString loopStatus() const { return MediaPlayerBus::loopStatusName(m_bus->controls()->status().loop); }
    void setLoopStatus(const QString &name)
    {
        // An unknown name is dropped without an error to the caller, and the loop state stays as
        // it was.
        if (const auto loop = MediaPlayerBus::loopFromName(name))
            m_bus->later([loop = *loop](MediaPlayerControls &controls) { controls.setLoop(loop); });
    }
    bool shuffle() const { return m_bus->controls()->status().shuffle; }
    void setShuffle(bool on)
    {
        m_bus->later([on](MediaPlayerControls &controls) { controls.setShuffle(on); });
    }

public slots:
    void Play() { m_bus->later(&MediaPlayerControls::play); }
    void Pause() { m_bus->later(&MediaPlayerControls::pause); }
    void PlayPause() { m_bus->later(&MediaPlayerControls::playPause); }
    void Stop() { m_bus->later(&MediaPlayerControls::stop); }
    void Next() { m_bus->later(&MediaPlayerControls::next); }
    void Previous() { m_bus->later(&MediaPlayerControls::previous); }
    void Seek(qlonglong offsetUs)
    {
        // The offset counts from where the piece is when the command runs, a little after the call
        // came in.
        m_bus->later([offsetUs](MediaPlayerControls &controls) { controls.seekBy(offsetUs); });
    }
    // A position asked for another track than the one playing, or outside
    // the piece, is ignored, as the interface says.
    void SetPosition(const QDBusObjectPath &track, qlonglong positionUs)
    {
        // One snapshot serves all the checks, so track, length and seekability belong together.
        // With a length of 180000000, a position of 180000000 still passes and 180000001 is
        // ignored; with an unknown length only negative positions are refused.
        const MediaPlayerStatus now = m_bus->controls()->status();
        if (!now.canSeek || track.path() != MediaPlayerBus::trackIdOf(now) || positionUs < 0
            || (now.lengthUs && positionUs > *now.lengthUs))
            return;
        m_bus->later([positionUs](MediaPlayerControls &controls) { controls.seekTo(positionUs); });
    }
    void OpenUri(const QString &uri)
    {
        if (const std::optional<QString> path = MediaPlayerBus::localFileOf(uri))
            m_bus->later([path = *path](MediaPlayerControls &controls) { controls.open(path); });
    }

signals:
    // Sent by MediaPlayerBus::announceSeek; declared for the introspection.
    void Seeked(qlonglong position);

private:
    MediaPlayerBus *m_bus;
};

MediaPlayerBus::MediaPlayerBus(MediaPlayerControls *controls, const QDBusConnection &bus, QObject *parent)
    : QObject(parent)
    , m_controls(controls)
    , m_bus(bus)
{
    // Being children of this object is what lets ExportAdaptors find the adaptors, and it also
    // deletes them along with it.
    new MediaPlayerRootAdaptor(this);
    new MediaPlayerPlayerAdaptor(this);
}

MediaPlayerBus *MediaPlayerBus::publish(MediaPlayerControls *controls, const QString &busName, QObject *parent)
{
    return publish(controls, busName.isEmpty() ? QDBusConnection::sessionBus() : QDBusConnection(busName), parent);
}

MediaPlayerBus *MediaPlayerBus::publish(MediaPlayerControls *controls, const QDBusConnection &bus, QObject *parent)
{
    if (!bus.isConnected())
        return nullptr;
    auto *player = new MediaPlayerBus(controls, bus, parent);
    // Taken before anything is registered, so the first refresh() compares with the player's real
    // state and not with the defaults of an empty MediaPlayerStatus.
    player->m_status = controls->status();
    QDBusConnection connection = bus;
    // The object comes before the name: a client that reacts to the name appearing finds the
    // interface already there. ExportAdaptors exposes the adaptors' members only, not those of
    // MediaPlayerBus itself.
    if (!connection.registerObject(kObjectPath, player, QDBusConnection::ExportAdaptors)) {
        delete player;
        return nullptr;
    }
    // A second player (a developer's build beside the installed one) takes
    // a name of its own, as the interface provides for.
    const QString ownName = kServiceName + QStringLiteral(".instance")
                            + QString::number(QCoreApplication::applicationPid());
    // The plain name is tried first and the loop ends at the first success, so one name is held at
    // most. Process 4321 would fall back to org.mpris.MediaPlayer2.velquint.instance4321.
    for (const QString &name : {kServiceName, ownName}) {
        if (connection.registerService(name)) {
            player->m_serviceName = name;
            break;
        }
    }
    if (player->m_serviceName.isEmpty()) {
        delete player;
        return nullptr;
    }
    return player;
}

bool MediaPlayerBus::callRunningPlayer(const QString &method, const QString &busName)
{
    const QDBusConnection bus = busName.isEmpty() ? QDBusConnection::sessionBus() : QDBusConnection(busName);
    if (!bus.isConnected())
        return false;
    // Addresses the plain service name, so a player that had to take a per-instance name is not
    // reached. The call carries no arguments: it suits Next or PlayPause, but not Seek.
    QDBusMessage call = QDBusMessage::createMethodCall(kServiceName, kObjectPath, kPlayerInterface, method);
    // Blocks until an answer or a timeout. Since the player answers before it acts, true means
    // that the command was accepted, not that it has been carried out.
    return bus.call(call).type() == QDBusMessage::ReplyMessage;
}

MediaPlayerBus::~MediaPlayerBus()
{
    if (!m_serviceName.isEmpty())
        m_bus.unregisterService(m_serviceName);
    m_bus.unregisterObject(kObjectPath);
}

QString MediaPlayerBus::trackIdOf(const MediaPlayerStatus &status)
{
    if (status.fileUrl.isEmpty())
        return QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack");
    // An object path allows only letters, digits and underscores: the
    // address itself cannot stand in it.
    const QByteArray digest = QCryptographicHash::hash(status.fileUrl.toUtf8(), QCryptographicHash::Sha1);
    // The first 16 of the digest's 40 hex digits, 64 bits, are enough to tell files apart. The id
    // depends on the address alone, so SetPosition can compute it again and compare.
    return QStringLiteral("/org/velquint/track/") + QString::fromLatin1(digest.toHex().left(16));
}

QString MediaPlayerBus::loopStatusName(MediaPlayerStatus::Loop loop)
{
    switch (loop) {
    case MediaPlayerStatus::LoopTrack:
        return QStringLiteral("Track");
    case MediaPlayerStatus::LoopPlaylist:
        return QStringLiteral("Playlist");
    case MediaPlayerStatus::NoLoop:
        break;
    }
    return QStringLiteral("None");
}

std::optional<MediaPlayerStatus::Loop> MediaPlayerBus::loopFromName(const QString &name)
{
    // Searches through loopStatusName(), so both directions share one set of names. The match is
    // exact: "Playlist" is found, "playlist" is not.
    for (const MediaPlayerStatus::Loop loop :
         {MediaPlayerStatus::NoLoop, MediaPlayerStatus::LoopTrack, MediaPlayerStatus::LoopPlaylist}) {
        if (name == loopStatusName(loop))
            return loop;
    }
    return std::nullopt;
}

std::optional<QString> MediaPlayerBus::localFileOf(const QString &uri)
{
    const QUrl url(uri);
    if (!url.isValid() || !url.isLocalFile() || url.hasQuery() || url.hasFragment() || !url.host().isEmpty())
        return std::nullopt;
    return url.toLocalFile();
}

void MediaPlayerBus::later(std::function<void(MediaPlayerControls &)> command)
{
    // With this object as the timer's context, a command still waiting when it is destroyed is
    // dropped and never touches m_controls.
    QTimer::singleShot(0, this, [this, command = std::move(command)] {
        command(*m_controls);
        refresh();
    });
}

void MediaPlayerBus::announceSeek(qint64 positionUs)
{
    // Position is not among the properties refresh() reports, so clients that count the time on by
    // themselves learn of a jump from this signal.
    QDBusMessage signal = QDBusMessage::createSignal(kObjectPath, kPlayerInterface, QStringLiteral("Seeked"));
    signal << qlonglong(positionUs);
    m_bus.send(signal);
}

void MediaPlayerBus::refreshSoon()
{
    if (m_refreshQueued)
        return;
    m_refreshQueued = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the look, so a change reported while refresh() runs queues another one.
        // Three calls in one turn of the event loop still make a single look.
        m_refreshQueued = false;
        refresh();
    });
}

void MediaPlayerBus::refresh()
{
    const MediaPlayerStatus now = m_controls->status();
    // Each field of MediaPlayerStatus takes part in this comparison and has its own check below. A
    // new field needs one too, or its change would send a signal that names no property.
    if (now == m_status)
        return;
    QVariantMap changed;
    if (now.playback != m_status.playback)
        changed.insert(QStringLiteral("PlaybackStatus"), playbackName(now.playback));
    // Metadata is one property to the desktop, so a change in any of its parts sends the whole map
    // again.
    if (now.title != m_status.title || now.fileUrl != m_status.fileUrl || now.lengthUs != m_status.lengthUs
        || now.copyright != m_status.copyright)
        changed.insert(QStringLiteral("Metadata"), metadataOf(now));
    const std::pair<const char *, bool MediaPlayerStatus::*> flags[] = {
        {"CanPlay", &MediaPlayerStatus::canPlay},     {"CanPause", &MediaPlayerStatus::canPause},
        {"CanGoNext", &MediaPlayerStatus::canGoNext}, {"CanGoPrevious", &MediaPlayerStatus::canGoPrevious},
        {"CanSeek", &MediaPlayerStatus::canSeek},
    };
    for (const auto &[name, flag] : flags) {
        if (now.*flag != m_status.*flag)
            changed.insert(QLatin1String(name), now.*flag);
    }
    if (now.loop != m_status.loop)
        changed.insert(QStringLiteral("LoopStatus"), loopStatusName(now.loop));
    if (now.shuffle != m_status.shuffle)
        changed.insert(QStringLiteral("Shuffle"), now.shuffle);
    if (now.volume != m_status.volume)
        changed.insert(QStringLiteral("Volume"), now.volume);
    // Remembered as told, so that the next look reports only what changes from here on.
    m_status = now;
    QDBusMessage signal = QDBusMessage::createSignal(kObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("PropertiesChanged"));
    // The last argument would list properties that changed without their new values; it stays
    // empty because each value is sent along.
    signal << kPlayerInterface << changed << QStringList();
    m_bus.send(signal);
}

#include "MediaPlayerBus.moc"
