// The playlist panel: the directory scan, the list file, the Insert and
// Delete keys, and playing or converting the list entry after entry.
#include "ui/TForm1.h"

#include "ui/Dialogs.h"
#include "platform/FileNames.h"
#include "playback/MidiNames.h"
#include "playback/RendererSession.h"
#include "playlist/Playlist.h"
#include "settings/PlayerSettings.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

// Turns the playlist panel's buttons and keys into calls on m_commands, which does the list work.
// The handlers here supply what needs the window: the directory and file dialogs, the message
// after saving, and the keyboard focus. No list state is kept here, so a change to how entries are
// loaded, played or converted belongs behind m_commands.
void TForm1::Button5Click()
{
    m_commands->loadFromDirectory([this] {
        return dialogs().selectDirectory(this, QStringLiteral("Please Select the Directory Where Your Midis Are."));
    });
}

void TForm1::Button8Click()
{
    // The box comes after the save, so an exception from saveList skips it. The slash is added
    // before the separators are converted: on Windows C:/Music shows as C:\Music\.
    m_commands->saveList();
    dialogs().information(this, QDir::toNativeSeparators(QDir(m_options.programDir.path()).absolutePath()
                                                         + QLatin1Char('/')));
}

void TForm1::Button9Click()
{
    m_commands->loadList();
}

namespace {
// Qt separates filters with ";;" and the patterns within one by spaces.
const QString kStandardListFilter =
    QStringLiteral("Play Lists (*.m3u8 *.m3u *.xspf);;M3U8 (*.m3u8);;M3U (*.m3u);;XSPF (*.xspf)");
}

void TForm1::importList()
{
    m_commands->importList(dialogs().openFile(this,
                                              shownLanguage().text("Dialogs", QStringLiteral("Import a Play List")),
                                              kStandardListFilter));
}

void TForm1::exportList()
{
    m_commands->exportList(dialogs().saveFile(this,
                                              shownLanguage().text("Dialogs", QStringLiteral("Export the Play List")),
                                              kStandardListFilter, QStringLiteral("Velquint.m3u8")));
}

void TForm1::ListBox1KeyDown(int key)
{
    // Keys other than Delete and Insert do nothing here.
    if (key == Qt::Key_Delete)
        m_commands->removeSelectedEntry();
    else if (key == Qt::Key_Insert) {
        m_commands->addEntry(chooseMidiFile());
        ListBox1->setFocus(); // Delete works at once, as before the dialog
    }
}

void TForm1::Button6Click()
{
    m_commands->playList();
}

void TForm1::Button7Click()
{
    m_commands->convertList();
}
