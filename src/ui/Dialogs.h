#pragma once

#include <QString>

class QWidget;

// Every message box, question and file or directory dialog of the program goes
// through this interface. The program uses the Qt dialogs; a test installs a
// scripted implementation that answers from a queue and records what it was
// shown, so the real windows can be driven offscreen.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // The texts are shown as plain text. A dialog asked for before its parent
    // window is shown appears in the middle of the screen.

    // A plain message box with an OK button; the title defaults to "Velquint".
    virtual void message(QWidget *parent, const QString &text, const QString &title = QString()) = 0;
    // An information box with an OK button.
    virtual void information(QWidget *parent, const QString &text) = 0;
    // A Yes/No question; true only for Yes.
    virtual bool askYesNo(QWidget *parent, const QString &text) = 0;
    // A file-open dialog showing `startFolder` first; the empty string when
    // cancelled. Without a start folder, and in the directory dialog, the
    // dialogs open where the user last chose something, before that in the
    // user's music folder (else the home folder).
    virtual QString openFile(QWidget *parent, const QString &title, const QString &filter,
                             const QString &startFolder = QString()) = 0;
    // A file-save dialog offering `suggestedPath`; the empty string when cancelled.
    virtual QString saveFile(QWidget *parent, const QString &title, const QString &filter,
                             const QString &suggestedPath) = 0;
    // A directory dialog; the empty string when cancelled.
    virtual QString selectDirectory(QWidget *parent, const QString &caption) = 0;
};

// The dialogs in force; the Qt ones unless a test installed others.
Dialogs &dialogs();
// Installs other dialogs (nullptr restores the Qt ones). Not owned.
void setDialogs(Dialogs *replacement);
