/*
 * Builds the SoundFont menu once and then redraws its marks, title and custom entries from a state
 * passed in. The fixed items are made in the constructor; show() sets their marks and hands the
 * submenu to showCustomEntries(), which rebuilds it only on a change. Nothing here decides which
 * SoundFont is in use.
 */
#include "ui/SoundFontMenu.h"

#include "platform/FileNames.h"
#include "soundfont/SoundFontSetup.h"
#include "ui/Captions.h"
#include "ui/Widgets.h"

// The ampersands are doubled last, on the readable text: "A&B.sf2" becomes "A&&B.sf2", which a
// menu draws as "A&B.sf2".
QString asMenuText(const QString &text)
{
    return readableFileName(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

SoundFontMenu::SoundFontMenu(QWidget *parent)
    : QMenu(QStringLiteral("&SoundFont"), parent)
{
    setObjectName(QStringLiteral("MenuItem7"));
    menuAction()->setObjectName(QStringLiteral("MenuItem7Action"));
    // The leading :: is needed, as QMenu::menuAction() would otherwise hide the free function.
    MenuItem8 = ::menuAction(this, "MenuItem8", QStringLiteral("&Microsoft GS"));
    MenuItem9 = ::menuAction(this, "MenuItem9", QStringLiteral("&TiMidi GS"));
    MenuItem11 = subMenu(this, "MenuItem11", QStringLiteral("&Custom SoundFont"));
    addMenu(MenuItem11);
    MenuItem10 = ::menuAction(this, "MenuItem10", QStringLiteral("&Select SoundFont..."));
    MenuItem18 = ::menuAction(this, "MenuItem18", QStringLiteral("&Advanced..."));
    for (QAction *item : {MenuItem8, MenuItem9, MenuItem11->menuAction(), MenuItem18})
        item->setCheckable(true);
    addSeparator();
    MenuItemApplyNow = ::menuAction(this, "MenuItemApplyNow", QStringLiteral("A&pply to What Plays Now"));
    MenuItemApplyNow->setEnabled(false);
}

QList<QAction *> SoundFontMenu::customEntries() const
{
    QList<QAction *> entries;
    for (QAction *action : MenuItem11->actions()) {
        // Entries carry their path as data and the note carries none, which is how the two are
        // told apart.
        if (action->data().isValid()) // not the note of entries left out
            entries << action;
    }
    return entries;
}

// Fills in the menu and does not open it, unlike the QWidget::show() it hides. setChecked() does
// not emit triggered, so handlers connected to that signal do not run.
void SoundFontMenu::show(const SoundFontMenuState &menu)
{
    MenuItem8->setChecked(menu.microsoftGs);
    MenuItem9->setChecked(menu.timidiGs);
    MenuItem11->menuAction()->setChecked(menu.custom);
    MenuItem11->menuAction()->setEnabled(menu.customEnabled);
    MenuItem18->setChecked(menu.advanced);
    MenuItem11->setTitle(withAccessKey(asMenuText(menu.customTitle), QLatin1Char('c'), Language::english()));
    showCustomEntries(menu);
}

void SoundFontMenu::showCustomEntries(const SoundFontMenuState &menu)
{
    // The entries are made anew only when they change: a long set takes a while.
    if (menu.customEntries == m_shownCustomEntries && menu.entriesLeftOut == m_shownEntriesLeftOut)
        return;
    m_shownCustomEntries = menu.customEntries;
    m_shownEntriesLeftOut = menu.entriesLeftOut;
    const QList<QAction *> entries = MenuItem11->actions();
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        // Taken out at once, so actions() stops listing it before the deferred deletion.
        MenuItem11->removeAction(*entry);
        (*entry)->deleteLater(); // it may be the entry whose click runs now
    }
    for (const QString &path : menu.customEntries) {
        QAction *entry = MenuItem11->addAction(asMenuText(path));
        // The path is kept unaltered here because the entry's text may differ from it.
        entry->setData(path);
        // Every entry raises the same signal, without saying which one was clicked.
        connect(entry, &QAction::triggered, this, &SoundFontMenu::customEntryTriggered);
    }
    if (menu.entriesLeftOut > 0) {
        QAction *note = MenuItem11->addAction(
            QStringLiteral("(%1 more SoundFonts in timidity.cfg are not shown)").arg(menu.entriesLeftOut));
        note->setEnabled(false);
    }
}
