#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The moments at which the main window's commands switch its controls: what
// each command shows when it begins and when it ends. Each command has its
// own row, as the commands differ in what they touch; a control a row does
// not name keeps its state.
enum class WindowPhase {
    FileOpened,            // Open chose a MIDI file
    FileLoaded,            // a file was dropped, or is the list's next entry
    CommandLineFileLoaded, // a file was named on the command line or handed over
    Playing,               // Play
    PlayingFromMenu,       // File > Play
    PlayingFile,           // a dropped file or a list entry plays
    PlayingCommandLine,    // a file named on the command line plays
    PlayEnded,             // Play's passes are over
    FilePlayEnded,         // a dropped file, list entry or command-line file has played
    Stopped,               // Stop
    StoppedFromMenu,       // File > Stop
    StoppedNoFile,         // Stop while no file is loaded (a conversion of the list ran)
    StoppedFromMenuNoFile, // File > Stop, likewise
    Converting,            // Convert
    ConvertingFromMenu,    // File > Convert
    ConvertEnded,          // Convert or File > Convert is over
    ListConverting,        // Convert this List
    ListConvertEnded,      // Convert this List is over
    ConversionRunning,     // a renderer converts: Stop can end it
    ConversionEnded,       // no renderer converts
    PanelBusy,             // a scan or a long list fills the playlist
    PanelFree,             // ... and is done
};

struct WindowPhaseRow
{
    WindowPhase phase;
    QStringList enabled;  // object names of the controls switched on
    QStringList disabled; // ... and off
    // Captions set, each as (control, English caption); the caption
    // catalogue gives it in the language shown, unless `englishCaptions`.
    QList<QPair<QString, QString>> captions;
    bool englishCaptions = false;
};

// Every phase, one row each.
const QList<WindowPhaseRow> &windowPhases();
const WindowPhaseRow &windowPhase(WindowPhase phase);
