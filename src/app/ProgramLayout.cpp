#include "app/ProgramLayout.h"

#include "platform/FileAccess.h"
#include "platform/FileError.h"
#include "platform/TextFiles.h"
#include "soundfont/RendererConfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {
// Where a link in the user's directory should lead: the target of the program
// directory's own link (so the renderer keeps its name when started through
// it), or the file itself when it is no link.
QString linkTargetFor(const QString &ownFile)
{
    const QFileInfo info(ownFile);
    return info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
}

QString problemText(const QString &path, const QString &reason)
{
    return QStringLiteral("Cannot create %1: %2").arg(QDir::toNativeSeparators(path), reason);
}
} // namespace

QString userProgramDirectoryPath(const QString &xdgDataHome, const QString &home)
{
    // A relative XDG_DATA_HOME is invalid and ignored, as the XDG rules say.
    const QString dataHome = QDir::isAbsolutePath(xdgDataHome) ? xdgDataHome : QDir(home).filePath(".local/share");
    return QDir(dataHome).filePath(QStringLiteral("velquint"));
}

namespace {
QStringList layOutUserProgramDirectory(const ProgramDirectory &own, const ProgramDirectory &user)
{
    if (QFileInfo::exists(user.path()))
        return {};
    // The playlist and the settings are the user's own business: the folder
    // is theirs alone (and so the files made in it).
    const QString parent = QFileInfo(user.path()).absolutePath();
    if (!QDir().mkpath(parent) || !QDir().mkdir(user.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return {problemText(user.path(), QStringLiteral("the folder cannot be made"))};

    QStringList problems;
    for (const auto &[ownFile, userFile] :
         {std::pair{own.renderer(), user.renderer()}, std::pair{own.builtInSoundFont(), user.builtInSoundFont()}}) {
        QFile link(linkTargetFor(ownFile));
        if (QFileInfo::exists(ownFile) && !link.link(userFile))
            problems << problemText(userFile, link.errorString());
    }
    // A copy of the program directory's configuration, or the first one when
    // it has none to copy.
    try {
        const QByteArray config = QFileInfo::exists(own.rendererConfig()) ? readWholeFile(own.rendererConfig())
                                                                          : firstRendererConfigText();
        writeWholeFile(user.rendererConfig(), config);
    } catch (const FileError &error) {
        problems << error.text();
    }
    return problems;
}
} // namespace

ProgramDirectory chooseProgramDirectory(const QString &ownDir, bool ownDirWritable, const QString &userDir,
                                        QStringList &problems)
{
    if (ownDirWritable)
        return ownDir;
    problems << layOutUserProgramDirectory(ownDir, userDir);
    return userDir;
}

ProgramDirectory programDirectoryForThisRun(const QString &ownDir, QStringList &problems)
{
    return chooseProgramDirectory(ownDir, isWritableDirectory(ownDir),
                                  userProgramDirectoryPath(qEnvironmentVariable("XDG_DATA_HOME"), QDir::homePath()),
                                  problems);
}
