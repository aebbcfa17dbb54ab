#pragma once

#include "playback/RendererOutput.h"
#include "playback/TextEncoding.h"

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
    QString text;     // as the renderer's own words are read
    QByteArray bytes; // as printed: a text of the piece is in the piece's encoding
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

// Puts the renderer's output back together into the lines of its interface.
// TiMidity++ escapes only "\\" and "\"" in the texts it quotes, so a text
// holding a line break (a lyric, a text event of the file) goes on over
// several lines, and what follows the break may look like a line of its own
// ("(timidity-NEXT)"); a long line comes in pieces. A line of the interface
// starts a line with "(timidity-" and ends at a line break outside every
// quoted text; whatever comes between is part of it, never a line of its own.
class TraceLineReader
{
public:
    // Longer, or spanning more lines, is no line TiMidity++ prints: it goes
    // to the console as text, and the lines after it are read afresh.
    static constexpr qsizetype kLongestLine = 64 * 1024;
    static constexpr int kMostLinesSpanned = 256;

    struct Line
    {
        QByteArray bytes;
        bool interface = false; // a whole line of the interface; else text for the console
    };

    QList<Line> take(const RendererOutput::Piece &piece);

private:
    void scan(const QByteArray &bytes);
    Line close(bool interface);

    QByteArray m_open; // a line of the interface that has not ended yet
    int m_linesSpanned = 0;
    bool m_inQuote = false;
    bool m_escaped = false;
};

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

    // The encoding of the piece's texts (lyrics, names), guessed from all of
    // them; until it is known each text is guessed from its own bytes.
    void setTextEncoding(TextEncoding::Encoding encoding) { m_textEncoding = encoding; }

    // A seek, key or tempo command was sent: the position lines that follow
    // still count from before it until the renderer resets.
    void commandSent();

    // `line` is a whole line of the interface (see TraceLineReader).
    Change take(const QByteArray &line);
    Change take(const trace::Line &read); // a line read already

    int positionSeconds() const { return m_position; }
    int lengthSeconds() const { return m_length; }
    bool ended() const { return m_ended; }
    // Why the piece cannot play (an error before it started), or empty.
    QString failure() const { return m_failure; }
    // The renderer's line saying the file is cut short, or empty; it plays
    // what it could read.
    const QString &cutShortLine() const { return m_cutShortLine; }
    // Every note struck since the piece started.
    qint64 notesStruck() const { return m_notesStruck; }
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
    TextEncoding::Encoding m_textEncoding = TextEncoding::Encoding::Unknown;
    bool m_positionStale = false;
    bool m_ended = false;
    int m_position = 0;
    int m_length = 0;
    QString m_failure;
    QString m_cutShortLine;
    qint64 m_notesStruck = 0;
    QString m_lyricLine;
    std::array<Channel, kChannels> m_channels{};
};
