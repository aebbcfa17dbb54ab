/*
 * Builds small SoundFont files in memory and checks the presets read from them, the instrument map
 * made from a stack of such presets, and the configuration text written from that map. The byte
 * helpers nest: integers make up records, records make up tables, and tables go into a whole RIFF
 * form, so a row can damage one layer and leave the others well formed. Qt Test calls a slot
 * ending in `_data` first and then runs the matching test once per row, handing over values
 * through the named columns. The tests share only constants, so they can run in any order.
 */
#include "soundfont/SoundFontMap.h"
#include "soundfont/SoundFontPresets.h"

#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <sys/stat.h>

namespace {

// A made-up SoundFont: each preset has one zone over `low`..`high` that plays
// an instrument of its own, whose one zone plays a sample on every key.
struct FixturePreset
{
    QByteArray name;
    // Bank comes before number here and in the expected lines, while a "phdr" record stores the
    // number first. Bank 128 marks a drum kit, whose `number` is then the drum set.
    int bank;
    int number;
    int low = 0;
    int high = 127;
};

// Keeps the low 16 bits only, so a value above 65535 would wrap.
QByteArray le16(int value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian<quint16>(quint16(value), bytes.data());
    return bytes;
}

QByteArray le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<quint32>(value, bytes.data());
    return bytes;
}

// `id` must be exactly four bytes. An odd-sized chunk gets a zero byte after it that its size
// field does not count: 5 bytes of data give a size of 5 and 14 bytes in all.
QByteArray chunk(const QByteArray &id, const QByteArray &data)
{
    return id + le32(quint32(data.size())) + data + (data.size() % 2 ? QByteArray(1, '\0') : QByteArray());
}

// Cuts or pads to the fixed width of an SF2 name field, since one name of another length would
// shift every record after it. "Piano" is followed by 15 zero bytes, and a name of 20 bytes has no
// terminator.
QByteArray name20(const QByteArray &name)
{
    return name.left(20).leftJustified(20, '\0');
}

QByteArray generator(int op, int amount)
{
    return le16(op) + le16(amount);
}

// A generator whose amount is two separate bytes, low key first, instead of one 16-bit number.
// Keys 35 to 40 give the bytes 2B 00 23 28.
QByteArray keyRange(int low, int high)
{
    return le16(43) + QByteArray(1, char(low)) + QByteArray(1, char(high));
}

// The preset tables alone, in the order SF2 gives them.
QByteArray presetTables(const QList<FixturePreset> &presets)
{
    QByteArray phdr, pbag, pgen, inst, ibag, igen;
    const int count = int(presets.size());
    for (int i = 0; i < count; ++i) {
        const FixturePreset &p = presets[i];
        // 20 + 2 + 2 + 2 + 12 = 38 bytes. The third number is the preset's first zone, which is
        // `i` because each preset has one zone.
        phdr += name20(p.name) + le16(p.number) + le16(p.bank) + le16(i) + QByteArray(12, '\0');
        // A bag holds the index of its zone's first generator. With two generators a zone, preset
        // 2 starts at 4 and ends where the next bag starts, at 6.
        pbag += le16(2 * i) + le16(0);
        // SF2 wants the key range first in a zone and the instrument generator (41) last. The row
        // with an instrument out of range counts on this order to find the bytes it changes.
        pgen += keyRange(p.low, p.high) + generator(41, i);
        inst += name20(p.name) + le16(i);
        ibag += le16(2 * i) + le16(0);
        // Generator 53 names the sample, and it closes an instrument's zone as 41 closes a
        // preset's.
        igen += keyRange(0, 127) + generator(53, 0);
    }
    // Each table ends in a closing record. A record's share of the next table runs up to the index
    // in the record after it, so without these the last preset, zone and instrument would have no
    // end.
    phdr += name20("EOP") + le16(0) + le16(0) + le16(count) + QByteArray(12, '\0');
    pbag += le16(2 * count) + le16(0);
    pgen += generator(0, 0);
    inst += name20("EOI") + le16(count);
    ibag += le16(2 * count) + le16(0);
    igen += generator(0, 0);
    // The modulator tables hold just a closing record of 10 bytes. "shdr" holds two of 46 bytes:
    // sample 0, which every instrument plays, and the closing one.
    return chunk("phdr", phdr) + chunk("pbag", pbag) + chunk("pmod", QByteArray(10, '\0')) + chunk("pgen", pgen)
           + chunk("inst", inst) + chunk("ibag", ibag) + chunk("imod", QByteArray(10, '\0')) + chunk("igen", igen)
           + chunk("shdr", QByteArray(2 * 46, '\0'));
}

// Takes the tables ready made, so that damaged ones still get outer sizes that fit them and the
// reader meets the damage itself.
QByteArray soundFontWith(const QByteArray &tables)
{
    const QByteArray info = chunk("LIST", "INFO" + chunk("ifil", le16(2) + le16(1)));
    const QByteArray samples = chunk("LIST", "sdta" + chunk("smpl", QByteArray(1000, '\x11')));
    return chunk("RIFF", "sfbk" + info + samples + chunk("LIST", "pdta" + tables));
}

QByteArray soundFont(const QList<FixturePreset> &presets)
{
    return soundFontWith(presetTables(presets));
}

// The kit has the same number as the piano, so only the bank tells them apart.
const QList<FixturePreset> kGoodPresets{{"Piano", 0, 0}, {"Strings", 8, 48}, {"Kit", 128, 0, 35, 40}};

// "bank:number name", and the keys of a drum kit.
QStringList described(const QList<SoundFontPreset> &presets)
{
    QStringList lines;
    for (const SoundFontPreset &preset : presets) {
        QString line = QStringLiteral("%1:%2 %3").arg(preset.bank).arg(preset.number).arg(preset.name);
        if (preset.isDrumKit()) {
            QStringList keys;
            for (int key = 0; key < 128; ++key) {
                if (preset.keys.test(key))
                    keys << QString::number(key);
            }
            // Written even when no key is set, so a kit without keys ends in "keys " with a
            // trailing blank, which one row expects.
            line += QStringLiteral(" keys ") + keys.join(',');
        }
        lines << line;
    }
    return lines;
}

// Works on its own copy, so `good` stays intact for the later rows. `at` is the offset of a size
// field, four bytes after the start of its chunk's id, and four bytes must remain there.
QByteArray withSizeAt(QByteArray bytes, qsizetype at, quint32 size)
{
    qToLittleEndian<quint32>(size, bytes.data() + at);
    return bytes;
}

} // namespace

class SoundFontPresetsTest : public QObject
{
    Q_OBJECT
private slots:
    // Each row: the file's bytes, the presets read (empty when refused), and
    // a part of the reason it is refused ("" when it is not).
    void readsThePresetTable_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("presets");
        QTest::addColumn<QString>("refusal");
        const QByteArray good = soundFont(kGoodPresets);
        const QStringList goodPresets{"0:0 Piano", "8:48 Strings", "128:0 Kit keys 35,36,37,38,39,40"};
        QTest::newRow("good") << good << goodPresets << "";
        QTest::newRow("longer than its RIFF form") << good + QByteArray(100, 'x') << goodPresets << "";
        // Only the closing records remain. This counts as a readable SoundFont with an empty list,
        // not as a refusal.
        QTest::newRow("no presets") << soundFont({}) << QStringList{} << "";
        QTest::newRow("empty") << QByteArray() << QStringList{} << "does not begin as a SoundFont";
        // Bytes 8 to 11 are the form type after "RIFF" and the size, so this differs from a good
        // file in nothing else.
        QTest::newRow("a WAV file") << QByteArray(good).replace(8, 4, "WAVE") << QStringList{}
                                    << "does not begin as a SoundFont";
        QTest::newRow("plain text") << QByteArray("soundfont x.sf2\n") << QStringList{}
                                    << "does not begin as a SoundFont";
        QTest::newRow("truncated") << good.left(good.size() / 2) << QStringList{} << "cut short";
        QTest::newRow("RIFF size beyond the file") << withSizeAt(good, 4, 0x7fffffff) << QStringList{} << "cut short";
        const qsizetype phdr = good.indexOf("phdr");
        QTest::newRow("table size beyond its list")
            << withSizeAt(good, phdr + 4, 0x10000) << QStringList{} << "runs past the end";
        // So close to the top of 32 bits that an offset plus this size, added in 32 bits, would
        // wrap round to 16 less than the offset and seem to fit.
        QTest::newRow("table size beyond the file")
            << withSizeAt(good, phdr + 4, 0xfffffff0) << QStringList{} << "runs past the end";
        const QByteArray tables = presetTables(kGoodPresets);
        // Three presets and the closing record, 38 bytes each: 152 bytes.
        const qsizetype presetTableSize = 38 * 4;
        // Skips the old 8-byte chunk header and drops the last two bytes. The new header says 150,
        // which matches its data but is no multiple of 38, so the record length alone is wrong.
        QTest::newRow("table of odd records")
            << soundFontWith(chunk("phdr", tables.mid(8, presetTableSize - 2)) + tables.mid(8 + presetTableSize))
            << QStringList{} << "damaged";
        QTest::newRow("no preset tables")
            << chunk("RIFF", "sfbk" + chunk("LIST", QByteArray("INFO"))) << QStringList{} << "no preset tables";
        // One more than the limit, and the reason given must name the limit. The parentheses
        // matter: they ask for that many copies of one preset.
        QList<FixturePreset> many(kMostSoundFontPresets + 1, FixturePreset{"P", 0, 1});
        QTest::newRow("more presets than any SoundFont")
            << soundFont(many) << QStringList{} << QString::number(kMostSoundFontPresets);
        // Zones that point past their tables are left out, not followed.
        QByteArray wild = presetTables({{"Kit", 128, 0, 35, 40}});
        // Past the 8-byte chunk header and the 4-byte key range. The generator's number stays, and
        // the two bytes after it, its amount, become 999, where the only instrument is 0. The
        // preset is still listed, but without keys.
        const qsizetype instrument = wild.indexOf("pgen") + 8 + 4; // the zone's instrument generator
        wild.replace(instrument + 2, 2, le16(999));
        QTest::newRow("instrument index out of range") << soundFontWith(wild) << QStringList{"128:0 Kit keys "} << "";
    }
    void readsThePresetTable()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, presets);
        QFETCH(QString, refusal);
        const SoundFontReading reading = readSoundFontPresets(bytes);
        // Needed beside the next check, because every text contains an empty `refusal`: an
        // accepted file that reported a problem would pass there.
        QCOMPARE(reading.problem.isEmpty(), refusal.isEmpty());
        QVERIFY2(reading.problem.contains(refusal), qPrintable(reading.problem));
        QCOMPARE(described(reading.presets), presets);
    }

    // Debian's General MIDI SoundFonts, as TiMidity++ reads them.
    void readsRealSoundFonts_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("TimGM6mb") << QStringLiteral(TIMGM_SOUNDFONT);
        QTest::newRow("csound") << QStringLiteral("/usr/share/sounds/sf2/sf_GMbank.sf2");
        QTest::newRow("FluidR3") << QStringLiteral("/usr/share/sounds/sf2/FluidR3_GM.sf2");
    }
    void readsRealSoundFonts()
    {
        QFETCH(QString, path);
        // Skips this row alone; the other SoundFonts are still tried.
        if (!QFile::exists(path))
            QSKIP("this SoundFont is not installed");
        const SoundFontReading reading = readSoundFontFile(path);
        QVERIFY2(reading.isSoundFont(), qPrintable(reading.problem));
        const InstrumentMap map = instrumentMapOf({{path, reading.presets}});
        for (int program = 0; program < 128; ++program)
            QVERIFY2(map.programs.contains({0, program}), qPrintable(QString::number(program)));
        // The standard kit: bass drum, snare, closed hi-hat; nothing below key 12.
        for (int key : {36, 38, 42})
            QVERIFY(map.drumKeys.contains({0, key}));
        QVERIFY(!map.drumKeys.contains({0, 0}));
    }

    // Only a regular file is opened: a pipe would never end.
    void opensOnlyRegularFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("read");
        QTest::newRow("a SoundFont") << "good.sf2" << true;
        QTest::newRow("a link to one") << "link.sf2" << true;
        QTest::newRow("a folder") << "folder.sf2" << false;
        QTest::newRow("a pipe") << "pipe.sf2" << false;
        QTest::newRow("nothing") << "missing.sf2" << false;
    }
    void opensOnlyRegularFiles()
    {
        QFETCH(QString, name);
        QFETCH(bool, read);
        QTemporaryDir dir;
        QFile good(dir.filePath("good.sf2"));
        QVERIFY(good.open(QIODevice::WriteOnly));
        good.write(soundFont(kGoodPresets));
        // Closing writes out what is buffered, so the reader finds the whole file.
        good.close();
        QVERIFY(QFile::link(good.fileName(), dir.filePath("link.sf2")));
        QVERIFY(QDir(dir.path()).mkdir("folder.sf2"));
        // Nothing ever opens the other end, so a plain open for reading would block here instead
        // of failing.
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("pipe.sf2")).constData(), 0600), 0);
        const SoundFontReading reading = readSoundFontFile(dir.filePath(name));
        QCOMPARE(reading.isSoundFont(), read);
        QCOMPARE(reading.presets.size(), read ? 3 : 0);
    }

    // Each row: the stack in timidity.cfg's order ("path=bank:number" or
    // "path=128:set:low-high" per preset), and the map's lines after its header.
    void mapsEachSlotToTheLastSoundFontThatHasIt_data()
    {
        QTest::addColumn<QStringList>("stack");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("one") << QStringList{"a.sf2=0:0 0:1 8:1 128:0:35-36"}
                             << QStringList{"bank 0",
                                            "0 %font \"a.sf2\" 0 0",
                                            "1 %font \"a.sf2\" 0 1",
                                            "bank 8",
                                            "1 %font \"a.sf2\" 8 1",
                                            "drumset 0",
                                            "35 %font \"a.sf2\" 128 0 35",
                                            "36 %font \"a.sf2\" 128 0 36"};
        // Program 1 and key 36 are in both and come from the second file. Program 0 and keys 35
        // and 37 are only in the first and stay with it, so a kit can be drawn from two files.
        QTest::newRow("the later wins, slot by slot and key by key")
            << QStringList{"/x/low.sf2=0:0 0:1 128:0:35-37", "/y/my top.sf2=0:1 128:0:36-36"}
            << QStringList{"bank 0",
                           "0 %font \"/x/low.sf2\" 0 0",
                           "1 %font \"/y/my top.sf2\" 0 1",
                           "drumset 0",
                           "35 %font \"/x/low.sf2\" 128 0 35",
                           "36 %font \"/y/my top.sf2\" 128 0 36",
                           "37 %font \"/x/low.sf2\" 128 0 37"};
        QTest::newRow("beyond TiMidity++'s banks") << QStringList{"a.sf2=200:0 0:300"} << QStringList{};
    }
    void mapsEachSlotToTheLastSoundFontThatHasIt()
    {
        QFETCH(QStringList, stack);
        QFETCH(QStringList, lines);
        QList<StackedSoundFont> soundFonts;
        for (const QString &entry : stack) {
            StackedSoundFont soundFont{entry.section('=', 0, 0), {}};
            // Only the part after "=" is split at blanks, so a path may contain them, as "/y/my
            // top.sf2" does.
            for (const QString &preset : entry.section('=', 1).split(' ')) {
                const QStringList parts = preset.split(':');
                SoundFontPreset read{"", parts[0].toInt(), parts[1].toInt(), {}};
                // `value(2)` gives an empty string when a preset has no keys, and the size is
                // tested before `parts[2]` is touched. "35-37" sets three keys, both ends
                // included.
                for (int key = parts.value(2).section('-', 0, 0).toInt();
                     parts.size() > 2 && key <= parts[2].section('-', 1).toInt(); ++key)
                    read.keys.set(key);
                soundFont.presets << read;
            }
            soundFonts << soundFont;
        }
        const QByteArray text = soundFontMapText(instrumentMapOf(soundFonts));
        QVERIFY(text.startsWith("# "));
        QStringList written;
        for (const QByteArray &line : text.split('\n')) {
            if (!line.isEmpty() && !line.startsWith('#'))
                written << QString::fromUtf8(line.chopped(1)); // each line ends in CR LF
        }
        QCOMPARE(written, lines);
    }

    // A slot the system maps and the stack lacks gets what the renderer falls
    // back on without the system's map: that program of bank 0, that key of
    // drum set 0; where the stack lacks that too, the same slot of a
    // SoundFont that lacks it, so that nothing sounds there.
    void mapsTheFallbackOfSlotsTheSystemMaps_data()
    {
        QTest::addColumn<QString>("anySoundFont");
        QTest::newRow("a SoundFont to be silent with") << "b.sf2";
        QTest::newRow("none") << "";
    }
    void mapsTheFallbackOfSlotsTheSystemMaps()
    {
        QFETCH(QString, anySoundFont);
        SoundFontPreset piano{"", 0, 0, {}};
        SoundFontPreset kit{"", 128, 0, {}};
        kit.keys.set(36);
        InstrumentMap map = instrumentMapOf({{"a.sf2", {piano, kit}}});
        // {8, 0} and {8, 36} find program 0 and key 36 in the stack. {8, 1} and {8, 37} find
        // nothing, so they go to `anySoundFont` under their own numbers, or stay unmapped if it is
        // empty. {0, 0} is mapped already and must stay as it is.
        addFallbacks(map, {{8, 0}, {8, 1}, {0, 0}}, {{8, 36}, {8, 37}}, anySoundFont);
        QCOMPARE(map.programs.value({0, 0}), (MappedInstrument{"a.sf2", {0, 0}}));
        QCOMPARE(map.programs.value({8, 0}), (MappedInstrument{"a.sf2", {0, 0}}));
        QCOMPARE(map.drumKeys.value({8, 36}), (MappedInstrument{"a.sf2", {0, 36}}));
        QCOMPARE(map.programs.contains({8, 1}), !anySoundFont.isEmpty());
        QCOMPARE(map.drumKeys.contains({8, 37}), !anySoundFont.isEmpty());
        if (!anySoundFont.isEmpty()) {
            QCOMPARE(map.programs.value({8, 1}), (MappedInstrument{anySoundFont, {8, 1}}));
            QCOMPARE(map.drumKeys.value({8, 37}), (MappedInstrument{anySoundFont, {8, 37}}));
        }
        const QByteArray text = soundFontMapText(map);
        // The heading takes the slot's bank, 8, while the entry names the bank it is played from,
        // 0. The drum set below works the same way.
        QVERIFY(text.contains("bank 8\r\n0 %font \"a.sf2\" 0 0\r\n"));
        QVERIFY(text.contains("drumset 8\r\n36 %font \"a.sf2\" 128 0 36\r\n"));
    }
};

// Supplies `main`. The include after it is needed because a class with Q_OBJECT is defined in this
// source file and not in a header.
QTEST_MAIN(SoundFontPresetsTest)
#include "tst_soundfontpresets.moc"
