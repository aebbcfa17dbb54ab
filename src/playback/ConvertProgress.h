#pragma once

#include <QString>

#include <optional>

// What the window and the console say about a conversion while it runs: how
// much audio is written against the length of the piece, and during Convert
// this List which entry of the list it is.
struct ProgressReading
{
    std::optional<qint64> writtenMs; // nothing until the file tells
    std::optional<qint64> lengthMs;  // nothing when the length is unknown
    bool finished = false;           // the whole file is written
};

// Which entry of the list a conversion is; 0 of 0 outside Convert this List.
struct EntryOfList
{
    int entry = 0;
    int entries = 0;
};

// "43%" against a known length (99% at most until the file is finished, as
// the renderer's tail comes after the piece), else the time written.
QString progressFigure(const ProgressReading &reading);

// One console line: "[3/20] song.mid: 01:05 / 02:30 (43%)".
QString progressConsoleLine(const QString &fileName, const ProgressReading &reading, const EntryOfList &place);
