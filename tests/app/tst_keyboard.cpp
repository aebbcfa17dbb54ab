// The main window from the keyboard: the Tab stops, Enter and Space on a
// button, and the menu shortcuts.
#include "common/Controls.h"
#include "common/ProgramDir.h"
#include "common/ScriptedDialogs.h"
#include "playback/RendererSession.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// The controls Tab visits, from the first button round to it again.
QStringList tabStops(TForm1 &window)
{
    button(window, "Button1")->setFocus();
    QStringList stops{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 30; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QString name = QApplication::focusWidget()->objectName();
        if (name == stops.first())
            break;
        stops << name;
    }
    return stops;
}

} // namespace

class KeyboardTest : public QObject
{
    Q_OBJECT
private slots:
    // In the compact window the panels are out of sight: no Tab stop there.
    void tabVisitsOnlyVisibleControls_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QStringList>("stops");
        const QStringList topRow{"Button1", "Button4", "Button2", "Button3", "BitBtn1"};
        QTest::newRow("compact") << "compact" << topRow;
        // The header of the panel that is closed ("Click To Show") is a stop too.
        QTest::newRow("console") << "console" << topRow + QStringList{"Memo1", "Panel2"};
        QTest::newRow("playlist") << "playlist" << topRow + QStringList{"Panel1",  "ListFilter", "ListBox1", "Button5",
                                                                        "Button6", "Button7",    "Button8",  "Button9"};
        QTest::newRow("playlist, wide") << "wide" << topRow + QStringList{"ListBox2", "Panel1",  "ListFilter",
                                                                          "ListBox1", "Button5", "Button6",
                                                                          "Button7",  "Button8", "Button9"};
    }
    void tabVisitsOnlyVisibleControls()
    {
        QFETCH(QString, layout);
        QFETCH(QStringList, stops);
        ProgramDir dir;
        auto window = dir.startActiveWindow();
        for (const char *name : {"Button1", "Button4", "Button2", "Button3"})
            window->state().setEnabled(QString::fromLatin1(name), true);
        if (layout == "console")
            window->MenuItem16Click();
        if (layout == "playlist" || layout == "wide")
            window->BitBtn1Click();
        if (layout == "wide")
            window->MenuItem28Click();
        QStringList visited = tabStops(*window);
        std::sort(visited.begin(), visited.end());
        std::sort(stops.begin(), stops.end());
        QCOMPARE(visited, stops);
    }

    void enterAndSpacePressTheFocusedButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void enterAndSpacePressTheFocusedButton()
    {
        QFETCH(int, key);
        ProgramDir dir;
        auto window = dir.startActiveWindow();
        button(window, "BitBtn1")->setFocus();
        QTest::keyClick(button(window, "BitBtn1"), Qt::Key(key));
        QTRY_VERIFY(action(window, "MenuItem16")->isChecked()); // List opened the window
    }

    // Each shortcut reaches its menu item, which shows it.
    void shortcutsRunTheirMenuItems_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("Open") << "MenuItem2" << QKeySequence(Qt::CTRL | Qt::Key_O);
        QTest::newRow("Pause or Resume") << "MenuItemPause" << QKeySequence(Qt::Key_Pause);
        QTest::newRow("Stop") << "MenuItem4" << QKeySequence(Qt::CTRL | Qt::Key_S);
        QTest::newRow("Exit") << "MenuItem6" << QKeySequence(Qt::CTRL | Qt::Key_Q);
    }
    void shortcutsRunTheirMenuItems()
    {
        QFETCH(QString, item);
        QFETCH(QKeySequence, keys);
        ScriptedDialogs dialogs;
        ProgramDir dir;
        auto window = dir.startActiveWindow();
        for (const char *name : {"Button4", "MenuItem3", "MenuItem4"}) // the Pause item follows the button
            window->state().setEnabled(QString::fromLatin1(name), true);
        auto *action = window->findChild<QAction *>(item);
        QCOMPARE(action->shortcut(), keys); // the menu shows the first one
        QSignalSpy triggered(action, &QAction::triggered);
        QTest::keySequence(window.get(), keys);
        QCOMPARE(triggered.count(), 1);
    }

    // No shortcut takes a menu's access key (Alt+F, Alt+S, Alt+O, Alt+H) or
    // another item's keys.
    void shortcutsCollideWithNothing()
    {
        ProgramDir dir;
        auto window = dir.startWindow();
        QList<QKeySequence> taken{QKeySequence("Alt+F"), QKeySequence("Alt+S"), QKeySequence("Alt+O"),
                                  QKeySequence("Alt+H")};
        for (QAction *action : window->findChildren<QAction *>()) {
            for (const QKeySequence &keys : action->shortcuts()) {
                QVERIFY2(!taken.contains(keys), qPrintable(keys.toString()));
                taken << keys;
            }
        }
    }

    void thePauseItemFollowsThePauseButton()
    {
        ScriptedDialogs dialogs;
        ProgramDir dir;
        auto window = dir.startWindow();
        QVERIFY(!action(window, "MenuItemPause")->isEnabled());
        dialogs.fileAnswers << dir.path("song.mid");
        window->MenuItem2Click();
        QVERIFY(action(window, "MenuItemPause")->isEnabled());
        window->state().setCaption(QStringLiteral("Button4"), {QStringLiteral("Resume"), Wording::English});
        emit menu(window, "MenuItem1")->aboutToShow();
        QCOMPARE(action(window, "MenuItemPause")->text(), QStringLiteral("Res&ume"));
    }

    // Ctrl+P presses Play wherever Play is enabled, as after an Open, where
    // File > Play is not; it does nothing while Play is disabled.
    void ctrlPPressesPlayWhereverPlayIsEnabled_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("plays");
        QTest::newRow("nothing loaded") << "" << 0;
        QTest::newRow("after Open") << "Open" << 1;
        QTest::newRow("after a drop") << "drop" << 1;
        QTest::newRow("after a piece played") << "played" << 2;
    }
    void ctrlPPressesPlayWhereverPlayIsEnabled()
    {
        QFETCH(QString, before);
        QFETCH(int, plays);
        ScriptedDialogs dialogs;
        ProgramDir dir;
        dir.writeFile("song.mid", "MThd");
        StandInBehaviour behaviour(0);
        auto window = dir.startActiveWindow();
        if (before == "Open" || before == "played") {
            dialogs.fileAnswers << dir.path("song.mid");
            window->MenuItem2Click();
        }
        if (before == "drop")
            window->FormDropFiles({dir.path("song.mid")});
        if (before == "played")
            window->Button1Click();
        QCOMPARE(action(window, "MenuItem3")->isEnabled(), before == "played");
        QTest::keySequence(window.get(), QKeySequence(Qt::CTRL | Qt::Key_P));
        QTRY_COMPARE(dir.rendererRuns().size(), plays);
        QTRY_VERIFY(!window->session().RefreshList());
        QTRY_COMPARE(button(window, "Button1")->isEnabled(), plays > 0);
    }

    // Enter or Space on the header of the closed panel opens it, and the
    // other header, now closed, takes the keyboard: pressed again, the
    // first view comes back.
    void panelHeadersToggleFromTheKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void panelHeadersToggleFromTheKeyboard()
    {
        QFETCH(int, key);
        ProgramDir dir;
        auto window = dir.startActiveWindow();
        window->MenuItem16Click(); // the console shows, the playlist's header below it
        QVERIFY(panel(window, "Panel2")->focusPolicy() & Qt::TabFocus);
        QCOMPARE(panel(window, "Panel1")->focusPolicy(), Qt::NoFocus); // open: its header is hidden
        panel(window, "Panel2")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(panel(window, "Panel2"), Qt::Key(key));
        QTRY_VERIFY(panel(window, "Panel2")->height() > panel(window, "Panel1")->height());
        QCOMPARE(QApplication::focusWidget(), panel(window, "Panel1"));
        QTest::keyClick(panel(window, "Panel1"), Qt::Key(key));
        QTRY_VERIFY(panel(window, "Panel1")->height() > panel(window, "Panel2")->height());
        QCOMPARE(QApplication::focusWidget(), panel(window, "Panel2"));
    }

    // Every entry of every menu has an access key, one letter per menu, in
    // both languages; the captions read as before around it.
    void menuEntriesHaveAccessKeys_data()
    {
        QTest::addColumn<bool>("chinese");
        QTest::newRow("Chinese") << true;
        QTest::newRow("English") << false;
    }
    void menuEntriesHaveAccessKeys()
    {
        QFETCH(bool, chinese);
        ProgramDir dir;
        auto window = dir.startWindow();
        if (!chinese)
            window->MenuItem23Click();
        QList<QMenu *> menus;
        for (QAction *top : window->menuBar()->actions())
            menus << top->menu();
        while (!menus.isEmpty()) {
            QMenu *shown = menus.takeFirst();
            emit shown->aboutToShow();
            QSet<QChar> keys;
            if (shown == menu(window, "MenuItem11"))
                continue; // the custom SoundFonts: file names, shown as they are
            for (QAction *entry : shown->actions()) {
                if (entry->isSeparator() || !entry->isVisible())
                    continue;
                if (entry->menu())
                    menus << entry->menu();
                const QKeySequence key = QKeySequence::mnemonic(entry->text());
                QVERIFY2(!key.isEmpty(), qPrintable(entry->text()));
                const QChar letter = QChar(key[0].key());
                QVERIFY2(!keys.contains(letter), qPrintable(shown->title() + ": " + entry->text()));
                keys.insert(letter);
            }
        }
        QCOMPARE(action(window, "MenuItem2")->text(), chinese ? QStringLiteral("打开(&O)") : QStringLiteral("&Open"));
    }

    // Escape closes the Advanced dialog, as Cancel does, and the About
    // window; the Advanced dialog comes up with the keyboard on its list.
    void escapeClosesTheOtherWindows_data()
    {
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("focused");
        QTest::newRow("Advanced") << "Form2"
                                  << "ListBox1";
        QTest::newRow("About") << "Form3"
                               << "Button1";
    }
    void escapeClosesTheOtherWindows()
    {
        QFETCH(QString, opened);
        QFETCH(QString, focused);
        ScriptedDialogs dialogs;
        ProgramDir dir;
        auto window = dir.startActiveWindow();
        window->createOtherWindows();
        if (opened == "Form2")
            window->MenuItem18Click();
        else
            window->MenuItem15Click();
        QWidget *other = topLevelWindow(qPrintable(opened));
        QVERIFY(QTest::qWaitForWindowActive(other));
        QCOMPARE(QApplication::focusWidget()->objectName(), focused);
        QCOMPARE(QApplication::focusWidget()->window(), other);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(other->isHidden());
        QCOMPARE(dir.readFile("timidity.cfg"), firstRendererConfigText()); // nothing written
    }
};

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
