#pragma once

#include <QByteArrayView>
#include <QtGlobal>

#include <optional>

// The readers of MIDI files walk their bytes with this.
// Reads the bytes of one chunk; every read stops at its end, whatever a
// length in the file claims.
class ByteCursor
{
public:
    ByteCursor(const uchar *begin, const uchar *end)
        : m_at(begin)
        , m_end(end)
    {
    }

    bool atEnd() const { return m_at >= m_end; }
    qint64 remaining() const { return m_end - m_at; }
    const uchar *position() const { return m_at; }

    // The next byte, or -1 at the end.
    int byte() { return atEnd() ? -1 : *m_at++; }

    // A variable-length quantity: at most four bytes, as the file format allows.
    std::optional<quint32> varLength()
    {
        quint32 value = 0;
        for (int i = 0; i < 4; ++i) {
            const int next = byte();
            if (next < 0)
                return std::nullopt;
            value = (value << 7) | quint32(next & 0x7F);
            if (!(next & 0x80))
                return value;
        }
        return std::nullopt;
    }

    quint32 bigEndian(int bytes)
    {
        quint32 value = 0;
        for (int i = 0; i < bytes; ++i)
            value = (value << 8) | quint32(qMax(byte(), 0));
        return value;
    }

    // Skips `count` bytes; false when fewer are left.
    bool skip(quint64 count)
    {
        if (count > quint64(remaining())) {
            m_at = m_end;
            return false;
        }
        m_at += count;
        return true;
    }

    ByteCursor take(quint64 count)
    {
        const uchar *begin = m_at;
        skip(count);
        return ByteCursor(begin, m_at);
    }

private:
    const uchar *m_at;
    const uchar *m_end;
};

inline ByteCursor cursorOver(QByteArrayView bytes)
{
    const auto *begin = reinterpret_cast<const uchar *>(bytes.data());
    return ByteCursor(begin, begin + bytes.size());
}

inline QByteArrayView viewOf(const ByteCursor &cursor)
{
    return QByteArrayView(reinterpret_cast<const char *>(cursor.position()), qsizetype(cursor.remaining()));
}
