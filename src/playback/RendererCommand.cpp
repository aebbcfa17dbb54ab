#include "playback/RendererCommand.h"

#include "app/ProgramDirectory.h"

#include <QDir>
#include <QFileInfo>

namespace Renderer {

QString executablePath(const QString &programDir)
{
    return ProgramDirectory(programDir).renderer();
}

std::optional<QString> fileArgument(const QString &midiPath)
{
    if (midiPath.isEmpty())
        return QString(); // the renderer reports the missing file itself
    if (midiPath.trimmed().endsWith(QLatin1Char('|')))
        return std::nullopt;
    return QFileInfo(midiPath).absoluteFilePath();
}

QStringList arguments(const QString &programDir, const QString &mode, const QString &fileArgument)
{
    const ProgramDirectory files(programDir);
    QStringList options{QStringLiteral("-c"), files.rendererConfig()};
    // TiMidity++ reports a configuration file it cannot find, and waits a
    // second before it plays: the map is named only where it was written.
    if (QFileInfo::exists(files.soundFontMap()))
        options << QStringLiteral("-c") << files.soundFontMap();
    return options << mode << QStringLiteral("--") << fileArgument;
}

QStringList liveArguments(const QString &programDir, const QString &mode)
{
    QStringList options = arguments(programDir, mode, QStringLiteral("emacs"));
    const qsizetype modeAt = options.indexOf(QStringLiteral("--")) - 1;
    options.insert(modeAt, QStringLiteral("--trace-text-meta"));
    options.insert(modeAt, QStringLiteral("-iet"));
    return options;
}

QStringList conversionArguments(const QString &programDir, const QString &mode, const QString &outputPath,
                                const QString &fileArgument)
{
    QStringList options = arguments(programDir, mode, fileArgument);
    options.insert(options.indexOf(QStringLiteral("--")), QStringLiteral("-o"));
    options.insert(options.indexOf(QStringLiteral("--")), outputPath);
    return options;
}

QString refusedNameMessage(const QString &midiPath)
{
    return QStringLiteral("\"%1\" is not a plain local file name; the renderer was not started.")
        .arg(QDir::toNativeSeparators(midiPath));
}

} // namespace Renderer
