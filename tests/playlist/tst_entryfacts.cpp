#include "common/MidiFixture.h"
#include "playlist/EntryFacts.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// What each play list entry is, read aside, and what the filter shows.
class EntryFactsTest : public QObject
{
    Q_OBJECT
private slots:
    void theFilterMatchesEveryWord_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("shown");
        QTest::newRow("nothing typed") << "" << true;
        QTest::newRow("part of the name, other case") << "NOCT" << true;
        QTest::newRow("words in name and title") << "nocturne aubade" << true;
        QTest::newRow("a word in neither") << "nocturne waltz" << false;
        QTest::newRow("Chinese in the title") << "夜曲" << true;
        QTest::newRow("spaces only") << "   " << true;
    }
    void theFilterMatchesEveryWord()
    {
        QFETCH(QString, filter);
        QFETCH(bool, shown);
        QCOMPARE(entryMatches(QStringLiteral("Nocturne No. 2.mid"), QStringLiteral("Aubade 夜曲"), filter), shown);
    }

    // Lengths and titles of real files come; a file that is no MIDI file,
    // a missing one and a FIFO (which must never be waited on) come as unknown.
    void readsEachEntryAsideAndNeverWaits()
    {
        using namespace Smf;
        QTemporaryDir dir;
        const QByteArray named = timed(0, bytes({0xFF, 0x03, 5}) + "Vigil") + timed(0, tempo(500000))
                                 + timed(0, noteOn(60)) + timed(480 * 10, noteOff(60)) + timed(0, endOfTrack());
        QVERIFY(write(dir.filePath("vigil.mid"), file(0, 480, {named})));
        QVERIFY(write(dir.filePath("notes.mid"), "not a MIDI file"));
        QCOMPARE(mkfifo(QFile::encodeName(dir.filePath("pipe.mid")).constData(), 0600), 0);
        const QStringList paths{dir.filePath("vigil.mid"), dir.filePath("notes.mid"), dir.filePath("gone.mid"),
                                dir.filePath("pipe.mid")};
        EntryFacts facts;
        QSignalSpy read(&facts, &EntryFacts::read);
        facts.readFor(paths);
        QTRY_VERIFY_WITH_TIMEOUT(!facts.isReading(), 30000);
        QTRY_VERIFY(facts.of(paths.last()).has_value());
        QCOMPARE(facts.of(paths[0])->lengthSeconds, 5);
        QCOMPARE(facts.of(paths[0])->title, QStringLiteral("Vigil"));
        for (const QString &unknown : paths.mid(1))
            QCOMPARE(facts.of(unknown)->lengthSeconds, -1);

        // Read once: a second call reads nothing again.
        read.clear();
        facts.readFor(paths);
        QVERIFY(!facts.isReading());
        QTest::qWait(50);
        QCOMPARE(read.size(), 0);
    }
};

QTEST_GUILESS_MAIN(EntryFactsTest)
#include "tst_entryfacts.moc"
