#include "soundfont/RendererConfig.h"

#include "platform/FileNames.h"
#include "platform/TextFiles.h"

#include <algorithm>
#include <optional>

namespace {

const QByteArray lineEnd = "\r\n";
const QByteArray soundFontWord = "soundfont";

bool holdsLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

// TiMidity++ splits a configuration line into words at blanks, honours quotes,
// and runs a word that ends in "|" as a command. So a "|" is harmless only
// inside a word: followed by anything but a blank, a quote or the end.
bool holdsCommandWord(const QString &path)
{
    for (qsizetype i = path.indexOf(QLatin1Char('|')); i >= 0; i = path.indexOf(QLatin1Char('|'), i + 1)) {
        if (i + 1 == path.size())
            return true;
        const QChar next = path.at(i + 1);
        if (next.isSpace() || next == QLatin1Char('"') || next == QLatin1Char('\''))
            return true;
    }
    return false;
}

// TiMidity++ splits a line into words at blanks and tabs and reads a "#"
// after a blank as the start of a comment; within double quotes both are
// part of the word. A path holding neither is written as it is, so files
// stay as they were written before.
bool needsQuotes(const QString &path)
{
    return std::any_of(path.begin(), path.end(), [](QChar c) { return c.isSpace() || c == QLatin1Char('#'); });
}

// The path of a line's rest in double quotes, the quotes removed.
std::optional<QString> quotedPath(const QString &rest)
{
    const qsizetype closing = rest.indexOf(QLatin1Char('"'), 1);
    if (!rest.startsWith(QLatin1Char('"')) || closing < 0)
        return std::nullopt;
    return rest.mid(1, closing - 1);
}

// Drops one character, a surrogate pair counting as one.
QString withoutFirstCharacter(const QString &text)
{
    if (text.isEmpty())
        return text;
    const bool pair = text.size() >= 2 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate();
    return text.mid(pair ? 2 : 1);
}

} // namespace

UnsafeSoundFontPath::UnsafeSoundFontPath(const QString &path)
    : std::runtime_error(unsafeSoundFontPathMessage(path).toStdString())
{
}

QString unsafeSoundFontPathMessage(const QString &path)
{
    if (const qsizetype bytes = encodeFileName(path).size(); bytes > kLongestSoundFontPathBytes)
        return QStringLiteral("The SoundFont path \"%1\" cannot be used: it is %2 bytes long, and TiMidity++ reads "
                              "no more than %3 bytes of a path in its configuration files.")
            .arg(readableFileName(path))
            .arg(bytes)
            .arg(kLongestSoundFontPathBytes);
    if (path.contains(QLatin1Char('"')))
        return QStringLiteral("The SoundFont path \"%1\" cannot be used: it holds a double quote, which "
                              "TiMidity++'s configuration file cannot hold in a file name.")
            .arg(path);
    return QStringLiteral("The SoundFont path \"%1\" cannot be used: it holds a line break, or a word ending "
                          "in \"|\" that TiMidity++ would run as a command.")
        .arg(path);
}

bool isSafeSoundFontPath(const QString &path)
{
    return !holdsLineBreak(path) && !holdsCommandWord(path) && !path.contains(QLatin1Char('"'))
           && encodeFileName(path).size() <= kLongestSoundFontPathBytes;
}

QByteArray rendererConfigText(const QStringList &soundFonts)
{
    QByteArray text = "dir ." + lineEnd + "dir ." + lineEnd + lineEnd;
    for (const QString &path : soundFonts) {
        // TiMidity++ opens the name's bytes as they are: a name that is not
        // UTF-8 goes in with its own bytes.
        const QByteArray name = encodeFileName(path);
        text += soundFontWord + ' ' + (needsQuotes(path) ? '"' + name + '"' : name) + lineEnd;
    }
    return text + lineEnd;
}

QByteArray firstRendererConfigText()
{
    return rendererConfigText({QLatin1String(kBuiltInSoundFontFile)});
}

// The word must begin the line in lower case; the tenth character, normally
// the blank after it, is dropped whatever it is. A rest in double quotes is
// the path inside them; any other rest is the path, nothing trimmed.
QStringList soundFontPathsIn(const QByteArray &text)
{
    QStringList paths;
    for (const QByteArray &line : splitTextLines(text)) {
        if (!line.startsWith(soundFontWord))
            continue;
        const QString rest = withoutFirstCharacter(decodeFileName(line.mid(soundFontWord.size())));
        paths.append(quotedPath(rest).value_or(rest));
    }
    return paths;
}

QStringList readSoundFontPaths(const QString &cfgPath)
{
    return soundFontPathsIn(readWholeFile(cfgPath));
}

void writeRendererConfig(const QString &cfgPath, const QStringList &soundFonts)
{
    for (const QString &path : soundFonts) {
        if (!isSafeSoundFontPath(path))
            throw UnsafeSoundFontPath(path);
    }
    writeWholeFile(cfgPath, rendererConfigText(soundFonts));
}

QString soundFontFileName(const QString &path)
{
    const qsizetype separator = std::max(
        {path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char(':'))});
    return path.mid(separator + 1);
}
