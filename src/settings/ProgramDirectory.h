#pragma once

#include <QString>
#include <QStringList>

// The SoundFont that comes with the program: its file name in the program
// directory, where the set-up links it to Debian's TimGM6mb.
inline constexpr char kBuiltInSoundFontFile[] = "TimGM6mb.sf2";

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
    QString lastSessionList() const;  // LastSession.vqpl, the list as it was at the last close
    QString builtInSoundFont() const; // TimGM6mb.sf2, a link to the TimGM6mb SoundFont

private:
    QString file(const char *name) const;

    QString m_path;
};
