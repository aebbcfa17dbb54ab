#pragma once

#include <QString>

// One tick of the elapsed-time clock: seconds roll over into minutes, which
// have no upper bound.
void advanceClock(int &minutes, int &seconds);

// "mm:ss", each count with a leading zero below 10 (so 100 minutes show as
// "100:00").
QString clockText(int minutes, int seconds);
