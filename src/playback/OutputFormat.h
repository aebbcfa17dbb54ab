#pragma once

#include <QString>

// An output format the renderer can write: the output file's extension, the
// renderer's option that selects the format, and the check that a file the
// renderer wrote is whole.
struct OutputFormat
{
    QString extension;      // ".wav"
    QString rendererOption; // "-Ow"
    bool (*holdsCompleteFile)(const QString &path) = nullptr;
    // What the renderer leaves undone in a file it wrote from `midiPath`, done
    // once it has ended; false when the file turns out not whole. None for WAV.
    bool (*completeFile)(const QString &path, const QString &midiPath) = nullptr;
};
