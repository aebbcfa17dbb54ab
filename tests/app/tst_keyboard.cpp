// The main window from the keyboard: the Tab stops, Enter and Space on a
// button, and the menu shortcuts.
#include "common/Controls.h"
#include "common/ProgramDir.h"
#include "common/ScriptedDialogs.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {

std::unique_ptr<TForm1> activeWindow(const ProgramDir &dir)
{
    auto window = dir.startWindow();
    window->show();
    QApplication::setActiveWindow(window.get());
    if (!QTest::qWaitForWindowActive(window.get()))
        qWarning("the window did not become active");
    return window;
}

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
        QTest::newRow("console") << "console" << topRow + QStringList{"Memo1"};
        QTest::newRow("playlist") << "playlist" << topRow + QStringList{"ListBox1", "Button5", "Button6",
                                                                        "Button7",  "Button8", "Button9"};
        QTest::newRow("playlist, wide") << "wide" << topRow + QStringList{"ListBox2", "ListBox1", "Button5", "Button6",
                                                                          "Button7",  "Button8",  "Button9"};
    }
    void tabVisitsOnlyVisibleControls()
    {
        QFETCH(QString, layout);
        QFETCH(QStringList, stops);
        ProgramDir dir;
        auto window = activeWindow(dir);
        for (const char *name : {"Button1", "Button4", "Button2", "Button3"})
            button(window, name)->setEnabled(true);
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
        auto window = activeWindow(dir);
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
        QTest::newRow("Play") << "MenuItem3" << QKeySequence(Qt::CTRL | Qt::Key_P);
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
        auto window = activeWindow(dir);
        button(window, "Button4")->setEnabled(true); // the Pause item follows the button
        action(window, "MenuItem3")->setEnabled(true);
        action(window, "MenuItem4")->setEnabled(true);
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
        button(window, "Button4")->setText("Resume");
        emit menu(window, "MenuItem1")->aboutToShow();
        QCOMPARE(action(window, "MenuItemPause")->text(), QStringLiteral("Resume"));
    }
};

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
