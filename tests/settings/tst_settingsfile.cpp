/*
 * Checks SettingsFile against real files in temporary directories, comparing exact bytes on disk
 * with what the object reports. A SettingsFile loads its path when constructed, answers reads from
 * memory, and each write outside writeTogether saves at once. Tests therefore prepare the file
 * first, construct the object, and read the file back after the writes. A second SettingsFile on
 * the same path shows what survived the trip through the disk. The failure tests expect FileError
 * and then check that the old file is still whole.
 */
#include "platform/FileError.h"
#include "platform/FileNames.h"
#include "platform/FileSizeLimit.h"
#include "platform/TextFiles.h"
#include "settings/SettingsFile.h"

#include <QTemporaryDir>
#include <QtTest>

// Each slot makes its own QTemporaryDir, which is deleted with its contents when the slot returns,
// so no file carries over from one test or data row to the next.
class SettingsFileTest : public QObject
{
    Q_OBJECT
private slots:
    // The path does not exist yet, which the constructor accepts as an empty set of settings. The
    // keys land in the order of the calls, switches are stored as 0 or 1, and no blank line
    // precedes the first section.
    void firstRunFileHoldsTheFourSwitches()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("playerConfig.ini");
        SettingsFile settings(path);
        settings.writeSwitch("Config", "autoPlayDrop", false);
        settings.writeSwitch("Config", "autoRepeat", false);
        settings.writeSwitch("Config", "useAero", false);
        settings.writeSwitch("Config", "languageCHS", true);
        QCOMPARE(readWholeFile(path),
                 QByteArray("[Config]\r\nautoPlayDrop=0\r\nautoRepeat=0\r\nuseAero=0\r\nlanguageCHS=1\r\n"));
    }

    // An existing key is changed in its place, a new key goes to the end of its section, and a new
    // section goes to the end of the file after one blank line.
    void keepsFileOrderAndAppendsNewKeysAndSections()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("playerConfig.ini");
        // Key 2 stands before key 1 on purpose: a writer that sorted its keys would swap them and
        // fail the comparison.
        writeWholeFile(path, "[Sf2History]\r\n2=b.sf2\r\n1=a.sf2\r\n\r\n[Config]\r\nuseAero=1\r\n");
        SettingsFile settings(path);
        settings.writeText("Config", "autoPlayDrop", "1");
        settings.writeText("Sf2History", "1", "c.sf2");
        settings.writeInteger("Advanced", "sf2count", -12);
        QCOMPARE(readWholeFile(path), QByteArray("[Sf2History]\r\n2=b.sf2\r\n1=c.sf2\r\n\r\n"
                                                 "[Config]\r\nuseAero=1\r\nautoPlayDrop=1\r\n\r\n"
                                                 "[Advanced]\r\nsf2count=-12\r\n"));
        // The text built from memory and the saved file have to be the same bytes, so neither can
        // drift from the other.
        QCOMPARE(settings.serialize(), readWholeFile(path));
    }

    void writtenValuesReadBackUnchanged()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("playerConfig.ini");
        // Blanks at both ends, a second equals sign and the marks that open comments and sections
        // must all survive. So the reader may split only at the first equals sign and may not trim
        // the value.
        const QString value = QString::fromUtf8(" /home/\xE7\x94\xA8\xE6\x88\xB7/a = b;#[x].sf2 ");
        // A lone E9 byte followed by a dot is not valid UTF-8, so an ordinary UTF-8 conversion
        // would lose it.
        const QString notUtf8 = decodeFileName("/home/caf\xe9.sf2"); // keeps its bytes
        SettingsFile written(path);
        written.writeText("Sf2History", "1", value);
        written.writeText("Sf2History", "2", notUtf8);
        // A fresh object has only the file to go by, so these reads cannot be answered from the
        // memory of the one that wrote.
        SettingsFile reloaded(path);
        QCOMPARE(reloaded.readText("Sf2History", "1", "MicrosoftGS.sf2"), value);
        QCOMPARE(reloaded.readText("Sf2History", "2", "MicrosoftGS.sf2"), notUtf8);
        QVERIFY(readWholeFile(path).contains("2=/home/caf\xe9.sf2\r\n"));
        QCOMPARE(reloaded.serialize(), readWholeFile(path));
    }

    // Each row gives the file content, the read method to use, the key, the default and the
    // expected result. Switch rows leave defaultValue at 0 because readSwitch takes no default.
    void readRules_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name"); // section/key
        QTest::addColumn<int>("defaultValue");
        QTest::addColumn<int>("expected");

        const QByteArray config = "[Config]\r\n";
        QTest::newRow("switch 1") << config + "autoPlayDrop=1"
                                  << "switch"
                                  << "Config/autoPlayDrop" << 0 << 1;
        QTest::newRow("switch 0") << config + "autoPlayDrop=0"
                                  << "switch"
                                  << "Config/autoPlayDrop" << 0 << 0;
        // Only the exact text 1 turns a switch on; "true", "10" and an empty value all read as
        // off.
        QTest::newRow("switch true") << config + "autoPlayDrop=true"
                                     << "switch"
                                     << "Config/autoPlayDrop" << 0 << 0;
        QTest::newRow("switch 10") << config + "autoPlayDrop=10"
                                   << "switch"
                                   << "Config/autoPlayDrop" << 0 << 0;
        QTest::newRow("switch empty") << config + "autoPlayDrop="
                                      << "switch"
                                      << "Config/autoPlayDrop" << 0 << 0;
        // A missing switch reads as on, unlike an empty one, which reads as off. The next row
        // shows the same for a file without the section.
        QTest::newRow("switch absent") << config << "switch"
                                       << "Config/autoPlayDrop" << 0 << 1;
        QTest::newRow("switch no section") << QByteArray() << "switch"
                                           << "Config/useAero" << 0 << 1;
        // Key names are case-sensitive: AutoPlayDrop=0 does not answer for autoPlayDrop, which
        // counts as absent and so reads 1 instead of 0.
        QTest::newRow("switch other case") << config + "AutoPlayDrop=0"
                                           << "switch"
                                           << "Config/autoPlayDrop" << 0 << 1;
        QTest::newRow("boolean 1") << config + "languageCHS=1"
                                   << "boolean"
                                   << "Config/languageCHS" << 0 << 1;
        // Booleans are looser than switches: 10 is true here, while the same text leaves a switch
        // off.
        QTest::newRow("boolean 10") << config + "languageCHS=10"
                                    << "boolean"
                                    << "Config/languageCHS" << 0 << 1;
        // The default is 1 and the result 0, so text that is no number means false and does not
        // fall back to the default.
        QTest::newRow("boolean yes") << config + "languageCHS=yes"
                                     << "boolean"
                                     << "Config/languageCHS" << 1 << 0;
        QTest::newRow("boolean empty") << config + "languageCHS="
                                       << "boolean"
                                       << "Config/languageCHS" << 0 << 0;
        QTest::newRow("boolean absent") << config << "boolean"
                                        << "Config/languageCHS" << 0 << 0;
        // An empty value does fall back to the default. With the default at 0, as in the rows
        // above, this could not be told from plain false.
        QTest::newRow("boolean empty, default on") << config + "languageCHS="
                                                   << "boolean"
                                                   << "Config/languageCHS" << 1 << 1;
        const QByteArray advanced = "[Advanced]\r\n";
        QTest::newRow("integer") << advanced + "sf2count=7"
                                 << "integer"
                                 << "Advanced/sf2count" << 0 << 7;
        QTest::newRow("integer negative") << advanced + "sf2count=-3"
                                          << "integer"
                                          << "Advanced/sf2count" << 0 << -3;
        QTest::newRow("integer letters") << advanced + "sf2count=abc"
                                         << "integer"
                                         << "Advanced/sf2count" << 0 << 0;
        QTest::newRow("integer trailing letters") << advanced + "sf2count=5x"
                                                  << "integer"
                                                  << "Advanced/sf2count" << 0 << 0;
        // The blank after the equals sign belongs to the value and is not skipped, so " 5" does
        // not count as a number.
        QTest::newRow("integer blank") << advanced + "sf2count= 5"
                                       << "integer"
                                       << "Advanced/sf2count" << 0 << 0;
        // The default of 9 shows that an unusable number yields the caller's default and not a
        // fixed 0.
        QTest::newRow("integer lone minus") << advanced + "sf2count=-"
                                            << "integer"
                                            << "Advanced/sf2count" << 9 << 9;
        // 99999999999 does not fit a 32-bit int; the result is the default, not a wrapped or
        // clipped number.
        QTest::newRow("integer too big") << advanced + "sf2count=99999999999"
                                         << "integer"
                                         << "Advanced/sf2count" << 0 << 0;
        QTest::newRow("integer absent") << advanced << "integer"
                                        << "Aero/cxLeftWidth" << -1 << -1;
        QTest::newRow("first duplicate wins") << advanced + "sf2count=1\r\nsf2count=2"
                                              << "integer"
                                              << "Advanced/sf2count" << 0 << 1;
        // The second [Advanced] adds its keys to the first, even with [Config] and blank lines
        // between them.
        QTest::newRow("repeated section joins the first") << advanced + "\r\n[Config]\r\n\r\n[Advanced]\r\nsf2count=4"
                                                          << "integer"
                                                          << "Advanced/sf2count" << 0 << 4;
    }
    void readRules()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(int, defaultValue);
        QFETCH(int, expected);

        QTemporaryDir dir;
        const QString path = dir.filePath("playerConfig.ini");
        writeWholeFile(path, file);
        const SettingsFile settings(path);
        // The name splits at its first slash: "Config/autoPlayDrop" gives section "Config" and key
        // "autoPlayDrop".
        const QString section = name.section('/', 0, 0);
        const QString key = name.section('/', 1);
        // The casts to int give both sides of QCOMPARE the same type, which it needs. A kind other
        // than "switch" or "boolean" is read as an integer.
        if (kind == "switch")
            QCOMPARE(int(settings.readSwitch(section, key)), expected);
        else if (kind == "boolean")
            QCOMPARE(int(settings.readBoolean(section, key, defaultValue)), expected);
        else
            QCOMPARE(settings.readInteger(section, key, defaultValue), expected);
    }

    // Feeds the parser stray bytes, mixed line endings, a huge key and incomplete lines, then
    // checks that the usable entries are still found and can be saved.
    void malformedFileIsReadWithoutHarm()
    {
        QByteArray junk = "orphan=before any section\r\n\x01\x02\xFF\xFE[\r\n";
        // The length of 16 is given because the text holds two NUL bytes; without it QByteArray
        // would stop at the first, after "nul".
        junk += QByteArray("nul\0key=v\0alue\r\n", 16);
        // The key is 1,048,576 characters long. This part ends its lines with a lone LF and a lone
        // CR, and both must count as line ends.
        junk += "[Big]\n" + QByteArray(1 << 20, 'x') + "=long\r";
        for (int i = 0; i < 5000; ++i)
            junk += "k" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\n";
        // The [Config] header has blanks around it and must still be recognised. The text ends in
        // an opening bracket that is never closed.
        junk += "; a comment=not a key\r\n  [Config]  \r\nautoRepeat=0\r\n=no name\r\nno equals sign\r\n[";

        QTemporaryDir dir;
        const QString path = dir.filePath("playerConfig.ini");
        writeWholeFile(path, junk);
        SettingsFile settings(path);
        QCOMPARE(settings.readInteger("Big", "k4999", -1), 4999);
        QCOMPARE(settings.readText("Big", QString(1 << 20, 'x'), ""), QString("long"));
        QCOMPARE(settings.readSwitch("Config", "autoRepeat"), false);
        QCOMPARE(settings.readText("", "orphan", "dropped"), QString("dropped"));
        QCOMPARE(settings.readText("Config", "; a comment", "dropped"), QString("dropped"));

        // What survives is saved in the program's own layout and reads back the same.
        settings.writeSwitch("Config", "useAero", true);
        // The first save rewrites the whole file: the lines before [Big] are gone, and [Config]
        // keeps its one usable key plus the new one.
        const QByteArray saved = readWholeFile(path);
        QVERIFY(saved.startsWith("[Big]\r\n"));
        QVERIFY(saved.endsWith("\r\n\r\n[Config]\r\nautoRepeat=0\r\nuseAero=1\r\n"));
        QCOMPARE(SettingsFile(path).serialize(), saved);
    }

    // A path that exists but cannot be read is an error, unlike a missing file, which simply
    // starts empty.
    void unreadableFileThrows()
    {
        QTemporaryDir dir;
        // A directory where the file should be exists but cannot be read as a file.
        QVERIFY(QDir(dir.path()).mkdir("playerConfig.ini"));
        QVERIFY_THROWS_EXCEPTION(FileError, SettingsFile(dir.filePath("playerConfig.ini")));
    }

    // A save that fails midway must not cost the user the settings already on disk.
    void failedWriteThrowsAndLeavesTheOldFileWhole()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("playerConfig.ini");
        const QByteArray old = "[Config]\r\nautoPlayDrop=1\r\n";
        writeWholeFile(path, old);
        SettingsFile settings(path);
        {
            // The old file has 26 bytes, so the limit is 34, while the new content needs more than
            // 226. The inner block ends the limit's life before the file is checked.
            FileSizeLimit limit(old.size() + 8);
            QVERIFY_THROWS_EXCEPTION(FileError, settings.writeText("Sf2History", "1", QString(200, 'a')));
        }
        QCOMPARE(readWholeFile(path), old);
    }

    // A line break inside a value would turn its rest into lines of their own, so writeText throws
    // before it touches memory or disk.
    void lineBreaksAreRefusedBeforeAnythingChanges()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("playerConfig.ini");
        SettingsFile settings(path);
        settings.writeSwitch("Config", "useAero", false);
        const QByteArray before = readWholeFile(path);
        QVERIFY_THROWS_EXCEPTION(FileError, settings.writeText("Sf2History", "1", "a.sf2\r\n[Config]\r\nuseAero=1"));
        // A lone CR is refused too, because the reader also ends a line there.
        QVERIFY_THROWS_EXCEPTION(FileError, settings.writeText("Sf2History", "1", "a.sf2\rb"));
        QCOMPARE(readWholeFile(path), before);
        // Memory is checked as well as the file: a section left behind by the refused write would
        // reach the disk with the next save.
        QCOMPARE(settings.serialize(), before);
    }

    // Inside writeTogether the writes change memory only, and the file is saved once after the
    // callback returns.
    void writesTogetherReachTheFileWhenTheLastIsDone()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("playerConfig.ini");
        const QByteArray old = "[Config]\r\nautoPlayDrop=1\r\n";
        writeWholeFile(path, old);
        SettingsFile settings(path);
        settings.writeTogether([&] {
            settings.writeSwitch("Config", "autoPlayDrop", false);
            settings.writeInteger("Advanced", "sf2count", 3);
            // The file still has its old bytes here, while the read below already sees the new
            // value. A failed QCOMPARE inside the lambda leaves only the lambda, not the test.
            QCOMPARE(readWholeFile(path), old);
            QCOMPARE(settings.readInteger("Advanced", "sf2count", 0), 3);
        });
        QCOMPARE(readWholeFile(path), QByteArray("[Config]\r\nautoPlayDrop=0\r\n\r\n[Advanced]\r\nsf2count=3\r\n"));

        // A refused write saves none of them; later writes save again at once.
        QVERIFY_THROWS_EXCEPTION(FileError, settings.writeTogether([&] {
            // This write is valid by itself, but the exception from the next one leaves
            // writeTogether without a save, so useAero does not reach the file.
            settings.writeSwitch("Config", "useAero", false);
            settings.writeText("Sf2History", "1", "a.sf2\nb");
        }));
        QCOMPARE(readWholeFile(path), QByteArray("[Config]\r\nautoPlayDrop=0\r\n\r\n[Advanced]\r\nsf2count=3\r\n"));
        settings.writeSwitch("Config", "autoRepeat", true);
        // Comparing with serialize() checks that saving works again, without fixing whether
        // useAero from the refused group is still in memory.
        QCOMPARE(readWholeFile(path), settings.serialize());
    }
};

// SettingsFile needs no window, so a QCoreApplication is enough. The .moc include must follow
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(SettingsFileTest)
#include "tst_settingsfile.moc"
