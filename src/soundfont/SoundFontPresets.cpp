#include "soundfont/SoundFontPresets.h"

#include "platform/RawPaths.h"

#include <QBuffer>
#include <QFile>
#include <QtEndian>

#include <functional>
#include <optional>

namespace {

// The preset tables of a large SoundFont take a few megabytes; a table
// larger than this is not read.
constexpr qint64 kLargestPresetTable = 16 * 1024 * 1024;
// A SoundFont holds three lists and nine preset tables; a list of more
// chunks than this is walked no further.
constexpr int kMostChunksInAList = 256;

// Record sizes of the preset tables, as SF2 lays them out.
constexpr qsizetype kPresetRecord = 38;     // phdr: name[20], preset, bank, first zone, 3 x DWORD
constexpr qsizetype kZoneRecord = 4;        // pbag, ibag: first generator, first modulator
constexpr qsizetype kGeneratorRecord = 4;   // pgen, igen: operator, amount
constexpr qsizetype kInstrumentRecord = 22; // inst: name[20], first zone
constexpr qsizetype kNameLength = 20;

// Generator operators that matter here.
constexpr quint16 kKeyRange = 43;   // amount: low key, high key
constexpr quint16 kInstrument = 41; // ends a preset zone: the instrument it plays
constexpr quint16 kSampleId = 53;   // ends an instrument zone: the sample it plays

struct NotASoundFont
{
    QString why;
};

quint16 word(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 doubleWord(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// `size` bytes at `at`, all of which must lie within the device.
QByteArray bytesAt(QIODevice &device, qint64 at, qint64 size)
{
    if (at < 0 || size < 0 || at + size > device.size() || !device.seek(at))
        throw NotASoundFont{QStringLiteral("it is shorter than its own chunk sizes say")};
    const QByteArray bytes = device.read(size);
    if (bytes.size() != size)
        throw NotASoundFont{QStringLiteral("it cannot be read to the end")};
    return bytes;
}

struct Chunk
{
    QByteArray id;
    qint64 data = 0; // where its content begins
    qint64 size = 0;
};

// Calls `visit` for each chunk between `from` and `end`. A chunk whose size
// runs past `end` means the sizes lie: the file is refused.
void forEachChunk(QIODevice &device, qint64 from, qint64 end, const std::function<void(const Chunk &)> &visit)
{
    int visited = 0;
    for (qint64 at = from; at + 8 <= end && visited < kMostChunksInAList; ++visited) {
        const QByteArray header = bytesAt(device, at, 8);
        const Chunk chunk{header.left(4), at + 8, doubleWord(header, 4)};
        if (chunk.data + chunk.size > end)
            throw NotASoundFont{QStringLiteral("its chunk \"%1\" runs past the end of what holds it")
                                    .arg(QString::fromLatin1(chunk.id))};
        visit(chunk);
        at = chunk.data + chunk.size + (chunk.size & 1); // chunks start on even offsets
    }
}

struct PresetTables
{
    QByteArray phdr, pbag, pgen, inst, ibag, igen;
};

// The list "pdta" of the RIFF form "sfbk", and the tables in it.
PresetTables presetTablesIn(QIODevice &device)
{
    const QByteArray head = device.size() >= 12 ? bytesAt(device, 0, 12) : QByteArray();
    if (!head.startsWith("RIFF") || head.mid(8, 4) != "sfbk")
        throw NotASoundFont{QStringLiteral("it does not begin as a SoundFont (SF2) file does")};
    const qint64 formEnd = 8 + qint64(doubleWord(head, 4));
    if (formEnd > device.size())
        throw NotASoundFont{
            QStringLiteral("it is cut short: it should hold %1 bytes but holds %2").arg(formEnd).arg(device.size())};
    std::optional<Chunk> presetList;
    forEachChunk(device, 12, formEnd, [&](const Chunk &chunk) {
        if (chunk.id == "LIST" && chunk.size >= 4 && bytesAt(device, chunk.data, 4) == "pdta")
            presetList = chunk;
    });
    if (!presetList)
        throw NotASoundFont{QStringLiteral("it has no preset tables")};

    PresetTables tables;
    const std::pair<const char *, QByteArray *> wanted[] = {{"phdr", &tables.phdr}, {"pbag", &tables.pbag},
                                                            {"pgen", &tables.pgen}, {"inst", &tables.inst},
                                                            {"ibag", &tables.ibag}, {"igen", &tables.igen}};
    forEachChunk(device, presetList->data + 4, presetList->data + presetList->size, [&](const Chunk &chunk) {
        for (const auto &[id, table] : wanted) {
            if (chunk.id != id)
                continue;
            if (chunk.size > kLargestPresetTable)
                throw NotASoundFont{
                    QStringLiteral("its table \"%1\" is larger than any SoundFont's").arg(QLatin1String(id))};
            *table = bytesAt(device, chunk.data, chunk.size);
        }
    });
    return tables;
}

void checkTable(const QByteArray &table, const char *id, qsizetype recordSize)
{
    // Each table ends with a record that only closes the one before it.
    if (table.size() < recordSize || table.size() % recordSize != 0)
        throw NotASoundFont{QStringLiteral("its table \"%1\" is missing or damaged").arg(QLatin1String(id))};
}

// The generators of a zone that matter here.
struct Zone
{
    std::optional<std::pair<int, int>> keyRange;
    std::optional<int> target; // the instrument or sample the zone plays; none in a global zone
};

// Zones [first, end) of a zone table (pbag or ibag) over its generators.
// Zones and generators that lie outside their tables are left out.
QList<Zone> zonesOf(const QByteArray &zones, const QByteArray &generators, int first, int end, quint16 targetOperator)
{
    QList<Zone> found;
    const qsizetype zoneCount = zones.size() / kZoneRecord;
    const qsizetype generatorCount = generators.size() / kGeneratorRecord;
    for (int z = first; z < end && z + 1 < zoneCount; ++z) {
        const int from = word(zones, z * kZoneRecord);
        const int to = word(zones, (z + 1) * kZoneRecord);
        Zone zone;
        for (int g = from; g < to && g < generatorCount; ++g) {
            const qsizetype at = g * kGeneratorRecord;
            const quint16 op = word(generators, at);
            if (op == kKeyRange)
                zone.keyRange = std::pair{int(quint8(generators.at(at + 2))), int(quint8(generators.at(at + 3)))};
            else if (op == targetOperator)
                zone.target = word(generators, at + 2);
        }
        found << zone;
    }
    return found;
}

// A zone's keys: its own range, else the range of the global zone (a first
// zone that plays nothing), else every key.
std::bitset<128> keysOf(const Zone &zone, const QList<Zone> &zones)
{
    const bool hasGlobal = !zones.isEmpty() && !zones.first().target;
    const auto range = zone.keyRange ? zone.keyRange : hasGlobal ? zones.first().keyRange : std::nullopt;
    const auto [low, high] = range.value_or(std::pair{0, 127});
    std::bitset<128> keys;
    for (int key = qMax(low, 0); key <= qMin(high, 127); ++key)
        keys.set(key);
    return keys;
}

// The keys on which the instrument at `index` has a sample.
std::bitset<128> instrumentKeys(const PresetTables &tables, int index)
{
    if (index + 1 >= tables.inst.size() / kInstrumentRecord)
        return {};
    const int first = word(tables.inst, index * kInstrumentRecord + kNameLength);
    const int end = word(tables.inst, (index + 1) * kInstrumentRecord + kNameLength);
    const QList<Zone> zones = zonesOf(tables.ibag, tables.igen, first, end, kSampleId);
    std::bitset<128> keys;
    for (const Zone &zone : zones) {
        if (zone.target)
            keys |= keysOf(zone, zones);
    }
    return keys;
}

// The keys on which a preset sounds: each zone's range where its instrument
// has a sample.
std::bitset<128> presetKeys(const PresetTables &tables, int first, int end)
{
    const QList<Zone> zones = zonesOf(tables.pbag, tables.pgen, first, end, kInstrument);
    std::bitset<128> keys;
    for (const Zone &zone : zones) {
        if (zone.target)
            keys |= keysOf(zone, zones) & instrumentKeys(tables, *zone.target);
    }
    return keys;
}

QList<SoundFontPreset> presetsOf(const PresetTables &tables)
{
    checkTable(tables.phdr, "phdr", kPresetRecord);
    checkTable(tables.pbag, "pbag", kZoneRecord);
    checkTable(tables.pgen, "pgen", kGeneratorRecord);
    checkTable(tables.inst, "inst", kInstrumentRecord);
    checkTable(tables.ibag, "ibag", kZoneRecord);
    checkTable(tables.igen, "igen", kGeneratorRecord);
    const qsizetype count = tables.phdr.size() / kPresetRecord - 1;
    if (count > kMostSoundFontPresets)
        throw NotASoundFont{QStringLiteral("it lists %1 presets, more than %2").arg(count).arg(kMostSoundFontPresets)};

    QList<SoundFontPreset> presets;
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype at = i * kPresetRecord;
        SoundFontPreset preset;
        const QByteArray name = tables.phdr.mid(at, kNameLength);
        preset.name = QString::fromLatin1(name.left(name.indexOf('\0') < 0 ? kNameLength : name.indexOf('\0')));
        preset.number = word(tables.phdr, at + 20);
        preset.bank = word(tables.phdr, at + 22);
        preset.keys = presetKeys(tables, word(tables.phdr, at + 24), word(tables.phdr, at + kPresetRecord + 24));
        presets << preset;
    }
    return presets;
}

// Opens the SoundFont at `path` for reading. Only a regular file is opened:
// a pipe or a device would never end.
bool openSoundFontFile(QFile &file, const QString &path, QString &why)
{
    if (!isRegularFile(path)) {
        why = QStringLiteral("it is no regular file");
        return false;
    }
    if (!openForReading(file, path)) {
        why = file.errorString();
        return false;
    }
    return true;
}

} // namespace

SoundFontReading readSoundFontPresets(QIODevice &device)
{
    try {
        return {presetsOf(presetTablesIn(device)), {}};
    } catch (const NotASoundFont &refusal) {
        return {{}, refusal.why};
    }
}

SoundFontReading readSoundFontPresets(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return readSoundFontPresets(buffer);
}

SoundFontReading readSoundFontFile(const QString &path)
{
    QFile file;
    QString why;
    if (!openSoundFontFile(file, path, why))
        return {{}, why};
    return readSoundFontPresets(file);
}
