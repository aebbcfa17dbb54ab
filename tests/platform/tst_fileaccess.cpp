/*
 * Checks isExecutableFile and isWritableDirectory against real files, folders and links made in a
 * temporary directory. Each data row names a kind of path and the two expected answers; the test
 * body builds that path, then asks both questions of it.
 */
#include "platform/FileAccess.h"

#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

class FileAccessTest : public QObject
{
    Q_OBJECT
private slots:
    // The renderer must be a file this user may run; the program directory a
    // directory this user may write in. A name of one kind is never the other.
    void tellsWhatThisUserMayDo_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("executableFile");
        QTest::addColumn<bool>("writableDirectory");
        // The body branches on the kind string, not on the row name, and a kind that matches no
        // branch is treated as missing.
        QTest::newRow("runnable file") << "runnable file" << true << false;
        QTest::newRow("file without run permission") << "plain file" << false << false;
        QTest::newRow("link to a runnable file") << "link to runnable file" << true << false;
        QTest::newRow("directory") << "directory" << false << true;
        QTest::newRow("link to a directory") << "link to directory" << false << true;
        QTest::newRow("read-only directory") << "read-only directory" << false << false;
        QTest::newRow("missing") << "missing" << false << false;
    }
    void tellsWhatThisUserMayDo()
    {
        QFETCH(QString, kind);
        QFETCH(bool, executableFile);
        QFETCH(bool, writableDirectory);
        if (kind == "read-only directory" && geteuid() == 0)
            QSKIP("root writes in every directory");
        QTemporaryDir dir;
        const QString runnable = dir.filePath("runnable");
        const QString directory = dir.filePath("folder");
        {
            QFile file(runnable);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
        QVERIFY(QDir().mkdir(directory));

        // Nothing exists at this path yet. The plain file and link kinds create it, the others
        // point path elsewhere, and "missing" leaves it as it is.
        QString path = dir.filePath("subject");
        if (kind == "runnable file") {
            path = runnable;
        } else if (kind == "plain file") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        } else if (kind == "link to runnable file") {
            QVERIFY(QFile::link(runnable, path));
        } else if (kind == "directory") {
            path = directory;
        } else if (kind == "link to directory") {
            QVERIFY(QFile::link(directory, path));
        } else if (kind == "read-only directory") {
            path = directory;
            // The folder can still be listed and entered, so the absent write bit alone decides
            // the answer.
            QVERIFY(QFile::setPermissions(directory, QFile::ReadOwner | QFile::ExeOwner));
        }

        // Both questions are put to every kind. A directory normally carries execute bits too, so
        // a check of permission bits alone would wrongly call it an executable file.
        QCOMPARE(isExecutableFile(path), executableFile);
        QCOMPARE(isWritableDirectory(path), writableDirectory);
    }
};

QTEST_MAIN(FileAccessTest)
#include "tst_fileaccess.moc"
