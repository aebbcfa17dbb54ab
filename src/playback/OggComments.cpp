#include "playback/OggComments.h"

#include "platform/RawPaths.h"

#include <QFile>
#include <QList>
#include <QtEndian>

#include <array>

namespace OggComments {

namespace {

constexpr int kPageHeaderBytes = 27;
// The first two pages, a Vorbis identification header and a page of at most
// 255 segments of 255 bytes, fit well within this.
constexpr qint64 kHeadBytes = 2 * (kPageHeaderBytes + 255 + 255 * 255);
constexpr qint64 kMoveChunkBytes = 1024 * 1024;
const QByteArray kLocationField = QByteArrayLiteral("LOCATION=");

quint32 oggCrc(const QByteArray &page)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> entries{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 r = i << 24;
            for (int bit = 0; bit < 8; ++bit)
                r = r & 0x80000000u ? (r << 1) ^ 0x04C11DB7u : r << 1;
            entries[i] = r;
        }
        return entries;
    }();
    quint32 crc = 0;
    for (const char byte : page)
        crc = (crc << 8) ^ table[((crc >> 24) ^ uchar(byte)) & 0xFF];
    return crc;
}

// One page of the file: where it starts and ends, its segment table and body.
struct Page
{
    qsizetype start = 0;
    qsizetype end = 0;
    QByteArray header; // the 27 fixed bytes
    QByteArray lacing;
    QByteArray body;
};

std::optional<Page> pageAt(const QByteArray &bytes, qsizetype start)
{
    if (bytes.size() < start + kPageHeaderBytes || bytes.mid(start, 4) != "OggS")
        return std::nullopt;
    Page page;
    page.start = start;
    page.header = bytes.mid(start, kPageHeaderBytes);
    const int segments = uchar(page.header.at(26));
    page.lacing = bytes.mid(start + kPageHeaderBytes, segments);
    qsizetype bodySize = 0;
    for (const char value : page.lacing)
        bodySize += uchar(value);
    const qsizetype bodyStart = start + kPageHeaderBytes + segments;
    if (page.lacing.size() != segments || bytes.size() < bodyStart + bodySize)
        return std::nullopt;
    page.body = bytes.mid(bodyStart, bodySize);
    page.end = bodyStart + bodySize;
    return page;
}

// The comment packet with every LOCATION set to `location`; nothing when it
// is not a Vorbis comment packet, itself when it has no LOCATION.
std::optional<QByteArray> relocated(const QByteArray &packet, const QByteArray &location)
{
    if (!packet.startsWith("\x03vorbis") || packet.size() < 7 + 4)
        return std::nullopt;
    qsizetype at = 7;
    auto takeLength = [&](quint32 &value) {
        if (packet.size() < at + 4)
            return false;
        value = qFromLittleEndian<quint32>(packet.constData() + at);
        at += 4;
        return true;
    };
    quint32 vendorLength = 0;
    if (!takeLength(vendorLength) || packet.size() < at + qsizetype(vendorLength))
        return std::nullopt;
    at += vendorLength;
    QByteArray rebuilt = packet.left(at);
    quint32 count = 0;
    if (!takeLength(count))
        return std::nullopt;
    rebuilt += packet.mid(at - 4, 4);
    bool changed = false;
    for (quint32 i = 0; i < count; ++i) {
        quint32 length = 0;
        if (!takeLength(length) || packet.size() < at + qsizetype(length))
            return std::nullopt;
        QByteArray comment = packet.mid(at, length);
        at += length;
        if (comment.left(kLocationField.size()).toUpper() == kLocationField) {
            comment = kLocationField + location;
            changed = true;
        }
        QByteArray size(4, '\0');
        qToLittleEndian<quint32>(quint32(comment.size()), size.data());
        rebuilt += size + comment;
    }
    rebuilt += packet.mid(at); // the framing bit
    return changed ? rebuilt : packet;
}

QByteArray lacingFor(qsizetype packetSize)
{
    return QByteArray(packetSize / 255, char(255)) + char(packetSize % 255);
}

// The second page (the comment packet first on it, then the start of the
// setup packet) with the new LOCATION; nothing when the page is not so.
std::optional<Page> relocatedCommentPage(const QByteArray &head, const QByteArray &location)
{
    const std::optional<Page> first = pageAt(head, 0);
    if (!first || !first->body.startsWith("\x01vorbis"))
        return std::nullopt;
    std::optional<Page> page = pageAt(head, first->end);
    if (!page || (page->header.at(5) & 0x01)) // continues a packet: not the comment's page
        return std::nullopt;
    // The comment packet: its segments up to the first one shorter than 255.
    qsizetype segments = 0;
    qsizetype packetSize = 0;
    while (segments < page->lacing.size()) {
        const int value = uchar(page->lacing.at(segments++));
        packetSize += value;
        if (value < 255)
            break;
    }
    if (segments == 0 || uchar(page->lacing.at(segments - 1)) == 255)
        return std::nullopt;
    const std::optional<QByteArray> packet = relocated(page->body.left(packetSize), location);
    if (!packet)
        return std::nullopt;
    const QByteArray lacing = lacingFor(packet->size()) + page->lacing.mid(segments);
    if (lacing.size() > 255)
        return std::nullopt;
    page->lacing = lacing;
    page->body = *packet + page->body.mid(packetSize);
    page->header[26] = char(lacing.size());
    return page;
}

QByteArray bytesOf(Page page)
{
    qToLittleEndian<quint32>(0, page.header.data() + 22);
    QByteArray bytes = page.header + page.lacing + page.body;
    qToLittleEndian<quint32>(oggCrc(bytes), bytes.data() + 22);
    return bytes;
}

// Moves the bytes from `from` to the end of the file by `by` bytes, toward
// the end (by > 0) or the start, and sets the file's new size.
bool moveTail(QFile &file, qint64 from, qint64 by)
{
    const qint64 size = file.size();
    const qint64 length = size - from;
    for (qint64 done = 0; done < length;) {
        const qint64 count = qMin(kMoveChunkBytes, length - done);
        // Toward the end the last bytes go first, so none is written over before it is read.
        const qint64 at = by > 0 ? size - done - count : from + done;
        QByteArray chunk;
        if (!file.seek(at) || (chunk = file.read(count)).size() != count || !file.seek(at + by)
            || file.write(chunk) != count)
            return false;
        done += count;
    }
    return file.resize(size + by);
}

} // namespace

std::optional<QByteArray> location(const QString &path)
{
    QFile file;
    if (!openForReading(file, path))
        return std::nullopt;
    const QByteArray head = file.read(kHeadBytes);
    const std::optional<Page> first = pageAt(head, 0);
    const std::optional<Page> second = first ? pageAt(head, first->end) : std::nullopt;
    if (!second)
        return std::nullopt;
    const qsizetype field = second->body.indexOf(kLocationField);
    if (field < 4)
        return std::nullopt;
    const quint32 length = qFromLittleEndian<quint32>(second->body.constData() + field - 4);
    return second->body.mid(field + kLocationField.size(), qsizetype(length) - kLocationField.size());
}

bool setLocation(const QString &path, const QByteArray &location)
{
    QFile file;
    if (!openForUpdating(file, path))
        return false;
    const QByteArray head = file.read(kHeadBytes);
    const std::optional<Page> page = relocatedCommentPage(head, location);
    if (!page)
        return false;
    const QByteArray bytes = bytesOf(*page);
    const qint64 by = bytes.size() - (page->end - page->start);
    if (by != 0 && !moveTail(file, page->end, by))
        return false;
    return file.seek(page->start) && file.write(bytes) == bytes.size() && file.flush();
}

} // namespace OggComments
