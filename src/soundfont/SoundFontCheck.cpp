#include "soundfont/SoundFontCheck.h"

#include "platform/FileNames.h"
#include "platform/RawPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
// Sourced files are followed this deep; a loop of "source" lines ends there.
constexpr int kDeepestSource = 10;
// A real configuration file is far smaller; a larger one is not read.
constexpr qint64 kLargestConfig = 16 * 1024 * 1024;

// The words of a configuration line, up to a comment.
QStringList wordsOf(const QString &line)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QStringList words;
    for (const QString &word : line.split(blanks, Qt::SkipEmptyParts)) {
        if (word.startsWith(QLatin1Char('#')))
            break;
        words << word;
    }
    return words;
}

bool isProgramNumber(const QString &word)
{
    bool number = false;
    word.toUInt(&number);
    return number;
}

QString definingFile(const QString &path, int depth)
{
    QFile file(path);
    if (depth > kDeepestSource || file.size() > kLargestConfig || !file.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QRegularExpression(QStringLiteral("[\r\n]")));
    for (const QString &line : lines) {
        const QStringList words = wordsOf(line);
        if (words.isEmpty())
            continue;
        if (isProgramNumber(words.first()))
            return path;
        if (words.first() == QLatin1String("source") && words.size() > 1) {
            const QString sourced = QFileInfo(path).dir().filePath(words.at(1));
            const QString found = definingFile(sourced, depth + 1);
            if (!found.isEmpty())
                return found;
        }
    }
    return {};
}
} // namespace

QStringList unreadableSoundFonts(const QStringList &paths, const QString &programDir)
{
    QStringList unreadable;
    for (const QString &path : paths) {
        const QString file = QDir(programDir).filePath(path);
        if (!isReadableFile(file))
            unreadable << QDir::cleanPath(file);
    }
    return unreadable;
}

QString systemFileDefiningInstruments(const QString &systemConfig)
{
    return definingFile(systemConfig, 0);
}

SoundFontProblems findSoundFontProblems(const QStringList &paths, const QString &programDir,
                                        const QString &systemConfig)
{
    return {unreadableSoundFonts(paths, programDir), systemFileDefiningInstruments(systemConfig)};
}

QStringList soundFontProblemLines(const SoundFontProblems &problems)
{
    QStringList lines;
    for (const QString &path : problems.unreadable)
        lines << QStringLiteral("The SoundFont \"%1\" cannot be read: the renderer plays without it.")
                     .arg(QDir::toNativeSeparators(readableFileName(path)));
    if (!problems.systemOverride.isEmpty())
        lines << QStringLiteral("\"%1\" defines instruments of its own: they are played instead of the chosen "
                                "SoundFont.")
                     .arg(problems.systemOverride);
    return lines;
}

QString soundFontProblemMessage(const SoundFontProblems &problems)
{
    QStringList parts;
    if (!problems.unreadable.isEmpty()) {
        QStringList names;
        for (const QString &path : problems.unreadable)
            names << QDir::toNativeSeparators(readableFileName(path));
        parts << QStringLiteral("The SoundFont named in timidity.cfg cannot be read:\n%1\n\nThe renderer plays "
                                "without it, perhaps in silence. Choose another SoundFont in the SoundFont menu.")
                     .arg(names.join(QLatin1Char('\n')));
    }
    if (!problems.systemOverride.isEmpty())
        parts << QStringLiteral("The system's TiMidity++ configuration \"%1\" defines instruments of its own, "
                                "which are played instead of the SoundFont chosen here. See the README's note on "
                                "the system configuration.")
                     .arg(problems.systemOverride);
    return parts.join(QStringLiteral("\n\n"));
}
