#include "playback/RendererOutput.h"

#include <QRegularExpression>
#include <QStringDecoder>

QString decodeRendererText(const QByteArray &bytes)
{
    // Stateless makes a multi-byte sequence cut off at the end count as an error at once, so such
    // a line falls back to Latin-1 as a whole.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

bool saysMidiFileCutShort(const QString &line)
{
    return line.endsWith(QLatin1String(": Too shorten midi file."));
}

bool saysMidiFileUnreadable(const QString &line)
{
    // What TiMidity++ 2.14 prints after the file's name when it cannot read
    // the file as a Standard MIDI File.
    static const QStringList endings{
        QStringLiteral(": Corrupt MIDI file."),
        QStringLiteral(": Not a MIDI file!"),
        QStringLiteral(": Not a midi file (Ignored)"),
        QStringLiteral(": Can't read track header."),
    };
    for (const QString &ending : endings) {
        if (line.endsWith(ending))
            return true;
    }
    // Every line of a piece comes here: the pattern is matched only where its words are.
    static const QString unknownFormatWords = QStringLiteral(": Unknown MIDI file format ");
    if (!line.contains(unknownFormatWords))
        return false;
    static const QRegularExpression unknownFormat(QStringLiteral(": Unknown MIDI file format -?\\d+$"));
    return unknownFormat.match(line).hasMatch();
}

RendererOutput::Partial &RendererOutput::partial(Channel channel)
{
    return channel == Channel::Output ? m_partialOutput : m_partialError;
}

void RendererOutput::append(Channel channel, const QByteArray &bytes)
{
    Partial &line = partial(channel);
    qsizetype start = 0;
    for (qsizetype end = bytes.indexOf('\n'); end >= 0; end = bytes.indexOf('\n', start)) {
        line.text += bytes.mid(start, end - start);
        cutLongLine(channel);
        addPiece(channel, line.text, !line.cut, true);
        line = {};
        start = end + 1;
    }
    line.text += bytes.mid(start);
    cutLongLine(channel);
}

// What a line holds beyond the longest kept goes as pieces of its own; the
// rest stays partial. A line's end may come after many reads, or in the
// same read as the line's long middle.
void RendererOutput::cutLongLine(Channel channel)
{
    Partial &line = partial(channel);
    while (line.text.size() > kLongestLine) {
        addPiece(channel, line.text.left(kLongestLine), !line.cut, false);
        line.text.remove(0, kLongestLine);
        line.cut = true;
    }
}

void RendererOutput::finish()
{
    for (Channel channel : {Channel::Output, Channel::Error}) {
        Partial &line = partial(channel);
        if (!line.text.isEmpty())
            addPiece(channel, line.text, !line.cut, true);
        line = {};
    }
}

void RendererOutput::addPiece(Channel channel, const QByteArray &bytes, bool startsLine, bool endsLine)
{
    Piece piece{bytes, channel, startsLine, endsLine};
    if (endsLine && piece.bytes.endsWith('\r'))
        piece.bytes.chop(1);
    const QString text = decodeRendererText(piece.bytes);
    if (m_unreadableFileLine.isEmpty() && saysMidiFileUnreadable(text))
        m_unreadableFileLine = text;
    if (m_cutShortLine.isEmpty() && saysMidiFileCutShort(text))
        m_cutShortLine = text;
    m_pending.push_back(std::move(piece));
    if (m_pending.size() > kPendingLines) {
        m_pending.pop_front();
        ++m_droppedPending;
    }
    m_kept.push_back(text);
    if (m_kept.size() > kKeptLines)
        m_kept.pop_front();
}

QStringList RendererOutput::takeNewLines()
{
    QStringList lines;
    if (m_droppedPending > 0)
        lines << QStringLiteral("[%1 lines of the renderer left out]").arg(m_droppedPending);
    for (const Piece &piece : m_pending)
        lines << decodeRendererText(piece.bytes);
    m_pending.clear();
    m_droppedPending = 0;
    return lines;
}

QList<RendererOutput::Piece> RendererOutput::takeNewPieces()
{
    QList<Piece> pieces(m_pending.begin(), m_pending.end());
    if (m_droppedPending > 0) {
        // What was left out may have cut a line: what follows starts afresh.
        Piece notice{QStringLiteral("[%1 lines of the renderer left out]").arg(m_droppedPending).toUtf8(),
                     Channel::Error};
        notice.afterGap = true;
        pieces.prepend(notice);
    }
    m_pending.clear();
    m_droppedPending = 0;
    return pieces;
}

QStringList RendererOutput::lastLines() const
{
    return QStringList(m_kept.begin(), m_kept.end());
}
