#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <deque>

// What a renderer prints, cut into lines as it comes. TiMidity++ prints its
// progress and most of its errors on standard output and some errors on
// standard error; both arrive here, each in its own stream of bytes.
//
// Everything is bounded, so a renderer that floods its output cannot grow
// memory: the lines not yet shown keep only the latest ones, a line without
// an end is cut, and only the last lines are kept for a report.
class RendererOutput
{
public:
    enum class Channel { Output, Error };

    static constexpr int kPendingLines = 1000;      // lines waiting to be shown
    static constexpr int kKeptLines = 200;          // the tail kept for a report
    static constexpr qsizetype kLongestLine = 1024; // bytes; longer ones are cut

    // A line as it came, or one piece of a line longer than kLongestLine.
    struct Piece
    {
        QByteArray bytes; // without its line break
        Channel channel = Channel::Output;
        bool startsLine = true; // false: the rest of the line before
        bool endsLine = true;   // false: the line goes on in the next piece
        bool afterGap = false;  // lines were left out before this one
    };

    void append(Channel channel, const QByteArray &bytes);

    // Ends the half-line each channel may still hold (the renderer has ended).
    void finish();

    // The lines that arrived since the last call, oldest first. When more
    // came than were kept, the first line says how many were left out.
    QStringList takeNewLines();
    // The same as they came, for a reader of the renderer's own lines, which
    // must know where a line was cut.
    QList<Piece> takeNewPieces();

    // The last lines the renderer printed, on either channel, oldest first.
    QStringList lastLines() const;

    // The first line in which the renderer said it could not read the MIDI
    // file ("<file>: Corrupt MIDI file."), or nothing. TiMidity++ goes on
    // after such a line and ends as if all were well, with silence.
    const QString &unreadableFileLine() const { return m_unreadableFileLine; }
    // The line in which it said the file is cut short (a download broken
    // off), or nothing. It then plays the part it could read.
    const QString &cutShortLine() const { return m_cutShortLine; }

private:
    struct Partial
    {
        QByteArray text;
        bool cut = false; // what came of this line before went as a piece
    };

    void addPiece(Channel channel, const QByteArray &bytes, bool startsLine, bool endsLine);
    void cutLongLine(Channel channel);
    Partial &partial(Channel channel);

    Partial m_partialOutput;
    Partial m_partialError;
    std::deque<Piece> m_pending;
    qint64 m_droppedPending = 0;
    std::deque<QString> m_kept;
    QString m_unreadableFileLine;
    QString m_cutShortLine;
};

// Whether `line` is one in which TiMidity++ says it cannot read a MIDI file.
bool saysMidiFileUnreadable(const QString &line);
// Whether `line` says the MIDI file ends before its tracks do.
bool saysMidiFileCutShort(const QString &line);

// Renderer text as it is meant: UTF-8 where the bytes are valid UTF-8, else
// Latin-1 (TiMidity++ passes on the bytes of a MIDI file's texts, which old
// files hold in Latin-1), so nothing shows as a replacement character.
QString decodeRendererText(const QByteArray &bytes);
