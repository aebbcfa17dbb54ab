/*
 * Turns a MIDI path and the program directory into the argument list for one renderer run. A path
 * is first checked for refusal, then made absolute, and replaced by a link when it holds "#". The
 * lists for live play and for conversion start from the common one and insert their options by the
 * position of "--", so they depend on its order. A RendererFileName has to outlive the renderer's
 * use of its argument, because its destructor removes the link.
 */
#include "playback/RendererCommand.h"

#include "settings/ProgramDirectory.h"
#include "platform/FileNames.h"
#include "platform/SingleInstance.h"
#include "playback/MidiNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace Renderer {

QString executablePath(const QString &programDir)
{
    return ProgramDirectory(programDir).renderer();
}

QString refusalReason(const QString &midiPath)
{
    if (midiPath.isEmpty())
        return {};
    if (midiPath.contains(QLatin1Char('\n')) || midiPath.contains(QLatin1Char('\r')))
        return QStringLiteral("its name holds a line break");
    // Trimmed first, so that "x.mid| " is refused as well.
    if (midiPath.trimmed().endsWith(QLatin1Char('|')))
        return QStringLiteral("its name ends in \"|\", which TiMidity++ would run as a command");
    // The limit applies to the encoded absolute path, so a short relative name can still be
    // refused in a deep folder.
    const qsizetype bytes = encodeFileName(QFileInfo(midiPath).absoluteFilePath()).size();
    if (bytes > kLongestFileNameBytes) {
        return QStringLiteral("its full name is %1 bytes long, and TiMidity++ reads no more than %2 bytes of a "
                              "name; move it to a shorter folder or give it a shorter name")
            .arg(bytes)
            .arg(kLongestFileNameBytes);
    }
    return {};
}

std::optional<QString> fileArgument(const QString &midiPath)
{
    if (midiPath.isEmpty())
        return QString(); // the renderer reports the missing file itself
    if (!refusalReason(midiPath).isEmpty())
        return std::nullopt;
    return QFileInfo(midiPath).absoluteFilePath();
}

namespace {
// A plain name for a link: the renderer's process, a count, and the ending,
// which tells TiMidity++ how the file is packed.
QString linkName(const QString &midiPath)
{
    static int made = 0;
    const QString name = MidiNames::fileName(midiPath);
    // What baseName() cuts off is the ending: "a#b.mid.gz" gives ".mid.gz". An ending with other
    // characters than letters and dots, such as ".mp3", is replaced by ".mid" below, which also
    // keeps a "#" out of the link's name.
    const QString ending = name.mid(MidiNames::baseName(name).size());
    const bool plainEnding = !ending.isEmpty() && std::all_of(ending.begin(), ending.end(), [](QChar c) {
        return c.isLetter() || c == u'.';
    });
    return QStringLiteral("velquint-%1-%2%3")
        .arg(QCoreApplication::applicationPid())
        .arg(++made)
        .arg(plainEnding ? ending.toLower() : QStringLiteral(".mid"));
}
} // namespace

// Ends in one of three states: a refusal with an empty argument, the absolute path itself, or a
// link that stands for it. An empty path is no refusal and leaves all three members empty.
RendererFileName::RendererFileName(const QString &midiPath, const QString &linkFolder)
{
    const std::optional<QString> argument = fileArgument(midiPath);
    if (!argument) {
        m_refusal = refusedNameMessage(midiPath);
        return;
    }
    m_argument = *argument;
    // The absolute path decides: a "#" may come with the working directory.
    if (!m_argument.contains(QLatin1Char('#')))
        return;
    const QString folder = linkFolder.isEmpty() ? privateRuntimeDirectory() : linkFolder;
    const QString link = QDir(folder).filePath(linkName(midiPath));
    // The link is made last, once the folder and the name have passed, and m_link is set only
    // after that succeeds; the destructor therefore removes nothing this object did not create.
    if (folder.isEmpty() || link.contains(QLatin1Char('#')) || !QFile::link(m_argument, link)) {
        m_refusal = QStringLiteral("\"%1\" was not handed to the renderer: its name holds \"#\", which TiMidity++ "
                                   "may read as a file inside an archive, and no private folder could hold a plain "
                                   "name for it.")
                        .arg(QDir::toNativeSeparators(readableFileName(midiPath)));
        m_argument.clear();
        return;
    }
    m_link = link;
    m_argument = link;
}

RendererFileName::~RendererFileName()
{
    if (!m_link.isEmpty())
        QFile::remove(m_link);
}

// The mode must stay directly before "--", since liveArguments() finds its place by that.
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

QStringList liveArguments(const QString &programDir, const QString &mode, const QStringList &channelOptions)
{
    QStringList options = arguments(programDir, mode, QStringLiteral("emacs"));
    // Without a map the list is "-c", configuration, mode, "--", "emacs": "--" stands at 3 and the
    // mode at 2. Each insertion at that fixed index pushes the earlier ones back, so the channel
    // options go in from last to first to keep their order, and "-iet" ends up ahead of them all.
    const qsizetype modeAt = options.indexOf(QStringLiteral("--")) - 1;
    for (qsizetype i = channelOptions.size() - 1; i >= 0; --i)
        options.insert(modeAt, channelOptions[i]);
    options.insert(modeAt, QStringLiteral("--trace-text-meta"));
    options.insert(modeAt, QStringLiteral("-iet"));
    return options;
}

QStringList conversionArguments(const QString &programDir, const QString &mode, const QString &outputPath,
                                const QString &fileArgument)
{
    QStringList options = arguments(programDir, mode, fileArgument);
    options.insert(options.indexOf(QStringLiteral("--")), QStringLiteral("-o"));
    // "--" is searched for again because "-o" has just moved it by one, which puts the path
    // between the two.
    options.insert(options.indexOf(QStringLiteral("--")), outputPath);
    return options;
}

QString refusedNameMessage(const QString &midiPath)
{
    // Both texts go into one arg() call, so a "%2" within the file name is not taken for a
    // placeholder.
    return QStringLiteral("\"%1\" was not handed to the renderer: %2.")
        .arg(QDir::toNativeSeparators(readableFileName(midiPath)), refusalReason(midiPath));
}

} // namespace Renderer
