/*
 * Turns lists of SoundFont paths into the renderer's configuration text and back, and checks both
 * directions. Most tests are table driven: a slot whose name ends in _data adds rows, and Qt Test
 * runs the slot without that ending once per row, with QFETCH taking the columns by name and type.
 * Writing is compared byte for byte, while reading is fed odd hand-made text as well as text just
 * written. The later tests cover which paths are refused, what a missing file does and how a path
 * is cut down to its file name. Tests that need a file make their own temporary directory, so none
 * depends on another.
 */
#include "platform/FileError.h"
#include "platform/FileNames.h"
#include "platform/TextFiles.h"
#include "soundfont/RendererConfig.h"

#include <QTemporaryDir>
#include <QtTest>

class RendererConfigTest : public QObject
{
    Q_OBJECT
private slots:
    // Two dir lines, a blank line, one line per SoundFont and a closing blank line, each ended by
    // CR LF. For the first row that is 7 + 7 + 2 + 27 + 2 = 45 bytes.
    void writesTheFixedLayout_data()
    {
        QTest::addColumn<QStringList>("soundFonts");
        QTest::addColumn<QByteArray>("file");
        // 45 bytes
        QTest::newRow("one built-in") << QStringList{"MicrosoftGS.sf2"}
                                      << QByteArray("dir .\r\ndir .\r\n\r\nsoundfont MicrosoftGS.sf2\r\n\r\n");
        // An empty list drops only the soundfont lines; both blank lines stay.
        QTest::newRow("none") << QStringList{} << QByteArray("dir .\r\ndir .\r\n\r\n\r\n");
        QTest::newRow("two, in list order")
            << QStringList{"/a/x.sf2", "TimGM6mb.sf2"}
            << QByteArray("dir .\r\ndir .\r\n\r\nsoundfont /a/x.sf2\r\nsoundfont TimGM6mb.sf2\r\n\r\n");
    }
    void writesTheFixedLayout()
    {
        QFETCH(QStringList, soundFonts);
        QFETCH(QByteArray, file);
        QTemporaryDir dir;
        const QString path = dir.filePath("timidity.cfg");
        writeRendererConfig(path, soundFonts);
        // The file is read back as raw bytes, so a lone LF in place of CR LF fails here.
        QCOMPARE(readWholeFile(path), file);
    }

    void readsSoundFontLines_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("paths");
        QTest::newRow("written layout") << QByteArray("dir .\r\ndir .\r\n\r\nsoundfont A.sf2\r\n\r\n")
                                        << QStringList{"A.sf2"};
        // The word with nothing after it still counts as a line and gives an empty path, not no
        // path.
        QTest::newRow("word alone") << QByteArray("soundfont\r\n") << QStringList{""};
        QTest::newRow("word and blank") << QByteArray("soundfont \r\n") << QStringList{""};
        QTest::newRow("tab instead of blank") << QByteArray("soundfont\tA") << QStringList{"A"};
        // Only one character after the word is skipped, so the second blank belongs to the path.
        QTest::newRow("two blanks") << QByteArray("soundfont  A") << QStringList{" A"};
        // The skipped character may be anything: the X goes and ".sf2" remains.
        QTest::newRow("letter after word") << QByteArray("soundfontX.sf2") << QStringList{".sf2"};
        QTest::newRow("other case") << QByteArray("SoundFont A\r\nSOUNDFONT B") << QStringList{};
        QTest::newRow("leading blank") << QByteArray(" soundfont A\r\n\tsoundfont B") << QStringList{};
        QTest::newRow("comment and other directives")
            << QByteArray("#soundfont A\r\ndir /x\r\nsource soundfont.cfg\r\nsoundfon A") << QStringList{};
        // Text without quotes runs to the line end, blanks included, so options are not split off.
        QTest::newRow("options stay in the path")
            << QByteArray("soundfont A.sf2 amp=50 \r\n") << QStringList{"A.sf2 amp=50 "};
        // CR, LF and CR LF each end a line, and the last line needs no end.
        QTest::newRow("every line end, last line open")
            << QByteArray("soundfont A\rsoundfont B\nsoundfont C\r\nsoundfont D") << QStringList{"A", "B", "C", "D"};
        // The skip counts characters, not bytes: a two-byte and a four-byte UTF-8 sequence both go
        // as a whole. Skipping one byte, or half of a surrogate pair, would leave a stray piece
        // before the name.
        QTest::newRow("non-ASCII tenth character")
            << QByteArray("soundfont\xC3\xA9x.sf2\r\nsoundfont\xF0\x9F\x8E\xB5y.sf2") << QStringList{"x.sf2", "y.sf2"};
        QTest::newRow("empty file") << QByteArray() << QStringList{};
        QTest::newRow("quoted") << QByteArray("soundfont \"/a b/#1.sf2\"\r\n") << QStringList{"/a b/#1.sf2"};
        // A closing quote ends the path, and what follows it is dropped, unlike in the row without
        // quotes.
        QTest::newRow("quoted, options after it")
            << QByteArray("soundfont \"/a b.sf2\" amp=50") << QStringList{"/a b.sf2"};
        // Without a closing quote the opening one is an ordinary character and stays in the path.
        QTest::newRow("quote never closed") << QByteArray("soundfont \"/a b.sf2") << QStringList{"\"/a b.sf2"};
    }

    // Paths that TiMidity++ would split or cut are written in double quotes
    // and read back as they were; others are written as before.
    void quotesWhatTheRendererWouldSplit_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("plain") << "/usr/x.sf2" << QByteArray("soundfont /usr/x.sf2");
        QTest::newRow("blank") << "/My SoundFonts/GM bank.sf2"
                               << QByteArray("soundfont \"/My SoundFonts/GM bank.sf2\"");
        QTest::newRow("tab") << "/a\tb.sf2" << QByteArray("soundfont \"/a\tb.sf2\"");
        QTest::newRow("CJK") << "/音色/库.sf2" << QByteArray("soundfont /\xe9\x9f\xb3\xe8\x89\xb2/\xe5\xba\x93.sf2");
        QTest::newRow("hash") << "/Top#1/x.sf2" << QByteArray("soundfont \"/Top#1/x.sf2\"");
        QTest::newRow("apostrophe") << "/it's.sf2" << QByteArray("soundfont /it's.sf2");
        QTest::newRow("blank at the ends") << " a.sf2 " << QByteArray("soundfont \" a.sf2 \"");
        // The name holds bytes that are not valid UTF-8. They must reach the file unchanged; the
        // quotes are there because of the blank.
        QTest::newRow("not UTF-8") << decodeFileName("/caf\xe9 \xd2\xf4.sf2")
                                   << QByteArray("soundfont \"/caf\xe9 \xd2\xf4.sf2\"");
    }
    void quotesWhatTheRendererWouldSplit()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, line);
        const QByteArray text = rendererConfigText({path});
        // The line is searched with line ends on both sides, so a missing quote or extra text at
        // either end fails.
        QVERIFY2(text.contains("\r\n" + line + "\r\n"), text.constData());
        QCOMPARE(soundFontPathsIn(text), QStringList{path});
    }
    void readsSoundFontLines()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, paths);
        QCOMPARE(soundFontPathsIn(text), paths);
    }

    void writtenPathsReadBackUnchanged()
    {
        // Blanks at both ends, an empty path, a bar inside a word and backslashes all have to
        // survive the round trip, and the order has to stay.
        const QStringList soundFonts{"MicrosoftGS.sf2",
                                     " /home/u/My Fonts/Grand Piano.sf2 ",
                                     QString::fromUtf8("/home/\xE7\x94\xA8\xE6\x88\xB7/\xC3\xA9t\xC3\xA9.sf2"),
                                     "",
                                     "a|b.sf2",
                                     "C:\\x.SF2"};
        QTemporaryDir dir;
        const QString path = dir.filePath("timidity.cfg");
        writeRendererConfig(path, soundFonts);
        QCOMPARE(readSoundFontPaths(path), soundFonts);
    }

    void unsafePathsAreRefusedBeforeTheFileIsTouched_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("line feed") << "/a.sf2\nsoundfont touch x|";
        QTest::newRow("carriage return") << "/a.sf2\rdir /";
        QTest::newRow("ends in bar") << "/tmp/evil.sh|";
        QTest::newRow("bar before a blank") << "/tmp/evil.sh| x.sf2";
        QTest::newRow("bar before a quote") << "\"touch x|\"";
        QTest::newRow("double quote") << "/My \"Best\" Fonts/a.sf2";
        // TiMidity++ would read the cut rest of its line as a line of its own.
        QTest::newRow("too long for a line") << "/" + QString(985, 'f') + "/source /tmp/x.cfg";
    }
    void unsafePathsAreRefusedBeforeTheFileIsTouched()
    {
        QFETCH(QString, path);
        QVERIFY(!isSafeSoundFontPath(path));

        QTemporaryDir dir;
        const QString cfg = dir.filePath("timidity.cfg");
        const QByteArray old = "dir .\r\nsoundfont old.sf2\r\n";
        writeWholeFile(cfg, old);
        try {
            // The good path comes first: a writer that checked paths one by one while writing
            // would already have replaced the old file.
            writeRendererConfig(cfg, {"good.sf2", path});
            QFAIL("the unsafe path was written");
        } catch (const UnsafeSoundFontPath &error) {
            // The message has to quote the refused path, so that the user can tell which one it
            // was.
            QVERIFY(QString::fromUtf8(error.what()).contains(path));
        }
        QCOMPARE(readWholeFile(cfg), old);
    }

    void safePathsPass_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("plain") << "/usr/share/sounds/sf2/TimGM6mb.sf2";
        QTest::newRow("bar inside a word") << "/x/a|b.sf2";
        QTest::newRow("blanks") << "/My Fonts/a b.sf2";
        QTest::newRow("apostrophe") << "/it's.sf2";
        QTest::newRow("empty") << "";
        QTest::newRow("as long as a line holds") << "/" + QString(985, 'f') + ".sf2";
    }
    void safePathsPass()
    {
        QFETCH(QString, path);
        QVERIFY(isSafeSoundFontPath(path));
    }

    void missingFileThrows()
    {
        QTemporaryDir dir;
        // The new directory is empty, so the read must throw instead of returning an empty list.
        QVERIFY_THROWS_EXCEPTION(FileError, readSoundFontPaths(dir.filePath("timidity.cfg")));
    }

    void fileNameIsTheLastPart_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("bare") << "MicrosoftGS.sf2"
                              << "MicrosoftGS.sf2";
        QTest::newRow("slash") << "/home/u/a b.sf2"
                               << "a b.sf2";
        // Backslash and colon separate parts on Linux too, since a configuration may hold Windows
        // paths.
        QTest::newRow("backslash") << "C:\\fonts\\x.sf2"
                                   << "x.sf2";
        QTest::newRow("drive only") << "C:x.sf2"
                                    << "x.sf2";
        QTest::newRow("ends in separator") << "/home/u/"
                                           << "";
    }
    void fileNameIsTheLastPart()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QCOMPARE(soundFontFileName(path), name);
    }
};

// No widgets are used, so the test runs with a plain QCoreApplication and needs no display.
QTEST_GUILESS_MAIN(RendererConfigTest)
#include "tst_rendererconfig.moc"
