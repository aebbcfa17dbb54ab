#include "platform/TextFiles.h"

#include "platform/FileError.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FileError fileError(const QString &verb, const QString &path, const QString &reason)
{
    const QString shown = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    return FileError(QStringLiteral("Cannot %1 \"%2\": %3").arg(verb, shown, reason));
}

FileError writeError(const QString &path, int error)
{
    return fileError(QStringLiteral("write"), path, QString::fromLocal8Bit(std::strerror(error)));
}

// The mode a new file gets: an existing plain file keeps its own, anything
// else gets what the user's umask allows, as a newly created file would; in
// a directory only its owner may enter, only the owner may read it either.
mode_t modeFor(const QByteArray &name)
{
    struct stat status;
    if (lstat(name.constData(), &status) == 0 && S_ISREG(status.st_mode))
        return status.st_mode & 07777;
    const QByteArray directory = QFile::encodeName(QFileInfo(QFile::decodeName(name)).path());
    if (stat(directory.constData(), &status) == 0 && (status.st_mode & 077) == 0)
        return newFileMode() & 0700;
    return newFileMode();
}

bool writeAll(int descriptor, const QByteArray &bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t step = ::write(descriptor, bytes.constData() + written, size_t(bytes.size() - written));
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0)
            return false;
        written += step;
    }
    return true;
}

} // namespace

unsigned newFileMode()
{
    // umask can only be read by setting it: put it straight back.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

namespace {

// QSaveFile would follow a symbolic link at the name and replace the file it
// points to, which may be anywhere and belong to anyone. So the new content
// goes into a fresh file of the same directory (created exclusively, never
// through a link), and renameat2(2) puts it in the place of the name itself.
// With RENAME_NOREPLACE that fails when anything is at the name by then; the
// return value says whether the file was put in place.
bool writeBesideAndRename(const QString &path, const QByteArray &bytes, unsigned int renameFlags)
{
    const QByteArray name = QFile::encodeName(path);
    const QFileInfo info(path);
    QByteArray temporary = QFile::encodeName(info.path()) + "/." + QFile::encodeName(info.fileName()) + ".XXXXXX";
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0)
        throw writeError(path, errno);
    bool renamed = false;
    const auto cleanUp = qScopeGuard([&] {
        if (!renamed)
            unlink(temporary.constData());
    });
    const bool whole = fchmod(descriptor, modeFor(name)) == 0 && writeAll(descriptor, bytes) && fsync(descriptor) == 0;
    const int writeFailure = errno;
    if (::close(descriptor) != 0 && whole)
        throw writeError(path, errno);
    if (!whole)
        throw writeError(path, writeFailure);
    if (renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, name.constData(), renameFlags) != 0) {
        if (errno == EEXIST && (renameFlags & RENAME_NOREPLACE))
            return false;
        throw writeError(path, errno);
    }
    renamed = true;
    return true;
}

} // namespace

void writeWholeFile(const QString &path, const QByteArray &bytes)
{
    writeBesideAndRename(path, bytes, 0);
}

bool writeWholeFileIfAbsent(const QString &path, const QByteArray &bytes)
{
    return writeBesideAndRename(path, bytes, RENAME_NOREPLACE);
}

QByteArray readWholeFile(const QString &path, qint64 largest)
{
    QString why;
    std::optional<QByteArray> bytes = readRegularFile(path, largest, why);
    if (!bytes)
        throw fileError(QStringLiteral("read"), path, why);
    return *std::move(bytes);
}

void checkReadable(const QString &path)
{
    QFile file;
    QString why;
    if (!openRegularFile(file, path, kLargestTextFile, why))
        throw fileError(QStringLiteral("read"), path, why);
}

QList<QByteArray> splitTextLines(const QByteArray &text)
{
    QList<QByteArray> lines;
    for (TextLineReader reader(text); !reader.atEnd();)
        lines.append(reader.next().toByteArray());
    return lines;
}

TextLineReader::TextLineReader(QByteArray text)
    : m_text(std::move(text))
{
}

QByteArrayView TextLineReader::next()
{
    const qsizetype start = m_at;
    const qsizetype size = m_text.size();
    const char *data = m_text.constData();
    qsizetype end = start;
    while (end < size && data[end] != '\r' && data[end] != '\n')
        ++end;
    m_at = end + 1;
    if (end < size && data[end] == '\r' && m_at < size && data[m_at] == '\n')
        ++m_at;
    return QByteArrayView(data + start, end - start);
}
