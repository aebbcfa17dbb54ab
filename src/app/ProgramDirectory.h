#pragma once

#include <QString>
#include <QStringList>

// The directory Velquint works in, and the path of every file it keeps there:
// the only place their names stand. The working directory is never changed
// to reach them; the renderer alone starts in this directory, where the
// configuration file's relative SoundFont names lead.
class ProgramDirectory
{
public:
    ProgramDirectory() = default;
    ProgramDirectory(const QString &path)
        : m_path(path)
    {
    } // NOLINT: a directory is named by its path

    QString path() const { return m_path; }
    QString renderer() const;         // timidity.exe, a link to TiMidity++
    QString rendererConfig() const;   // timidity.cfg
    QString soundFontMap() const;     // soundfont-map.cfg, the instruments of timidity.cfg's SoundFonts
    QString settings() const;         // playerConfig.ini
    QString playlist() const;         // PlayList.vqpl
    QString builtInSoundFont() const; // TimGM6mb.sf2, a link to the TimGM6mb SoundFont

private:
    QString file(const char *name) const;

    QString m_path;
};

// Where a user's own program directory lives when the program's directory is
// shared: $XDG_DATA_HOME/velquint, else ~/.local/share/velquint.
QString userProgramDirectoryPath(const QString &xdgDataHome, const QString &home);

// The program directory for a program installed in `ownDir`: that directory
// itself where the user may write there (the build's app folder, a copy on a
// USB stick: portable), else `userDir`. A user directory is made on first
// start: the renderer and SoundFont links lead where those of `ownDir` do, and
// the first timidity.cfg is a copy of the one in `ownDir`; one that exists is
// left as it is. `problems` receives what could not be made, one message each.
ProgramDirectory chooseProgramDirectory(const QString &ownDir, bool ownDirWritable, const QString &userDir,
                                        QStringList &problems);

// The same for this run: this user's writing rights and environment decide.
ProgramDirectory programDirectoryForThisRun(const QString &ownDir, QStringList &problems);
