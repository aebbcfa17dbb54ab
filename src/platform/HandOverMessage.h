#pragma once

#include <QByteArray>

// What a second start of Velquint tells the running one over the local socket:
// a 4-byte big-endian length, then that many bytes of a file path (the bytes
// the file system knows it by). An empty path asks only to come to the front.
namespace HandOver {

// A path never needs more than this; a longer message is not ours.
constexpr quint32 kMaxPathBytes = 4096;

QByteArray encode(const QByteArray &path);

enum class Status {
    Incomplete, // more bytes may still come
    Complete,   // `path` holds the message
    Malformed,  // not a message of ours: ignore it and the connection
};

struct Decoded
{
    Status status = Status::Incomplete;
    QByteArray path;
};

// Decodes what a connection has sent so far. A path must be absolute (the
// sender made it so) and hold no NUL byte; bytes after the message, or a
// length beyond kMaxPathBytes, make it malformed.
Decoded decode(const QByteArray &received);

} // namespace HandOver
