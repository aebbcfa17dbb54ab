/*
 * Checks how the trace lines that TiMidity++ prints for its emacs interface become the state of a
 * playing piece. One line is read into a typed value by trace::read; RendererTrace::take gathers
 * lines into length, position, channels, lyric and failure, and returns what each line changed;
 * TraceLineReader sorts the pieces cut by RendererOutput into lines of the interface and plain
 * text. A trace keeps its state from line to line, so the order of the lines in a test matters,
 * RESET above all. Each test makes its own trace, so nothing carries over between tests.
 */
#include "playback/RendererTrace.h"

#include <QtTest>

namespace {

// Feeds lines as TiMidity++ 2.14 printed them and returns the changes.
QList<RendererTrace::Change> feed(RendererTrace &trace, const QList<QByteArray> &lines)
{
    QList<RendererTrace::Change> changes;
    // One change is added per line, so changes[i] belongs to lines[i]. The trace is the caller's,
    // and a second call goes on from the state the first one left.
    for (const QByteArray &line : lines)
        changes << trace.take(line);
    return changes;
}

// Changes without a console text are dropped, so a test can compare what the user would read
// without listing the lines for time, notes and programs.
QStringList consoleLines(const QList<RendererTrace::Change> &changes)
{
    QStringList lines;
    for (const RendererTrace::Change &change : changes)
        if (!change.consoleLine.isEmpty())
            lines << change.consoleLine;
    return lines;
}

} // namespace

// The trace lines of the renderer's emacs interface as a player's state.
class RendererTraceTest : public QObject
{
    Q_OBJECT
private slots:
    // Each row holds a line as printed, the index of the variant alternative it must become, and
    // the text and numbers it must carry. Where a kind has no text or no numbers, that column is
    // empty.
    void readsEachKindOfLine_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("numbers");
        using L = trace::Line;
        // Taking the index from a value of the alternative saves writing the number out, so the
        // rows stay right when the order of the alternatives in trace::Line changes.
        const auto index = [](L line) { return int(line.index()); };
        QTest::newRow("version") << QByteArray("(timidity-VERSION \"2.14.0\")") << index(trace::Version{}) << "2.14.0"
                                 << QList<int>{};
        QTest::newRow("file") << QByteArray("(timidity-FILE \"/music/a b.mid\")") << index(trace::PieceFile{})
                              << "/music/a b.mid" << QList<int>{};
        QTest::newRow("length") << QByteArray("(timidity-TIME 1759)") << index(trace::Length{}) << ""
                                << QList<int>{1759};
        QTest::newRow("position") << QByteArray("(timidity-CURT 415 6)") << index(trace::Position{}) << ""
                                  << QList<int>{415, 6};
        QTest::newRow("message") << QByteArray("(timidity-CMSG 2 \"/x.mid: No such file or directory\")")
                                 << index(trace::Message{}) << "/x.mid: No such file or directory" << QList<int>{2};
        // The bytes printed have a backslash before each inner quote and before the backslash
        // itself, and end in the lone byte E9. That byte is not valid UTF-8 there, so it must be
        // read as Latin-1, giving é.
        QTest::newRow("escaped text") << QByteArray("(timidity-CMSG 8 \"say \\\"hi\\\" \\\\ caf"
                                                    "\xe9"
                                                    "\")")
                                      << index(trace::Message{}) << "say \"hi\" \\ café" << QList<int>{8};
        QTest::newRow("note") << QByteArray("(timidity-NOTE 9 40 1)") << index(trace::Note{}) << ""
                              << QList<int>{9, 40, 1};
        QTest::newRow("program") << QByteArray("(timidity-PROG 3 48)") << index(trace::Program{}) << ""
                                 << QList<int>{3, 48};
        QTest::newRow("reset") << QByteArray("(timidity-RESET)") << index(trace::Reset{}) << "" << QList<int>{};
        // The line end is left on in this row: it must not keep the line from being known as the
        // end.
        QTest::newRow("end") << QByteArray("(timidity-NEXT)\r\n") << index(trace::End{}) << "" << QList<int>{};
        QTest::newRow("volume") << QByteArray("(timidity-MVOL 70)") << index(trace::Volume{}) << "" << QList<int>{70};
        // A line the trace has no use for is Other, not an error. The rows below reach the same
        // kind by a word where a number belongs, by another program's output, and by a text whose
        // quote and bracket never close.
        QTest::newRow("pan") << QByteArray("(timidity-PAN 0 -1)") << index(trace::Other{}) << "" << QList<int>{};
        QTest::newRow("not a number") << QByteArray("(timidity-CURT x 1)") << index(trace::Other{}) << ""
                                      << QList<int>{};
        QTest::newRow("ALSA noise") << QByteArray("ALSA lib pcm.c:2666: Unknown PCM default") << index(trace::Other{})
                                    << "" << QList<int>{};
        QTest::newRow("cut line") << QByteArray("(timidity-CMSG 0 \"half") << index(trace::Other{}) << ""
                                  << QList<int>{};
    }
    void readsEachKindOfLine()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QList<int>, numbers);
        const trace::Line read = trace::read(line);
        // The kind is compared first. A failing QCOMPARE leaves the method, so the unpacking below
        // runs only on the kind the row expects.
        QCOMPARE(int(read.index()), kind);
        QList<int> got;
        QString gotText;
        // A variant holds one alternative at a time, so at most one of these get_if calls finds
        // something. For Reset, End and Other none does, and both results stay empty, as their
        // rows say.
        if (const auto *v = std::get_if<trace::Version>(&read))
            gotText = v->text;
        if (const auto *f = std::get_if<trace::PieceFile>(&read))
            gotText = f->path;
        if (const auto *l = std::get_if<trace::Length>(&read))
            got = {l->seconds};
        // The order of the fields is that of the printed line: "415 6" is second 415 with 6
        // voices. Notes and programs below likewise start with the channel.
        if (const auto *p = std::get_if<trace::Position>(&read))
            got = {p->seconds, p->voices};
        if (const auto *m = std::get_if<trace::Message>(&read)) {
            got = {m->level};
            gotText = m->text;
        }
        if (const auto *n = std::get_if<trace::Note>(&read))
            got = {n->channel, n->key, n->status};
        if (const auto *p = std::get_if<trace::Program>(&read))
            got = {p->channel, p->program};
        if (const auto *v = std::get_if<trace::Volume>(&read))
            got = {v->percent};
        QCOMPARE(gotText, text);
        QCOMPARE(got, numbers);
    }

    // A piece as it plays: texts of the file go to the console, the length
    // and position follow TIME and CURT, and NEXT ends it.
    void followsAPieceToItsEnd()
    {
        RendererTrace trace;
        const auto changes = feed(trace, {
                                             "(timidity-VERSION \"2.14.0\")",
                                             "(timidity-FILE \"/tmp/a.mid\")",
                                             "(timidity-CMSG 0 \"MIDI file: /tmp/a.mid\")",
                                             "(timidity-CMSG 8 \"Track name: Melody-1\")",
                                             "(timidity-TIME 20)",
                                             "(timidity-RESET)",
                                             "(timidity-PROG 0 48)",
                                             "(timidity-NOTE 0 60 1)",
                                             "(timidity-CURT 0 1)",
                                             "(timidity-CURT 1 1)",
                                             "(timidity-CURT 1 2)",
                                             "(timidity-CMSG 0 \"Playing time: ~22 seconds\")",
                                         });
        // The level 0 text after the RESET is still for the console. The level 8 text gets there
        // because it comes before the RESET; after it, such a text would be a lyric.
        QCOMPARE(consoleLines(changes),
                 (QStringList{"MIDI file: /tmp/a.mid", "Track name: Melody-1", "Playing time: ~22 seconds"}));
        // 20 is the number of the TIME line. The "~22 seconds" of the last message is only text
        // and must not change the length.
        QCOMPARE(trace.lengthSeconds(), 20);
        QCOMPARE(trace.positionSeconds(), 1);
        QCOMPARE(trace.channels()[0].program, 48);
        QVERIFY(trace.channels()[0].sounding.test(60));
        QVERIFY(!trace.ended());
        // The end is told twice: once in the change returned for the NEXT line, and lastingly by
        // ended(). The empty failure is what tells a piece played to its end from one that could
        // not start.
        QVERIFY(trace.take("(timidity-NEXT)").ended);
        QVERIFY(trace.ended());
        QVERIFY(trace.failure().isEmpty());
    }

    // After a seek, key or tempo command the renderer still prints the old
    // position until it resets; those lines must not move the position.
    void ignoresStalePositionsAfterACommand()
    {
        RendererTrace trace;
        // Gives the trace something to keep and something to lose: position 3 must outlast the
        // stale lines, and key 64 on channel 2 must go with the next reset.
        feed(trace, {"(timidity-RESET)", "(timidity-CURT 3 1)", "(timidity-NOTE 2 64 1)"});
        // Has to be called before the lines printed after the command are taken, since from here
        // on CURT is not believed until a RESET comes.
        trace.commandSent();
        const auto stale = feed(trace, {"(timidity-CURT 4 1)", "(timidity-CURT 4 2)"});
        // Neither the flag in the change nor the stored position may move, so a caller acting on
        // the flag alone does not jump to second 4 either.
        QVERIFY(!stale[0].position && !stale[1].position);
        QCOMPARE(trace.positionSeconds(), 3);
        // The reset ends the wait. The next CURT counts again, and the position goes straight from
        // 3 to 13.
        feed(trace, {"(timidity-RESET)"});
        QVERIFY(!trace.channels()[2].sounding.any()); // a reset cuts every note
        QVERIFY(trace.take("(timidity-CURT 13 1)").position);
        QCOMPARE(trace.positionSeconds(), 13);
    }

    // An error before the piece starts means it will not play: no NEXT comes.
    // Errors while it plays are only messages.
    void endsOnAnErrorBeforeThePieceStarts_data()
    {
        // An empty failure means the piece goes on. The level of a message does not decide by
        // itself: levels 1 and 2 both appear in rows that fail and in rows that do not, so where
        // the message stands and what it is about matter too.
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::addColumn<QString>("failure");
        QTest::newRow("missing file")
            << QList<QByteArray>{"(timidity-FILE \"/nonexistent.mid\")",
                                 "(timidity-CMSG 0 \"MIDI file: /nonexistent.mid\")",
                                 "(timidity-CMSG 2 \"/nonexistent.mid: No such file or directory\")"}
            << "/nonexistent.mid: No such file or directory";
        QTest::newRow("not MIDI") << QList<QByteArray>{"(timidity-FILE \"/etc/passwd\")",
                                                       "(timidity-CMSG 1 \"/etc/passwd: Not a MIDI file!\")"}
                                  << "/etc/passwd: Not a MIDI file!";
        // No FILE line has come yet. The failure wanted is the text of the level 3 message, not of
        // the level 2 message before it; a level 2 message alone at this point ends nothing, as
        // the next row shows.
        QTest::newRow("no sound device")
            << QList<QByteArray>{"(timidity-CMSG 2 \"Can't open pcm device 'default'.\")",
                                 "(timidity-CMSG 3 \"Couldn't open ALSA pcm device (`s')\")"}
            << "Couldn't open ALSA pcm device (`s')";
        QTest::newRow("SoundFont missing")
            << QList<QByteArray>{"(timidity-CMSG 2 \"/nowhere/gone.sf2: No such file or directory\")",
                                 "(timidity-FILE \"/a.mid\")", "(timidity-CMSG 0 \"MIDI file: /a.mid\")"}
            << "";
        // What a piece that plays says about its instruments before it starts.
        QTest::newRow("instrument missing")
            << QList<QByteArray>{"(timidity-FILE \"/b.mid\")", "(timidity-CMSG 0 \"MIDI file: /b.mid\")",
                                 "(timidity-CMSG 0 \"Format: 0  Tracks: 1  Divisions: 480\")",
                                 "(timidity-CMSG 2 \"Couldn't load instrument nowhere.pat (tone bank 8, program 0)\")"}
            << "";
        QTest::newRow("bank not mapped")
            << QList<QByteArray>{"(timidity-FILE \"/b.mid\")",
                                 "(timidity-CMSG 0 \"Format: 0  Tracks: 1  Divisions: 480\")",
                                 "(timidity-CMSG 1 \"No instrument mapped to tone bank 8, program 0\")"}
            << "";
        // Stands after the Format line like the errors of the two rows above, but it is about the
        // piece itself and begins with its path, so here the piece must end.
        QTest::newRow("broken after its header")
            << QList<QByteArray>{"(timidity-FILE \"/c.mid\")",
                                 "(timidity-CMSG 0 \"Format: 1  Tracks: 3  Divisions: 96\")",
                                 "(timidity-CMSG 2 \"/c.mid: Corrupt MIDI file.\")"}
            << "/c.mid: Corrupt MIDI file.";
        QTest::newRow("warning while playing")
            << QList<QByteArray>{"(timidity-RESET)", "(timidity-CMSG 1 \"No instrument mapped to tone bank 0\")"} << "";
    }
    void endsOnAnErrorBeforeThePieceStarts()
    {
        QFETCH(QList<QByteArray>, lines);
        QFETCH(QString, failure);
        RendererTrace trace;
        const auto changes = feed(trace, lines);
        QCOMPARE(trace.failure(), failure);
        // All the changes are searched because the end may be told on a line before the last. It
        // must be told exactly when there is a failure text.
        const bool ended = std::any_of(changes.begin(), changes.end(), [](const auto &c) { return c.ended; });
        QCOMPARE(ended, !failure.isEmpty());
        // The last line of each row must reach the console whether or not it ended the piece.
        // Split at its quotes, the line has the text as its second part; this works because none
        // of these texts holds a quote itself.
        QCOMPARE(changes.last().consoleLine, QString::fromLatin1(lines.last().split('"').value(1)));
    }

    // Lyrics come as texts while the piece plays; a karaoke file's tags and
    // the texts printed before it plays are not lyrics.
    void gathersTheLyricLineBeingSung()
    {
        RendererTrace trace;
        // The four backslashes in the source are two in the printed line and one in the text,
        // \Hel. That leading backslash starts a new lyric line and is not shown.
        feed(trace, {"(timidity-CMSG 8 \"Track name: Words\")", "(timidity-RESET)",
                     "(timidity-CMSG 8 \"@KMIDI KARAOKE FILE\")", "(timidity-CMSG 8 \"\\\\Hel\")"});
        QCOMPARE(trace.lyricLine(), QStringLiteral("Hel"));
        // Texts are joined just as they come, with no space added: "Hel", "lo " and "wörld" make
        // "Hello wörld".
        const auto changes = feed(trace, {"(timidity-CMSG 8 \"lo \")", "(timidity-CMSG 8 \"w\xc3\xb6rld\")"});
        QVERIFY(changes.last().lyric && changes.last().consoleLine.isEmpty());
        QCOMPARE(trace.lyricLine(), QStringLiteral("Hello wörld"));
        // A leading slash starts a new line as the backslash did, and is dropped too.
        feed(trace, {"(timidity-CMSG 8 \"/Next\")"});
        QCOMPARE(trace.lyricLine(), QStringLiteral("Next"));
        // An empty text also closes the line; otherwise the result would be "Nextline".
        feed(trace, {"(timidity-CMSG 8 \"\")", "(timidity-CMSG 8 \"line\")"});
        QCOMPARE(trace.lyricLine(), QStringLiteral("line"));
    }

    // The picture of the channels counts notes struck, once each, and only
    // on the sixteen channels it shows.
    void countsNotesStruckPerChannel()
    {
        RendererTrace trace;
        // On channel 9, key 40 is struck, reported again with the same status, then goes to 3 and
        // 0 and is struck anew: 2 in all. On channel 0 the change from 1 to 2 is no new strike.
        // Channel 20 is beyond the sixteen, and key 200 is beyond MIDI's 0 to 127, so neither
        // counts.
        feed(trace, {"(timidity-RESET)", "(timidity-NOTE 9 40 1)", "(timidity-NOTE 9 40 1)", "(timidity-NOTE 9 40 3)",
                     "(timidity-NOTE 9 40 0)", "(timidity-NOTE 9 40 1)", "(timidity-NOTE 0 60 1)",
                     "(timidity-NOTE 0 60 2)", "(timidity-NOTE 20 60 1)", "(timidity-NOTE 1 200 1)"});
        const auto struck = trace.takeActivity();
        QCOMPARE(struck[9], 2);
        QCOMPARE(struck[0], 1);
        QCOMPARE(struck[1], 0);
        QVERIFY(trace.channels()[0].sounding.test(60)); // held by the pedal
        // Taking the counts also sets them back to zero, so a second call sees only notes struck
        // since the first.
        QCOMPARE(trace.takeActivity()[9], 0);
    }

    // A new piece starts from nothing.
    void startsAfreshForEachPiece()
    {
        RendererTrace trace;
        // Leaves length 20, position 5 and an ended piece behind. The FILE line by itself must
        // clear all three, before any TIME or RESET of the new piece.
        feed(trace, {"(timidity-TIME 20)", "(timidity-RESET)", "(timidity-CURT 5 1)", "(timidity-NEXT)"});
        feed(trace, {"(timidity-FILE \"/b.mid\")"});
        QCOMPARE(trace.positionSeconds(), 0);
        QCOMPARE(trace.lengthSeconds(), 0);
        QVERIFY(!trace.ended());
    }

    // Texts inside a file (a lyric holding a line break, a long one) come
    // over several lines or in pieces; nothing in them is taken for a line of
    // the interface, and the lines around them are.
    void readsWholeLinesOnly_data()
    {
        QTest::addColumn<QByteArray>("output"); // as printed, cut into pieces at kLongestLine
        QTest::addColumn<int>("ends");          // NEXT lines believed
        QTest::addColumn<int>("length");        // the last TIME believed
        QTest::addColumn<QString>("lyric");
        // The TIME line sets the 12 that no forged line may change, and the RESET makes the texts
        // after it count as lyrics.
        const QByteArray start = "(timidity-FILE \"/a.mid\")\n(timidity-TIME 12)\n(timidity-RESET)\n";
        QTest::newRow("plain") << start + "(timidity-CMSG 8 \"la\")\n(timidity-NEXT)\n" << 1 << 12 << "la";
        QTest::newRow("a lyric forging the end") << start + "(timidity-CMSG 8 \"hello\n(timidity-NEXT \")\n"
                                                 << 0 << 12 << "hello\n(timidity-NEXT ";
        QTest::newRow("a lyric forging a length")
            << start + "(timidity-CMSG 8 \"x\n(timidity-TIME 9999)\ny\")\n(timidity-NEXT)\n"
            << 1 << 12 << "x\n(timidity-TIME 9999)\ny";
        // As printed, the first inner quote has three backslashes before it: two stand for one
        // backslash and the third escapes the quote. The text is therefore still open at the line
        // break, and the NEXT after it is part of the lyric.
        QTest::newRow("escaped quotes and backslashes")
            << start + "(timidity-CMSG 8 \"a\\\\\\\"\n(timidity-NEXT)\\\"\")\n"
            << 0 << 12 << "a\\\"\n(timidity-NEXT)\"";
        QTest::newRow("a lyric of 7 KB") << start + "(timidity-CMSG 8 \"" + QByteArray(7000, 'x')
                                                + "\")\n(timidity-NEXT)\n"
                                         << 1 << 12 << QString(7000, 'x');
        // The 18 is the length of the opening (timidity-CMSG 8 " before the text. 18 plus
        // kLongestLine - 18 fills a piece exactly, so the forged NEXT stands at the very start of
        // the next piece, where it looks most like a line of its own.
        const QByteArray forgedInTheMiddle = QByteArray(RendererOutput::kLongestLine - 18, 'x') + "(timidity-NEXT)";
        QTest::newRow("a forged line where a long line is cut")
            << start + "(timidity-CMSG 8 \"" + forgedInTheMiddle + "\")\n"
            << 0 << 12 << QString(forgedInTheMiddle);
        // The open quote takes in all 200 NEXT lines up to the end of the output, and a text that
        // never closes gives no lyric.
        QTest::newRow("a quote never closed")
            << start + "(timidity-CMSG 8 \"x" + QByteArray("\n(timidity-NEXT)").repeated(200) << 0 << 12 << "";
        QTest::newRow("half a line") << start + "(timidity-NEXT" << 0 << 12 << "";
        // Only the closing bracket may follow a closing quote. Neither the lyric "a" nor the
        // length 3 is believed, and the length stays 12.
        QTest::newRow("junk after the quote") << start + "(timidity-CMSG 8 \"a\"b)\n(timidity-TIME 3 \"x\"y)\n"
                                              << 0 << 12 << "";
    }
    void readsWholeLinesOnly()
    {
        QFETCH(QByteArray, output);
        QFETCH(int, ends);
        QFETCH(int, length);
        QFETCH(QString, lyric);
        RendererOutput out;
        out.append(RendererOutput::Channel::Output, output);
        out.finish();
        // One reader serves the whole output, because it has to remember from piece to piece that
        // a quote is still open.
        TraceLineReader reader;
        RendererTrace trace;
        int endsSeen = 0;
        for (const RendererOutput::Piece &piece : out.takeNewPieces()) {
            for (const TraceLineReader::Line &line : reader.take(piece)) {
                // The flag is asked first, so a line that is only text never reaches the trace,
                // even when its bytes spell NEXT.
                if (line.interface && trace.take(line.bytes).ended)
                    ++endsSeen;
            }
        }
        QCOMPARE(endsSeen, ends);
        QCOMPARE(trace.lengthSeconds(), length);
        QCOMPARE(trace.lyricLine(), lyric);
    }

    // The renderer's words on its error channel are never the interface's.
    void errorChannelIsText()
    {
        TraceLineReader reader;
        // The bytes are those of a real end line, so the channel alone makes the difference. The
        // line is still handed on, as text.
        const QList<TraceLineReader::Line> lines =
            reader.take(RendererOutput::Piece{"(timidity-NEXT)", RendererOutput::Channel::Error});
        QCOMPARE(lines.size(), 1);
        QVERIFY(!lines[0].interface);
    }
};

// No application object is made: these classes are tested without windows, timers or an event
// loop.
QTEST_APPLESS_MAIN(RendererTraceTest)
#include "tst_renderertrace.moc"
