/*
 * Keeps two lists in step with the playlist: the names shown here and the path list handed in. The
 * playlist's signals add, remove and move rows, and the user's picks, drags and sorts go back to
 * it as calls. Row numbers serve as playlist indexes throughout, so filtering hides rows and never
 * removes them. Lengths and titles are looked up by row when asked for, not stored in the items.
 */
#include "ui/PlaylistPanel.h"

#include "platform/FileNames.h"
#include "playback/MidiNames.h"
#include "playlist/Playlist.h"
#include "ui/PanelColours.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>

namespace {

// Gives one name per path in the same order, so that a row of the name list has the index of its
// path.
QStringList namesOf(const QStringList &paths)
{
    QStringList names;
    names.reserve(paths.size());
    for (const QString &path : paths)
        names << readableFileName(MidiNames::fileName(path));
    return names;
}

QPushButton *panelButton(QWidget *panel, const char *name, const QString &caption, int left, int width)
{
    return place(new QPushButton(caption, panel), name, left, 232, width, 19);
}

} // namespace

PlaylistPanel::PlaylistPanel(Playlist &playlist, QListWidget *pathList, QWidget *parent)
    : ClickPanel(QStringLiteral("Click To Show"), panelColours(kPlaylistPanelColour), parent)
    , m_playlist(playlist)
    , m_pathList(pathList)
{
    setObjectName(QStringLiteral("Panel2"));
    Label6 = place(new ClickLabel(QStringLiteral("[V] Play List : "), this), "Label6", 8, 3, 77, 17);
    ListBox1 = place(new QListWidget(this), "ListBox1", 4, 24, 500, 204);
    // One line of text each: laying out a long playlist needs no per-item sizes.
    ListBox1->setUniformItemSizes(true);
    layOutInBatches(ListBox1);
    Button5 = panelButton(this, "Button5", QStringLiteral("Load from Directory"), 4, 124);
    Button6 = panelButton(this, "Button6", QStringLiteral("Play this List"), 136, 80);
    Button7 = panelButton(this, "Button7", QStringLiteral("Convert this List"), 224, 104);
    Button8 = panelButton(this, "Button8", QStringLiteral("Save List"), 336, 75);
    Button9 = panelButton(this, "Button9", QStringLiteral("Load List"), 416, 75);
    // In the header, right of where the panel says it can be opened.
    ListFilter = place(new QLineEdit(this), "ListFilter", 384, 2, 120, 20);
    ListFilter->setPlaceholderText(QStringLiteral("Filter"));
    ListFilter->setClearButtonEnabled(true);
    // Each change of the text starts the wait anew, so the filter runs once, 150 ms after the last
    // key.
    m_filterWait.setSingleShot(true);
    m_filterWait.setInterval(150);
    connect(ListFilter, &QLineEdit::textChanged, &m_filterWait, qOverload<>(&QTimer::start));
    connect(&m_filterWait, &QTimer::timeout, this, &PlaylistPanel::applyFilter);
    ListBox1->setItemDelegate(new EntryDelegate([this](int row) { return shownFor(row); }, ListBox1));
    makeListOrderable();
    connect(&m_playlist, &Playlist::factsRead, this, [this] {
        // The items themselves hold only names, so a newly read length or title changes no item
        // and the view has to be told to repaint.
        ListBox1->viewport()->update();
        // A title read now may match what is typed.
        if (!ListFilter->text().isEmpty())
            m_filterWait.start();
    });

    connect(&m_playlist, &Playlist::cleared, this, [this] {
        ListBox1->clear();
        m_pathList->clear();
    });
    connect(&m_playlist, &Playlist::entriesAppended, this, &PlaylistPanel::appendEntries);
    // Only the path list grows here; the name list gets its rows through entriesAppended or
    // namesChanged.
    connect(&m_playlist, &Playlist::pathAdded, this, [this](const QString &path) { m_pathList->addItem(path); });
    connect(&m_playlist, &Playlist::namesChanged, this, &PlaylistPanel::rebuildNameList);
    connect(&m_playlist, &Playlist::entryRemoved, this, &PlaylistPanel::removeShownEntry);
    connect(&m_playlist, &Playlist::selectionChanged, this, &PlaylistPanel::showSelection);
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, &PlaylistPanel::takeSelectionFromList);
    connect(&m_playlist, &Playlist::scanProgress, this, [this](qsizetype foundSoFar) {
        // The count is added to the header saved by startScanCount(), not to the text now shown,
        // so the counts do not pile up. The label grows to fit, and endScanCount() gives it its
        // old place back.
        Label6->setText(m_headerBeforeScan + QStringLiteral("%1 ...").arg(foundSoFar));
        Label6->adjustSize();
    });
}

void PlaylistPanel::startScanCount()
{
    // To be called before the first progress of a scan, and once: a second call while counting
    // would save the counting text as the header.
    m_headerBeforeScan = Label6->text();
    m_headerPlaceBeforeScan = Label6->geometry();
}

void PlaylistPanel::endScanCount()
{
    Label6->setText(m_headerBeforeScan);
    Label6->setGeometry(m_headerPlaceBeforeScan);
}

void PlaylistPanel::rebuildNameList()
{
    // The names are listed all together or not at all: while namesShown() is 0 the list stays
    // empty, even if the playlist has paths.
    ListBox1->clear();
    // In one call: item by item, a list of 100,000 entries takes four times as long.
    if (m_playlist.namesShown() > 0)
        ListBox1->addItems(namesOf(m_playlist.paths()));
    // The new items all start out visible, so what is typed has to be applied to them again.
    if (!ListFilter->text().isEmpty())
        applyFilter();
}

void PlaylistPanel::appendEntries(const QStringList &paths)
{
    m_pathList->addItems(paths);
    ListBox1->addItems(namesOf(paths));
    // Waits instead of filtering at once, so batches that follow each other closely share one pass
    // over the list.
    if (!ListFilter->text().isEmpty())
        m_filterWait.start();
}

void PlaylistPanel::makeListOrderable()
{
    // An entry dragged to another place takes its path along.
    ListBox1->setDragDropMode(QAbstractItemView::InternalMove);
    ListBox1->setDefaultDropAction(Qt::MoveAction);
    connect(ListBox1->model(), &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex &, int first, int, const QModelIndex &, int before) {
                // Qt counts the target row before the moved one is taken out. Row 2 dropped below
                // row 5 arrives as 6 and ends at index 5; row 5 dropped above row 2 arrives as 2
                // and stays 2.
                m_playlist.moveEntry(first, before > first ? before - 1 : before);
            });
    connect(&m_playlist, &Playlist::entryMoved, this,
            [this](int from, int to) { m_pathList->insertItem(to, m_pathList->takeItem(from)); });
    // And by the list's own menu, sorted.
    ListBox1->setContextMenuPolicy(Qt::ActionsContextMenu);
    const std::pair<const char *, const char *> sorts[] = {{"MenuItemSortByName", "Sort by &Name"},
                                                           {"MenuItemSortByPath", "Sort by &Path"}};
    for (const auto &[name, text] : sorts) {
        auto *item = new QAction(QString::fromLatin1(text), ListBox1);
        item->setObjectName(QLatin1String(name));
        ListBox1->addAction(item);
        // The action's object name decides the key: one ending in "Name" sorts by name, the other
        // by path.
        const auto key = QByteArray(name).endsWith("Name") ? Playlist::SortKey::Name : Playlist::SortKey::Path;
        connect(item, &QAction::triggered, this, [this, key] { m_playlist.sortEntries(key); });
    }
}

EntryDelegate::Shown PlaylistPanel::shownFor(int row) const
{
    // value() gives an empty path for a row past the end instead of failing.
    const QString path = m_playlist.paths().value(row);
    const int seconds = m_playlist.knownLengthSeconds(path);
    const QString title = m_playlist.knownTitle(path);
    EntryDelegate::Shown shown;
    // A negative length means it is not known, and the length stays blank. 185 seconds read
    // "3:05", the seconds padded to two digits.
    if (seconds >= 0)
        shown.length = QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
    // A title that only repeats the file's name says nothing more.
    if (!title.isEmpty() && !MidiNames::baseName(MidiNames::fileName(path)).contains(title, Qt::CaseInsensitive))
        shown.title = title;
    shown.tip = title.isEmpty() ? readableFileName(path) : title + QLatin1Char('\n') + readableFileName(path);
    return shown;
}

void PlaylistPanel::applyFilter()
{
    const QString filter = ListFilter->text();
    const QStringList &paths = m_playlist.paths();
    // Repainting is held back until the loop is through, so a long list is not redrawn row by row.
    ListBox1->setUpdatesEnabled(false);
    for (int row = 0; row < ListBox1->count(); ++row) {
        QListWidgetItem *item = ListBox1->item(row);
        const bool shown = filter.isEmpty()
                           || entryMatches(item->text(), m_playlist.knownTitle(paths.value(row)), filter);
        // Equal values mean the row is in the wrong state: hidden but wanted, or visible but not.
        // Rows already right are left alone.
        if (item->isHidden() == shown)
            item->setHidden(!shown);
    }
    ListBox1->setUpdatesEnabled(true);
}

void PlaylistPanel::removeShownEntry(int index)
{
    // takeItem() hands the item over to the caller, so it must be deleted here.
    delete m_pathList->takeItem(index);
    delete ListBox1->takeItem(index);
    // Removing a row can move the selection to a neighbour. Clearing it is not marked as the
    // panel's own doing, so takeSelectionFromList() reports -1 to the playlist.
    ListBox1->clearSelection();
}

void PlaylistPanel::showSelection(int index)
{
    // setCurrentRow() signals the change before it returns. Without the flag,
    // takeSelectionFromList() would report the playlist's own choice back to it as a user's click.
    // The guard resets the flag however the function is left.
    m_followingListSelection = true;
    const auto followed = qScopeGuard([this] { m_followingListSelection = false; });
    ListBox1->setCurrentRow(index);
    m_pathList->setCurrentRow(index);
    if (index < 0) {
        ListBox1->clearSelection();
        m_pathList->clearSelection();
    }
}

void PlaylistPanel::takeSelectionFromList()
{
    if (m_followingListSelection)
        return;
    // The user's click: the batch goes on from there.
    const QList<QListWidgetItem *> selected = ListBox1->selectedItems();
    // -1 stands for no entry, as in showSelection().
    m_playlist.noteSelection(selected.isEmpty() ? -1 : ListBox1->row(selected.first()));
}
