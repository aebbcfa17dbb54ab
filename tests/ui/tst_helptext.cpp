/*
 * Checks the text that helpText builds for each language against a copy of its fixed part kept in
 * the data rows. Qt Test runs the slot ending in _data first and then calls the slot of the same
 * name once per row, so a row supplies the language flag and the expected beginning. What follows
 * that beginning is judged by its shape alone, not by its wording.
 */
#include "ui/HelpText.h"

#include <QtTest>

// The help text is the fixed lines, each followed by its own line ends, and a
// closing line of the project's own that ends the text without a line end.
class HelpTextTest : public QObject
{
    Q_OBJECT
private slots:
    void joinsFixedLinesWithTheirLineEnds_data()
    {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("fixedPart");
        QTest::newRow("english")
            << false
            << QStringLiteral("Velquint Help\n"
                              "You can open a file by dropping a file into this application or use File-Open\n"
                              "Then you can play it or convert to a wave file\n"
                              "The wave file output folder is the same as the source file folder\n\n"
                              "This player supports SoundFont Technology\n"
                              "You can change the SoundFont used by the player by using the SoundFont Menu\n\n"
                              "This Player support PlayList function. You can use this function to manager "
                              "your midi files\n\n");
        QTest::newRow("chinese")
            << true
            << QStringLiteral("Velquint使用帮助\n"
                              "你可以通过拖放文件到本程序框体或通过点击“文件”>“打开”来打开一个midi文件\n"
                              "之后您就可以通过本程序来播放此文件或将文件转换为wav格式的文件了。\n"
                              "若要转换wav格式，输出的文件将与源文件所在目录相同\n\n"
                              "本播放器支持使用音源（SoundFont）并提供了一套较为方便的音源配置方案\n"
                              "你可以“音源”菜单来方便的配置本播放器所使用的音源。\n\n"
                              "本播放器支持播放列表功能，你可以通过文件夹的方式方便的导入你的mid文件\n"
                              "您也能通过这个方式批量转换mid到wav格式。你可以通过Insert和Delete键调整列表。\n\n");
    }
    void joinsFixedLinesWithTheirLineEnds()
    {
        QFETCH(bool, chinese);
        QFETCH(QString, fixedPart);

        const QString text = helpText(Language::fromSettings(chinese));
        QVERIFY2(text.startsWith(fixedPart), qPrintable(text));

        // Drops as many characters as the prefix that was just matched. A mismatch has already
        // ended the function above, so this is exactly the remainder.
        const QString closingLine = text.mid(fixedPart.size());
        // Trimmed first, so a remainder made only of white space fails as well.
        QVERIFY(!closingLine.trimmed().isEmpty());
        QVERIFY(!closingLine.contains(QLatin1Char('\n')));
        QVERIFY(!closingLine.contains(QLatin1Char('\r')));
    }
};

// No widget is made here, so a QCoreApplication is enough and no display is needed.
QTEST_GUILESS_MAIN(HelpTextTest)
#include "tst_helptext.moc"
