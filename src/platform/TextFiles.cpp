#include "platform/TextFiles.h"

#include "platform/FileError.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSaveFile>

namespace {

FileError fileError(const QString &verb, const QString &path, const QString &reason)
{
    const QString shown = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    return FileError(QStringLiteral("Cannot %1 \"%2\": %3").arg(verb, shown, reason));
}

} // namespace

void writeWholeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // A read-only directory must not fall back to writing in place.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        throw fileError(QStringLiteral("write"), path, file.errorString());
    // QSaveFile buffers small writes and ignores a failed final flush in
    // commit(), which would rename a cut file over the old one (checked with
    // a file size limit); flushing first makes that failure visible.
    if (file.write(bytes) != bytes.size() || !file.flush() || !file.commit())
        throw fileError(QStringLiteral("write"), path, file.errorString());
}

QByteArray readWholeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw fileError(QStringLiteral("read"), path, file.errorString());
    return file.readAll();
}

QList<QByteArray> splitTextLines(const QByteArray &text)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char c = text.at(i);
        if (c != '\r' && c != '\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == '\r' && i + 1 < size && text.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(text.mid(start));
    return lines;
}
