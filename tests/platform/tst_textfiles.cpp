/*
 * Checks the helpers behind the program's text files: splitting into lines, reading a whole file
 * within a size bound, replacing a file completely or not at all, and writing only where a name is
 * unused. A failed read or write throws FileError, and its text has to hold the file's name. The
 * writers of the settings, the renderer configuration and the play list are also run against a
 * link at their file's name. Tests that touch the disk make their own temporary directories, so
 * none depends on another.
 */
#include "platform/FileError.h"
#include "platform/FileSizeLimit.h"
#include "platform/TextFiles.h"
#include "playlist/ListFile.h"
#include "settings/SettingsFile.h"
#include "soundfont/RendererConfig.h"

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
        // Empty text has no lines at all, not one empty line.
        QTest::newRow("empty") << QByteArray() << QList<QByteArray>{};
        // CR LF counts as one end, and the end after "b" does not open a third, empty line.
        QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << QList<QByteArray>{"a", "b"};
        QTest::newRow("lone cr and lf") << QByteArray("a\rb\nc") << QList<QByteArray>{"a", "b", "c"};
        QTest::newRow("empty middle line") << QByteArray("a\r\n\r\nb\r\n") << QList<QByteArray>{"a", "", "b"};
        // Only CR followed by LF is a pair: here LF ends "a" and CR then ends an empty line.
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
        // A write that appended would leave "onetwo".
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
        // A missing file is an error, not empty content.
        QVERIFY_THROWS_EXCEPTION(FileError, readWholeFile(dir.filePath("none.txt")));
    }

    void failedWriteKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("x.txt");
        writeWholeFile(path, "old content");
        {
            // 100 bytes against a limit of 16 make the write fail. The block ends the limit
            // object's life before the checks below.
            FileSizeLimit limit(16);
            QVERIFY_THROWS_EXCEPTION(FileError, writeWholeFile(path, QByteArray(100, 'n')));
        }
        QCOMPARE(readWholeFile(path), QByteArray("old content"));
        // Hidden files are listed too, so a temporary file left under a dotted name would show.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"x.txt"});
    }

    // Each of the program's three files, written by its own writer.
    void aLinkAtTheNameIsReplacedNeverFollowed_data()
    {
        QTest::addColumn<QString>("name");
        // The name also picks the writer in the test, so it must match the comparisons there; the
        // play list is what remains for the last branch.
        QTest::newRow("settings") << "playerConfig.ini";
        QTest::newRow("configuration") << "timidity.cfg";
        QTest::newRow("play list") << "PlayList.vqpl";
    }
    void aLinkAtTheNameIsReplacedNeverFollowed()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath("someone-elses");
        writeWholeFile(target, "precious");
        const QString path = dir.filePath(name);
        QVERIFY(QFile::link(target, path));

        if (name == "playerConfig.ini")
            SettingsFile::empty(path).writeText("Config", "autoPlayDrop", "1");
        else if (name == "timidity.cfg")
            writeRendererConfig(path, {"TimGM6mb.sf2"});
        else
            saveListFile(path, {"/music/a.mid"});

        QCOMPARE(readWholeFile(target), QByteArray("precious"));
        QVERIFY(!QFileInfo(path).isSymLink());
        // Together with the check above, this tells a replaced link from one that was merely
        // removed.
        QVERIFY(readWholeFile(path).size() > 0);
    }

    // Whatever is at the name stays; only where nothing is does the file come.
    void writesOnlyWhereNothingIs_data()
    {
        // The empty string means that nothing is at the name, and is also the one case where the
        // write must report success.
        QTest::addColumn<QString>("there");
        QTest::newRow("nothing") << "";
        QTest::newRow("a file") << "file";
        QTest::newRow("a link to a file") << "link";
        // QFileInfo::exists is false for such a link, so a test for existence alone would take the
        // name as free.
        QTest::newRow("a link that leads nowhere") << "dangling link";
        QTest::newRow("a directory") << "directory";
    }
    void writesOnlyWhereNothingIs()
    {
        QFETCH(QString, there);
        QTemporaryDir dir;
        const QString path = dir.filePath("timidity.cfg");
        const QString target = dir.filePath("target.cfg");
        // Made in every row, so that the directory listing at the end is the same for all of them.
        writeWholeFile(target, "the target");
        if (there == "file")
            writeWholeFile(path, "the user's");
        else if (there == "link")
            QVERIFY(QFile::link(target, path));
        else if (there == "dangling link")
            QVERIFY(QFile::link(dir.filePath("missing.cfg"), path));
        else if (there == "directory")
            QVERIFY(QDir(dir.path()).mkdir("timidity.cfg"));
        // Builds a new QFileInfo each time, so the second call does not see values cached by the
        // first.
        const auto state = [&] {
            const QFileInfo info(path);
            return std::tuple(info.isSymLink(), info.isDir(), info.size());
        };
        const auto before = state();

        QCOMPARE(writeWholeFileIfAbsent(path, "new"), there.isEmpty());

        if (there.isEmpty())
            QCOMPARE(readWholeFile(path), QByteArray("new"));
        else
            QVERIFY(state() == before);
        // The state holds only the size, so other text of the same length would pass without this.
        if (there == "file")
            QCOMPARE(readWholeFile(path), QByteArray("the user's"));
        QCOMPARE(readWholeFile(target), QByteArray("the target"));
        // A write through the dangling link would have created this file.
        QVERIFY(!QFileInfo::exists(dir.filePath("missing.cfg")));
        // Without QDir::System the list would omit the dangling link.
        const auto everything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
        QCOMPARE(QDir(dir.path()).entryList(everything), QStringList({"target.cfg", "timidity.cfg"}));
    }

    void keepsTheModeOfTheFileItReplaces()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("x.txt");
        writeWholeFile(path, "one");
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        // If the new content comes as a new file, that file has to be given the old one's mode.
        writeWholeFile(path, "two");
        // Qt reports the owner's rights a second time as those of the current user, so mode 0600
        // reads back as four flags.
        QCOMPARE(QFile::permissions(path), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    }

    void refusesWhatCannotBeOneOfItsFiles_data()
    {
        QTest::addColumn<bool>("directory");
        QTest::newRow("too large") << false;
        QTest::newRow("a directory") << true;
    }
    void refusesWhatCannotBeOneOfItsFiles()
    {
        QFETCH(bool, directory);
        QTemporaryDir dir;
        const QString path = dir.filePath("PlayList.vqpl");
        if (directory) {
            QVERIFY(QDir(dir.path()).mkdir("PlayList.vqpl"));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // One byte over the bound, the smallest size that must be refused.
            QVERIFY(file.resize(kLargestTextFile + 1)); // sparse: costs no disk
        }
        try {
            readWholeFile(path);
            QFAIL("no error");
        } catch (const FileError &error) {
            QVERIFY(error.text().contains("PlayList.vqpl"));
        }
        QVERIFY_THROWS_EXCEPTION(FileError, checkReadable(path));
        // Refusing must leave the file alone, so its size is still the bound plus one.
        if (!directory)
            QCOMPARE(QFileInfo(path).size(), kLargestTextFile + 1);
    }
};

QTEST_GUILESS_MAIN(TextFilesTest)
#include "tst_textfiles.moc"
