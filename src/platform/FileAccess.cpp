#include "platform/FileAccess.h"

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

bool isExecutableFile(const QString &path)
{
    // A directory, or a file that cannot be run, is no program either.
    return QFileInfo(path).isFile() && access(QFile::encodeName(path).constData(), X_OK) == 0;
}

bool isWritableDirectory(const QString &path)
{
    return access(QFile::encodeName(path).constData(), W_OK) == 0;
}
