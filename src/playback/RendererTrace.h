#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <bitset>
#include <variant>

// TiMidity++ run with its emacs interface in trace mode (`-iet
// --trace-text-meta ... -- emacs`; the option sends a karaoke file's texts at
// their time rather than all at the start)
// prints one s-expression a line while it plays: what piece it loaded, its
// length, the heard position, each note as it starts and ends, the texts of
// the piece and the renderer's messages. This reads those lines into what a
// player shows.
namespace trace {

struct Version
{
    QString text;
};
struct PieceFile
{
    QString path;
};
struct Length
{
    int seconds = 0;
};
struct Position
{
    int seconds = 0;
    int voices = 0;
};
// Levels as the renderer numbers them: 0 information, 1 warning, 2 error,
// 3 fatal error, 8 a text of the piece (track names before it plays, lyrics
// while it plays).
struct Message
{
    int level = 0;
    QString text;
};
struct Note
{
    int channel = 0;
    int key = 0;
    int status = 0; // 1 struck, 2 held by the sustain pedal, 0 and 3 ended
};
struct Program
{
    int channel = 0;
    int program = 0;
};
// The master volume, stated at the start and after each volume command.
struct Volume
{
    int percent = 0;
};
struct Reset
{}; // the piece starts, or starts again after a seek, key or tempo change
struct End
{}; // the piece has ended
struct Other
{}; // a line of no interest here (volume, pan, pitch bend...)

using Line = std::variant<Other, Version, PieceFile, Length, Position, Message, Note, Program, Volume, Reset, End>;

Line read(const QByteArray &line);

} // namespace trace

// The state of one piece as its trace lines tell it.
class RendererTrace
{
public:
    static constexpr int kChannels = 16;
    static constexpr int kMessageLevelText = 8;

    struct Channel
    {
        int program = 0;
        std::bitset<128> sounding;
        int struck = 0; // notes struck since the last takeActivity()
    };

    // What one line changed, for the caller to pass on.
    struct Change
    {
        bool position = false;
        bool length = false;
        bool lyric = false;
        bool ended = false;
        QString consoleLine; // a message for the console, or empty
    };

    // The piece at `path` was asked for: the renderer may speak of it
    // before it says that it loads it.
    void pieceAskedFor(const QString &path);

    // A seek, key or tempo command was sent: the position lines that follow
    // still count from before it until the renderer resets.
    void commandSent();

    Change take(const QByteArray &line);

    int positionSeconds() const { return m_position; }
    int lengthSeconds() const { return m_length; }
    bool ended() const { return m_ended; }
    // Why the piece cannot play (an error before it started), or empty.
    QString failure() const { return m_failure; }
    // The lyric line being sung: the syllables since the last line break.
    QString lyricLine() const { return m_lyricLine; }
    const std::array<Channel, kChannels> &channels() const { return m_channels; }
    // The notes struck per channel since the last call, for a picture of
    // what plays; it starts counting again.
    std::array<int, kChannels> takeActivity();

private:
    Change takeMessage(const trace::Message &message);
    void takeNote(const trace::Note &note);
    void takeLyric(const QString &text);
    void startPiece();

    bool m_started = false; // the first reset of the piece has come
    QString m_piecePath;
    bool m_positionStale = false;
    bool m_ended = false;
    int m_position = 0;
    int m_length = 0;
    QString m_failure;
    QString m_lyricLine;
    std::array<Channel, kChannels> m_channels{};
};
