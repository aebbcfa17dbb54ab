#pragma once

#include <QMenu>
#include <QStringList>

struct SoundFontMenuState;

// The SoundFont menu: the two built-in SoundFonts, the custom submenu with
// the SoundFonts of the remembered set, Select SoundFont... and Advanced....
// It shows the marks and entries the SoundFont set-up decides; what its items
// do is the window's to connect.
class SoundFontMenu : public QMenu
{
    Q_OBJECT
public:
    explicit SoundFontMenu(QWidget *parent);

    // The items, by the names the window gives them.
    QAction *MenuItem8 = nullptr;  // Microsoft GS
    QAction *MenuItem9 = nullptr;  // TiMidi GS
    QMenu *MenuItem11 = nullptr;   // Custom SoundFont
    QAction *MenuItem10 = nullptr; // Select SoundFont...
    QAction *MenuItem18 = nullptr; // Advanced...
    // A SoundFont chosen takes effect with the next renderer; this starts
    // what plays again in one now. Offered while a piece can be steered.
    QAction *MenuItemApplyNow = nullptr;

    void show(const SoundFontMenuState &menu);
    // The custom submenu's entries, one a SoundFont (not the note of those left out).
    QList<QAction *> customEntries() const;

signals:
    void customEntryTriggered(); // the remembered set is chosen

private:
    void showCustomEntries(const SoundFontMenuState &menu);

    QStringList m_shownCustomEntries; // the custom submenu's entries as shown
    qsizetype m_shownEntriesLeftOut = 0;
};

// Menus read "&" as the mark of an access key; a path shows it as it is,
// readably when its bytes are not UTF-8.
QString asMenuText(const QString &text);
