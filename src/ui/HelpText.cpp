/*
 * Builds the help text in one of two languages by joining a fixed list of lines, each stored with
 * the line ends that follow it. The lists are joined independently, so they may differ in length
 * and in where their topics break.
 */
#include "ui/HelpText.h"

#include <QList>

namespace {

// One line of the help text and the line ends that follow it.
struct HelpLine
{
    QString text;
    QString end;
};

const QString lineEnd = QStringLiteral("\n");
// The first line feed ends the line and the second leaves the blank line between topics.
const QString topicEnd = QStringLiteral("\n\n");

const QList<HelpLine> &englishLines()
{
    // Built on the first call and kept for the rest of the run. The entries copy lineEnd and
    // topicEnd, so those must be initialised by then, which holds for calls made once main() runs.
    static const QList<HelpLine> lines{
        {QStringLiteral("Velquint Help"), lineEnd},
        {QStringLiteral("You can open a file by dropping a file into this application or use File-Open"), lineEnd},
        {QStringLiteral("Then you can play it or convert to a wave file"), lineEnd},
        {QStringLiteral("The wave file output folder is the same as the source file folder"), topicEnd},
        {QStringLiteral("This player supports SoundFont Technology"), lineEnd},
        {QStringLiteral("You can change the SoundFont used by the player by using the SoundFont Menu"), topicEnd},
        {QStringLiteral("This Player support PlayList function. You can use this function to manager your midi files"),
         topicEnd},
        {QStringLiteral("Updates and other notes: see the README that came with Velquint"), QString()},
    };
    return lines;
}

const QList<HelpLine> &chineseLines()
{
    static const QList<HelpLine> lines{
        {QStringLiteral("Velquint使用帮助"), lineEnd},
        {QStringLiteral("你可以通过拖放文件到本程序框体或通过点击“文件”>“打开”来打开一个midi文件"), lineEnd},
        {QStringLiteral("之后您就可以通过本程序来播放此文件或将文件转换为wav格式的文件了。"), lineEnd},
        {QStringLiteral("若要转换wav格式，输出的文件将与源文件所在目录相同"), topicEnd},
        {QStringLiteral("本播放器支持使用音源（SoundFont）并提供了一套较为方便的音源配置方案"), lineEnd},
        {QStringLiteral("你可以“音源”菜单来方便的配置本播放器所使用的音源。"), topicEnd},
        {QStringLiteral("本播放器支持播放列表功能，你可以通过文件夹的方式方便的导入你的mid文件"), lineEnd},
        {QStringLiteral("您也能通过这个方式批量转换mid到wav格式。你可以通过Insert和Delete键调整列表。"), topicEnd},
        {QStringLiteral("更新和其他说明：请参阅随Velquint附带的README文件"), QString()},
    };
    return lines;
}

} // namespace

QString helpText(bool chinese)
{
    QString text;
    // Both branches yield a reference to a static list, so choosing the language copies no list.
    for (const HelpLine &line : chinese ? chineseLines() : englishLines())
        text += line.text + line.end;
    return text;
}
