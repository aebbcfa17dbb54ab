/*
 * Drives the SoundFont list dialog TForm2 through its buttons and checks both the rows it shows
 * and the timidity.cfg it writes. The list is the file turned upside down: the last soundfont line
 * is the top row, and OK turns the rows back. Showing the form rereads the file, edits stay in the
 * form, and only OK saves them. So tests write the file before show(), queue file dialog answers
 * before clicking Add, and read the file after OK.
 */
#include "common/ScriptedDialogs.h"
#include "platform/FileNames.h"
#include "platform/TextFiles.h"
#include "settings/PlayerSettings.h"
#include "soundfont/RendererConfig.h"
#include "soundfont/SoundFontSetup.h"
#include "ui/TForm2.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// A relative name, valid only while the working directory is the one that init() sets.
const QString configFile = QStringLiteral("timidity.cfg");

// Returns the rows from top to bottom, which is the reverse of the file's order.
QStringList rows(const TForm2 &form)
{
    QStringList shown;
    for (int row = 0; row < form.ListBox1->count(); ++row)
        shown << form.ListBox1->item(row)->text();
    return shown;
}

// Numbers start at 1: numberedPaths(3) gives /fonts/1.sf2, /fonts/2.sf2 and /fonts/3.sf2, in file
// order.
QStringList numberedPaths(int count)
{
    QStringList paths;
    for (int i = 1; i <= count; ++i)
        paths << QStringLiteral("/fonts/%1.sf2").arg(i);
    return paths;
}

} // namespace

// Every test runs in a fresh temporary program directory, which is also the
// working directory, so the test names timidity.cfg by its bare name.
class AdvancedDialogTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again before each data row. The order
    // matters: the setup object takes the settings and the form takes the setup object, so each
    // must exist before the next.
    void init()
    {
        directory = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir::setCurrent(directory->path()));
        script = std::make_unique<ScriptedDialogs>();
        settings = std::make_unique<PlayerSettings>(directory->path());
        soundFonts = std::make_unique<SoundFontSetup>(directory->path(), *settings, QString());
        form = std::make_unique<TForm2>(*soundFonts);
    }
    // Takes the objects down in the reverse order of init(), so that none outlives something it
    // was given. The working directory moves away first because some systems refuse to delete a
    // directory in use.
    void cleanup()
    {
        form.reset();
        soundFonts.reset();
        settings.reset();
        script.reset();
        QDir::setCurrent(QDir::tempPath());
        directory.reset();
    }

    // The file order A, B, C appears as C, B, A, and nothing is selected at first, which the edit
    // buttons treat as the bottom row.
    void showsTheLastLineOnTop()
    {
        writeRendererConfig(configFile, {"A", "B", "C"});
        form->show();
        QCOMPARE(form->windowTitle(), QString("Advanced Sound Font Settings"));
        QCOMPARE(form->size(), QSize(350, 258));
        QCOMPARE(rows(*form), (QStringList{"C", "B", "A"}));
        QVERIFY(form->ListBox1->selectedItems().isEmpty());
    }

    // A SoundFont whose name is not UTF-8 shows readably; OK writes its bytes back.
    void aNameThatIsNotUtf8ShowsReadablyAndKeepsItsBytes()
    {
        // The byte E9 is not valid UTF-8 here. The row shows it as a proper é, so the form must
        // keep the original path apart from the displayed text to write the same byte back.
        writeRendererConfig(configFile, {"A", decodeFileName("/f/caf\xe9.sf2")});
        form->show();
        QCOMPARE(rows(*form), (QStringList{QString::fromUtf8("/f/caf\xc3\xa9.sf2"), "A"}));
        form->Button6->click();
        QVERIFY(readWholeFile(configFile).contains("\r\nsoundfont /f/caf\xe9.sf2\r\n"));
    }

    // The top row becomes the last soundfont line. The blank in the folder name must come through
    // the write and the reread.
    void addPutsTheFileOnTopAndOkWritesItLast()
    {
        writeRendererConfig(configFile, {"A", "B", "C"});
        form->show();
        script->fileAnswers << "/home/u/My Fonts/new.sf2";
        form->Button1->click();
        QCOMPARE(script->fileDialogTitles, QStringList{"Open Sound Font file"});
        QCOMPARE(rows(*form), (QStringList{"/home/u/My Fonts/new.sf2", "C", "B", "A"}));

        form->Button6->click();
        QVERIFY(form->isHidden());
        QCOMPARE(readSoundFontPaths(configFile), (QStringList{"A", "B", "C", "/home/u/My Fonts/new.sf2"}));
    }

    // The ending must be .sf2 or .SF2 exactly; a mixed case such as .Sf2 is not accepted. An empty
    // answer stands for a cancelled dialog.
    void addTakesOnlySoundFontEndings_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("added");
        QTest::newRow("lower case") << "/f/a.sf2" << true;
        QTest::newRow("upper case") << "/f/a.SF2" << true;
        QTest::newRow("mixed case") << "/f/a.Sf2" << false;
        QTest::newRow("other ending") << "/f/a.sf2.txt" << false;
        QTest::newRow("cancelled") << "" << false;
    }
    void addTakesOnlySoundFontEndings()
    {
        QFETCH(QString, chosen);
        QFETCH(bool, added);
        writeRendererConfig(configFile, {"A"});
        form->show();
        script->fileAnswers << chosen;
        form->Button1->click();
        const QStringList expected = added ? QStringList{chosen, "A"} : QStringList{"A"};
        QCOMPARE(rows(*form), expected);
        // A wrong ending is ignored without a message, just like a cancelled dialog.
        QVERIFY(script->shown.isEmpty());
    }

    void addRefusesPathsTheRendererWouldMisread_data()
    {
        QTest::addColumn<QString>("chosen");
        // Both paths end in .sf2, so the ending check lets them pass and the refusal must come
        // from their content. The line break here would start a second soundfont line in the file.
        QTest::newRow("line break") << "/f/a\nsoundfont b.sf2";
        // The first word of this path ends in a bar, and the blank after it separates it from the
        // accepted ending.
        QTest::newRow("command word") << "/f/evil.sh| x.sf2";
    }
    void addRefusesPathsTheRendererWouldMisread()
    {
        QFETCH(QString, chosen);
        writeRendererConfig(configFile, {"A"});
        form->show();
        script->fileAnswers << chosen;
        form->Button1->click();
        QCOMPARE(rows(*form), QStringList{"A"});
        // Unlike a wrong ending, this refusal is reported, with a message that contains the chosen
        // path.
        QCOMPARE(script->shown, QStringList{unsafeSoundFontPathMessage(chosen)});
    }

    // Rows count from 0 at the top; -1 is no selection.
    void editsTheSelectedOrBottomRow_data()
    {
        // file and written are in file order, while selectedRow counts rows as shown, so row 0 is
        // the last entry of file.
        QTest::addColumn<QStringList>("file");
        QTest::addColumn<int>("selectedRow");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("written");

        const QStringList abc{"A", "B", "C"};
        // The file A, B, C shows as C, B, A. Moving B up gives B, C, A, which is written as A, C,
        // B.
        QTest::newRow("Up on B") << abc << 1 << "Up" << QStringList{"A", "C", "B"};
        QTest::newRow("Down on B") << abc << 1 << "Down" << QStringList{"B", "A", "C"};
        QTest::newRow("Remove B") << abc << 1 << "Remove" << QStringList{"A", "C"};
        QTest::newRow("Up on the top row") << abc << 0 << "Up" << abc;
        QTest::newRow("Down on the bottom row") << abc << 2 << "Down" << abc;
        QTest::newRow("Remove the top row") << abc << 0 << "Remove" << QStringList{"A", "B"};
        // With no selection the buttons act on the bottom row, which is the first line of the
        // file: here A goes.
        QTest::newRow("Remove, nothing selected") << abc << -1 << "Remove" << QStringList{"B", "C"};
        QTest::newRow("Up, nothing selected") << abc << -1 << "Up" << QStringList{"B", "A", "C"};
        QTest::newRow("Down, nothing selected") << abc << -1 << "Down" << abc;
        // An empty list has no bottom row to fall back on, so the buttons must do nothing.
        QTest::newRow("Remove on an empty list") << QStringList{} << -1 << "Remove" << QStringList{};
        QTest::newRow("Up on an empty list") << QStringList{} << -1 << "Up" << QStringList{};
        QTest::newRow("Down on an empty list") << QStringList{} << -1 << "Down" << QStringList{};
        QTest::newRow("Remove the last entry") << QStringList{"A"} << -1 << "Remove" << QStringList{};
    }
    void editsTheSelectedOrBottomRow()
    {
        QFETCH(QStringList, file);
        QFETCH(int, selectedRow);
        QFETCH(QString, button);
        QFETCH(QStringList, written);

        writeRendererConfig(configFile, file);
        form->show();
        if (selectedRow >= 0)
            form->ListBox1->item(selectedRow)->setSelected(true);
        // The caption in the data row must match one of the three buttons, since the helper
        // returns null otherwise.
        buttonCaptioned(button)->click();

        QStringList shownOrder = written;
        std::reverse(shownOrder.begin(), shownOrder.end());
        QCOMPARE(rows(*form), shownOrder);
        // An edit that changed the list clears the selection, so a second click would act on the
        // bottom row and not on the moved entry.
        if (written != file)
            QVERIFY(form->ListBox1->selectedItems().isEmpty());
        form->Button6->click();
        QCOMPARE(readSoundFontPaths(configFile), written);
    }

    void okWithAnEmptyListWritesNoSoundFontLine()
    {
        writeRendererConfig(configFile, {"A"});
        form->show();
        // Nothing is selected, so Remove takes the bottom row, which is the only one.
        form->Button2->click();
        form->Button6->click();
        // What remains is the fixed text around the SoundFont lines, so OK writes a valid file
        // even with nothing to list.
        QCOMPARE(readWholeFile(configFile), QByteArray("dir .\r\ndir .\r\n\r\n\r\n"));
    }

    void cancelKeepsTheFileAndTheNextShowingRereadsIt_data()
    {
        QTest::addColumn<bool>("byTitleBar");
        QTest::newRow("Cancel") << false;
        QTest::newRow("title bar") << true;
    }
    void cancelKeepsTheFileAndTheNextShowingRereadsIt()
    {
        QFETCH(bool, byTitleBar);
        // Mixes LF, CRLF and a lone CR with a comment, another command and a last line without an
        // ending. OK would rewrite all this in its own layout, so an unwanted save could not go
        // unnoticed.
        const QByteArray handWritten = "# mine\nsoundfont A\r\nsoundfont  B opt=1\rdir /x\r\nsoundfont C";
        writeWholeFile(configFile, handWritten);
        form->show();
        // The middle entry is removed and a new one added, so the form differs from the file when
        // it is dismissed.
        form->ListBox1->item(1)->setSelected(true);
        form->Button2->click();
        script->fileAnswers << "/f/new.sf2";
        form->Button1->click();

        // The title bar has to behave as Cancel does: close without saving.
        if (byTitleBar)
            form->close();
        else
            form->Button7->click();
        QVERIFY(form->isHidden());
        QCOMPARE(readWholeFile(configFile), handWritten);

        form->show();
        // Both edits are gone. The second blank after the word soundfont belongs to the path, so
        // the row starts with a blank, and the option text stays in it.
        QCOMPARE(rows(*form), (QStringList{"C", " B opt=1", "A"}));
    }

    void addStopsAtFiftyEntries()
    {
        // One below the limit, so the first Add still fits and the second meets a full list.
        writeRendererConfig(configFile, numberedPaths(TForm2::maxSoundFonts - 1));
        form->show();
        script->fileAnswers << "/f/fiftieth.sf2"
                            << "/f/one too many.sf2";
        form->Button1->click();
        QCOMPARE(form->ListBox1->count(), TForm2::maxSoundFonts);
        QVERIFY(script->shown.isEmpty());

        form->Button1->click();
        QCOMPARE(script->shown, QStringList{"The list is full: at most 50 SoundFonts."});
        // Two answers were queued but only one dialog opened: the limit is checked before the user
        // is asked for a file.
        QCOMPARE(script->fileDialogTitles.size(), 1);
        QCOMPARE(form->ListBox1->count(), TForm2::maxSoundFonts);
        form->Button6->click();
        QCOMPARE(readSoundFontPaths(configFile), numberedPaths(TForm2::maxSoundFonts - 1) << "/f/fiftieth.sf2");
    }

    // The limit of 50 holds for adding only: a file with 60 entries is shown in full, can be
    // reordered and is written back in full.
    void aLongerFileLosesNothingOnOk()
    {
        const QStringList sixty = numberedPaths(60);
        writeRendererConfig(configFile, sixty);
        form->show();
        QCOMPARE(form->ListBox1->count(), 60);
        QCOMPARE(form->ListBox1->item(0)->text(), sixty.last());

        form->Button1->click();
        QCOMPARE(script->shown, QStringList{"The list is full: at most 50 SoundFonts."});
        form->Button4->click(); // moves nothing: no selection means the bottom row
        // Row 0 is the last file entry, /fonts/60.sf2. Moving it down one row puts it before
        // /fonts/59.sf2 in the file, hence the swap of indexes 58 and 59 below.
        form->ListBox1->item(0)->setSelected(true);
        form->Button4->click();
        form->Button6->click();
        QStringList expected = sixty;
        expected.swapItemsAt(58, 59);
        QCOMPARE(readSoundFontPaths(configFile), expected);
    }

    void failedOkKeepsTheWindowOpen_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("unwritable");
        QTest::newRow("file cannot be written") << QByteArray("soundfont A\r\n") << true;
        // The file can be written here, but its second path ends in a bar. Loading accepts the
        // line; OK refuses to write it.
        QTest::newRow("hand-written command line") << QByteArray("soundfont A\r\nsoundfont /tmp/evil.sh|\r\n") << false;
    }
    void failedOkKeepsTheWindowOpen()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, unwritable);
        writeWholeFile(configFile, file);
        form->show();
        if (unwritable) {
            // A directory in the file's place cannot be replaced, even by root.
            QVERIFY(QFile::remove(configFile));
            QVERIFY(QDir().mkdir(configFile));
        }
        form->Button6->click();
        QCOMPARE(script->shown.size(), 1);
        // The window stays open after the single message, so the user's edits are not lost.
        QVERIFY(form->isVisible());
        // Only this case still has a file to compare; in the other one a directory stands in its
        // place.
        if (!unwritable)
            QCOMPARE(readWholeFile(configFile), file);
    }

    void missingFileShowsAMessageAndAnEmptyList()
    {
        // The first showing fills the list with A, so an empty list later proves that the failed
        // read cleared the old row.
        writeRendererConfig(configFile, {"A"});
        form->show();
        form->hide();
        QVERIFY(QFile::remove(configFile));
        form->show();
        QCOMPARE(script->shown.size(), 1);
        QVERIFY(script->shown.first().contains(configFile));
        QCOMPARE(form->ListBox1->count(), 0);
        // The form's own count must follow the visible list down to 0.
        QCOMPARE(form->sf2PathCount(), 0);
    }

private:
    // Finds an edit button by its visible caption, so the data rows can say Up, Down or Remove.
    // Returns null when none matches.
    QPushButton *buttonCaptioned(const QString &caption) const
    {
        for (QPushButton *button : {form->Button2, form->Button3, form->Button4}) {
            if (button->text() == caption)
                return button;
        }
        return nullptr;
    }

    // Declared in the order they are built. Members are destroyed in reverse, so the form goes
    // first and the directory last, even where cleanup() has not run.
    std::unique_ptr<QTemporaryDir> directory;
    std::unique_ptr<ScriptedDialogs> script;
    std::unique_ptr<PlayerSettings> settings;
    std::unique_ptr<SoundFontSetup> soundFonts;
    std::unique_ptr<TForm2> form;
};

// The dialog is a real widget, so a full QApplication is needed.
QTEST_MAIN(AdvancedDialogTest)
#include "tst_advanceddialog.moc"
