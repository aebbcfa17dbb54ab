#include "playlist/DirectoryScan.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

void makeFile(const QString &path)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
}

void makeFiles(const QString &directory, const QStringList &names)
{
    QVERIFY(QDir().mkpath(directory));
    for (const QString &name : names)
        makeFile(directory + '/' + name);
}

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// The paths of `wanted` names below `directory`, in the order the file system
// lists each directory, a sub-directory's files where the sub-directory stands.
// Only for trees without links back into themselves.
QStringList inFileSystemOrder(const QString &directory, const QStringList &wanted)
{
    QStringList paths;
    QDirIterator entries(directory, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        const QString path = directory + entries.fileName();
        if (QFileInfo(path).isDir())
            paths += inFileSystemOrder(path + '/', wanted);
        else if (wanted.contains(entries.fileName()))
            paths << path;
    }
    return paths;
}

// Every entry a scan of `directory` meets, "." and ".." included.
int entriesBelow(const QString &directory)
{
    int count = 2;
    QDirIterator entries(directory, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        ++count;
        if (entries.fileInfo().isDir())
            count += entriesBelow(entries.filePath());
    }
    return count;
}

} // namespace

class DirectoryScanTest : public QObject
{
    Q_OBJECT
private slots:
    void findsMidiFilesInFileSystemOrder()
    {
        QTemporaryDir temporary;
        const QString top = temporary.filePath("top");
        makeFiles(top, {"a.mid", "B.MID", "c.Mid", "d.midi", "e.txt", "x.mid.txt", "x.txt.mid", ".h.mid", "mid",
                        "line\nbreak.mid", "cr\rname.mid"});
        makeFiles(top + "/sub", {"f.mid", "h.txt"});
        makeFiles(top + "/sub/deeper", {"g.MID"});
        makeFiles(top + "/.hidden dir", {"i.mid"});
        makeFiles(temporary.filePath("elsewhere"), {"o.mid"});
        QVERIFY(QFile::link("../elsewhere", top + "/linked"));

        int perEntryCalls = 0;
        const QStringList found = scanDirectory(top, ".mid", [&] { ++perEntryCalls; });

        const QStringList wanted{"a.mid", "B.MID", "c.Mid", "x.txt.mid", ".h.mid", "f.mid", "g.MID", "i.mid", "o.mid"};
        QCOMPARE(sorted(found), sorted(QStringList{top + "/a.mid", top + "/B.MID", top + "/c.Mid", top + "/x.txt.mid",
                                                   top + "/.h.mid", top + "/sub/f.mid", top + "/sub/deeper/g.MID",
                                                   top + "/.hidden dir/i.mid", top + "/linked/o.mid"}));
        QCOMPARE(found, inFileSystemOrder(top + '/', wanted));
        QCOMPARE(perEntryCalls, entriesBelow(top));
    }

    void putsExactlyOneSeparatorAfterTheDirectory_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("no slash") << "";
        QTest::newRow("slash") << "/";
        QTest::newRow("blanks and control characters around") << "/ \t\r\n";
    }
    void putsExactlyOneSeparatorAfterTheDirectory()
    {
        QFETCH(QString, suffix);
        QTemporaryDir temporary;
        makeFiles(temporary.path() + "/sub", {"b.mid"});
        makeFile(temporary.filePath("a.mid"));
        const QStringList found = scanDirectory(" " + temporary.path() + suffix, ".MID", {});
        QCOMPARE(sorted(found), sorted(QStringList{temporary.path() + "/a.mid", temporary.path() + "/sub/b.mid"}));
    }

    void linksBackIntoTheTreeEnd()
    {
        QTemporaryDir temporary;
        const QString top = temporary.filePath("top");
        makeFiles(top, {"a.mid"});
        makeFiles(top + "/sub", {"b.mid"});
        QVERIFY(QFile::link("..", top + "/sub/up"));
        QVERIFY(QFile::link(".", top + "/self"));
        QVERIFY(QFile::link(top + "/sub", top + "/again"));

        const QStringList found = scanDirectory(top, ".mid", {});
        QCOMPARE(found.size(), 2);
        QVERIFY(found.contains(top + "/a.mid"));
        QCOMPARE(found.filter("b.mid").size(), 1);
    }

    void unreadableDirectoryIsLeftOut()
    {
        QTemporaryDir temporary;
        makeFiles(temporary.path() + "/locked", {"z.mid"});
        makeFile(temporary.filePath("a.mid"));
        QVERIFY(QFile::setPermissions(temporary.filePath("locked"), QFileDevice::Permissions()));
        const auto unlock = qScopeGuard(
            [&] { QFile::setPermissions(temporary.filePath("locked"), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                          | QFileDevice::ExeOwner); });

        const QStringList found = scanDirectory(temporary.path(), ".mid", {});
        QVERIFY(found.contains(temporary.filePath("a.mid")));
        if (geteuid() == 0)
            QSKIP("root reads directories of mode 000");
        QCOMPARE(found, QStringList{temporary.filePath("a.mid")});
    }

    void nothingToScanGivesAnEmptyList_data()
    {
        QTest::addColumn<QString>("directory");
        QTest::newRow("missing") << "missing";
        QTest::newRow("a file") << "a.mid";
        QTest::newRow("empty name") << "";
        QTest::newRow("only blanks") << " \t";
        QTest::newRow("no MIDI files") << "other";
    }
    void nothingToScanGivesAnEmptyList()
    {
        QFETCH(QString, directory);
        QTemporaryDir temporary;
        makeFile(temporary.filePath("a.mid"));
        makeFiles(temporary.filePath("other"), {"a.txt", "b.midi"});
        const QString given = directory.trimmed().isEmpty() ? directory : temporary.filePath(directory);
        QCOMPARE(scanDirectory(given, ".mid", {}), QStringList{});
    }
};

QTEST_GUILESS_MAIN(DirectoryScanTest)
#include "tst_directoryscan.moc"
