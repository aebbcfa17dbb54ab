#pragma once

#include "ui/Language.h"

#include <QList>
#include <QString>

// One caption of the main window. `control` is the object name of the button,
// menu or menu item that carries the caption, which is also the context of
// its translations; "&" marks the access key. `use` tells the translations
// apart where one control shows one English caption in two ways.
struct CaptionRow
{
    QString control;
    QString english;
    const char *use = nullptr;
};

// The wording a control's caption takes once a command is over, where it
// differs: the Convert button reads as the Convert menu item then.
extern const char *const kAfterUse;

// The captions that switch with the interface language, in the order they are
// set. They are the window's designed captions, so applying them in English
// restores the window as designed; no other caption changes with the language.
const QList<CaptionRow> &captionTable();

// Captions the commands give a control for a while: the Pause button's
// "Resume", the conversions' "Converting...", the Convert button's caption
// after a conversion. The window makes room for these as well as for the
// table's.
const QList<CaptionRow> &passingCaptions();

// Captions of the controls the program adds to the designed window (the
// conversion settings under Options, File > Playback), which switch with the
// language as the table's do. The switch itself needs no row: any caption a
// translation words switches.
const QList<CaptionRow> &addedCaptions();

// The caption `english` of `control` in `language`.
QString caption(const QString &control, const QString &english, const Language &language, const char *use = nullptr);

// `caption` with `key` as its access key, as the table writes it: "&" before
// the first such letter in English, "(&K)" after the text in the other
// languages. For the captions made as the program runs (the Convert item
// names the format).
QString withAccessKey(const QString &caption, QChar key, const Language &language);
