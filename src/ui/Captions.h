#pragma once

#include <QList>
#include <QString>

// One caption of the main window in both interface languages. `control` is the
// object name of the button, menu or menu item that carries the caption; "&"
// marks the access key.
struct CaptionRow
{
    QString control;
    QString english;
    QString chinese;
};

// The captions that switch with the interface language, in the order they are
// set. The English column is the window's designed captions, so applying it
// restores the window as designed; no other caption changes with the language.
const QList<CaptionRow> &captionTable();

// Captions the commands give a control for a while, in both languages: the
// Pause button's "Resume", the conversions' "Converting...", the Convert
// button's caption after a conversion. The window makes room for these as
// well as for the table's.
const QList<CaptionRow> &passingCaptions();

// Captions of the controls the program adds to the designed window (the
// conversion settings under Options), which switch with the language as the
// table's do.
const QList<CaptionRow> &addedCaptions();

// The caption `english` of `control` (a row of any table) in the language
// shown; `english` itself when no row has it.
QString caption(const QString &control, const QString &english, bool chinese);

// `caption` with `key` as its access key, as the table writes it: "&" before
// the first such letter in English, "(&K)" after the text in Chinese. For the
// captions made as the program runs (the Convert item names the format).
QString withAccessKey(const QString &caption, QChar key, bool chinese);

// Whether `text` is one of the Chinese captions of `control`.
bool isChineseCaption(const QString &control, const QString &text);
