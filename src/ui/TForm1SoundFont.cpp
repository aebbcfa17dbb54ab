// The SoundFont menu: the built-in SoundFonts, a picked file, the remembered
// custom set and the Advanced dialog, as the SoundFont set-up decides them.
#include "ui/TForm1.h"
#include "ui/Widgets.h"

#include "ui/Dialogs.h"
#include "platform/FileNames.h"
#include "ui/HandlerGuard.h"
#include "soundfont/SoundFontSetup.h"
#include "ui/Captions.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>

namespace {
// Menus read "&" as the mark of an access key; a path shows it as it is,
// readably when its bytes are not UTF-8.
QString asMenuText(const QString &text)
{
    return readableFileName(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// The menu shows what a command changed even when it fails half-way, as a
// command that sets the marks itself leaves those it reached.
auto showingTheMenuAfterwards(TForm1 *window, void (TForm1::*show)())
{
    return qScopeGuard([window, show] { (window->*show)(); });
}
} // namespace

QList<QAction *> TForm1::customSoundFontEntries() const
{
    QList<QAction *> entries;
    for (QAction *action : MenuItem11->actions()) {
        if (action->data().isValid()) // not the note of entries left out
            entries << action;
    }
    return entries;
}

void TForm1::showSoundFontMenu()
{
    const SoundFontMenuState &menu = m_soundFonts->menu();
    MenuItem8->setChecked(menu.microsoftGs);
    MenuItem9->setChecked(menu.timidiGs);
    MenuItem11->menuAction()->setChecked(menu.custom);
    MenuItem11->menuAction()->setEnabled(menu.customEnabled);
    MenuItem18->setChecked(menu.advanced);
    MenuItem11->setTitle(withAccessKey(asMenuText(menu.customTitle), QLatin1Char('c'), Language::english()));
    Label2->setFullText(readableFileName(menu.label));

    // The entries are made anew only when they change: a long set takes a while.
    if (menu.customEntries == m_shownCustomEntries && menu.entriesLeftOut == m_shownEntriesLeftOut)
        return;
    m_shownCustomEntries = menu.customEntries;
    m_shownEntriesLeftOut = menu.entriesLeftOut;
    const QList<QAction *> entries = MenuItem11->actions();
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        MenuItem11->removeAction(*entry);
        (*entry)->deleteLater(); // it may be the entry whose click runs now
    }
    for (const QString &path : menu.customEntries) {
        QAction *entry = MenuItem11->addAction(asMenuText(path));
        entry->setData(path);
        connect(entry, &QAction::triggered, this, guarded(this, &TForm1::Label3Click));
    }
    if (menu.entriesLeftOut > 0) {
        QAction *note = MenuItem11->addAction(
            QStringLiteral("(%1 more SoundFonts in timidity.cfg are not shown)").arg(menu.entriesLeftOut));
        note->setEnabled(false);
    }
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
