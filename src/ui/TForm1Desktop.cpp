// The main window and the desktop around it: whether a double-click on a MIDI
// file in the file manager opens Velquint.
#include "ui/TForm1.h"

#include "platform/DesktopDefaults.h"
#include "settings/PlayerSettings.h"
#include "ui/Dialogs.h"

#include <QAction>

namespace {

QString openMidiFilesQuestion(const Language &language)
{
    return language.text("Messages",
                         QStringLiteral("Open MIDI files with Velquint?\n\n"
                                        "A double-click on a MIDI file in the file manager then opens it in Velquint. "
                                        "You can also do this later with Options > Open MIDI Files with Velquint."));
}

QString notMadeDefaultMessage(const QString &reason, const Language &language)
{
    return language
        .text("Messages", QStringLiteral("Velquint could not be made the program that opens MIDI files:\n%1"))
        .arg(reason);
}

} // namespace

void TForm1::showMidiFileDefault()
{
    // xdg-mime takes a moment to answer: asked when the menu first opens and
    // after each change, not at every opening.
    if (m_midiFileDefaultKnown)
        return;
    MenuItemOpenMidiFiles->setChecked(MidiFileDefault(m_options.desktopCommands).isVelquint().value_or(false));
    m_midiFileDefaultKnown = true;
}

void TForm1::openMidiFilesWithVelquint()
{
    // Unmarking cannot hand MIDI files back to another program: the file
    // manager's "Open With" does that. The entry goes on showing the truth.
    m_midiFileDefaultKnown = false;
    const MidiFileDefault midiFiles(m_options.desktopCommands);
    const QString failure = midiFiles.makeVelquint();
    showMidiFileDefault();
    if (!failure.isEmpty())
        dialogs().message(this, notMadeDefaultMessage(failure, shownLanguage()));
}

void TForm1::offerToOpenMidiFiles()
{
    // Started from a build or a copy the desktop does not know, or without
    // xdg-mime, Velquint cannot be made the program for MIDI files: nothing
    // to offer, and nothing remembered.
    if (m_settings->values().askedOpenMidiFiles || !MidiFileDefault::desktopEntryInstalled())
        return;
    const std::optional<bool> isVelquint = MidiFileDefault(m_options.desktopCommands).isVelquint();
    if (!isVelquint)
        return;
    if (!*isVelquint && dialogs().askYesNo(this, openMidiFilesQuestion(shownLanguage())))
        openMidiFilesWithVelquint();
    m_settings->noteAskedOpenMidiFiles();
}
