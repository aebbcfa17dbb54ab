/*
 * Splits paths at the last slash and compares extensions with letter case as written.
 */
#include "playback/MidiNames.h"

namespace MidiNames {

namespace {
// Without a slash lastIndexOf gives -1, so the name starts at 0.
qsizetype nameStart(const QString &path)
{
    return path.lastIndexOf(QLatin1Char('/')) + 1;
}
} // namespace

QString extension(const QString &path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // A dot in a directory does not count: in "a.b/song" the dot is at 1 and the name starts at 4.
    return dot >= nameStart(path) ? path.mid(dot) : QString();
}

bool hasExactMidExtension(const QString &path)
{
    return extension(path) == QLatin1String(".mid");
}

bool endsLikeOpenedMidi(const QString &path)
{
    const QString last4 = path.right(4);
    return last4 == QLatin1String(".mid") || last4 == QLatin1String(".MID");
}

QString directoryWithSeparator(const QString &path)
{
    return path.left(nameStart(path));
}

QString fileName(const QString &path)
{
    return path.mid(nameStart(path));
}

} // namespace MidiNames
