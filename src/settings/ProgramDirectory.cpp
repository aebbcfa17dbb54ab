/*
 * Builds each path by joining a fixed name to the stored directory; whether the file exists is not
 * checked here.
 */
#include "settings/ProgramDirectory.h"

#include <QDir>

// With an empty or relative m_path the result is relative too, and so depends on the working
// directory.
QString ProgramDirectory::file(const char *name) const
{
    return QDir(m_path).filePath(QLatin1String(name));
}

QString ProgramDirectory::renderer() const
{
    return file("timidity.exe");
}
QString ProgramDirectory::rendererConfig() const
{
    return file("timidity.cfg");
}
QString ProgramDirectory::soundFontMap() const
{
    return file("soundfont-map.cfg");
}
QString ProgramDirectory::settings() const
{
    return file("playerConfig.ini");
}
QString ProgramDirectory::playlist() const
{
    return file("PlayList.vqpl");
}

QString ProgramDirectory::lastSessionList() const
{
    return file("LastSession.vqpl");
}
QString ProgramDirectory::builtInSoundFont() const
{
    return file(kBuiltInSoundFontFile);
}
