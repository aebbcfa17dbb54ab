/*
 * Steps a caller-owned pair of counters by one second, wrapping 59 to 0 with a carry, and formats
 * such pairs.
 */
#include "playback/Clock.h"

void advanceClock(int &minutes, int &seconds)
{
    if (++seconds == 60) {
        seconds = 0;
        ++minutes;
    }
}

QString clockText(int minutes, int seconds)
{
    const auto twoDigits = [](int value) {
        return value < 10 ? QStringLiteral("0%1").arg(value) : QString::number(value);
    };
    return twoDigits(minutes) + QLatin1Char(':') + twoDigits(seconds);
}
