// The SoundFont menu: the built-in SoundFonts, a picked file, the remembered
// custom set and the Advanced dialog, as the SoundFont set-up decides them.
#include "ui/TForm1.h"
#include "ui/Widgets.h"

#include "ui/Dialogs.h"
#include "platform/FileNames.h"
#include "ui/HandlerGuard.h"
#include "soundfont/SoundFontSetup.h"
#include "ui/SoundFontMenu.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>

namespace {
// The menu shows what a command changed even when it fails half-way, as a
// command that sets the marks itself leaves those it reached.
auto showingTheMenuAfterwards(TForm1 *window, void (TForm1::*show)())
{
    return qScopeGuard([window, show] { (window->*show)(); });
}
} // namespace

QList<QAction *> TForm1::customSoundFontEntries() const
{
    return MenuItem7->customEntries();
}

void TForm1::showSoundFontMenu()
{
    MenuItem7->show(m_soundFonts->menu());
    Label2->setFullText(readableFileName(m_soundFonts->menu().label));
}

void TForm1::Label3Click()
{
    const auto shown = showingTheMenuAfterwards(this, &TForm1::showSoundFontMenu);
    m_soundFonts->chooseCustomSet();
}

void TForm1::chooseBuiltInSoundFont(bool microsoftGs)
{
    const auto shown = showingTheMenuAfterwards(this, &TForm1::showSoundFontMenu);
    m_soundFonts->chooseBuiltIn(microsoftGs ? SoundFontSetup::BuiltIn::MicrosoftGs : SoundFontSetup::BuiltIn::TimidiGs);
}

void TForm1::MenuItem8Click()
{
    chooseBuiltInSoundFont(true);
}

void TForm1::MenuItem9Click()
{
    chooseBuiltInSoundFont(false);
}

void TForm1::MenuItem10Click()
{
    const QString name =
        dialogs().openFile(this, QStringLiteral("Open SoundFont File"), QStringLiteral("SoundFont (*.sf2)"));
    const auto shown = showingTheMenuAfterwards(this, &TForm1::showSoundFontMenu);
    m_commands->chooseSoundFontFile(name);
}

void TForm1::MenuItem11Click()
{
    const auto shown = showingTheMenuAfterwards(this, &TForm1::showSoundFontMenu);
    m_soundFonts->customMenuOpened();
}

void TForm1::MenuItem18Click()
{
    const auto shown = showingTheMenuAfterwards(this, &TForm1::showSoundFontMenu);
    m_soundFonts->advancedOpened();
    if (!Form2)
        createOtherWindows();
    // Shown beside the main window, which stays usable, and given the
    // keyboard, as a window the user asked for is.
    Form2->show();
    Form2->raise();
    Form2->activateWindow();
}
