/*
 * Tells MIDI files by the ending of their names and cuts paths and names apart. Both the test and
 * the shortening of a name measure the ending with one helper, so they agree on what counts as
 * MIDI; the folder scan's list is built from the same table.
 */
#include "playback/MidiNames.h"

#include <array>

namespace MidiNames {

namespace {
qsizetype nameStart(const QString &path)
{
    // Without a "/" the search gives -1, so the name starts at 0 and the whole path is the name.
    return path.lastIndexOf(QLatin1Char('/')) + 1;
}

constexpr std::array<QLatin1StringView, 4> kMidiEndings{QLatin1StringView(".mid"), QLatin1StringView(".midi"),
                                                        QLatin1StringView(".kar"), QLatin1StringView(".rmi")};
constexpr QLatin1StringView kCompressedEnding(".gz");

// The length of the MIDI ending of `name` (".gz" included), or 0. A hidden
// ".mid" is all ending, and a MIDI file all the same.
qsizetype midiEndingLength(QStringView name)
{
    qsizetype compressed = 0;
    if (name.endsWith(kCompressedEnding, Qt::CaseInsensitive))
        compressed = kCompressedEnding.size();
    const QStringView stem = name.chopped(compressed);
    for (QLatin1StringView ending : kMidiEndings) {
        if (stem.endsWith(ending, Qt::CaseInsensitive))
            return ending.size() + compressed;
    }
    return 0;
}
} // namespace

bool isMidiFileName(const QString &path)
{
    return midiEndingLength(QStringView(path).mid(nameStart(path))) > 0;
}

QString baseName(const QString &fileName)
{
    // A name that is all ending, such as ".mid", would become empty here, so it goes on to the
    // rule below, where its dot at 0 leaves it whole.
    if (const qsizetype ending = midiEndingLength(fileName); ending > 0 && ending < fileName.size())
        return fileName.chopped(ending);
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? fileName.left(dot) : fileName;
}

QStringList fileEndings()
{
    QStringList endings;
    for (QLatin1StringView ending : kMidiEndings)
        endings << ending << ending + kCompressedEnding;
    return endings;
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
