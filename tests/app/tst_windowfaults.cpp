// Faults once seen in the main window, each with the check that catches it.
#include "app/Application.h"
#include "settings/PlayerSettings.h"
#include "common/Controls.h"
#include "common/ProgramDir.h"
#include "common/ScriptedDialogs.h"
#include "platform/ProcessTable.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QWindow>
#include <QtTest>

namespace {

// A spot of the window's own surface, away from every control.
QColor surfaceColour(TForm1 &window)
{
    const QImage picture = window.grab().toImage();
    return picture.pixelColor(window.width() - 3, window.height() - 3);
}

} // namespace

class WindowFaultsTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { ProcessTable::killAllNamed("timidity.exe"); }

    // The glass frame leaves the window see-through; a skin chosen later
    // paints its own background again.
    void aSkinAfterTheGlassFramePaintsItsColours_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::newRow("Default Skin") << "MenuItem29";
        QTest::newRow("Silly XP Skin") << "MenuItem21";
        QTest::newRow("Nocta Dark") << "MenuItem27";
    }
    void aSkinAfterTheGlassFramePaintsItsColours()
    {
        QFETCH(QString, skin);
        ProgramDir dir;
        auto window = dir.startWindow();
        // What the glass frame does where a compositor runs.
        window->setAttribute(Qt::WA_TranslucentBackground);
        QPalette seeThrough = window->palette();
        seeThrough.setColor(QPalette::Window, QColor(255, 0, 255, 0));
        window->setPalette(seeThrough);
        window->show();
        QCOMPARE(surfaceColour(*window).alpha(), 0);

        window->findChild<QAction *>(skin)->trigger();

        QCOMPARE(surfaceColour(*window), window->palette().color(QPalette::Window));
        QCOMPARE(surfaceColour(*window).alpha(), 255);
    }

    void disabledButtonsLookDisabledUnderEverySkin_data() { aSkinAfterTheGlassFramePaintsItsColours_data(); }
    void disabledButtonsLookDisabledUnderEverySkin()
    {
        QFETCH(QString, skin);
        ProgramDir dir;
        auto window = dir.startWindow();
        window->findChild<QAction *>(skin)->trigger();
        for (const char *name : {"Button1", "Button2", "Button3", "Button4"}) {
            const QPalette colours = button(window, name)->palette();
            QVERIFY2(colours.color(QPalette::Disabled, QPalette::ButtonText)
                         != colours.color(QPalette::Active, QPalette::ButtonText),
                     name);
        }
    }

    // "<i>Piano & Co" must read as it is, not in italics with the tag gone.
    void labelsShowFileNamesAsTheyAre()
    {
        ScriptedDialogs dialogs;
        ProgramDir dir;
        dir.writeFile("playerConfig.ini", ""); // found: the SoundFont label follows the configuration file
        auto window = dir.startWindow();
        QVERIFY(QDir(dir.dir()).mkdir("<b>Songs"));
        dir.writeFile("<i>Piano & Co.sf2", "RIFF");
        dialogs.fileAnswers << dir.path("<b>Songs/<i>Piano & Co.mid") << dir.path("<i>Piano & Co.sf2");
        window->MenuItem2Click();
        window->MenuItem10Click();
        for (const char *name : {"Label1", "StaticText1", "Label2"}) {
            const QLabel *shown = label(window, name);
            QVERIFY2(Qt::mightBeRichText(shown->text()), qPrintable(shown->text()));
            QCOMPARE(shown->textFormat(), Qt::PlainText);
        }
    }

    // Qt appends a display name to every window title once one is set.
    void windowTitlesReadAsGivenAndWindowsHaveTheIcon()
    {
        setUpApplication();
        const QString name = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName("Another");
        const QString displayName = QGuiApplication::applicationDisplayName();
        QCoreApplication::setApplicationName(name);
        QCOMPARE(displayName, QStringLiteral("Another")); // none of its own

        ProgramDir dir;
        auto window = dir.startWindow();
        QCOMPARE(window->windowTitle(), QStringLiteral("Velquint"));
        QVERIFY(window->windowIcon().availableSizes().contains(QSize(48, 48)));
        // The pictures are read when first asked for.
        const QImage picture = window->windowIcon().pixmap(48, 48).toImage();
        QCOMPARE(picture.size(), QSize(48, 48));
        QVERIFY(picture.pixelColor(24, 24).alpha() > 0);

        // Shown as the program shows it, the window system gets the icon
        // once the first frame is drawn.
        bool firstFrameShown = false;
        showMainWindow(*window, [&] { firstFrameShown = true; });
        QVERIFY(QTest::qWaitFor([&] { return firstFrameShown; }));
        QVERIFY(
            QTest::qWaitFor([&] { return window->windowHandle()->icon().availableSizes().contains(QSize(48, 48)); }));
        QVERIFY(window->windowIcon().availableSizes().contains(QSize(48, 48)));
    }

    // The MIDI dialog starts where the loaded file lies, else where a file
    // was last chosen, for Open and for the playlist's Insert key alike.
    void theMidiDialogStartsInTheFilesFolder()
    {
        ScriptedDialogs dialogs;
        ProgramDir dir;
        QVERIFY(QDir(dir.dir()).mkpath("first"));
        QVERIFY(QDir(dir.dir()).mkpath("second"));
        auto window = dir.startWindow();
        dialogs.fileAnswers << dir.path("first/a.mid") << "" << dir.path("second/b.mid");
        window->MenuItem2Click(); // chooses first/a.mid
        window->MenuItem2Click(); // cancelled: nothing is loaded now
        window->MenuItem2Click(); // chooses second/b.mid
        window->ListBox1KeyDown(Qt::Key_Insert);
        QCOMPARE(dialogs.fileDialogFolders,
                 (QStringList{"", dir.path("first"), dir.path("first"), dir.path("second")}));
    }

    void theClockStopsBeforeTheRendererFailureIsShown()
    {
        ScriptedDialogs dialogs;
        ProgramDir dir;
        QFile::setPermissions(dir.path("timidity.exe"), QFile::ReadOwner | QFile::WriteOwner);
        dir.writeFile("song.mid", "MThd");
        auto window = dir.startWindow();
        dialogs.fileAnswers << dir.path("song.mid");
        window->MenuItem2Click();
        QList<bool> clockRunning;
        dialogs.onShown = [&](const QString &) { clockRunning << control<QTimer>(window, "Timer1")->isActive(); };

        window->Button1Click();

        QCOMPARE(clockRunning, QList<bool>{false});
    }
};

QTEST_MAIN(WindowFaultsTest)
#include "tst_windowfaults.moc"
