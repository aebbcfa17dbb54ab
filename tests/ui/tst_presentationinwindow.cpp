/*
 * Drives the main window through its menu handlers and checks what changes of language, skin and
 * glass do to captions, colours, settings and dialogs. Each test builds its own ProgramDir and
 * starts its windows from it, so tests share no settings file, while a second window from the same
 * directory stands for a restart. The caption tests take a snapshot of names and texts, act, take
 * another snapshot and compare the two.
 */
#include "common/Controls.h"
#include "settings/PlayerSettings.h"
#include "common/ProgramDir.h"
#include "common/ScriptedDialogs.h"
#include "ui/HelpText.h"

#include <QAbstractButton>
#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

namespace {

// Every named caption of the window: buttons, labels, menus and menu items.
QMap<QString, QString> captionsOf(TForm1 &window)
{
    // Keyed by object name, so if two objects shared a name, only the text of the one visited last
    // would remain. The window itself is not among its own children and is left out.
    QMap<QString, QString> captions;
    for (QObject *object : window.findChildren<QObject *>()) {
        const QString name = object->objectName();
        // Objects without a name would all land on the same empty key.
        if (name.isEmpty())
            continue;
        // An object matches at most one of these types, and one that matches none is skipped. A
        // submenu is therefore recorded once, under the name of its QMenu.
        if (auto *menu = qobject_cast<QMenu *>(object))
            captions[name] = menu->title();
        else if (auto *action = qobject_cast<QAction *>(object); action && !action->menu())
            captions[name] = action->text(); // a submenu's own action mirrors its title
        else if (auto *button = qobject_cast<QAbstractButton *>(object))
            captions[name] = button->text();
        else if (auto *label = qobject_cast<QLabel *>(object))
            captions[name] = label->text();
    }
    return captions;
}

// Gives the new text of each name whose text differs between two snapshots. With Button1 going
// from "播放" to "Play" and Button2 unchanged, the result is just Button1 with "Play". A name found
// only in the second snapshot is compared with an empty string, so it counts as changed unless its
// text is empty. A name found only in the first is not reported.
QMap<QString, QString> changedCaptions(const QMap<QString, QString> &before, const QMap<QString, QString> &after)
{
    QMap<QString, QString> changed;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (before.value(it.key()) != it.value())
            changed[it.key()] = it.value();
    }
    return changed;
}

// Reads the palette as the widget resolves it, so a colour inherited from a parent or from the
// application counts as much as one set on the widget itself.
QColor colourOf(QWidget *widget, QPalette::ColorRole role)
{
    return widget->palette().color(role);
}

} // namespace

class PresentationInWindowTest : public QObject
{
    Q_OBJECT
private slots:
    // Switching sets exactly these captions and no other, both ways.
    void switchesExactlyTheCaptionTable()
    {
        // Used twice: as the captions a first start must show, and as the exact set of changes
        // when switching back from English. An ampersand marks the letter that serves as the
        // keyboard mnemonic.
        const QMap<QString, QString> chinese{{"Button1", "播放"},
                                             {"Button4", "暂停"},
                                             {"Button5", "从路径加载"},
                                             {"Button6", "播放本列表"},
                                             {"Button7", "批量格式转换"},
                                             {"Button8", "保存列表"},
                                             {"Button9", "载入列表"},
                                             {"Button2", "停止"},
                                             {"Button3", "转换成wav格式"},
                                             {"MenuItem1", "文件(&F)"},
                                             {"MenuItem2", "打开(&O)"},
                                             {"MenuItem3", "播放(&P)"},
                                             {"MenuItem4", "停止(&S)"},
                                             {"MenuItem12", "转换为wav格式(&C)"},
                                             {"MenuItem5", "自动播放拖放的文件(&A)"},
                                             {"MenuItem17", "单曲循环(&R)"},
                                             {"MenuItem16", "显示控制台(&H)"},
                                             {"MenuItem6", "退出(&X)"},
                                             {"MenuItem7", "音源(&S)"},
                                             {"MenuItem10", "选择SoundFont...(&S)"},
                                             {"MenuItem18", "高级...(&A)"},
                                             {"MenuItem19", "选项(&O)"},
                                             {"MenuItem20", "重置播放器配置文件(&R)"},
                                             {"MenuItemOpenMidiFiles", "用 Velquint 打开 MIDI 文件(&M)"},
                                             {"MenuItem13", "帮助(&H)"},
                                             {"MenuItem14", "帮助(&H)"},
                                             {"MenuItem15", "关于(&A)"},
                                             {"ConvertToMenu", "转换格式(&C)"},
                                             {"ConvertTo-wav", "WAV格式(&W)"},
                                             {"ConvertTo-flac", "FLAC格式(&F)"},
                                             {"ConvertTo-ogg", "Ogg Vorbis格式(&O)"},
                                             {"ConversionsAtOnceMenu", "同时转换数(&N)"},
                                             {"PlaybackMenu", "播放控制(&Y)"},
                                             {"MenuItemForward", "快进 5 秒(&F)"},
                                             {"MenuItemBack", "后退 5 秒(&B)"},
                                             {"MenuItemToStart", "回到开头(&S)"},
                                             {"MenuItemFaster", "加快(&T)"},
                                             {"MenuItemSlower", "减慢(&W)"},
                                             {"MenuItemKeyUp", "升调(&H)"},
                                             {"MenuItemKeyDown", "降调(&L)"},
                                             {"MenuItemLouder", "增大音量(&O)"},
                                             {"MenuItemQuieter", "减小音量(&Q)"},
                                             {"MenuItemNormalTempoKeyVolume", "恢复正常速度、音调和音量(&N)"},
                                             {"MenuItemKeepTempoKeyVolume", "下一首保持这些设置(&K)"},
                                             {"MenuItemShowChannels", "显示通道(&C)"},
                                             {"MenuItemHearAllChannels", "播放全部通道(&A)"},
                                             {"MenuItemLoopA", "在此设循环起点 A(&P)"},
                                             {"MenuItemLoopB", "在此设循环终点 B 并循环(&D)"},
                                             {"MenuItemEndLoop", "结束循环(&E)"},
                                             {"MenuItemRepeatList", "列表循环(&R)"},
                                             {"MenuItemShuffleList", "随机播放列表(&U)"},
                                             {"MenuItemImportList", "导入播放列表(&M)..."},
                                             {"MenuItemSortByName", "按名称排序(&N)"},
                                             {"MenuItemSortByPath", "按路径排序(&P)"},
                                             {"MenuItemRememberSession", "启动时恢复上次的列表和皮肤(&B)"},
                                             {"MenuItemExportList", "导出播放列表(&T)..."},
                                             {"MenuItemInformation", "信息...(&I)"},
                                             {"MenuItemApplyNow", "应用于正在播放的乐曲(&P)"},
                                             {"TempoKeyVolumeText", "速度 100%  音调 0  音量 100%"}};
        // Holds the same names as the Chinese table. A newly translated control needs an entry in
        // both, or one of the two comparisons below fails.
        const QMap<QString, QString> english{{"Button1", "Play"},
                                             {"Button4", "Pause"},
                                             {"Button5", "Load from Directory"},
                                             {"Button6", "Play this List"},
                                             {"Button7", "Convert this List"},
                                             {"Button8", "Save List"},
                                             {"Button9", "Load List"},
                                             {"Button2", "Stop"},
                                             {"Button3", "Convert to Wav"},
                                             {"MenuItem1", "&File"},
                                             {"MenuItem2", "&Open"},
                                             {"MenuItem3", "&Play"},
                                             {"MenuItem4", "&Stop"},
                                             {"MenuItem12", "&Convert to Wav"},
                                             {"MenuItem5", "&Auto Play Droped Files"},
                                             {"MenuItem17", "&Repeat"},
                                             {"MenuItem16", "S&how Console"},
                                             {"MenuItem6", "E&xit"},
                                             {"MenuItem7", "&SoundFont"},
                                             {"MenuItem10", "&Select SoundFont..."},
                                             {"MenuItem18", "&Advanced..."},
                                             {"MenuItem19", "&Options"},
                                             {"MenuItem20", "&Reset playerConfig File"},
                                             {"MenuItemOpenMidiFiles", "Open &MIDI Files with Velquint"},
                                             {"MenuItem13", "&Help"},
                                             {"MenuItem14", "&Help"},
                                             {"MenuItem15", "&About"},
                                             {"ConvertToMenu", "&Convert to"},
                                             {"ConvertTo-wav", "&WAV"},
                                             {"ConvertTo-flac", "&FLAC"},
                                             {"ConvertTo-ogg", "&Ogg Vorbis"},
                                             {"ConversionsAtOnceMenu", "Co&nversions at once"},
                                             {"PlaybackMenu", "Pla&yback"},
                                             {"MenuItemForward", "&Forward 5 s"},
                                             {"MenuItemBack", "&Back 5 s"},
                                             {"MenuItemToStart", "To the &Start"},
                                             {"MenuItemFaster", "Fas&ter"},
                                             {"MenuItemSlower", "Slo&wer"},
                                             {"MenuItemKeyUp", "&Higher Key"},
                                             {"MenuItemKeyDown", "&Lower Key"},
                                             {"MenuItemLouder", "L&ouder"},
                                             {"MenuItemQuieter", "&Quieter"},
                                             {"MenuItemNormalTempoKeyVolume", "&Normal Tempo, Key and Volume"},
                                             {"MenuItemKeepTempoKeyVolume", "&Keep Them for the Next Piece"},
                                             {"MenuItemShowChannels", "Show &Channels"},
                                             {"MenuItemHearAllChannels", "Hear &All Channels"},
                                             {"MenuItemLoopA", "Loop &Point A Here"},
                                             {"MenuItemLoopB", "Loop Point B Here, an&d Loop"},
                                             {"MenuItemEndLoop", "&End the Loop"},
                                             {"MenuItemRepeatList", "&Repeat the List"},
                                             {"MenuItemShuffleList", "Sh&uffle the List"},
                                             {"MenuItemImportList", "I&mport a List..."},
                                             {"MenuItemSortByName", "Sort by &Name"},
                                             {"MenuItemSortByPath", "Sort by &Path"},
                                             {"MenuItemRememberSession", "&Bring Back the Last Session"},
                                             {"MenuItemExportList", "Expor&t the List..."},
                                             {"MenuItemInformation", "&Information..."},
                                             {"MenuItemApplyNow", "A&pply to What Plays Now"},
                                             {"TempoKeyVolumeText", "Tempo 100%  Key 0  Vol 100%"}};

        // Declared before the window, so it is destroyed after it and the directory object
        // outlives the window that was started from it.
        ProgramDir dir;
        auto window = dir.startWindow(); // Chinese at the first start
        const QMap<QString, QString> atStart = captionsOf(*window);
        // Looks up only the names in the table, because the snapshot also holds captions that the
        // language switch leaves alone.
        for (auto it = chinese.cbegin(); it != chinese.cend(); ++it)
            QCOMPARE(atStart.value(it.key()), it.value());

        window->MenuItem23Click();
        const QMap<QString, QString> inEnglish = captionsOf(*window);
        // Comparing whole maps catches both kinds of error: a listed caption that did not change
        // and a changed caption that is not listed. A caption with the same text in both languages
        // could not be listed, since it would never be reported as changed.
        QCOMPARE(changedCaptions(atStart, inEnglish), english);
        // The texts saying no file is loaded keep the language they were set in.
        QCOMPARE(label(window, "StaticText1")->text(), QStringLiteral("没有文件被加载."));

        window->MenuItem24Click();
        // Measured against the English snapshot, so each translated caption shows up with its
        // Chinese text. Measured against atStart, a complete return to Chinese would give an empty
        // map.
        QCOMPARE(changedCaptions(inEnglish, captionsOf(*window)), chinese);
    }

    void switchingToTheLanguageInForceChangesAndWritesNothing_data()
    {
        QTest::addColumn<bool>("chinese");
        QTest::newRow("Chinese") << true;
        QTest::newRow("English") << false;
    }
    void switchingToTheLanguageInForceChangesAndWritesNothing()
    {
        QFETCH(bool, chinese);
        ProgramDir dir;
        auto window = dir.startWindow();
        // A fresh directory starts in Chinese, so only the English row has to switch before the
        // test proper begins.
        if (!chinese)
            window->MenuItem23Click();
        // Has to come after the start and the preparing switch, as either may write the file. From
        // here on, a file that exists can only come from the second, redundant click.
        QFile::remove(dir.path("playerConfig.ini"));
        const QMap<QString, QString> before = captionsOf(*window);
        if (chinese)
            window->MenuItem24Click();
        else
            window->MenuItem23Click();
        // Compares the full snapshots, so captions outside the translation tables must stay the
        // same too.
        QCOMPARE(captionsOf(*window), before);
        QVERIFY(!QFile::exists(dir.path("playerConfig.ini")));
    }

    void theLanguageSurvivesARestart()
    {
        ProgramDir dir;
        // The window is a temporary that is destroyed at the end of this statement, so the first
        // run is over before the next one starts.
        dir.startWindow()->MenuItem23Click();
        auto restarted = dir.startWindow();
        QVERIFY(!restarted->settings().values().languageCHS);
        QCOMPARE(button(restarted, "Button1")->text(), QStringLiteral("Play"));
        // A start sets this text in the language in force, whereas a switch in a running window
        // leaves it as it was.
        QCOMPARE(label(restarted, "StaticText1")->text(), QStringLiteral("No file Loaded."));
        restarted->MenuItem24Click();
        // The window called restarted still exists here, so the language must have reached the
        // settings at the click and not only when a window closes.
        QCOMPARE(button(dir.startWindow(), "Button1")->text(), QStringLiteral("播放"));
    }

    void aSwitchWhilePausedResetsThePauseCaption()
    {
        ProgramDir dir;
        auto window = dir.startWindow();
        // Sets the caption by hand to imitate a paused player, so no piece has to be loaded or
        // played.
        button(window, "Button4")->setText(QStringLiteral("恢复"));
        window->MenuItem23Click();
        // The switch puts back the designed caption in the new language. It does not translate the
        // one being shown.
        QCOMPARE(button(window, "Button4")->text(), QStringLiteral("Pause"));
    }

    // Also in a window that started in English and has not switched yet:
    // the designed caption is the one it was made with, not the one it shows.
    void aFirstSwitchWhilePausedGivesThePauseCaption()
    {
        ProgramDir dir;
        dir.startWindow()->MenuItem23Click();
        auto window = dir.startWindow(); // English from the start
        // Goes through the window's state instead of writing to the button, so the caption changes
        // by the window's own route before any switch has taken place.
        window->state().setCaption(QStringLiteral("Button4"), {QStringLiteral("Resume")});
        window->MenuItem24Click();
        QCOMPARE(button(window, "Button4")->text(), QStringLiteral("暂停"));
        window->MenuItem23Click();
        QCOMPARE(button(window, "Button4")->text(), QStringLiteral("Pause"));
    }

    void noctaDarkThenDefaultLeavesTheDefaultColours()
    {
        ProgramDir dir;
        // A window that only ever gets the default skin supplies the expected colours. Fixed
        // values would not do, because default colours depend on the desktop's palette. It stays
        // alive until the last comparison.
        auto reference = dir.startWindow();
        reference->MenuItem29Click();
        auto window = dir.startWindow();
        // Done after both windows have started, so the check at the end concerns only the two skin
        // clicks that follow.
        QFile::remove(dir.path("playerConfig.ini"));
        window->MenuItem27Click();
        // Proves that the dark skin really took effect. Without these samples the final comparison
        // could pass even if neither click did anything.
        QCOMPARE(colourOf(window.get(), QPalette::Window), QColor(Qt::black));
        QCOMPARE(colourOf(label(window, "StaticText2"), QPalette::WindowText), QColor(Qt::white));
        QCOMPARE(colourOf(button(window, "Button3"), QPalette::Button), QColor(Qt::black));
        window->MenuItem29Click();

        // Pairs of a widget name and the palette role to compare. A widget appears once for each
        // role that matters, such as Button4 with its face and its text.
        const QList<std::pair<const char *, QPalette::ColorRole>>
            checked{{"Form1", QPalette::Window},           {"StaticText1", QPalette::Window},
                    {"StaticText1", QPalette::WindowText}, {"StaticText2", QPalette::Window},
                    {"StaticText2", QPalette::WindowText}, {"Label1", QPalette::WindowText},
                    {"Label2", QPalette::WindowText},      {"Button1", QPalette::Button},
                    {"Button2", QPalette::Button},         {"Button3", QPalette::Button},
                    {"Button4", QPalette::Button},         {"Button4", QPalette::ButtonText}};
        // findChild looks only at descendants, so the window has to be matched by its own name
        // first. A name that matches nothing gives a null pointer, which colourOf would
        // dereference, so each name listed above must exist.
        auto find = [](TForm1 *form, const char *name) {
            return form->objectName() == QLatin1String(name) ? form : form->findChild<QWidget *>(name);
        };
        for (const auto &[name, role] : checked)
            QCOMPARE(colourOf(find(window.get(), name), role), colourOf(find(reference.get(), name), role));
        // Skins are not remembered.
        QVERIFY(!QFile::exists(dir.path("playerConfig.ini")));
    }

    void useAeroTwiceComesBackAndWritesTwice()
    {
        // Must exist before the first click, because it collects the texts of the dialogs that the
        // clicks bring up.
        ScriptedDialogs dialogs;
        ProgramDir dir;
        auto window = dir.startWindow();
        // Taken before the first switch, to show at the end that going on and off again leaves the
        // window no larger or smaller.
        const QSize size = window->size();
        window->MenuItem26Click();
        QVERIFY(window->settings().values().useAero);
        QVERIFY(action(window, "MenuItem26")->isChecked());
        // The line end is part of the search, so a longer value such as useAero=10 would not
        // match. Reading the file after each click shows that each one writes, not just the last.
        QVERIFY(dir.readFile("playerConfig.ini").contains("useAero=1\r\n"));
        window->MenuItem26Click();
        QVERIFY(!window->settings().values().useAero);
        QVERIFY(!action(window, "MenuItem26")->isChecked());
        QVERIFY(dir.readFile("playerConfig.ini").contains("useAero=0\r\n"));
        // Builds a list of two equal entries: one message for each click and no other dialog.
        QCOMPARE(dialogs.shown, QStringList(2, "Done.\nRestart this program to apply changes."));
        QCOMPARE(window->size(), size);
    }

    void glassMarginsAreReadOnlyWhenSwitchedOn_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QList<int>>("margins");
        // With the glass on and no margins in the file, each of the four margins falls back to -1.
        QTest::newRow("on, no Aero section") << QByteArray("[Config]\r\nuseAero=1\r\n") << QList<int>{-1, -1, -1, -1};
        // Four different values reveal the order of the result, which is left, right, bottom, top.
        // With equal values, two swapped margins would go unnoticed.
        QTest::newRow("on, margins") << QByteArray("[Config]\r\nuseAero=1\r\n\r\n[Aero]\r\ncxLeftWidth=1\r\n"
                                                   "cxRightWidth=2\r\ncyBottomHeight=3\r\ncyTopHeight=4\r\n")
                                     << QList<int>{1, 2, 3, 4};
        // The file does hold a left margin of 1, yet 0 is expected, which shows that the section
        // is ignored while the glass is off.
        QTest::newRow("off") << QByteArray("[Config]\r\nuseAero=0\r\n\r\n[Aero]\r\ncxLeftWidth=1\r\n")
                             << QList<int>{0, 0, 0, 0};
    }
    void glassMarginsAreReadOnlyWhenSwitchedOn()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QList<int>, margins);
        ProgramDir dir;
        // Written before the window starts, since the start is when the settings are read.
        dir.writeFile("playerConfig.ini", settings);
        auto window = dir.startWindow();
        const std::array<int, 4> glassMargins = window->settings().glassMargins();
        // Copied into a QList because QCOMPARE needs both sides to have the same type and the data
        // column holds a QList.
        QCOMPARE(QList<int>(glassMargins.begin(), glassMargins.end()), margins);
    }

    // Qt's own buttons speak the window's language: a Chinese question is
    // not answered with "Yes" and "No".
    void messageBoxButtonsSpeakTheLanguageShown()
    {
        ProgramDir dir;
        auto window = dir.startWindow(); // Chinese at the first start
        // Makes a new box on each call, because a box gets the captions of its standard buttons
        // when it is made. It is never shown, so nothing waits for an answer. It has no parent
        // either, so the captions must come from a translation that holds for the whole
        // application and not from the window.
        const auto yesCaption = [] {
            QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
            return box.button(QMessageBox::Yes)->text();
        };
        QCOMPARE(yesCaption(), QStringLiteral("是(&Y)"));
        // The second box must pick up the new language without a restart.
        window->MenuItem23Click();
        QCOMPARE(yesCaption(), QStringLiteral("&Yes"));
    }

    void helpSpeaksTheLanguageInForce()
    {
        ScriptedDialogs dialogs;
        ProgramDir dir;
        auto window = dir.startWindow();
        window->MenuItem14Click();
        window->MenuItem23Click();
        window->MenuItem14Click();
        // The expected texts come from helpText itself, so this checks the choice of language and
        // the order of the dialogs, not the wording. The extra parentheses keep the macro from
        // splitting its arguments at the comma inside the braces.
        QCOMPARE(dialogs.shown, (QStringList{helpText(Language::chinese()), helpText(Language::english())}));
        // The title is the same in both languages; only the body follows the switch.
        QCOMPARE(dialogs.titles, (QStringList{"Velquint Help", "Velquint Help"}));
    }
};

// Creates a full QApplication, which widgets, palettes and message boxes need before the first of
// them is made.
QTEST_MAIN(PresentationInWindowTest)
#include "tst_presentationinwindow.moc"
