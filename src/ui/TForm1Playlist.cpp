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

namespace {
QStringList namesOf(const QStringList &paths)
{
    QStringList names;
    names.reserve(paths.size());
    for (const QString &path : paths)
        names << readableFileName(MidiNames::fileName(path));
    return names;
}

} // namespace

void TForm1::rebuildNameList()
{
    ListBox1->clear();
    // In one call: item by item, a list of 100,000 entries takes four times as long.
    if (m_playlist->namesShown() > 0)
        ListBox1->addItems(namesOf(m_playlist->paths()));
}

void TForm1::appendEntries(const QStringList &paths)
{
    ListBox2->addItems(paths);
    ListBox1->addItems(namesOf(paths));
}

void TForm1::removeShownEntry(int index)
{
    delete ListBox2->takeItem(index);
    delete ListBox1->takeItem(index);
    ListBox1->clearSelection();
}

void TForm1::showSelection(int index)
{
    m_followingListSelection = true;
    const auto followed = qScopeGuard([this] { m_followingListSelection = false; });
    ListBox1->setCurrentRow(index);
    ListBox2->setCurrentRow(index);
    if (index < 0) {
        ListBox1->clearSelection();
        ListBox2->clearSelection();
    }
}

void TForm1::takeSelectionFromList()
{
    if (m_followingListSelection)
        return;
    // The user's click: the batch goes on from there.
    const QList<QListWidgetItem *> selected = ListBox1->selectedItems();
    m_playlist->noteSelection(selected.isEmpty() ? -1 : ListBox1->row(selected.first()));
}

void TForm1::Button5Click()
{
    m_commands->loadFromDirectory([this] {
        return dialogs().selectDirectory(this, QStringLiteral("Please Select the Directory Where Your Midis Are."));
    });
}

void TForm1::Button8Click()
{
    m_commands->saveList();
    dialogs().information(this, QDir::toNativeSeparators(QDir(m_options.programDir.path()).absolutePath()
                                                         + QLatin1Char('/')));
}

void TForm1::Button9Click()
{
    m_commands->loadList();
}

void TForm1::ListBox1KeyDown(int key)
{
    if (key == Qt::Key_Delete)
        m_commands->removeSelectedEntry();
    else if (key == Qt::Key_Insert)
        m_commands->addEntry(chooseMidiFile());
}

void TForm1::Button6Click()
{
    m_commands->playList();
}

void TForm1::Button7Click()
{
    m_commands->convertList();
}
