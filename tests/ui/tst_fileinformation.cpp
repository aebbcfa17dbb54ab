/*
 * Runs the main window on files written to a ProgramDir and checks what it tells about them: a
 * dialog of captions and values for a readable MIDI file, a single message and no dialog for an
 * unreadable one. ScriptedDialogs stands in place before the window starts, and its shown list
 * tells the tests which messages came up. The last test needs no window: it fills a
 * MidiInformation by hand and compares the text made from it.
 */
#include "common/Controls.h"
#include "common/MidiFixture.h"
#include "common/ProgramDir.h"
#include "common/ScriptedDialogs.h"
#include "playback/RendererSession.h"
#include "ui/FileInformation.h"

#include <QAction>
#include <QLabel>
#include <QtTest>

// File > Information and a double click on the file's name show what the
// loaded file says about itself, in the language shown.
class FileInformationTest : public QObject
{
    Q_OBJECT
private slots:
    void showsWhatTheLoadedFileSays_data()
    {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("instruments");
        QTest::addColumn<QString>("tracks");
        QTest::newRow("English") << false << "1: String Ensemble 1"
                                 << "Tracks";
        QTest::newRow("Chinese") << true << "1: 弦乐合奏 1"
                                 << "音轨数";
    }
    void showsWhatTheLoadedFileSays()
    {
        QFETCH(bool, chinese);
        QFETCH(QString, instruments);
        QFETCH(QString, tracks);
        ScriptedDialogs dialogs;
        ProgramDir dir;
        // 48 counts from zero, as MIDI programs do: it is String Ensemble 1, the name both data
        // rows expect on channel 1.
        QVERIFY(writeTestMidi(dir.path("strings.mid"), 48));
        auto window = dir.startWindow();
        chinese ? window->MenuItem24Click() : window->MenuItem23Click();
        QAction *information = action(window, "MenuItemInformation");
        // The action must start disabled and become enabled by the load; trigger() on a disabled
        // action would do nothing.
        QVERIFY(!information->isEnabled());
        window->commands().loadNamedFile(dir.path("strings.mid"));
        QVERIFY(information->isEnabled());
        information->trigger();
        auto *shown = window->findChild<QDialog *>("FileInformation");
        QVERIFY(shown && shown->isVisible());
        QStringList captions;
        QStringList values;
        // Values are known by their object name, captions by having a buddy; other labels are
        // passed over.
        for (QLabel *value : shown->findChildren<QLabel *>()) {
            if (value->objectName().startsWith("InformationValue"))
                values << value->text();
            else if (value->buddy())
                captions << value->text();
        }
        // The match is on the whole text, so a second instrument line in the same value would fail
        // here.
        QVERIFY2(values.contains(instruments), qPrintable(values.join('|')));
        QVERIFY2(captions.contains(tracks), qPrintable(captions.join('|')));
        QVERIFY(dialogs.shown.isEmpty());
        shown->close();
    }

    // A file that is no MIDI file says so; a double click on the name opens it too.
    void aFileThatIsNoMidiFileSaysSo()
    {
        ScriptedDialogs dialogs;
        ProgramDir dir;
        dir.writeFile("noise.mid", "not a MIDI file at all");
        auto window = dir.startWindow();
        window->MenuItem23Click();
        window->commands().loadNamedFile(dir.path("noise.mid"));
        QTest::mouseDClick(label(window, "StaticText1"), Qt::LeftButton);
        // One message for the load and the double click together.
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY2(dialogs.shown[0].endsWith("noise.mid\" cannot be read as a MIDI file."), qPrintable(dialogs.shown[0]));
        QVERIFY(!window->findChild<QDialog *>("FileInformation"));
    }

    // Every row a fact the file holds; a drum channel names its kit.
    void rowsNameWhatIsThere()
    {
        MidiInformation information;
        information.format = 1;
        information.tracks = 3;
        information.ticksPerQuarter = 96;
        // The index is the channel from zero, so programs[0] prints as "1:" and programs[9] as
        // "10:", where 25 names a drum kit instead of a melodic instrument. Channels left empty
        // give no line.
        information.programs[0] = {0, 40};
        information.programs[9] = {25};
        const QStringList lines = instrumentLines(information, Language::english());
        QCOMPARE(lines, (QStringList{"1: Acoustic Grand Piano, Violin", "10: TR-808 Kit"}));
        QStringList captions;
        for (const auto &[caption, value] : informationRows(information, Language::english()))
            captions << caption;
        // Length and Lyrics are listed although the test sets neither.
        QCOMPARE(captions, (QStringList{"Format", "Tracks", "Division", "Length", "Lyrics", "Instruments"}));
    }
};

QTEST_MAIN(FileInformationTest)
#include "tst_fileinformation.moc"
