/*
 * Joins a fixed list of English lines, each with its own line end, into one text and looks that
 * text up as a whole in the language asked for.
 */
#include "ui/HelpText.h"

#include <QList>

namespace {

// One line of the help text and the line ends that follow it.
struct HelpLine
{
    QString text;
    // Empty on the last line, so the text does not end in a line break.
    QString end;
};

const QString lineEnd = QStringLiteral("\n");
const QString topicEnd = QStringLiteral("\n\n");

const QList<HelpLine> &englishLines()
{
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

} // namespace

QString helpText(const Language &language)
{
    QString text;
    for (const HelpLine &line : englishLines())
        text += line.text + line.end;
    // The joined text is the translation's key: a change to a line or a line end needs the same
    // change there, or the English is shown.
    return language.text("Help", text);
}
