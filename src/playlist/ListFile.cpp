#include "playlist/ListFile.h"

#include "platform/FileNames.h"
#include "platform/TextFiles.h"

#include <limits>

QByteArray listFileText(const QStringList &entries)
{
    QByteArray text;
    for (const QString &entry : entries)
        text += encodeFileName(entry) + "\r\n";
    return text;
}

QStringList listFileEntries(const QByteArray &text)
{
    // Each path keeps its bytes, those that are not UTF-8 too; the file has
    // no byte-order mark, so one found there is part of the first path.
    return ListFileReader(text).next(std::numeric_limits<qsizetype>::max());
}

ListFileReader::ListFileReader(QByteArray text)
    : m_lines(std::move(text))
{
}

QStringList ListFileReader::next(qsizetype most)
{
    QStringList entries;
    while (entries.size() < most && !m_lines.atEnd())
        entries.append(decodeFileName(m_lines.next().toByteArray()));
    return entries;
}

void saveListFile(const QString &path, const QStringList &entries)
{
    writeWholeFile(path, listFileText(entries));
}

QStringList loadListFile(const QString &path)
{
    return listFileEntries(readWholeFile(path, kLargestListFile));
}

bool isStorableListEntry(const QString &path)
{
    return !path.contains(QLatin1Char('\r')) && !path.contains(QLatin1Char('\n'));
}
