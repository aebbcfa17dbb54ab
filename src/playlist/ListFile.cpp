#include "playlist/ListFile.h"

#include "platform/TextFiles.h"

#include <QStringDecoder>

QByteArray listFileText(const QStringList &entries)
{
    QByteArray text;
    for (const QString &entry : entries)
        text += entry.toUtf8() + "\r\n";
    return text;
}

QStringList listFileEntries(const QByteArray &text)
{
    // QString::fromUtf8 would drop a leading byte-order mark; the file has no
    // such mark, so one found there is part of the first path.
    const auto flags = QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;
    QStringList entries;
    for (const QByteArray &line : splitTextLines(text)) {
        QStringDecoder decoder(QStringConverter::Utf8, flags);
        entries.append(decoder(line));
    }
    return entries;
}

void saveListFile(const QString &path, const QStringList &entries)
{
    writeWholeFile(path, listFileText(entries));
}

QStringList loadListFile(const QString &path)
{
    return listFileEntries(readWholeFile(path));
}

bool isStorableListEntry(const QString &path)
{
    return !path.contains(QLatin1Char('\r')) && !path.contains(QLatin1Char('\n'));
}
