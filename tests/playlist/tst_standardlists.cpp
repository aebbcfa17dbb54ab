/*
 * Checks the reading and writing of M3U, M3U8 and XSPF play lists wholly in memory: literal bytes
 * go in, and paths or bytes are compared. The reading test runs once per data row and expects
 * whole paths in list order plus a count of entries left out. The writing test feeds its own
 * output back to the reader, then pins the exact M3U8 bytes. "/lists" stands for the folder of the
 * list, against which relative paths are resolved.
 */
#include "playlist/StandardLists.h"

#include <QtTest>

using namespace StandardLists;

// Lets the test columns hold a Kind, since they store values through Qt's metatypes. It has to
// stand outside any namespace and before addColumn<Kind>.
Q_DECLARE_METATYPE(StandardLists::Kind)

// Play lists as other players write and read them.
class StandardListsTest : public QObject
{
    Q_OBJECT
private slots:
    void readsWhatOtherPlayersWrite_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<int>("leftOut");
        // The mark has to go before the first line is looked at, or "#EXTM3U" would not begin with
        // '#' and would count as a path. A colon alone does not make an address, and the last line
        // counts without a line end.
        QTest::newRow("m3u8: comments, lengths, relative and whole paths, CR LF, a mark")
            << Kind::M3u8
            << QByteArray("\xEF\xBB\xBF#EXTM3U\r\n#EXTINF:125,Aubade\r\nAubade.mid\r\n\r\n# a comment\r\n"
                          "../other/Nocturne.mid\r\n/music/Étude.mid\r\nsub dir/a:b.mid\r\n:colon.mid")
            << QStringList{"/lists/Aubade.mid", "/other/Nocturne.mid", "/music/Étude.mid", "/lists/sub dir/a:b.mid",
                           "/lists/:colon.mid"}
            << 0;
        QTest::newRow("m3u as Audacious writes it: file addresses")
            << Kind::M3u
            << QByteArray("#EXTM3U\n#EXTINF:61,Night\nfile:///home/u/MIDI/Night%20Song.mid\n"
                          "file:///home/u/%E5%A4%9C%E6%9B%B2.mid\n")
            << QStringList{"/home/u/MIDI/Night Song.mid", "/home/u/夜曲.mid"} << 0;
        // The byte C9 followed by 't' is not valid UTF-8, so the text has to be taken as Latin-1,
        // where C9 is É.
        QTest::newRow("m3u in Latin-1, as older players wrote it")
            << Kind::M3u << QByteArray("/music/\xC9tude.mid\n") << QStringList{"/music/Étude.mid"} << 0;
        // The four are http, a file address naming a host, one with a '#' fragment, and smb.
        QTest::newRow("network and odd addresses are left out")
            << Kind::M3u8
            << QByteArray("http://example.com/a.mid\nfile://server/share/b.mid\nfile:///m/c.mid#d.mid\n"
                          "smb://host/e.mid\n/m/kept.mid\n")
            << QStringList{"/m/kept.mid"} << 4;
        // Only a track's location counts: the image address is neither a path nor left out. Spaces
        // around a location are dropped, and %20 is decoded in relative ones too.
        QTest::newRow("xspf as VLC writes it")
            << Kind::Xspf
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<playlist xmlns=\"http://xspf.org/ns/0/\" xmlns:vlc=\"http://www.videolan.org/vlc/"
                          "playlist/ns/0/\" version=\"1\">\n<title>Playlist</title>\n<image>file:///img.png</image>\n"
                          "<trackList>\n<track>\n<location>file:///home/u/Night%20Song.mid</location>\n"
                          "<duration>61000</duration>\n<extension application=\"http://www.videolan.org/vlc/"
                          "playlist/0\"><vlc:id>0</vlc:id></extension>\n</track>\n"
                          "<track><location> Sub/Aubade%20No.1.mid </location></track>\n"
                          "<track><location>https://example.com/x.mid</location></track>\n</trackList>\n"
                          "</playlist>\n")
            << QStringList{"/home/u/Night Song.mid", "/lists/Sub/Aubade No.1.mid"} << 1;
        // The unfinished second track adds nothing to leftOut.
        QTest::newRow("xspf cut short keeps what came before")
            << Kind::Xspf
            << QByteArray("<playlist version=\"1\"><trackList><track><location>file:///m/a.mid</location></track>"
                          "<track><loc")
            << QStringList{"/m/a.mid"} << 0;
    }
    void readsWhatOtherPlayersWrite()
    {
        QFETCH(Kind, kind);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, paths);
        QFETCH(int, leftOut);
        // The qualified name is needed: the variable read is already in scope in its own
        // initializer and would hide the function.
        const Read read = StandardLists::read(kind, bytes, QStringLiteral("/lists"));
        QCOMPARE(read.paths, paths);
        QCOMPARE(read.leftOut, leftOut);
    }

    // What is written reads back the same, in every kind; M3U lines carry
    // the length and the title, and entries below the list's folder go by
    // a relative path unless it would read as something else.
    void writesWhatReadsBack()
    {
        // Relative, "#hash.mid" would read as a comment and "file:odd.mid" as an address, so both
        // stay whole. An empty title becomes the file name without its suffix, and the line break
        // becomes a space, as it would otherwise split the entry.
        const QList<Entry> entries{
            {"/lists/Aubade.mid", 125, "Aubade, for piano"},
            {"/lists/sub/夜曲.mid", -1, {}},
            {"/lists/#hash.mid", 3, {}},
            {"/lists/file:odd.mid", 4, {}},
            {"/elsewhere/a b?.mid", 5, "line\nbreak"},
        };
        QStringList paths;
        for (const Entry &entry : entries)
            paths << entry.path;
        for (const Kind kind : {Kind::M3u, Kind::M3u8, Kind::Xspf}) {
            const QByteArray written = write(kind, entries, QStringLiteral("/lists"));
            QCOMPARE(StandardLists::read(kind, written, QStringLiteral("/lists")).paths, paths);
            QCOMPARE(StandardLists::read(kind, written, QStringLiteral("/lists")).leftOut, 0);
        }
        const QByteArray m3u = write(Kind::M3u8, entries, QStringLiteral("/lists"));
        QCOMPARE(m3u, QByteArray("#EXTM3U\r\n#EXTINF:125,Aubade, for piano\r\nAubade.mid\r\n"
                                 "#EXTINF:-1,夜曲\r\nsub/夜曲.mid\r\n#EXTINF:3,#hash\r\n/lists/#hash.mid\r\n"
                                 "#EXTINF:4,file:odd\r\n/lists/file:odd.mid\r\n#EXTINF:5,line break\r\n"
                                 "/elsewhere/a b?.mid\r\n"));
        // XSPF durations are in milliseconds: 125 seconds give 125000.
        QVERIFY(write(Kind::Xspf, entries, "/lists").contains("<duration>125000</duration>"));
    }

    // The ending decides, in either case of letters; an unlisted one gives no kind.
    void kindsByName()
    {
        QCOMPARE(kindOfName("a.M3U"), Kind::M3u);
        QCOMPARE(kindOfName("/x/a.m3u8"), Kind::M3u8);
        QCOMPARE(kindOfName("a.xspf"), Kind::Xspf);
        QCOMPARE(kindOfName("a.vqpl"), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(StandardListsTest)
#include "tst_standardlists.moc"
