/*
 * Turns the SoundFonts of timidity.cfg into the map file the renderer reads after it.
 * readSoundFontStack parses the files that can be read, instrumentMapOf decides which one fills
 * each slot, and addFallbacks then fills the slots only the system maps, so it has to run on the
 * finished map. soundFontMapText renders the result as bytes, and writeSoundFontMap stores them
 * only if they differ from the file. Nothing is kept between calls.
 */
#include "soundfont/SoundFontMap.h"

#include "platform/FileError.h"
#include "platform/FileNames.h"
#include "platform/RawPaths.h"
#include "platform/TextFiles.h"
#include "soundfont/RendererConfig.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

namespace {
const QByteArray lineEnd = "\r\n";

// Part of the bytes writeSoundFontMap compares, so a change here makes it rewrite map files
// already on disk.
const QByteArray header = "# Written by Velquint from the SoundFonts of timidity.cfg, again whenever they change.\r\n"
                          "# Each of their instruments is named here, so that instruments the system's\r\n"
                          "# TiMidity++ configuration maps do not take their place.\r\n";

// TiMidity++ keeps programs 0 to 127 in banks and drum sets 0 to 127.
bool fitsTiMidity(int number)
{
    return number >= 0 && number < 128;
}

// Escapes nothing itself: readSoundFontStack passes on only paths that isSafeSoundFontPath
// accepts.
QByteArray quotedName(const QString &path)
{
    // The name's own bytes, as in timidity.cfg; quoted, as it may hold blanks.
    return '"' + encodeFileName(path) + '"';
}

// One block per bank or drum set: its heading, then a line per slot.
QByteArray blocks(const QMap<InstrumentSlot, MappedInstrument> &table, const QByteArray &heading,
                  const std::function<QByteArray(const InstrumentSlot &, const MappedInstrument &)> &line)
{
    QByteArray text;
    // QMap runs in order of (first, second), so the slots of one bank are adjacent and get one
    // heading. -1 equals no number that fitsTiMidity lets through, so the first slot writes a
    // heading too.
    int current = -1;
    for (auto slot = table.cbegin(); slot != table.cend(); ++slot) {
        if (slot.key().first != current) {
            current = slot.key().first;
            text += heading + ' ' + QByteArray::number(current) + lineEnd;
        }
        text += line(slot.key(), slot.value()) + lineEnd;
    }
    return text;
}
} // namespace

InstrumentMap instrumentMapOf(const QList<StackedSoundFont> &stack)
{
    InstrumentMap map;
    for (const StackedSoundFont &soundFont : stack) {
        for (const SoundFontPreset &preset : soundFont.presets) {
            if (!fitsTiMidity(preset.number))
                continue;
            // Tested before the bank's range: kits have bank 128, which fitsTiMidity refuses, so
            // the other order would drop them all.
            if (preset.isDrumKit()) {
                for (int key = 0; key < 128; ++key) {
                    // insert replaces what an earlier SoundFont put in the slot. Keys without a
                    // sample are skipped, so an earlier kit keeps those.
                    const InstrumentSlot slot{preset.number, key};
                    if (preset.keys.test(key))
                        map.drumKeys.insert(slot, {soundFont.path, slot});
                }
            } else if (fitsTiMidity(preset.bank)) {
                const InstrumentSlot slot{preset.bank, preset.number};
                map.programs.insert(slot, {soundFont.path, slot});
            }
        }
    }
    return map;
}

void addFallbacks(InstrumentMap &map, const QList<InstrumentSlot> &systemPrograms,
                  const QList<InstrumentSlot> &systemDrumKeys, const QString &anySoundFont)
{
    const auto add = [&](QMap<InstrumentSlot, MappedInstrument> &table, const QList<InstrumentSlot> &system) {
        for (const InstrumentSlot &slot : system) {
            if (table.contains(slot))
                continue;
            // If the system maps (8, 4) and the map has only (0, 4) from a.sf2, then (8, 4) gets
            // a.sf2 with `from` (0, 4). If (0, 4) is lacking too, it gets anySoundFont with (8, 4)
            // itself.
            const auto fallback = table.constFind({0, slot.second});
            const MappedInstrument instrument = fallback != table.cend() ? *fallback
                                                                         : MappedInstrument{anySoundFont, slot};
            if (!instrument.path.isEmpty())
                table.insert(slot, instrument);
        }
    };
    add(map.programs, systemPrograms);
    add(map.drumKeys, systemDrumKeys);
}

QByteArray soundFontMapText(const InstrumentMap &map)
{
    const auto number = [](int n) { return QByteArray::number(n); };
    const QByteArray programs =
        blocks(map.programs, "bank", [&](const InstrumentSlot &slot, const MappedInstrument &instrument) {
            // The first number is the slot to fill, the last two the place it is taken from: the
            // fallback above gives 4 %font "a.sf2" 0 4 under "bank 8".
            return number(slot.second) + " %font " + quotedName(instrument.path) + ' ' + number(instrument.from.first)
                   + ' ' + number(instrument.from.second);
        });
    const QByteArray drums =
        blocks(map.drumKeys, "drumset", [&](const InstrumentSlot &slot, const MappedInstrument &instrument) {
            return number(slot.second) + " %font " + quotedName(instrument.path) + " 128 "
                   + number(instrument.from.first) + ' ' + number(instrument.from.second);
        });
    return header + programs + drums;
}

SoundFontStack readSoundFontStack(const QStringList &paths, const QString &programDir)
{
    SoundFontStack stack;
    for (const QString &path : paths) {
        // Used for reading only; the stack keeps `path` as written, since the map must name it as
        // timidity.cfg does. An absolute path comes through filePath unchanged.
        const QString file = QDir(programDir).filePath(path);
        if (!isSafeSoundFontPath(path) || !isReadableFile(file))
            continue;
        SoundFontReading reading = readSoundFontFile(file);
        if (reading.isSoundFont())
            stack.soundFonts << StackedSoundFont{path, std::move(reading.presets)};
        else
            stack.notSoundFonts << QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(readableFileName(file)),
                                                                reading.problem);
    }
    return stack;
}

void writeSoundFontMap(const QString &mapPath, const QByteArray &text)
{
    try {
        // A link found there is replaced, never read or written through.
        if (!QFileInfo(mapPath).isSymLink() && readWholeFile(mapPath) == text)
            return;
    } catch (const FileError &) {
        // none yet, or none that can be read: written anew
    }
    // Outside the try, so that a failed write reaches the caller instead of passing for a failed
    // read.
    writeWholeFile(mapPath, text);
}
