/*
 * Checks how the main window grows, shrinks and slides between its console and playlist views, and
 * what its panels, debug label and mouse dragging do. A subclass of the window counts the 1 ms
 * waits of the animations, so a test can tell which of them ran: 56 steps for the height, 47 for
 * the slide between the views, 54 for the width. Tests call the window's handlers directly or
 * click the panels, then compare the step count and the panel geometry. The count runs on until a
 * test sets it to zero.
 */
#include "common/Controls.h"
#include "common/ProgramDir.h"
#include "playlist/Playlist.h"
#include "common/ScriptedDialogs.h"
#include "ui/Widgets.h"

#include <QAction>
#include <QListWidget>
#include <QtTest>

namespace {

// The main window, counting the 1 ms waits of its animation steps.
class StepCountingWindow : public TForm1
{
public:
    using TForm1::TForm1;
    int steps = 0;
    // Only waits of exactly 1 ms count as steps. The real wait still follows, so the animation
    // runs as in the program.
    void delay(int ms) override
    {
        if (ms == 1)
            ++steps;
        TForm1::delay(ms);
    }
};

std::unique_ptr<StepCountingWindow> startCounting(const ProgramDir &dir)
{
    StartupOptions options;
    options.programDir = dir.dir();
    // The process id keeps test programs running at the same time from sharing an instance name.
    options.instanceName = QStringLiteral("velquint-test-panels-%1").arg(QCoreApplication::applicationPid());
    auto window = std::make_unique<StepCountingWindow>(options);
    window->show();
    return window;
}

void fillBothLists(TForm1 &w)
{
    w.playlist().showEntries(QStringList{"/a/one.mid", "/b/two.mid"});
}

bool inPlaylistView(TForm1 &w)
{
    // Panel2 is open at 256 pixels and Panel1 is down to its 23 pixel header. In the console view
    // the two heights are the other way round.
    return panel(w, "Panel2")->geometry() == QRect(0, 156, 510, 256) && panel(w, "Panel1")->height() == 23;
}

bool inConsoleView(TForm1 &w)
{
    return panel(w, "Panel2")->geometry() == QRect(0, 388, 510, 23)
           && panel(w, "Panel1")->geometry() == QRect(0, 134, 510, 256);
}

} // namespace

class PanelsTest : public QObject
{
    Q_OBJECT
private slots:
    void listOnTheCompactWindowGrowsThenSlides()
    {
        ProgramDir dir;
        auto window = startCounting(dir);
        // The compact window already has the console layout, although the panels are out of sight
        // below its edge.
        QVERIFY(inConsoleView(*window));
        window->BitBtn1Click();
        // 56 steps to grow from 155 to 430 pixels, then 47 to slide to the playlist.
        QCOMPARE(window->steps, 56 + 47);
        QCOMPARE(window->height(), 430);
        QVERIFY(action(window, "MenuItem16")->isChecked());
        QVERIFY(inPlaylistView(*window));
    }

    void listOnTheExpandedWindow()
    {
        ProgramDir dir;
        auto window = startCounting(dir);
        window->MenuItem16Click();
        QCOMPARE(window->height(), 430);
        QVERIFY(inConsoleView(*window)); // Show Console never changes the view

        // In the console view: shrinks, then slides up unseen.
        window->steps = 0;
        window->BitBtn1Click();
        QCOMPARE(window->steps, 56 + 47);
        QCOMPARE(window->height(), 155);
        QVERIFY(inPlaylistView(*window));

        // In the playlist view: only the height changes.
        window->MenuItem16Click();
        window->steps = 0;
        window->BitBtn1Click();
        QCOMPARE(window->steps, 56);
        QCOMPARE(window->height(), 155);
        QVERIFY(inPlaylistView(*window));
    }

    void clicksOnAnOpenPanelDoNothing()
    {
        ProgramDir dir;
        auto window = startCounting(dir);
        // The window starts in the console view, so Panel1 is already open and no step is made.
        // The counter is not reset below: 47 after the first slide, still 47 after the click on
        // the open Panel2, 94 after the slide back.
        window->Panel1Click();
        QCOMPARE(window->steps, 0);
        window->Panel2Click();
        QCOMPARE(window->steps, 47);
        QVERIFY(inPlaylistView(*window));
        window->Panel2Click();
        QCOMPARE(window->steps, 47);
        window->Panel1Click();
        QCOMPARE(window->steps, 94);
        QVERIFY(inConsoleView(*window));
    }

    void aClickOnAHeaderStripOpensItsPanel()
    {
        ProgramDir dir;
        auto window = startCounting(dir);
        // Expands the window first, so that both headers can be clicked. The clicks at y = 10 fall
        // inside the 23 pixel strip.
        window->MenuItem16Click();
        // The playlist panel's strip, away from its header text.
        QTest::mouseClick(panel(window, "Panel2"), Qt::LeftButton, {}, QPoint(300, 10));
        QVERIFY(inPlaylistView(*window));
        // The header text itself belongs to its label, not to the panel.
        QTest::mouseClick(window->findChild<QLabel *>("Label5"), Qt::LeftButton);
        QVERIFY(inPlaylistView(*window));
        QTest::mouseClick(panel(window, "Panel1"), Qt::LeftButton, {}, QPoint(300, 10));
        QVERIFY(inConsoleView(*window));
    }

    void widthToggle_data()
    {
        QTest::addColumn<int>("startWidth");
        QTest::addColumn<int>("endWidth");
        // The limit is 600: a narrower window widens to 778, any other narrows to 509.
        QTest::newRow("normal widens") << 509 << 778;
        QTest::newRow("599 widens") << 599 << 778;
        QTest::newRow("exactly 600 narrows") << 600 << 509;
        QTest::newRow("wide narrows") << 778 << 509;
    }
    void widthToggle()
    {
        QFETCH(int, startWidth);
        QFETCH(int, endWidth);
        ProgramDir dir;
        auto window = startCounting(dir);
        window->setFixedSize(startWidth, window->height());
        window->MenuItem28Click();
        // The count does not depend on the distance: 599 to 778 is 179 pixels and 509 to 778 is
        // 269, both in 54 steps.
        QCOMPARE(window->steps, 54);
        QCOMPARE(window->width(), endWidth);
    }

    void debugLabelEmptiesOnlyTheNameList()
    {
        ScriptedDialogs dialogs;
        ProgramDir dir;
        auto window = startCounting(dir);
        fillBothLists(*window);
        window->Label4Click();
        // ListBox1 is emptied while ListBox2 keeps its two entries, and each name removed is shown
        // in a dialog, in list order. The batch test below starts from this state.
        QCOMPARE(list(window, "ListBox1")->count(), 0);
        QCOMPARE(list(window, "ListBox2")->count(), 2);
        QCOMPARE(dialogs.shown, (QStringList{"one.mid", "two.mid"}));
    }

    // With the lists out of step, a batch finds no entry to start on.
    void batchesAfterTheDebugLabelSelectNoMissingEntry_data()
    {
        QTest::addColumn<bool>("convert");
        QTest::newRow("Play this List") << false;
        QTest::newRow("Convert this List") << true;
    }
    void batchesAfterTheDebugLabelSelectNoMissingEntry()
    {
        QFETCH(bool, convert);
        ScriptedDialogs dialogs;
        ProgramDir dir;
        auto window = startCounting(dir);
        fillBothLists(*window);
        window->Label4Click();
        convert ? window->Button7Click() : window->Button6Click();
        // ListBox2 still has two entries here, yet neither batch may start a renderer.
        QVERIFY(dir.rendererRuns().isEmpty());
    }

    void onlyTheLeftButtonDragsTheWindow()
    {
        ProgramDir dir;
        auto window = startCounting(dir);
        QVERIFY(!window->FormMouseMove(Qt::RightButton, {}));
        QVERIFY(!window->FormMouseMove(Qt::NoButton, {}));
        // The left button is tested as one bit of the set, so holding the right one as well does
        // not prevent the drag.
        QVERIFY(window->FormMouseMove(Qt::LeftButton | Qt::RightButton, {}));
    }
};

QTEST_MAIN(PanelsTest)
#include "tst_panels.moc"
