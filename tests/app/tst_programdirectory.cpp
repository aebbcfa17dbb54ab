/*
 * Checks which directory chooseProgramDirectory picks and what it puts there, by running it on a
 * made-up tree under a temporary root. Before each case init lays out an installed program
 * directory, and the case itself says whether that directory counts as writable. It then looks at
 * the returned paths, the files on disk and the list of problems. The last case checks
 * userProgramDirectoryPath on plain strings.
 */
#include "app/ProgramLayout.h"
#include "settings/PlayerSettings.h"
#include "playlist/ListFile.h"
#include "playlist/Playlist.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {
// A file that cannot be opened gives an empty array, just as an empty file does, so only a
// comparison with non-empty text proves that the file is there.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Gives -1 when stat fails, which no permission mask equals, so a missing file fails the
// comparison. The mask 0777 drops the file type and leaves the permission bits.
int modeOf(const QString &path)
{
    struct stat status = {};
    return stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 0777) : -1;
}

// QVERIFY records a failure but returns from this helper only, so the calling case runs on. The
// file is closed on return, which puts the bytes on disk before the code under test reads them.
void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
} // namespace

// Where Velquint keeps its files: its own directory where the user may write
// there, else a directory of the user's own, made on first start.
class ProgramDirectoryTest : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_root;
    QString m_ownDir, m_userDir;

private slots:
    void init()
    {
        // An installed program directory as the package lays it out.
        m_ownDir = m_root.filePath("usr/lib/velquint");
        m_userDir = m_root.filePath("home/.local/share/velquint");
        // cleanup removes the root itself along with what is in it, so mkpath has to make the
        // whole chain again for every case.
        QDir(m_root.path()).mkpath("usr/lib/velquint");
        QDir(m_root.path()).mkpath("home");
        QVERIFY(QFile::link(QStringLiteral(REAL_RENDERER), m_ownDir + "/timidity.exe"));
        QVERIFY(QFile::link(QStringLiteral(TIMGM_SOUNDFONT), m_ownDir + "/TimGM6mb.sf2"));
        write(m_ownDir + "/timidity.cfg", "soundfont TimGM6mb.sf2\r\n");
    }
    void cleanup() { QDir(m_root.path()).removeRecursively(); }

    void staysPortableWhereItsOwnDirectoryIsWritable()
    {
        QStringList problems;
        // The flag, not the real permissions of the directory, decides here, so the case gives the
        // same result for every user, root included.
        const ProgramDirectory chosen = chooseProgramDirectory(m_ownDir, true, m_userDir, problems);
        QCOMPARE(chosen.path(), m_ownDir);
        QCOMPARE(chosen.settings(), m_ownDir + "/playerConfig.ini");
        QVERIFY(!QFileInfo::exists(m_userDir));
        QVERIFY(problems.isEmpty());
    }

    void makesTheUsersOwnDirectoryOnFirstStart()
    {
        QStringList problems;
        const ProgramDirectory chosen = chooseProgramDirectory(m_ownDir, false, m_userDir, problems);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        QCOMPARE(chosen.path(), m_userDir);
        // The links lead where the installed ones do, so the renderer runs
        // by the name "timidity.exe" from the user's directory.
        QCOMPARE(QFileInfo(chosen.renderer()).symLinkTarget(), QStringLiteral(REAL_RENDERER));
        QCOMPARE(QFileInfo(chosen.builtInSoundFont()).symLinkTarget(), QStringLiteral(TIMGM_SOUNDFONT));
        QCOMPARE(contents(chosen.rendererConfig()), QByteArray("soundfont TimGM6mb.sf2\r\n"));
        QCOMPARE(chosen.playlist(), m_userDir + "/PlayList.vqpl");
    }

    // Other users of the machine may not read the user's playlist or settings.
    void theUsersDirectoryIsTheirsAlone()
    {
        QStringList problems;
        const ProgramDirectory chosen = chooseProgramDirectory(m_ownDir, false, m_userDir, problems);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        // The playlist is written by saveListFile, so the loop below checks the mode that saving
        // gives a file as well as that of the configuration.
        saveListFile(chosen.playlist(), {"/music/a.mid"});
        QCOMPARE(modeOf(chosen.path()), 0700);
        for (const QString &file : {chosen.rendererConfig(), chosen.playlist()})
            QCOMPARE(modeOf(file), 0600);
    }

    void leavesTheUsersDirectoryAsItIsLater()
    {
        QStringList problems;
        chooseProgramDirectory(m_ownDir, false, m_userDir, problems);
        write(m_userDir + "/timidity.cfg", "soundfont mine.sf2\r\n");
        // One file is edited and one link removed, so the second call would show itself both by
        // copying again and by linking again.
        QFile::remove(m_userDir + "/TimGM6mb.sf2");
        chooseProgramDirectory(m_ownDir, false, m_userDir, problems);
        QVERIFY(problems.isEmpty());
        QCOMPARE(contents(m_userDir + "/timidity.cfg"), QByteArray("soundfont mine.sf2\r\n"));
        // isSymLink looks at the link itself, so a link made anew would be seen even if its target
        // were missing.
        QVERIFY(!QFileInfo(m_userDir + "/TimGM6mb.sf2").isSymLink());
    }

    void writesAFirstConfigurationWhenTheProgramHasNone()
    {
        QFile::remove(m_ownDir + "/timidity.cfg");
        QStringList problems;
        chooseProgramDirectory(m_ownDir, false, m_userDir, problems);
        QCOMPARE(contents(m_userDir + "/timidity.cfg"),
                 QByteArray("dir .\r\ndir .\r\n\r\nsoundfont TimGM6mb.sf2\r\n\r\n"));
    }

    void reportsADirectoryThatCannotBeMade()
    {
        // A plain file in the middle of the path stops the directory from being made even for
        // root, whom permissions would not stop.
        write(m_root.filePath("home/.local"), "a file where a folder belongs");
        QStringList problems;
        const ProgramDirectory chosen = chooseProgramDirectory(m_ownDir, false, m_userDir, problems);
        // The user's path is still returned after the failure; the caller learns of it only
        // through the one entry in problems.
        QCOMPARE(chosen.path(), m_userDir);
        QCOMPARE(problems.size(), 1);
        QVERIFY(problems.first().contains(m_userDir));
    }

    void findsTheUsersDataDirectory_data()
    {
        QTest::addColumn<QString>("xdgDataHome");
        QTest::addColumn<QString>("expected");
        QTest::newRow("XDG_DATA_HOME") << "/data"
                                       << "/data/velquint";
        QTest::newRow("unset") << ""
                               << "/home/u/.local/share/velquint";
        // A relative value gives the same result as an unset one: "data" does not become
        // "data/velquint".
        QTest::newRow("relative, so ignored") << "data"
                                              << "/home/u/.local/share/velquint";
    }
    void findsTheUsersDataDirectory()
    {
        QFETCH(QString, xdgDataHome);
        QFETCH(QString, expected);
        QCOMPARE(userProgramDirectoryPath(xdgDataHome, "/home/u"), expected);
    }
};

// These cases use no widgets, so a core application is enough and no display is needed.
QTEST_GUILESS_MAIN(ProgramDirectoryTest)
#include "tst_programdirectory.moc"
