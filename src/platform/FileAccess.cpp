/*
 * Pairs a type check with access(), because X_OK on a directory means permission to enter it, not
 * to run it.
 */
#include "platform/FileAccess.h"

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

bool isExecutableFile(const QString &path)
{
    return QFileInfo(path).isFile() && access(QFile::encodeName(path).constData(), X_OK) == 0;
}

bool isWritableDirectory(const QString &path)
{
    return QFileInfo(path).isDir() && access(QFile::encodeName(path).constData(), W_OK) == 0;
}
