#pragma once

#include <QString>
#include <QStringList>

// The rules by which each way of loading a file recognises a MIDI name.
namespace MidiNames {

// The MIDI file dialog of Open and of the playlist's Insert key. The first
// entry offers every name isMidiFileName() takes, in the letter cases that
// collections use.
inline const QString kOpenDialogTitle = QStringLiteral("Open Midi File");
inline const QString kOpenDialogFilter =
    QStringLiteral("Midi Files (*.mid *.MID *.Mid *.midi *.MIDI *.kar *.KAR *.rmi *.RMI *.mid.gz *.MID.GZ);;"
                   "Midi Files (*.midi)");

// Every route that loads a file (Open, drop, the command line, a hand-over,
// the scan, the playlist's batches): a name ending, in any letter case, in
// ".mid", ".midi", ".kar" (karaoke) or ".rmi" (RIFF MIDI), each also
// followed by ".gz", which the renderer unpacks itself.
bool isMidiFileName(const QString &path);

// The endings isMidiFileName() takes, in lower case, for the folder scan.
QStringList fileEndings();

// The name without its MIDI ending: "x.mid.gz" and "x.KAR" give "x"; a name
// that has no such ending loses its last extension, as any file would.
QString baseName(const QString &fileName);

// The directory part of a path with its trailing separator, and the name.
QString directoryWithSeparator(const QString &path);
QString fileName(const QString &path);

} // namespace MidiNames
