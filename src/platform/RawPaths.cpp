/*
 * Opens, creates, renames, removes and resolves files whose names need not be UTF-8. A name with
 * raw bytes goes through encodeFileName() just before the system call, and names the system gives
 * come back through decodeFileName(), so one function's result can be passed to another. Where a
 * QFile is wanted for such a name, it is given an open descriptor instead of the name.
 */
#include "platform/RawPaths.h"

#include "platform/FileNames.h"
#include "platform/TextFiles.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace {

constexpr QChar kReplacement(0xFFFD);

// Call it right after the failed call: any later one may overwrite errno.
QString lastErrorText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The names in `directory` that Qt shows as `shown`; at most two, which is
// enough to tell one from many.
QStringList entriesShownAs(const QString &directory, const QString &shown)
{
    QStringList found;
    const std::unique_ptr<DIR, int (*)(DIR *)> dir(::opendir(encodeFileName(directory).constData()), ::closedir);
    if (!dir)
        return found;
    while (const dirent *entry = ::readdir(dir.get())) {
        const QByteArray bytes(entry->d_name);
        // Compared in Qt's lossy form but kept in the form that preserves the bytes; two names
        // differing only in an invalid byte can look alike and then both count.
        if (QFile::decodeName(bytes) == shown)
            found << decodeFileName(bytes);
        if (found.size() > 1)
            break;
    }
    return found;
}

} // namespace

bool isRegularFile(const QString &name)
{
    struct stat status = {};
    return ::stat(encodeFileName(name).constData(), &status) == 0 && S_ISREG(status.st_mode);
}

bool isReadableFile(const QString &name)
{
    return isRegularFile(name) && ::access(encodeFileName(name).constData(), R_OK) == 0;
}

bool openForReading(QFile &file, const QString &name)
{
    if (!carriesRawBytes(name)) {
        file.setFileName(name);
        return file.open(QIODevice::ReadOnly);
    }
    const int fd = ::open(encodeFileName(name).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // From here the QFile owns the descriptor and closes it; only when this fails is closing left
    // to us.
    if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return true;
    ::close(fd);
    return false;
}

bool removeFile(const QString &name)
{
    return ::unlink(encodeFileName(name).constData()) == 0;
}

QString createUniqueFile(const QString &stem, const QString &ending, QString &why)
{
    const QByteArray encodedEnding = encodeFileName(ending);
    QByteArray name = encodeFileName(stem) + "XXXXXX" + encodedEnding;
    // Overwrites the six X in place, so `name` then holds the real name. The ending is measured in
    // bytes, 4 for ".mid". The file starts out open to its owner only, hence the change of mode
    // below.
    const int fd = ::mkostemps(name.data(), int(encodedEnding.size()), O_CLOEXEC);
    if (fd < 0) {
        why = lastErrorText();
        return {};
    }
    ::fchmod(fd, newFileMode());
    ::close(fd);
    return decodeFileName(name);
}

bool fitsAsFileName(const QString &name)
{
    // Bytes count, not characters: 127 letters "é" take 254 bytes in UTF-8 and fit, 128 take 256
    // and do not.
    return encodeFileName(name).size() <= NAME_MAX;
}

bool renameFile(const QString &from, const QString &to, QString &why)
{
    // Works only within one file system; across two it fails with EXDEV and nothing is moved.
    if (std::rename(encodeFileName(from).constData(), encodeFileName(to).constData()) == 0)
        return true;
    why = lastErrorText();
    return false;
}

QString absoluteFileName(const QString &name)
{
    if (QDir::isAbsolutePath(name))
        return QDir::cleanPath(name);
    QByteArray workingDirectory(4096, '\0');
    while (!::getcwd(workingDirectory.data(), size_t(workingDirectory.size()))) {
        // ERANGE means the buffer is too short and is doubled; any other error, such as a deleted
        // working directory, would repeat forever, so Qt's answer is taken.
        if (errno != ERANGE)
            return QDir::cleanPath(QDir::current().absoluteFilePath(name));
        workingDirectory.resize(workingDirectory.size() * 2);
    }
    workingDirectory.truncate(qstrlen(workingDirectory.constData()));
    return QDir::cleanPath(decodeFileName(workingDirectory) + QLatin1Char('/') + name);
}

QString localFileName(const QUrl &url)
{
    if (!url.isLocalFile())
        return {};
    if (!url.host().isEmpty())
        return url.toLocalFile(); // a share on another host: not ours to decode
    // The fully encoded path is plain ASCII, so toLatin1() loses nothing, and "%E9" becomes the
    // single byte E9 without passing through UTF-8.
    return decodeFileName(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

QString fileUrl(const QString &name)
{
    if (!carriesRawBytes(name))
        return QUrl::fromLocalFile(name).toString();
    // The slash is exempt from encoding, so the path keeps its separators while a byte E9 becomes
    // "%E9".
    return QUrl::fromEncoded("file://" + encodeFileName(name).toPercentEncoding("/")).toString();
}

QString recoveredFileName(const QString &shown)
{
    if (!shown.contains(kReplacement) || !QDir::isAbsolutePath(shown))
        return shown;
    const QStringList components = shown.split(QLatin1Char('/'));
    QString recovered;
    // Starts at 1 because "/a/b" splits into "", "a" and "b".
    for (qsizetype i = 1; i < components.size(); ++i) {
        QString component = components.at(i);
        if (component.contains(kReplacement)) {
            const QStringList matches =
                entriesShownAs(recovered.isEmpty() ? QStringLiteral("/") : recovered, component);
            // None or several matches give up the whole name, including components already
            // recovered.
            if (matches.size() != 1)
                return shown;
            component = matches.first();
        }
        recovered += QLatin1Char('/') + component;
    }
    return recovered;
}

bool openForUpdating(QFile &file, const QString &name)
{
    // Without O_CREAT or O_TRUNC a missing file is an error and an existing one keeps its
    // contents.
    const int fd = ::open(encodeFileName(name).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    if (file.open(fd, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle))
        return true;
    ::close(fd);
    return false;
}
