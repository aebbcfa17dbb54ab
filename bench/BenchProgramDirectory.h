#pragma once

#include "soundfont/RendererConfig.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// A throwaway program directory for a benchmark: a renderer under the name
// the program looks for, the TimGM6mb SoundFont and a configuration file.
namespace Bench {

enum class Renderer { StandIn, Real };

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline bool layOutProgramDirectory(const QTemporaryDir &dir, Renderer renderer)
{
    const QString rendererPath = dir.filePath(QStringLiteral("timidity.exe"));
    const bool rendererReady = renderer == Renderer::StandIn
                                   ? QFile::copy(QStringLiteral(STANDIN_RENDERER), rendererPath)
                                   : QFile::link(QStringLiteral(REAL_RENDERER), rendererPath);
    return dir.isValid() && rendererReady
           && QFile::link(QStringLiteral(TIMGM_SOUNDFONT), dir.filePath(QLatin1String(kBuiltInSoundFontFile)))
           && writeFile(dir.filePath(QStringLiteral("timidity.cfg")), firstRendererConfigText());
}

// The single-instance socket inside the benchmark's own directory, so that a
// child ended at its first frame leaves nothing behind in the working directory.
inline QString instanceSocketIn(const QString &programDir)
{
    return QDir(programDir).filePath(QStringLiteral("velquint.socket"));
}

} // namespace Bench
