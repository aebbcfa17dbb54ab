#include "playlist/StandardLists.h"

#include "platform/TextFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringConverter>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace StandardLists {

namespace {

const QByteArray kUtf8Mark("\xEF\xBB\xBF");

bool isValidUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString decoded = decoder.decode(bytes); // decoding happens only here
    return !decoder.hasError();
}

// "scheme://..." or "file:...": an address. "C:\\..." (a Windows path) and
// "a:b.mid" (a file's name) are none.
bool isAddress(const QString &text)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+://"));
    return text.startsWith(QLatin1String("file:"), Qt::CaseInsensitive) || scheme.match(text).hasMatch();
}

// A local path from a list's line or location: a file:// address decoded, a
// relative path taken from the list's folder; nothing for any other address.
std::optional<QString> localPathOf(const QString &written, const QString &listFolder, bool addresses)
{
    // An XSPF location may be indented; an M3U line is the path as it stands.
    const QString text = addresses ? written.trimmed() : written;
    if (text.trimmed().isEmpty())
        return std::nullopt;
    if (isAddress(text)) {
        const QUrl url(text);
        if (!url.isValid() || !url.isLocalFile() || url.hasQuery() || url.hasFragment() || !url.host().isEmpty())
            return std::nullopt;
        // "file:name.mid" names no place: an address has a whole path.
        const QString local = url.toLocalFile();
        if (!local.startsWith(QLatin1Char('/')))
            return std::nullopt;
        return QDir::cleanPath(local);
    }
    // An XSPF location is an address even when relative: "%20" is a space.
    const QString path = addresses ? QUrl::fromPercentEncoding(text.toUtf8()) : text;
    // By hand: Qt takes a name beginning with ":" for one of its resources.
    if (path.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(path);
    return QDir::cleanPath(listFolder + QLatin1Char('/') + path);
}

void take(Read &read, const QString &written, const QString &listFolder, bool addresses = false)
{
    if (const std::optional<QString> path = localPathOf(written, listFolder, addresses))
        read.paths << *path;
    else
        ++read.leftOut;
}

// A line's text as it stands: the decoder would drop a mark that begins it
// (the file's own mark is gone before the lines are read).
QString lineText(const QByteArray &utf8)
{
    QString text = QString::fromUtf8(utf8);
    if (utf8.startsWith(kUtf8Mark))
        text.prepend(QChar(0xFEFF));
    return text;
}

Read readM3u(Kind kind, QByteArray bytes, const QString &listFolder)
{
    if (bytes.startsWith(kUtf8Mark))
        bytes.remove(0, kUtf8Mark.size());
    const bool utf8 = kind == Kind::M3u8 || isValidUtf8(bytes);
    Read read;
    TextLineReader lines(std::move(bytes));
    while (!lines.atEnd()) {
        const QByteArrayView line = lines.next();
        if (line.trimmed().isEmpty() || line.startsWith('#'))
            continue;
        const QByteArray owned = line.toByteArray();
        take(read, utf8 ? lineText(owned) : QString::fromLatin1(owned), listFolder);
    }
    return read;
}

Read readXspf(const QByteArray &bytes, const QString &listFolder)
{
    Read read;
    QXmlStreamReader xml(bytes);
    // Only a track's own location counts: an XSPF file has other locations
    // (of images, of the list itself) that name no entry.
    int trackDepth = -1;
    int depth = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            if (xml.name() == QLatin1String("track") && trackDepth < 0) {
                trackDepth = depth;
            } else if (xml.name() == QLatin1String("location") && depth == trackDepth + 1) {
                take(read, xml.readElementText(QXmlStreamReader::SkipChildElements), listFolder, true);
                --depth; // readElementText consumed the end of the element
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (depth == trackDepth)
                trackDepth = -1;
            --depth;
        }
    }
    read.malformed = xml.hasError();
    return read;
}

// How an entry is written for a list in `listFolder`: relative where it lies
// below it, unless the relative path would read as a comment or an address.
QString pathFor(const QString &path, const QString &listFolder)
{
    const QString folder = QDir::cleanPath(listFolder) + QLatin1Char('/');
    const QString clean = QDir::cleanPath(path);
    if (!clean.startsWith(folder))
        return clean;
    const QString relative = clean.mid(folder.size());
    if (relative.startsWith(QLatin1Char('#')) || isAddress(relative) || relative.trimmed().isEmpty())
        return clean;
    return relative;
}

QString titleOf(const Entry &entry)
{
    // A line break would begin a line of its own, and XML allows no other
    // control character.
    QString title = entry.title.isEmpty() ? QFileInfo(entry.path).completeBaseName() : entry.title;
    for (QChar &c : title) {
        if (c.unicode() < 0x20 || c.isSurrogate() || c.unicode() >= 0xFFFE)
            c = QLatin1Char(' ');
    }
    return title;
}

QByteArray writeM3u(const QList<Entry> &entries, const QString &listFolder)
{
    QByteArray text = "#EXTM3U\r\n";
    for (const Entry &entry : entries) {
        text += "#EXTINF:" + QByteArray::number(entry.lengthSeconds < 0 ? -1 : entry.lengthSeconds) + ','
                + titleOf(entry).toUtf8() + "\r\n";
        text += pathFor(entry.path, listFolder).toUtf8() + "\r\n";
    }
    return text;
}

QByteArray writeXspf(const QList<Entry> &entries)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("playlist"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1"));
    xml.writeDefaultNamespace(QStringLiteral("http://xspf.org/ns/0/"));
    xml.writeStartElement(QStringLiteral("trackList"));
    for (const Entry &entry : entries) {
        xml.writeStartElement(QStringLiteral("track"));
        // Whole addresses, as other players write them: a list moved
        // without its pieces still finds them.
        xml.writeTextElement(QStringLiteral("location"),
                             QString::fromUtf8(QUrl::fromLocalFile(QDir::cleanPath(entry.path)).toEncoded()));
        xml.writeTextElement(QStringLiteral("title"), titleOf(entry));
        if (entry.lengthSeconds >= 0)
            xml.writeTextElement(QStringLiteral("duration"), QString::number(qint64(entry.lengthSeconds) * 1000));
        xml.writeEndElement();
    }
    xml.writeEndDocument();
    return bytes;
}

} // namespace

std::optional<Kind> kindOfName(const QString &path)
{
    const QString lower = path.toLower();
    if (lower.endsWith(QLatin1String(".m3u8")))
        return Kind::M3u8;
    if (lower.endsWith(QLatin1String(".m3u")))
        return Kind::M3u;
    if (lower.endsWith(QLatin1String(".xspf")))
        return Kind::Xspf;
    return std::nullopt;
}

Read read(Kind kind, const QByteArray &bytes, const QString &listFolder)
{
    return kind == Kind::Xspf ? readXspf(bytes, listFolder) : readM3u(kind, bytes, listFolder);
}

QByteArray write(Kind kind, const QList<Entry> &entries, const QString &listFolder)
{
    return kind == Kind::Xspf ? writeXspf(entries) : writeM3u(entries, listFolder);
}

} // namespace StandardLists
