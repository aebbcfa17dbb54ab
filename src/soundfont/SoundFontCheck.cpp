/*
 * Finds the reasons why the chosen SoundFonts would not sound as expected, and words them for the
 * console and the message box. A depth-first walk of the system's TiMidity++ configuration gathers
 * the slots it maps, the sourced files that do not exist and the first file with a program line.
 * findSoundFontProblems compares those slots with the instrument map of the chosen SoundFonts and
 * stores what is lacked beside the unreadable and unusable files. The wording functions work from
 * that result alone, so the check has to run first. The notice about missing files depends only on
 * the walk.
 */
#include "soundfont/SoundFontCheck.h"

#include "platform/FileNames.h"
#include "platform/RawPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Sourced files are followed this deep; a loop of "source" lines ends there.
constexpr int kDeepestSource = 10;
// A real configuration file is far smaller; a larger one is not read.
constexpr qint64 kLargestConfig = 16 * 1024 * 1024;

// The words of a configuration line (runs of anything but white space), up
// to a comment. Read by hand: the system's configuration has thousands of
// lines, and it is read before every piece played or converted.
QStringList wordsOf(QStringView line)
{
    // A "#" ends the line only where it begins a word: "4 %font a#b" gives three words, "4 #b"
    // gives one. At the end of the line the word comes out empty, which ends the loop, so a blank
    // line gives an empty list.
    QStringList words;
    qsizetype at = 0;
    for (;;) {
        while (at < line.size() && line.at(at).isSpace())
            ++at;
        const qsizetype start = at;
        while (at < line.size() && !line.at(at).isSpace())
            ++at;
        const QStringView word = line.sliced(start, at - start);
        if (word.isEmpty() || word.startsWith(u'#'))
            return words;
        words << word.toString();
    }
}

// The lines of `text`, split at every CR and every LF.
QList<QStringView> linesOf(QStringView text)
{
    // The loop runs one step past the last character so that a last line without a line break is
    // taken too. CR LF gives an extra empty line, as in "a", "", "b", which walkConfig skips. The
    // views point into the caller's text, which must outlive them.
    QList<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype at = 0; at <= text.size(); ++at) {
        if (at == text.size() || text.at(at) == u'\r' || text.at(at) == u'\n') {
            lines << text.sliced(start, at - start);
            start = at + 1;
        }
    }
    return lines;
}

bool isProgramNumber(const QString &word)
{
    // The whole word must be a number: "12" passes, "4x" and "-1" do not. The range is left to the
    // callers, as "200" passes here.
    bool number = false;
    word.toUInt(&number);
    return number;
}

// The configuration files read so far, and what they map.
struct ConfigWalk
{
    SystemRendererConfig found;
    // Set once, by the first program line in reading order, even one that adds nothing to the maps
    // because no plain bank is open or its number is above 127.
    QString firstDefiningFile;
};

// Reads the file at `path` and, depth first, the files it sources. A program
// line maps into the bank or drum set that the last "bank" or "drumset" line
// of the same file opened.
void walkConfig(const QString &path, int depth, ConfigWalk &walk)
{
    QFile file(path);
    // The system's own file is depth 0, so files down to depth 10 are read. A file refused here
    // ends only its own branch: the file that sourced it goes on with its next line.
    if (depth > kDeepestSource || file.size() > kLargestConfig || !file.open(QIODevice::ReadOnly))
        return;
    // Local to each call: a sourced file starts with no bank open, and afterwards the sourcing
    // file continues in the bank it had open.
    QMap<InstrumentSlot, QString> *table = nullptr;
    int group = 0;
    const QString text = QString::fromUtf8(file.readAll());
    for (const QStringView line : linesOf(text)) {
        const QStringList words = wordsOf(line);
        if (words.isEmpty())
            continue;
        const QString &first = words.first();
        if (isProgramNumber(first)) {
            if (walk.firstDefiningFile.isEmpty())
                walk.firstDefiningFile = path;
            // A slot mapped twice keeps the file read last, since insert replaces the earlier
            // entry.
            if (table && first.toUInt() < 128)
                table->insert({group, int(first.toUInt())}, path);
        } else if (first == QLatin1String("bank") || first == QLatin1String("drumset")) {
            // "bank N" or "drumset N"; a named map ("drumset gm2 0") is another table.
            const bool plain = words.size() > 1 && isProgramNumber(words.at(1)) && words.at(1).toUInt() < 128;
            // After "bank 8" a line beginning with 4 is stored under {8, 4}. A line without a
            // plain number below 128 closes the table, so the program lines after it map nothing
            // until the next plain one.
            table = !plain ? nullptr : first == QLatin1String("bank") ? &walk.found.programs : &walk.found.drumKeys;
            group = plain ? int(words.at(1).toUInt()) : 0;
        } else if (first == QLatin1String("source") && words.size() > 1) {
            // A relative name is looked up beside the file that sources it, not beside the top
            // configuration; an absolute one stays as it is.
            const QString sourced = QFileInfo(path).dir().filePath(words.at(1));
            if (!QFileInfo::exists(sourced))
                walk.found.missingFiles << words.at(1);
            else
                walkConfig(sourced, depth + 1, walk);
        }
    }
}

ConfigWalk walkSystemConfig(const QString &systemConfig)
{
    ConfigWalk walk;
    walkConfig(systemConfig, 0, walk);
    return walk;
}

// "bank 8 programs 4, 5; drum set 0 key 27": the slots by bank or drum set,
// the first few groups only; a group of many says how many ("bank 0 (128
// programs)"), as a list of them tells the reader nothing.
QStringList describeSlots(const QList<InstrumentSlot> &placed, const QString &group, const QString &one,
                          const QString &several)
{
    // The map sorts the groups by number, while the numbers inside a group keep the order in which
    // they were passed.
    QMap<int, QStringList> numbers;
    for (const InstrumentSlot &slot : placed)
        numbers[slot.first] << QString::number(slot.second);
    constexpr qsizetype kMostNumbersNamed = 8;
    QStringList groups;
    for (auto it = numbers.cbegin(); it != numbers.cend(); ++it) {
        // Eight numbers are still listed; nine become "bank 0 (9 programs)".
        if (it.value().size() > kMostNumbersNamed) {
            groups << QStringLiteral("%1 %2 (%3 %4)").arg(group).arg(it.key()).arg(it.value().size()).arg(several);
            continue;
        }
        groups << QStringLiteral("%1 %2 %3 %4")
                      .arg(group)
                      .arg(it.key())
                      .arg(it.value().size() == 1 ? one : several, it.value().join(QStringLiteral(", ")));
    }
    return groups;
}

QString describeLacked(const QList<InstrumentSlot> &programs, const QList<InstrumentSlot> &drumKeys)
{
    constexpr int kMostGroupsNamed = 6;
    const QStringList groups =
        describeSlots(programs, QStringLiteral("bank"), QStringLiteral("program"), QStringLiteral("programs"))
        + describeSlots(drumKeys, QStringLiteral("drum set"), QStringLiteral("key"), QStringLiteral("keys"));
    QString text = groups.mid(0, kMostGroupsNamed).join(QStringLiteral("; "));
    // The limit counts banks and drum sets together, banks first: of five banks and three drum
    // sets, the banks and one drum set are named, then "; and 2 more banks or drum sets" follows.
    if (groups.size() > kMostGroupsNamed)
        text += QStringLiteral("; and %1 more banks or drum sets").arg(groups.size() - kMostGroupsNamed);
    return text;
}

// The slots of `system` that `map` does not name, and the file of the first.
QList<InstrumentSlot> lackedSlots(const QMap<InstrumentSlot, QString> &system,
                                  const QMap<InstrumentSlot, MappedInstrument> &map, QString &file)
{
    QList<InstrumentSlot> lacked;
    for (auto it = system.cbegin(); it != system.cend(); ++it) {
        if (map.contains(it.key()))
            continue;
        lacked << it.key();
        // Only an empty name is filled in, so one string can be passed through several calls and
        // keeps the file of the first slot lacked.
        if (file.isEmpty())
            file = it.value();
    }
    return lacked;
}
} // namespace

QStringList unreadableSoundFonts(const QStringList &paths, const QString &programDir)
{
    QStringList unreadable;
    for (const QString &path : paths) {
        const QString file = QDir(programDir).filePath(path);
        // The test uses the path as joined; cleaning only tidies the reported name. A path listed
        // twice is reported twice.
        if (!isReadableFile(file))
            unreadable << QDir::cleanPath(file);
    }
    return unreadable;
}

QString systemFileDefiningInstruments(const QString &systemConfig)
{
    return walkSystemConfig(systemConfig).firstDefiningFile;
}

SystemRendererConfig readSystemRendererConfig(const QString &systemConfig)
{
    // Only "source" lines add to the missing files, so a systemConfig that does not exist itself
    // gives an empty result.
    return walkSystemConfig(systemConfig).found;
}

QString missingConfigLine(const QString &name)
{
    return QStringLiteral("%1: No such file or directory").arg(name);
}

QString missingSystemFilesMessage(const QString &systemConfig, const QStringList &missingFiles)
{
    if (missingFiles.isEmpty())
        return {};
    QStringList lines;
    for (const QString &name : missingFiles)
        lines << missingConfigLine(name);
    // Both values go in with one arg call, so a "%2" inside a path is not taken for a marker.
    return QStringLiteral("The system's TiMidity++ configuration \"%1\" names files that do not exist, so at "
                          "every start TiMidity++ reports\n%2\nand waits one second before it plays or converts. "
                          "To mend it, install fluid-soundfont-gm (sudo apt-get install fluid-soundfont-gm), or put "
                          "a \"#\" before the \"source\" line of each missing file in \"%1\". This console leaves "
                          "the report out from now on.")
        .arg(systemConfig, lines.join(QLatin1Char('\n')));
}

SoundFontProblems findSoundFontProblems(const QStringList &paths, const QString &programDir,
                                        const SoundFontStack &stack, const InstrumentMap &map,
                                        const SystemRendererConfig &system)
{
    // The values follow the field order of SoundFontProblems; swapping its two lists there would
    // swap them here without an error.
    SoundFontProblems problems{unreadableSoundFonts(paths, programDir), stack.notSoundFonts, {}, {}};
    QString file;
    // Programs come before drum keys: the file named is that of the first lacked program, and a
    // drum key's file only when no program is lacked.
    const QList<InstrumentSlot> programs = lackedSlots(system.programs, map.programs, file);
    const QList<InstrumentSlot> drumKeys = lackedSlots(system.drumKeys, map.drumKeys, file);
    if (!programs.isEmpty() || !drumKeys.isEmpty()) {
        problems.systemOverride = file;
        problems.lacked = describeLacked(programs, drumKeys);
    }
    return problems;
}

QStringList soundFontProblemLines(const SoundFontProblems &problems)
{
    QStringList lines;
    for (const QString &path : problems.unreadable)
        lines << QStringLiteral("The SoundFont \"%1\" cannot be read: the renderer plays without it.")
                     .arg(QDir::toNativeSeparators(readableFileName(path)));
    for (const QString &notSoundFont : problems.notSoundFonts)
        lines << QStringLiteral("Not a SoundFont, left out: %1.").arg(notSoundFont);
    if (!problems.systemOverride.isEmpty())
        lines << QStringLiteral("\"%1\" defines instruments of its own that the chosen SoundFonts lack (%2): they "
                                "are played instead.")
                     .arg(problems.systemOverride, problems.lacked);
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
    if (!problems.notSoundFonts.isEmpty())
        parts << QStringLiteral("These files named in timidity.cfg are no SoundFonts the renderer can use, and are "
                                "left out:\n%1\n\nChoose SoundFont (.sf2) files in the SoundFont menu.")
                     .arg(problems.notSoundFonts.join(QLatin1Char('\n')));
    // An unreadable SoundFont adds nothing to the map, so the lacked slots may simply be its own.
    // The system's file is then named without listing them.
    if (!problems.systemOverride.isEmpty() && !problems.unreadable.isEmpty())
        parts << QStringLiteral("Meanwhile TiMidity++ takes its instruments from the system's configuration \"%1\" "
                                "(see the README's note on the system configuration).")
                     .arg(problems.systemOverride);
    else if (!problems.systemOverride.isEmpty())
        parts << QStringLiteral("The system's TiMidity++ configuration \"%1\" maps instruments that the SoundFonts "
                                "chosen here lack (%2). TiMidity++ plays those from the system's configuration "
                                "instead of falling back on the chosen SoundFonts' own. See the README's note on the "
                                "system configuration.")
                     .arg(problems.systemOverride, problems.lacked);
    return parts.join(QStringLiteral("\n\n"));
}
