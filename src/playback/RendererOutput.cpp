#include "playback/RendererOutput.h"

#include <QRegularExpression>
#include <QStringDecoder>

QString decodeRendererText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

bool saysMidiFileUnreadable(const QString &line)
{
    // What TiMidity++ 2.14 prints after the file's name when it cannot read
    // the file as a Standard MIDI File.
    static const QStringList endings{
        QStringLiteral(": Too shorten midi file."),   QStringLiteral(": Corrupt MIDI file."),
        QStringLiteral(": Not a MIDI file!"),         QStringLiteral(": Not a midi file (Ignored)"),
        QStringLiteral(": Can't read track header."),
    };
    for (const QString &ending : endings) {
        if (line.endsWith(ending))
            return true;
    }
    static const QRegularExpression unknownFormat(QStringLiteral(": Unknown MIDI file format -?\\d+$"));
    return unknownFormat.match(line).hasMatch();
}

QByteArray &RendererOutput::partial(Channel channel)
{
    return channel == Channel::Output ? m_partialOutput : m_partialError;
}

void RendererOutput::append(Channel channel, const QByteArray &bytes)
{
    QByteArray &text = partial(channel);
    qsizetype start = 0;
    for (qsizetype end = bytes.indexOf('\n'); end >= 0; end = bytes.indexOf('\n', start)) {
        text += bytes.mid(start, end - start);
        cutLongLine(text);
        addLine(text);
        text.clear();
        start = end + 1;
    }
    text += bytes.mid(start);
    cutLongLine(text);
}

// What a line holds beyond the longest kept goes as lines of its own; the
// rest stays in `text`. A line's end may come after many reads, or in the
// same read as the line's long middle.
void RendererOutput::cutLongLine(QByteArray &text)
{
    while (text.size() > kLongestLine) {
        addLine(text.left(kLongestLine));
        text.remove(0, kLongestLine);
    }
}

void RendererOutput::finish()
{
    for (QByteArray *text : {&m_partialOutput, &m_partialError}) {
        if (!text->isEmpty())
            addLine(*text);
        text->clear();
    }
}

void RendererOutput::addLine(const QByteArray &bytes)
{
    QByteArray line = bytes;
    if (line.endsWith('\r'))
        line.chop(1);
    const QString text = decodeRendererText(line);
    if (m_unreadableFileLine.isEmpty() && saysMidiFileUnreadable(text))
        m_unreadableFileLine = text;
    m_pending.push_back(text);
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
    lines.append(QStringList(m_pending.begin(), m_pending.end()));
    m_pending.clear();
    m_droppedPending = 0;
    return lines;
}

QStringList RendererOutput::lastLines() const
{
    return QStringList(m_kept.begin(), m_kept.end());
}
