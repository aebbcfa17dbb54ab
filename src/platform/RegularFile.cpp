/*
 * Opens a path without waiting, judges what was opened, and reads it within a bound.
 * openRegularDescriptor() makes the checks for both openRegularFile(), which passes the descriptor
 * on to a QFile, and readRegularFile(), which reads it to the end and closes it. The size check at
 * opening holds for that moment only, so readRegularFile() checks again while reading.
 * notRegularFileReason() goes by the name alone and opens nothing.
 */
#include "platform/RegularFile.h"

#include "platform/FileNames.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 kMiB = 1024 * 1024;

QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("it is a directory");
    if (S_ISFIFO(mode))
        return QStringLiteral("it is a FIFO (a named pipe), not a file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("it is a device, not a file");
    if (S_ISSOCK(mode))
        return QStringLiteral("it is a socket, not a file");
    return QStringLiteral("it is not a regular file");
}

QString tooLarge(qint64 size, qint64 maxBytes)
{
    // Whole units, rounded down: 73400320 bytes against a bound of 67108864 read as 70 MB and 64
    // MB.
    if (maxBytes >= kMiB) {
        return QStringLiteral("it holds %1 MB, more than the %2 MB such a file can have; it was left as it is")
            .arg(size / kMiB)
            .arg(maxBytes / kMiB);
    }
    return QStringLiteral("it holds %1 bytes, more than the %2 such a file can have; it was left as it is")
        .arg(size)
        .arg(maxBytes);
}

QString systemReason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The descriptor of `path` opened for reading when it is a regular file of at
// most `maxBytes`; -1 with `why` otherwise.
int openRegularDescriptor(const QString &path, qint64 maxBytes, QString &why)
{
    // O_NONBLOCK: opening a FIFO waits for a writer, and some devices wait too.
    const int fd = ::open(encodeFileName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        why = systemReason();
        return -1;
    }
    struct stat status = {};
    if (::fstat(fd, &status) != 0) {
        why = systemReason();
    } else if (!S_ISREG(status.st_mode)) {
        why = kindOf(status.st_mode);
    } else if (status.st_size > maxBytes) {
        why = tooLarge(status.st_size, maxBytes);
    } else {
        // A regular file never blocks; reads are plain from here on.
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        // The caller now owns the descriptor and has to close it or hand it on.
        return fd;
    }
    ::close(fd);
    return -1;
}

} // namespace

bool openRegularFile(QFile &file, const QString &path, qint64 maxBytes, QString &why)
{
    const int fd = openRegularDescriptor(path, maxBytes, why);
    if (fd < 0)
        return false;
    if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return true;
    why = file.errorString();
    ::close(fd);
    return false;
}

std::optional<QByteArray> readRegularFile(const QString &path, qint64 maxBytes, QString &why)
{
    const int fd = openRegularDescriptor(path, maxBytes, why);
    if (fd < 0)
        return std::nullopt;
    struct stat status = {};
    ::fstat(fd, &status);
    // One byte more than the size: a file that grew past the bound shows it.
    QByteArray bytes(qsizetype(qMin<qint64>(status.st_size, maxBytes) + 1), Qt::Uninitialized);
    qsizetype got = 0;
    for (;;) {
        // With a bound of 100 and a file of 10 bytes the buffer has 11: one read brings 10, the
        // next finds the end. If the file keeps growing, the buffer goes 11, 22, 44, 88, 101, and
        // once 101 bytes are in, the file is refused.
        if (got == bytes.size()) {
            if (got > maxBytes) {
                ::close(fd);
                why = tooLarge(got, maxBytes);
                return std::nullopt;
            }
            // This makes room every time: a full buffer that passed the check above holds at most
            // `maxBytes`, one less than the cap.
            bytes.resize(qMin<qsizetype>(bytes.size() * 2, qsizetype(maxBytes) + 1));
        }
        // The space asked for is never 0, so a result of 0 can only mean the end of the file.
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            why = systemReason();
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        got += n;
    }
    ::close(fd);
    // Cuts off the uninitialized rest of the buffer.
    bytes.truncate(got);
    return bytes;
}

QString notRegularFileReason(const QString &path)
{
    struct stat status = {};
    // Any failure of stat() gives an empty reason too, so an empty answer does not prove that the
    // file exists.
    if (::stat(encodeFileName(path).constData(), &status) != 0)
        return {};
    return S_ISREG(status.st_mode) ? QString() : kindOf(status.st_mode);
}
