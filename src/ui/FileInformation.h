#pragma once

#include "playback/MidiInformation.h"
#include "ui/Language.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <utility>

// File > Information: what the loaded MIDI file says about itself, a row a
// fact, in the language shown. Rows whose fact the file does not hold are
// left out, but for the layout, the length and the instruments.
QList<std::pair<QString, QString>> informationRows(const MidiInformation &information, const Language &language);

// One line a channel that is given an instrument: "1: Acoustic Grand Piano,
// String Ensemble 1"; a drum channel names its kit.
QStringList instrumentLines(const MidiInformation &information, const Language &language);

class FileInformationDialog : public QDialog
{
    Q_OBJECT
public:
    FileInformationDialog(const QString &path, const MidiInformation &information, const Language &language,
                          QWidget *parent);
};
