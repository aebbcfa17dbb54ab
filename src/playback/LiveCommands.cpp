/*
 * Builds the text of the commands that steer the renderer, without the line break, which the
 * sender writes separately. Nothing is sent or remembered here; LivePlayer queues the results and
 * keeps count of the adjustments.
 */
#include "playback/LiveCommands.h"

#include "platform/FileNames.h"

#include <cmath>

namespace LiveCommands {
namespace {

// "f5" for +5, "b5" for -5: the renderer takes the direction from the letter.
QByteArray signedCommand(char up, char down, int amount)
{
    // The number is written without a sign, and 0 takes the upward letter.
    return (amount < 0 ? QByteArray(1, down) : QByteArray(1, up)) + QByteArray::number(std::abs(amount));
}

} // namespace

std::optional<QByteArray> play(const QString &absolutePath)
{
    const QByteArray path = encodeFileName(absolutePath);
    // A line break inside the path would end the command early and pass the rest off as another
    // command.
    if (!path.startsWith('/') || path.contains('\n') || path.contains('\r'))
        return std::nullopt;
    return QByteArrayLiteral("PLAY ") + path;
}

QList<QByteArray> seekTo(int seconds)
{
    // Nothing is longer than this many seconds; the renderer stops at the start.
    static const QByteArray backToStart = QByteArrayLiteral("b9999");
    if (seconds <= 0)
        return {backToStart};
    // The forward seek is relative, so it lands right only from the start: 90 seconds gives
    // "b9999", then "f90".
    return {backToStart, seekBy(seconds)};
}

QByteArray seekBy(int seconds)
{
    return signedCommand('f', 'b', seconds);
}

QByteArray changeVolume(int steps)
{
    return signedCommand('V', 'v', steps);
}

QByteArray transpose(int semitones)
{
    return signedCommand('+', '-', semitones);
}

QByteArray changeTempo(int steps)
{
    return signedCommand('>', '<', steps);
}

QByteArray renderAgainFromHere()
{
    return QByteArrayLiteral("f0");
}

QByteArray togglePause()
{
    return QByteArrayLiteral(" ");
}

QByteArray endPiece()
{
    return QByteArrayLiteral("L");
}

} // namespace LiveCommands

int LiveAdjustments::tempoPercent() const
{
    // Steps multiply rather than add: 2 steps are 1.0595 squared, about 1.1225, shown as 112.
    return int(std::lround(100.0 * std::pow(kTempoStepRatio, tempoSteps)));
}

QList<QByteArray> LiveAdjustments::commandsFromNormal() const
{
    // Values at normal get no command: tempo -3, key 2 and volume 0 give "<3" and "+2".
    QList<QByteArray> commands;
    if (tempoSteps != 0)
        commands << LiveCommands::changeTempo(tempoSteps);
    if (keySemitones != 0)
        commands << LiveCommands::transpose(keySemitones);
    if (volumeSteps != 0)
        commands << LiveCommands::changeVolume(volumeSteps);
    return commands;
}
