// The playlist panel: the directory scan, the list file, the Insert and
// Delete keys, and playing or converting the list entry after entry.
#include "app/TForm1.h"

#include "platform/Dialogs.h"
#include "platform/FileNames.h"
#include "platform/Wait.h"
#include "playback/ConvertProgress.h"
#include "playback/Conversion.h"
#include "playback/MidiNames.h"
#include "playback/RendererCommand.h"
#include "playlist/DirectoryScan.h"
#include "playlist/ListFile.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>

namespace {
// Pending events are handled during a scan at least this often, which keeps
// the window as responsive as handling them before every entry, at a fraction
// of the cost on large trees.
constexpr int kScanEventIntervalMs = 5;
constexpr int kScanProgressIntervalMs = 100;
// A list is shown this many entries at a time, with pending events handled
// between them, so that a list of a quarter of a million entries does not
// freeze the window while it fills.
constexpr qsizetype kEntriesPerSlice = 2000;

QStringList namesOf(const QStringList &paths)
{
    QStringList names;
    names.reserve(paths.size());
    for (const QString &path : paths)
        names << readableFileName(MidiNames::fileName(path));
    return names;
}

// The panel's buttons are off while a scan or a long list fills the lists,
// so that no second one starts in the middle.
auto switchedOffUntilDone(const QList<QPushButton *> &buttons)
{
    for (QPushButton *button : buttons)
        button->setEnabled(false);
    return qScopeGuard([buttons] {
        for (QPushButton *button : buttons)
            button->setEnabled(true);
    });
}
} // namespace

ScanResult TForm1::FileList(const QString &directory, const QString &extension)
{
    // The playlist's caption counts the files found while the scan runs.
    const QString caption = Label6->text();
    const QRect captionPlace = Label6->geometry();
    const auto restoreCaption = qScopeGuard([&] {
        Label6->setText(caption);
        Label6->setGeometry(captionPlace);
    });
    const std::function<void()> handleEvents = handlePendingEventsEvery(kScanEventIntervalMs);
    QElapsedTimer sinceShown;
    sinceShown.start();
    return scanDirectory(directory, extension, [&](qsizetype foundSoFar) {
        if (sinceShown.elapsed() >= kScanProgressIntervalMs) {
            Label6->setText(caption + QStringLiteral("%1 ...").arg(foundSoFar));
            Label6->adjustSize();
            sinceShown.restart();
        }
        handleEvents();
        return !m_closing; // closing the window or Exit ends the scan at once
    });
}

QStringList TForm1::playlistPaths() const
{
    QStringList paths;
    paths.reserve(ListBox2->count());
    for (int i = 0; i < ListBox2->count(); ++i)
        paths << ListBox2->item(i)->text();
    return paths;
}

void TForm1::rebuildNameList()
{
    ListBox1->clear();
    // In one call: item by item, a list of 100,000 entries takes four times as long.
    ListBox1->addItems(namesOf(playlistPaths()));
}

void TForm1::showPlaylist(const std::function<QStringList(qsizetype)> &nextSlice)
{
    ListBox1->clear();
    ListBox2->clear();
    // Both lists grow together, so an entry deleted meanwhile leaves them in step.
    const std::function<void()> handleEvents = handlePendingEventsEvery(kScanEventIntervalMs);
    while (!m_closing) {
        const QStringList slice = nextSlice(kEntriesPerSlice);
        if (slice.isEmpty())
            break;
        ListBox2->addItems(slice);
        ListBox1->addItems(namesOf(slice));
        handleEvents();
    }
}

QList<QPushButton *> TForm1::panelButtons() const
{
    return {Button5, Button6, Button7, Button8, Button9};
}

void TForm1::Button5Click()
{
    const auto enableAgain = switchedOffUntilDone(panelButtons());
    ListBox1->clear();
    const QString directory =
        dialogs().selectDirectory(this, QStringLiteral("Please Select the Directory Where Your Midis Are."));
    if (!directory.isEmpty()) {
        const ScanResult scan = FileList(directory, QStringLiteral(".mid"));
        if (!scan.calledOff) {
            qsizetype shown = 0;
            showPlaylist([&](qsizetype most) {
                const QStringList slice = scan.found.mid(shown, most);
                shown += slice.size();
                return slice;
            });
            const QString notice = leftOutNotice(scan);
            if (!notice.isEmpty())
                Memo1->appendPlainText(notice);
            return;
        }
    }
    // After a cancel the playlist is shown again as it was.
    rebuildNameList();
}

void TForm1::Button8Click()
{
    saveListFile(m_options.programDir.playlist(), playlistPaths());
    dialogs().information(this, QDir::toNativeSeparators(QDir(m_options.programDir.path()).absolutePath() + QLatin1Char('/')));
}

void TForm1::Button9Click()
{
    // Read first: a file that cannot be read leaves the playlist as it was.
    ListFileReader entries(readWholeFile(m_options.programDir.playlist()));
    const auto enableAgain = switchedOffUntilDone(panelButtons());
    showPlaylist([&](qsizetype most) { return entries.next(most); });
}

void TForm1::ListBox1KeyDown(int key)
{
    if (key == Qt::Key_Delete) {
        const int index = selectedEntry();
        if (index < 0)
            return;
        delete ListBox2->takeItem(index);
        delete ListBox1->takeItem(index);
        ListBox1->clearSelection();
    } else if (key == Qt::Key_Insert) {
        const QString path = chooseMidiFile();
        if (path.isEmpty())
            return; // cancelled
        if (!isStorableListEntry(path)) {
            dialogs().message(this, QStringLiteral("\"%1\" holds a line break and cannot be kept in the play list.")
                                        .arg(path));
            return;
        }
        ListBox2->addItem(path);
        rebuildNameList();
        ListBox1->clearSelection();
    }
}

int TForm1::selectedEntry() const
{
    const QList<QListWidgetItem *> selected = ListBox1->selectedItems();
    return selected.isEmpty() ? -1 : ListBox1->row(selected.first());
}

void TForm1::selectEntry(int index)
{
    ListBox1->setCurrentRow(index);
    ListBox2->setCurrentRow(index);
    if (index < 0) {
        ListBox1->clearSelection();
        ListBox2->clearSelection();
    }
}

void TForm1::runBatch(bool (TForm1::*perEntry)(const QString &))
{
    if (selectedEntry() < 0)
        selectEntry(0);
    int index = selectedEntry();
    // The two lists can be out of step (the debug strip empties the name
    // list): a batch starts only on an entry that both of them hold.
    if (index < 0 || index >= ListBox2->count())
        return;
    selectEntry(index);
    QString path = ListBox2->item(index)->text();
    while (index != ListBox2->count() - 1 && stopRequested == 0) {
        (this->*perEntry)(path);
        // The selection may have moved, or the list changed, meanwhile: go on
        // after the entry selected now, from the first with none selected.
        index = selectedEntry() + 1;
        if (index >= ListBox2->count() || index >= ListBox1->count()) {
            // Nothing left after the selected entry: the batch is over.
            return;
        }
        selectEntry(index);
        path = ListBox2->item(index)->text();
    }
    if (stopRequested == 0)
        (this->*perEntry)(path);
    else
        selectEntry(qMax(selectedEntry() - 1, -1));
}

void TForm1::Button6Click()
{
    StaticText2->setText(QStringLiteral("00:00"));
    if (RefreshList()) {
        stopRequested = 1;
        stop();
        delay(Renderer::kSettleAfterStopMs);
    }
    playState = 1;
    stopRequested = 0;
    if (ListBox2->count() == 0)
        return;
    checkSoundFontsBeforeRendering(); // once for the batch, not per entry
    runBatch(&TForm1::playFormPath);
}

void TForm1::Button7Click()
{
    if (ListBox2->count() == 0)
        return;
    if (selectedEntry() < 0)
        selectEntry(0);
    else
        dialogs().information(this, languageCHS
                                        ? QStringLiteral("将批量转换从您当前选中的项到最后一项")
                                        : QStringLiteral("this program will convert the files from the one you "
                                                         "selected to the end one"));
    stopRequested = 0;
    checkSoundFontsBeforeRendering(); // once for the batch, not per entry
    showSoundFontNotices();
    if (conversionSettings.atOnce > 1)
        convertListSideBySide();
    else
        runBatch(&TForm1::convFormPath);
}

bool TForm1::playFormPath(const QString &path)
{
    StaticText2->setText(QStringLiteral("00:00"));
    currentFile = path;
    if (!MidiNames::hasExactMidExtension(path))
        return false;
    showLoadedFile(path);
    Button1->setEnabled(true);
    Button3->setEnabled(true);
    MenuItem12->setEnabled(true);
    Button4->setEnabled(false);
    Button2->setEnabled(false);
    // A renderer that cannot be started ends the batch at this entry.
    if (!playLoadedFileOnce())
        stopRequested = 1;
    return true;
}

bool TForm1::convFormPath(const QString &path)
{
    const QString converting = languageCHS ? QStringLiteral("转换中...") : QStringLiteral("Converting...");
    Button3->setEnabled(false);
    Button7->setEnabled(false);
    Button3->setText(converting);
    Button7->setText(converting);
    MenuItem12->setEnabled(false);

    // A failed entry gets its line on the console, and the batch goes on; only
    // a renderer that cannot be started at all ends it.
    if (convertFile(path, false, {selectedEntry() + 1, int(ListBox2->count())}).rendererFailedToStart)
        stopRequested = 1;

    const ConvertFormatInfo &format = convertFormatInfo(conversionSettings.format);
    Button3->setText(languageCHS ? format.chineseMenu : format.english);
    Button7->setText(languageCHS ? QStringLiteral("批量格式转换") : QStringLiteral("Convert this List"));
    Button3->setEnabled(true);
    Button7->setEnabled(true);
    MenuItem12->setEnabled(true);
    return true;
}
