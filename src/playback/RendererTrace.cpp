#include "playback/RendererTrace.h"

#include "playback/RendererOutput.h"

#include <QVarLengthArray>

#include <algorithm>
#include <utility>

namespace trace {
namespace {

// A line is "(timidity-NAME ARG ...)", where an argument is a whole number or
// a string in double quotes with \" and \\ escaped. A dense piece sends
// hundreds of lines a second, nearly all of them numbers only, so the words
// are read in place and only a quoted string is copied.
struct Argument
{
    QByteArrayView raw;  // an unquoted word, in the line
    QByteArray unquoted; // a quoted string without its quotes and escapes
    bool quoted = false;

    QByteArrayView text() const { return quoted ? QByteArrayView(unquoted) : raw; }
};

struct Words
{
    QByteArrayView name;
    QVarLengthArray<Argument, 4> arguments;
    bool valid = false;
};

QByteArray readQuoted(QByteArrayView text, qsizetype &at)
{
    QByteArray word;
    for (++at; at < text.size() && text[at] != '"'; ++at) {
        if (text[at] == '\\' && at + 1 < text.size())
            ++at;
        word += text[at];
    }
    ++at;
    return word;
}

// Strict: a quoted text must close, and after it comes a blank or the end.
// Anything else is no line the interface prints.
Words split(const QByteArray &line)
{
    static constexpr QByteArrayView prefix = "(timidity-";
    Words words;
    QByteArrayView text = QByteArrayView(line).trimmed();
    if (!text.startsWith(prefix) || !text.endsWith(')'))
        return words;
    text = text.sliced(prefix.size(), text.size() - prefix.size() - 1);
    qsizetype at = text.indexOf(' ');
    words.name = text.first(at < 0 ? text.size() : at);
    if (words.name.isEmpty() || words.name.contains('"'))
        return words;
    while (at >= 0 && at < text.size()) {
        if (text[at] == ' ') {
            ++at;
        } else if (text[at] == '"') {
            qsizetype end = at;
            Argument argument;
            argument.quoted = true;
            argument.unquoted = readQuoted(text, end);
            words.arguments.append(std::move(argument));
            if (end > text.size() || text[end - 1] != '"' || (end < text.size() && text[end] != ' '))
                return words;
            at = end;
        } else {
            qsizetype end = text.indexOf(' ', at);
            if (end < 0)
                end = text.size();
            const QByteArrayView word = text.sliced(at, end - at);
            if (word.contains('"'))
                return words;
            Argument argument;
            argument.raw = word;
            words.arguments.append(std::move(argument));
            at = end;
        }
    }
    words.valid = true;
    return words;
}

bool readNumbers(const Words &words, qsizetype count, int *numbers)
{
    if (words.arguments.size() < count)
        return false;
    for (qsizetype i = 0; i < count; ++i) {
        bool ok = false;
        numbers[i] = words.arguments[i].text().toInt(&ok);
        if (!ok)
            return false;
    }
    return true;
}

QByteArray bytesArgument(const Words &words, qsizetype index)
{
    return index < words.arguments.size() ? words.arguments[index].text().toByteArray() : QByteArray();
}

QString textArgument(const Words &words, qsizetype index)
{
    return index < words.arguments.size() ? decodeRendererText(bytesArgument(words, index)) : QString();
}

} // namespace

Line read(const QByteArray &line)
{
    const Words words = split(line);
    if (!words.valid)
        return Other{};
    int n[3] = {};
    if (words.name == "VERSION")
        return Version{textArgument(words, 0)};
    if (words.name == "FILE")
        return PieceFile{textArgument(words, 0)};
    if (words.name == "TIME" && readNumbers(words, 1, n))
        return Length{n[0]};
    if (words.name == "CURT" && readNumbers(words, 2, n))
        return Position{n[0], n[1]};
    if (words.name == "CMSG" && readNumbers(words, 1, n))
        return Message{n[0], textArgument(words, 1), bytesArgument(words, 1)};
    if (words.name == "NOTE" && readNumbers(words, 3, n))
        return Note{n[0], n[1], n[2]};
    if (words.name == "PROG" && readNumbers(words, 2, n))
        return Program{n[0], n[1]};
    if (words.name == "MVOL" && readNumbers(words, 1, n))
        return Volume{n[0]};
    if (words.name == "RESET")
        return Reset{};
    if (words.name == "NEXT")
        return End{};
    return Other{};
}

} // namespace trace

QList<TraceLineReader::Line> TraceLineReader::take(const RendererOutput::Piece &piece)
{
    QList<Line> lines;
    if (piece.afterGap && !m_open.isEmpty())
        lines << close(false);
    // The error channel carries the system's and the libraries' words, never the interface.
    if (piece.channel == RendererOutput::Channel::Error) {
        lines << Line{piece.bytes, false};
        return lines;
    }
    if (m_open.isEmpty()) {
        // The rest of a long line of text is text too.
        if (!piece.startsLine || !piece.bytes.startsWith("(timidity-")) {
            lines << Line{piece.bytes, false};
            return lines;
        }
        m_linesSpanned = 1;
        m_inQuote = m_escaped = false;
    } else if (piece.startsLine) {
        m_open += '\n';
        ++m_linesSpanned;
        m_escaped = false;
    }
    if (m_open.size() + piece.bytes.size() > kLongestLine || m_linesSpanned > kMostLinesSpanned) {
        m_open += piece.bytes.left(std::max<qsizetype>(0, kLongestLine - m_open.size()));
        lines << close(false);
        return lines;
    }
    m_open += piece.bytes;
    scan(piece.bytes);
    if (piece.endsLine && !m_inQuote)
        lines << close(true);
    return lines;
}

void TraceLineReader::scan(const QByteArray &bytes)
{
    for (const char c : bytes) {
        if (m_escaped)
            m_escaped = false;
        else if (c == '\\')
            m_escaped = m_inQuote;
        else if (c == '"')
            m_inQuote = !m_inQuote;
    }
}

TraceLineReader::Line TraceLineReader::close(bool interface)
{
    Line line{std::exchange(m_open, {}), interface};
    m_linesSpanned = 0;
    m_inQuote = m_escaped = false;
    return line;
}

void RendererTrace::pieceAskedFor(const QString &path)
{
    m_piecePath = path;
}

// Only a reset or a new piece file lifts this, so a command that brings no reset would leave the
// position standing still.
void RendererTrace::commandSent()
{
    m_positionStale = true;
}

void RendererTrace::startPiece()
{
    const TextEncoding::Encoding encoding = m_textEncoding; // the piece's, told before it starts
    *this = RendererTrace();
    m_textEncoding = encoding;
}

RendererTrace::Change RendererTrace::take(const QByteArray &line)
{
    return take(trace::read(line));
}

RendererTrace::Change RendererTrace::take(const trace::Line &read)
{
    Change change;
    if (const auto *piece = std::get_if<trace::PieceFile>(&read)) {
        startPiece();
        m_piecePath = piece->path;
    } else if (const auto *length = std::get_if<trace::Length>(&read)) {
        m_length = length->seconds;
        change.length = true;
    } else if (std::holds_alternative<trace::Reset>(read)) {
        m_started = true;
        m_positionStale = false;
        for (Channel &channel : m_channels)
            channel.sounding.reset();
    } else if (const auto *position = std::get_if<trace::Position>(&read)) {
        if (!m_positionStale && position->seconds != m_position) {
            m_position = position->seconds;
            change.position = true;
        }
    } else if (const auto *message = std::get_if<trace::Message>(&read)) {
        change = takeMessage(*message);
    } else if (const auto *note = std::get_if<trace::Note>(&read)) {
        takeNote(*note);
    } else if (const auto *program = std::get_if<trace::Program>(&read)) {
        if (program->channel >= 0 && program->channel < kChannels)
            m_channels[program->channel].program = program->program;
    } else if (std::holds_alternative<trace::End>(read)) {
        m_ended = true;
        change.ended = true;
    }
    return change;
}

RendererTrace::Change RendererTrace::takeMessage(const trace::Message &given)
{
    Change change;
    trace::Message message = given;
    if (message.level == kMessageLevelText)
        message.text = TextEncoding::decode(message.bytes, m_textEncoding);
    // Karaoke files hold tags such as "@KMIDI KARAOKE FILE" among the lyrics.
    if (message.level == kMessageLevelText && m_started && !message.text.startsWith(u'@')) {
        takeLyric(message.text);
        change.lyric = true;
        return change;
    }
    // Before the piece starts, an error about the piece itself (a missing or
    // broken file: "<path>: <reason>") or a fatal one (no sound device)
    // means it will not play, and no end line follows. Errors about
    // SoundFonts and instruments come then too, and it plays all the same.
    if (saysMidiFileCutShort(message.text) && m_cutShortLine.isEmpty())
        m_cutShortLine = message.text;
    const bool error = message.level >= 1 && message.level <= 3;
    const bool aboutThePiece = !m_piecePath.isEmpty() && message.text.startsWith(m_piecePath + QLatin1String(": "));
    if (error && (aboutThePiece || message.level == 3) && !m_started && m_failure.isEmpty()) {
        m_failure = message.text;
        change.ended = true;
    }
    change.consoleLine = message.text;
    return change;
}

// Karaoke texts start a new line with an empty syllable (a carriage return in
// the file) or a syllable beginning with "/" (a new line) or "\" (a new verse).
void RendererTrace::takeLyric(const QString &text)
{
    // "/Hel" starts the line as "Hel", and a following "lo" makes it "Hello".
    if (text.isEmpty() || text.startsWith(u'/') || text.startsWith(u'\\')) {
        m_lyricLine = text.mid(text.isEmpty() ? 0 : 1);
        return;
    }
    m_lyricLine += text;
}

void RendererTrace::takeNote(const trace::Note &note)
{
    if (note.channel < 0 || note.channel >= kChannels || note.key < 0 || note.key > 127)
        return;
    Channel &channel = m_channels[note.channel];
    const bool sounding = note.status == 1 || note.status == 2;
    if (note.status == 1 && !channel.sounding.test(note.key)) {
        ++channel.struck;
        ++m_notesStruck;
    }
    channel.sounding.set(note.key, sounding);
}

// Reading empties the counters, so two callers would share the strikes between them.
std::array<int, RendererTrace::kChannels> RendererTrace::takeActivity()
{
    std::array<int, kChannels> struck{};
    for (int i = 0; i < kChannels; ++i) {
        struck[i] = m_channels[i].struck;
        m_channels[i].struck = 0;
    }
    return struck;
}
