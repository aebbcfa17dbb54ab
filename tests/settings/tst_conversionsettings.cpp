/*
 * Checks two menu choices, the format to convert to and the number of conversions at once, along
 * their whole way: from the menu entry to the settings in memory, the bytes of playerConfig.ini,
 * the captions and the next start. Each test gets its own program directory, and windows started
 * in it share its settings file. A first start comes up in Chinese, so entries are looked up by
 * Chinese captions until the test switches the language. The limits for conversions at once come
 * from the number of cores of the machine, so the expected values are worked out at run time.
 */
#include "common/Controls.h"
#include "settings/PlayerSettings.h"
#include "common/ProgramDir.h"
#include "common/ScriptedDialogs.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QThread>
#include <QtTest>

namespace {

// The settings text that a choice made after a first start is added to. Comparing the whole file
// also shows that the older keys keep their values and order.
const QByteArray kChineseDefaults = "[Config]\r\nautoPlayDrop=0\r\nautoRepeat=0\r\nuseAero=0\r\nlanguageCHS=1\r\n";

// Matches the caption as shown, not the raw action text; the first match is returned, or nullptr
// when there is none.
QAction *itemNamed(QMenu *menu, const QString &text)
{
    for (QAction *item : menu->actions()) {
        if (shownCaption(item->text()) == text)
            return item;
    }
    return nullptr;
}

// Returns all checked entries, so comparing with a list of one proves that the entry is marked and
// that no other is.
QStringList markedItems(QMenu *menu)
{
    QStringList marked;
    for (QAction *item : menu->actions()) {
        if (item->isChecked())
            marked << shownCaption(item->text());
    }
    return marked;
}

} // namespace

// Options > Convert to and Options > Conversions at once: stored once chosen,
// after the keys the settings file holds, read back at the next start; the
// Convert captions name the chosen format in both languages.
class ConversionSettingsTest : public QObject
{
    Q_OBJECT
private slots:
    void chosenFormatNamesTheConvertControls_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("chineseItem"); // the entry under the Chinese captions of the first start
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("chineseButton");
        QTest::addColumn<QString>("chineseMenu");
        QTest::addColumn<QString>("english");
        QTest::newRow("WAV keeps the captions as they were") << "WAV"
                                                             << "WAV格式" << QByteArray("wav") << "转换成wav格式"
                                                             << "转换为wav格式"
                                                             << "Convert to Wav";
        QTest::newRow("FLAC") << "FLAC"
                              << "FLAC格式" << QByteArray("flac") << "转换成flac格式"
                              << "转换为flac格式"
                              << "Convert to FLAC";
        QTest::newRow("Ogg Vorbis") << "Ogg Vorbis"
                                    << "Ogg Vorbis格式" << QByteArray("ogg") << "转换成ogg格式"
                                    << "转换为ogg格式"
                                    << "Convert to Ogg";
    }

    void chosenFormatNamesTheConvertControls()
    {
        QFETCH(QString, item);
        QFETCH(QString, chineseItem);
        QFETCH(QByteArray, stored);
        QFETCH(QString, chineseButton);
        QFETCH(QString, chineseMenu);
        QFETCH(QString, english);
        ScriptedDialogs dialogs;
        ProgramDir dir;
        {
            // The inner block destroys this window before the next start, so the choice can reach
            // the second window only through the settings file.
            auto window = dir.startWindow();
            QCOMPARE(markedItems(menu(window, "ConvertToMenu")), QStringList{"WAV格式"});
            itemNamed(menu(window, "ConvertToMenu"), chineseItem)->trigger();
            QCOMPARE(markedItems(menu(window, "ConvertToMenu")), QStringList{chineseItem});
            QCOMPARE(button(window, "Button3")->text(), chineseButton);
            QCOMPARE(shownCaption(action(window, "MenuItem12")->text()), chineseMenu);
            // The file is read before the switch to English, while languageCHS still has the value
            // in kChineseDefaults.
            QCOMPARE(dir.readFile("playerConfig.ini"), kChineseDefaults + "convertTo=" + stored + "\r\n");
            window->MenuItem23Click(); // English
            QCOMPARE(button(window, "Button3")->text(), english);
            QCOMPARE(shownCaption(action(window, "MenuItem12")->text()), english);
        }
        auto restarted = dir.startWindow();
        // The restarted window is in English, so the mark is looked for under the English caption,
        // "FLAC" instead of "FLAC格式".
        QCOMPARE(markedItems(menu(restarted, "ConvertToMenu")), QStringList{item});
        QCOMPARE(button(restarted, "Button3")->text(), english);
        QCOMPARE(shownCaption(action(restarted, "MenuItem12")->text()), english);
        QVERIFY(dialogs.shown.isEmpty());
    }

    void conversionsAtOnceReadWithinTheCores_data()
    {
        // The count is taken once per run of the rows; with 8 cores "2" reads as 2, "99" as 8 and
        // "0" as 1, while on a single core they all give 1.
        const int cores = QThread::idealThreadCount();
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("atOnce");
        // An empty value means that the key is left out of the file, not that it is written with
        // nothing after it.
        QTest::newRow("absent: one") << QByteArray() << 1;
        QTest::newRow("two, or every core when fewer") << QByteArray("2") << qMin(2, cores);
        QTest::newRow("more than the cores") << QByteArray("99") << cores;
        QTest::newRow("zero") << QByteArray("0") << 1;
        QTest::newRow("not a number") << QByteArray("two") << 1;
    }

    void conversionsAtOnceReadWithinTheCores()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, atOnce);
        ProgramDir dir;
        dir.writeFile("playerConfig.ini",
                      kChineseDefaults + (stored.isEmpty() ? QByteArray() : "conversionsAtOnce=" + stored + "\r\n"));
        auto window = dir.startWindow();
        QCOMPARE(window->settings().values().conversionsAtOnce, atOnce);
        QCOMPARE(markedItems(menu(window, "ConversionsAtOnceMenu")), QStringList{QString::number(atOnce)});
        // The menu offers one entry per core, whatever number is stored.
        QCOMPARE(menu(window, "ConversionsAtOnceMenu")->actions().size(), QThread::idealThreadCount());
    }

    void conversionsAtOnceStoredWhenChosen()
    {
        ProgramDir dir;
        auto window = dir.startWindow();
        // The entries count upwards from one, so the last is the number of cores: on 8 cores,
        // choosing it stores "conversionsAtOnce=8".
        QAction *last = menu(window, "ConversionsAtOnceMenu")->actions().last();
        last->trigger();
        QCOMPARE(window->settings().values().conversionsAtOnce, QThread::idealThreadCount());
        QCOMPARE(dir.readFile("playerConfig.ini"),
                 kChineseDefaults + "conversionsAtOnce=" + shownCaption(last->text()).toUtf8() + "\r\n");
    }
};

QTEST_MAIN(ConversionSettingsTest)
#include "tst_conversionsettings.moc"
