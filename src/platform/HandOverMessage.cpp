/*
 * Frames a path for the local socket and checks the frame on arrival. decode() is given everything
 * received so far, so a reader can call it again after each read while the answer is Incomplete.
 * "/a.mid" travels as 00 00 00 06 and its six bytes.
 */
#include "platform/HandOverMessage.h"

#include <QtEndian>

namespace HandOver {
namespace {
constexpr qsizetype kLengthBytes = 4;
}

QByteArray encode(const QByteArray &path)
{
    QByteArray message(kLengthBytes, '\0');
    qToBigEndian(quint32(path.size()), message.data());
    return message + path;
}

Decoded decode(const QByteArray &received)
{
    if (received.size() < kLengthBytes)
        return {};
    const quint32 length = qFromBigEndian<quint32>(received.constData());
    // Tested before the body is awaited, so an oversized length is refused as soon as its four
    // bytes are in.
    if (length > kMaxPathBytes)
        return {Status::Malformed, {}};
    if (received.size() < kLengthBytes + qsizetype(length))
        return {};
    if (received.size() > kLengthBytes + qsizetype(length))
        return {Status::Malformed, {}};
    const QByteArray path = received.mid(kLengthBytes);
    if (!path.isEmpty() && (!path.startsWith('/') || path.contains('\0')))
        return {Status::Malformed, {}};
    return {Status::Complete, path};
}

} // namespace HandOver
