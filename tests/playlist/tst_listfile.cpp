/*
 * Checks the playlist file format in both directions: entries are saved to a real file in a
 * temporary directory, compared byte for byte and loaded again, while the parsing rules are tried
 * on byte arrays through listFileEntries without a file. Qt Test runs each slot ending in _data
 * first and then calls the slot of the same name once per row.
 */
#include "platform/FileError.h"
#include "platform/TextFiles.h"
#include "playlist/ListFile.h"

#include <QTemporaryDir>
#include <QtTest>

class ListFileTest : public QObject
{
    Q_OBJECT
private slots:
    void savesEveryEntryWithCrLf_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("empty list, empty file") << QStringList{} << QByteArray();
        QTest::newRow("one") << QStringList{"/m/a.mid"} << QByteArray("/m/a.mid\r\n");
        QTest::newRow("last one ended too")
            << QStringList{"/m/a.mid", "/m/b c.MID"} << QByteArray("/m/a.mid\r\n/m/b c.MID\r\n");
        // The empty entry becomes a bare CR LF between the two others and has to come back as an
        // entry, or later entries would move up by one.
        QTest::newRow("empty entry") << QStringList{"a", "", "b"} << QByteArray("a\r\n\r\nb\r\n");
        QTest::newRow("UTF-8, no byte-order mark")
            << QStringList{QString::fromUtf8("/\xE9\x9F\xB3\xE4\xB9\x90/\xC3\xA9.mid")}
            << QByteArray("/\xE9\x9F\xB3\xE4\xB9\x90/\xC3\xA9.mid\r\n");
    }
    void savesEveryEntryWithCrLf()
    {
        QFETCH(QStringList, entries);
        QFETCH(QByteArray, file);
        QTemporaryDir dir;
        const QString path = dir.filePath("PlayList.vqpl");
        // These 33 bytes are longer than the result of any row, so a save that did not shorten the
        // file would leave a tail behind.
        writeWholeFile(path, "previous content that is longer\r\n");
        saveListFile(path, entries);
        QCOMPARE(readWholeFile(path), file);
        QCOMPARE(loadListFile(path), entries);
    }

    void readsLinesAsTheyStand_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("empty file") << QByteArray() << QStringList{};
        // CR LF counts as one line end; taken as two, this row would give "a", "", "b", "".
        QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("lone cr") << QByteArray("a\rb\r") << QStringList{"a", "b"};
        QTest::newRow("lone lf") << QByteArray("a\nb\n") << QStringList{"a", "b"};
        QTest::newRow("empty middle line") << QByteArray("A\r\n\r\nB\r\n") << QStringList{"A", "", "B"};
        QTest::newRow("last line without end") << QByteArray("a\r\nb") << QStringList{"a", "b"};
        // One line end closes one empty line, so the result is one empty entry, unlike the empty
        // file, which has none.
        QTest::newRow("only a line end") << QByteArray("\r\n") << QStringList{""};
        QTest::newRow("blanks kept") << QByteArray(" a.mid \r\n") << QStringList{" a.mid "};
        QTest::newRow("byte-order mark kept")
            << QByteArray("\xEF\xBB\xBF/m/a.mid\r\n") << QStringList{QChar(0xFEFF) + QString("/m/a.mid")};
    }
    void readsLinesAsTheyStand()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, entries);
        QCOMPARE(listFileEntries(file), entries);
    }

    void missingFileThrows()
    {
        QTemporaryDir dir;
        QVERIFY_THROWS_EXCEPTION(FileError, loadListFile(dir.filePath("PlayList.vqpl")));
    }

    void pathsWithLineBreaksCannotBeStored_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("storable");
        QTest::newRow("plain") << "/m/a b.mid" << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("lf") << "/m/a\nb.mid" << false;
        QTest::newRow("cr") << "/m/a\rb.mid" << false;
    }
    void pathsWithLineBreaksCannotBeStored()
    {
        QFETCH(QString, path);
        QFETCH(bool, storable);
        // Stored as it is, "/m/a\nb.mid" would load as the two entries "/m/a" and "b.mid".
        QCOMPARE(isStorableListEntry(path), storable);
    }
};

QTEST_GUILESS_MAIN(ListFileTest)
#include "tst_listfile.moc"
