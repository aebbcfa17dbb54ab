#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// What the program hands to TiMidity++. The renderer lives in the program
// directory under one fixed name; the program recognises its processes by
// that name alone.
namespace Renderer {

inline const QByteArray kProcessName = QByteArrayLiteral("timidity.exe");

// Output modes. On Linux "-Od" is the OSS device, which current systems lack;
// "-Os" is ALSA's default device, routed to PipeWire or PulseAudio.
#ifdef Q_OS_WIN
inline const QString kPlayMode = QStringLiteral("-Od");
#else
inline const QString kPlayMode = QStringLiteral("-Os");
#endif
inline const QString kConvertMode = QStringLiteral("-Ow");

// How long a command waits after ending a running renderer before it starts
// its own.
constexpr int kSettleAfterStopMs = 500;

// Full path of the renderer in `programDir`.
QString executablePath(const QString &programDir);

// TiMidity++ keeps the first 1023 bytes of a file name it opens (its buffer
// holds 1024 with the end) and goes on with what it cut; a cut that ends in
// "|" it even runs as a shell command. No longer name is ever handed to it.
constexpr qsizetype kLongestFileNameBytes = 1022;

// Why `midiPath` must not be handed to the renderer, in words that end a
// sentence ("its name ends in ..."); empty when it may. The empty name may:
// the renderer reports the missing file itself.
QString refusalReason(const QString &midiPath);

// The file argument for a MIDI path, or nothing when the renderer must not
// be handed that name (refusalReason() says why). TiMidity++ runs a name
// ending in "|" as a shell command and fetches names with a URL scheme over
// the network, so only a plain local path is passed, made absolute (a
// leading "/" can never be read as a scheme, and a name such as "-" never as
// standard input).
std::optional<QString> fileArgument(const QString &midiPath);

// The name a renderer is handed for one MIDI file, for as long as this
// lives. TiMidity++ reads "arc.zip#inner.mid" as a member of the archive
// "arc.zip" when that exists, even where a file of the whole name is there
// too; a path holding "#" is therefore handed over as a link to it under a
// plain name in the user's private runtime folder, removed with this.
class RendererFileName
{
public:
    // The link goes into `linkFolder`, or the private runtime folder when none is given.
    explicit RendererFileName(const QString &midiPath, const QString &linkFolder = {});
    ~RendererFileName();
    RendererFileName(const RendererFileName &) = delete;
    RendererFileName &operator=(const RendererFileName &) = delete;

    // Empty when the renderer may be handed the file; the whole message for
    // the user otherwise.
    const QString &refusal() const { return m_refusal; }
    // The name to hand over (the absolute path, or the link to it).
    const QString &argument() const { return m_argument; }

private:
    QString m_argument;
    QString m_link;
    QString m_refusal;
};

// The arguments of one invocation: options first, "--" before the file, so
// a file name that begins with "-" is never read as an option. The renderer
// is told the program directory's configuration file, since Debian's build
// never looks for one beside itself, and then the map of its SoundFonts'
// instruments (soundfont/SoundFontMap.h), which must come after it.
QStringList arguments(const QString &programDir, const QString &mode, const QString &fileArgument);

// The arguments of a renderer that plays through its interactive interface:
// TiMidity++'s emacs interface in trace mode, which takes commands (the piece
// to play, seeks, tempo, key, volume) on standard input and states what it
// plays, where, and each note, on standard output. The karaoke texts of a
// piece come at their time only with --trace-text-meta. The word after "--"
// starts the interface; a file named there would not be played.
// `channelOptions` say which channels are heard (ChannelChoice::rendererOptions).
QStringList liveArguments(const QString &programDir, const QString &mode, const QStringList &channelOptions = {});

// The same for a conversion that writes its output to `outputPath` ("-o"):
// the renderer then never derives an output name of its own, which it would
// change for some characters ("#" among them) and put elsewhere.
QStringList conversionArguments(const QString &programDir, const QString &mode, const QString &outputPath,
                                const QString &fileArgument);

// The message shown when a name is refused, with refusalReason().
QString refusedNameMessage(const QString &midiPath);

} // namespace Renderer
