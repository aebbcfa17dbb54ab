#include "platform/FileError.h"
#include "platform/FileSizeLimit.h"
#include "platform/TextFiles.h"

#include <QTemporaryDir>
#include <QtTest>

class TextFilesTest : public QObject
{
    Q_OBJECT
private slots:
    void splitsLinesAtEveryLineEnd_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::newRow("empty") << QByteArray() << QList<QByteArray>{};
        QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << QList<QByteArray>{"a", "b"};
        QTest::newRow("lone cr and lf") << QByteArray("a\rb\nc") << QList<QByteArray>{"a", "b", "c"};
        QTest::newRow("empty middle line") << QByteArray("a\r\n\r\nb\r\n") << QList<QByteArray>{"a", "", "b"};
        QTest::newRow("lf cr is two ends") << QByteArray("a\n\rb") << QList<QByteArray>{"a", "", "b"};
    }
    void splitsLinesAtEveryLineEnd()
    {
        QFETCH(QByteArray, text);
        QFETCH(QList<QByteArray>, lines);
        QCOMPARE(splitTextLines(text), lines);
    }

    void replacesWholeFileAndReportsFailureByName()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("x.txt");
        writeWholeFile(path, "one");
        writeWholeFile(path, "two");
        QCOMPARE(readWholeFile(path), QByteArray("two"));

        // A directory that is not there fails even for root, who may write
        // into read-only ones.
        try {
            writeWholeFile(dir.filePath("missing/x.txt"), "three");
            QFAIL("no error");
        } catch (const FileError &error) {
            QVERIFY(error.text().contains("x.txt"));
        }
        QVERIFY_THROWS_EXCEPTION(FileError, readWholeFile(dir.filePath("none.txt")));
    }

    void failedWriteKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("x.txt");
        writeWholeFile(path, "old content");
        {
            FileSizeLimit limit(16);
            QVERIFY_THROWS_EXCEPTION(FileError, writeWholeFile(path, QByteArray(100, 'n')));
        }
        QCOMPARE(readWholeFile(path), QByteArray("old content"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"x.txt"});
    }
};

QTEST_GUILESS_MAIN(TextFilesTest)
#include "tst_textfiles.moc"
