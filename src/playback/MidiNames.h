#pragma once

#include <QString>

// The rules by which each way of loading a file recognises a MIDI name.
namespace MidiNames {

// The MIDI file dialog of Open and of the playlist's Insert key.
inline const QString kOpenDialogTitle = QStringLiteral("Open Midi File");
inline const QString kOpenDialogFilter = QStringLiteral("Midi Files (*.mid);;Midi Files (*.midi)");

// The extension of the final path component, from its last dot, dot
// included; empty when it has none.
QString extension(const QString &path);

// Drop, the command line and the playlist's play: exactly ".mid".
bool hasExactMidExtension(const QString &path);

// The Open dialog: the last four characters are ".mid" or ".MID".
bool endsLikeOpenedMidi(const QString &path);

// The directory part of a path with its trailing separator, and the name.
QString directoryWithSeparator(const QString &path);
QString fileName(const QString &path);

} // namespace MidiNames
