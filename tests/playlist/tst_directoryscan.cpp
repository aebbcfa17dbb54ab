/*
 * Runs scanDirectory over real trees built in temporary directories and checks the paths it finds,
 * its counts of what was left out and the text leftOutNotice makes from them. The helpers make
 * empty files and walk the same tree a second time with QDirIterator, which gives the expected
 * order and entry count. Each test builds its own tree, calls the scan once and compares, so no
 * state passes between tests. Links, permissions and descriptor calls tie it to a POSIX system.
 */
#include "playlist/DirectoryScan.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A failed QVERIFY2 marks the test as failed but returns from this helper only, so the calling
// test runs on.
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
    // Hidden is needed for names such as .h.mid, and leaving out the dot entries keeps the
    // recursion from entering the same directory or its parent for ever.
    QDirIterator entries(directory, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        // The name is joined without a separator, so `directory` has to end in a slash.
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
    // An empty directory already counts 2. The tree of the first test gives 16 for top, 5 for sub
    // and 3 each for deeper, .hidden dir and the linked directory, 30 in all.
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
        // Names that only come close, such as d.midi, x.mid.txt and mid without a dot, must not
        // match .mid.
        makeFiles(top, {"a.mid", "B.MID", "c.Mid", "d.midi", "e.txt", "x.mid.txt", "x.txt.mid", ".h.mid", "mid",
                        "line\nbreak.mid", "cr\rname.mid"});
        makeFiles(top + "/sub", {"f.mid", "h.txt"});
        makeFiles(top + "/sub/deeper", {"g.MID"});
        makeFiles(top + "/.hidden dir", {"i.mid"});
        makeFiles(temporary.filePath("elsewhere"), {"o.mid"});
        QVERIFY(QFile::link("../elsewhere", top + "/linked"));

        int perEntryCalls = 0;
        const ScanResult scan = scanDirectory(top, {".mid"}, [&](qsizetype) {
            ++perEntryCalls;
            return true;
        });
        const QStringList found = scan.found;

        const QStringList wanted{"a.mid", "B.MID", "c.Mid", "x.txt.mid", ".h.mid", "f.mid", "g.MID", "i.mid", "o.mid"};
        QCOMPARE(sorted(found), sorted(QStringList{top + "/a.mid", top + "/B.MID", top + "/c.Mid", top + "/x.txt.mid",
                                                   top + "/.h.mid", top + "/sub/f.mid", top + "/sub/deeper/g.MID",
                                                   top + "/.hidden dir/i.mid", top + "/linked/o.mid"}));
        QCOMPARE(found, inFileSystemOrder(top + '/', wanted));
        QCOMPARE(perEntryCalls, entriesBelow(top));
        // Both names end in .mid, one with LF and one with CR inside, so they are counted instead
        // of listed.
        QCOMPARE(scan.namesWithLineBreaks, 2);
        QCOMPARE(leftOutNotice(scan), QStringLiteral("Left out of the play list: 2 with a line break in the name."));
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
        // The leading blank and the upper-case .MID show that the given directory is trimmed and
        // the ending compared without regard to case; the empty third argument is a scan without a
        // callback.
        const QStringList found = scanDirectory(" " + temporary.path() + suffix, {".MID"}, {}).found;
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

        const QStringList found = scanDirectory(top, {".mid"}, {}).found;
        QCOMPARE(found.size(), 2);
        QVERIFY(found.contains(top + "/a.mid"));
        // b.mid may be reached as sub/b.mid or again/b.mid, whichever the scan meets first, so
        // only its single appearance is checked.
        QCOMPARE(found.filter("b.mid").size(), 1);
    }

    void unreadableDirectoryIsLeftOut()
    {
        QTemporaryDir temporary;
        makeFiles(temporary.path() + "/locked", {"z.mid"});
        makeFile(temporary.filePath("a.mid"));
        QVERIFY(QFile::setPermissions(temporary.filePath("locked"), QFileDevice::Permissions()));
        // Runs before `temporary` is destroyed, also on an early return, so that the directory can
        // be entered again and removed.
        const auto unlock = qScopeGuard([&] {
            QFile::setPermissions(temporary.filePath("locked"),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        });

        const ScanResult scan = scanDirectory(temporary.path(), {".mid"}, {});
        QVERIFY(scan.found.contains(temporary.filePath("a.mid")));
        if (geteuid() == 0)
            QSKIP("root reads directories of mode 000");
        QCOMPARE(scan.found, QStringList{temporary.filePath("a.mid")});
        QCOMPARE(scan.unreadableDirectories, 1);
        QVERIFY(leftOutNotice(scan).contains("1 directories that could not be read"));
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
        // An empty name must reach the scan as it is: joined to the temporary directory it would
        // name that directory, where a.mid is found.
        const QString given = directory.trimmed().isEmpty() ? directory : temporary.filePath(directory);
        const ScanResult scan = scanDirectory(given, {".mid"}, {});
        QCOMPARE(scan.found, QStringList{});
        QCOMPARE(leftOutNotice(scan), QString());
    }

    void aPathTooLongToOpenIsLeftOutAndCounted()
    {
        QTemporaryDir temporary;
        makeFile(temporary.filePath("a.mid"));
        // Made step by step from inside, as no single path may be that long.
        const QByteArray step(200, 'd');
        int directory = ::open(QFile::encodeName(temporary.path()).constData(), O_RDONLY | O_DIRECTORY);
        // 25 levels of 201 bytes each, slash included, make 5025 bytes, more than the 4096 Linux
        // allows for one path. Each round closes the parent's descriptor once the deeper one is
        // open.
        for (int depth = 0; depth < 25 && directory >= 0; ++depth) {
            QCOMPARE(::mkdirat(directory, step.constData(), 0755), 0);
            const int deeper = ::openat(directory, step.constData(), O_RDONLY | O_DIRECTORY);
            ::close(directory);
            directory = deeper;
        }
        QVERIFY(directory >= 0);
        // close() fails on the -1 of a failed openat(), so this one check covers both calls.
        QVERIFY(::close(::openat(directory, "deep.mid", O_WRONLY | O_CREAT, 0644)) == 0);
        ::close(directory);

        const ScanResult scan = scanDirectory(temporary.path(), {".mid"}, {});
        QCOMPARE(scan.found, QStringList{temporary.filePath("a.mid")});
        QCOMPARE(scan.pathsTooLong, 1);
        QVERIFY(leftOutNotice(scan).contains("1 with a path too long to open"));
    }

    void aStepThatSaysStopEndsTheScanAtOnce()
    {
        QTemporaryDir temporary;
        for (int d = 0; d < 20; ++d)
            makeFiles(temporary.filePath(QString::number(d)), {"a.mid", "b.mid"});
        int steps = 0;
        // The tenth call returns false, and `steps` staying at 10 shows that no call follows it.
        const ScanResult scan = scanDirectory(temporary.path(), {".mid"}, [&](qsizetype) { return ++steps < 10; });
        QVERIFY(scan.calledOff);
        QCOMPARE(steps, 10);
        // A full scan would find 20 times 2 files, 40.
        QVERIFY(scan.found.size() < 40);
    }
};

QTEST_GUILESS_MAIN(DirectoryScanTest)
#include "tst_directoryscan.moc"
