/*
 * Turns a reading of a running conversion into the short figure and the console line. The line
 * builds on the figure, so both state the same percentage.
 */
#include "playback/ConvertProgress.h"

#include "playback/MidiLength.h"

#include <QStringList>

#include <algorithm>

namespace {

QString timeText(std::optional<qint64> ms)
{
    return ms ? MidiLength::lengthText(*ms) : QStringLiteral("--:--");
}

} // namespace

QString progressFigure(const ProgressReading &reading)
{
    // A length of zero is treated like an unknown one, which also keeps the division below from
    // dividing by zero.
    if (!reading.lengthMs || *reading.lengthMs <= 0)
        return timeText(reading.writtenMs.value_or(0));
    // Multiplied before dividing, as whole numbers would otherwise give 0 until the end: 65000 ms
    // of 150000 ms is 6500000 / 150000, cut down to 43.
    const qint64 percent = reading.writtenMs.value_or(0) * 100 / *reading.lengthMs;
    return QStringLiteral("%1%").arg(reading.finished ? 100 : std::clamp<qint64>(percent, 0, 99));
}

QString progressConsoleLine(const QString &fileName, const ProgressReading &reading, const EntryOfList &place)
{
    // Without a list there are 0 entries, and the line starts with the file name.
    QString line = place.entries > 0 ? QStringLiteral("[%1/%2] ").arg(place.entry).arg(place.entries) : QString();
    line += fileName + QStringLiteral(": ") + timeText(reading.writtenMs.value_or(0));
    if (reading.lengthMs)
        line += QStringLiteral(" / ") + timeText(reading.lengthMs) + QStringLiteral(" (") + progressFigure(reading)
                + QLatin1Char(')');
    return line;
}
