// The playlist panel: the directory scan, the list file, the Insert and
// Delete keys, and playing or converting the list entry after entry.
#include "ui/TForm1.h"

#include "ui/Dialogs.h"
#include "platform/FileNames.h"
#include "platform/RegularFile.h"
#include "playback/Conversion.h"
#include "playback/MidiNames.h"
#include "playback/RendererCommand.h"
#include "playback/RendererSession.h"
#include "playlist/ListFile.h"
#include "playlist/Playlist.h"
#include "settings/PlayerSettings.h"
#include "ui/Captions.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>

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
    // The panel's buttons are off while the scan and the lists fill, so that
    // no second one starts in the middle.
    applyPhase(WindowPhase::PanelBusy);
    const auto enableAgain = qScopeGuard([this] { applyPhase(WindowPhase::PanelFree); });
    m_playlist->hideNames();
    const QString directory =
        dialogs().selectDirectory(this, QStringLiteral("Please Select the Directory Where Your Midis Are."));
    if (!directory.isEmpty()) {
        // The playlist's caption counts the files found while the scan runs.
        m_scanCaption = Label6->text();
        const QRect captionPlace = Label6->geometry();
        const ScanResult scan = [&] {
            const auto restoreCaption = qScopeGuard([&] {
                Label6->setText(m_scanCaption);
                Label6->setGeometry(captionPlace);
            });
            return m_playlist->FileList(directory, MidiNames::fileEndings());
        }();
        if (!scan.calledOff) {
            m_playlist->showEntries(scan.found);
            const QString notice = leftOutNotice(scan);
            if (!notice.isEmpty())
                Memo1->appendPlainText(notice);
            return;
        }
    }
    // After a cancel the playlist is shown again as it was.
    m_playlist->showNamesAgain();
}

void TForm1::Button8Click()
{
    m_playlist->save();
    dialogs().information(this, QDir::toNativeSeparators(QDir(m_options.programDir.path()).absolutePath()
                                                         + QLatin1Char('/')));
}

void TForm1::Button9Click()
{
    applyPhase(WindowPhase::PanelBusy);
    const auto enableAgain = qScopeGuard([this] { applyPhase(WindowPhase::PanelFree); });
    m_playlist->load();
}

void TForm1::ListBox1KeyDown(int key)
{
    if (key == Qt::Key_Delete) {
        m_playlist->removeEntry(m_playlist->selectedEntry());
    } else if (key == Qt::Key_Insert) {
        const QString path = chooseMidiFile();
        if (path.isEmpty())
            return; // cancelled
        if (!isStorableListEntry(path)) {
            dialogs().message(this, QStringLiteral("\"%1\" holds a line break and cannot be kept in the play list.")
                                        .arg(path));
            return;
        }
        m_playlist->addEntry(path);
    }
}

void TForm1::Button6Click()
{
    // One batch at a time: a click while one runs replaces it (Playlist::runBatchCommand).
    m_playlist->runBatchCommand([this] {
        StaticText2->setText(QStringLiteral("00:00"));
        if (!m_session->stopRunningRenderer(true))
            return; // a Stop, or the program's end, came while the renderer was ended
        m_session->setPlayState(1);
        m_session->clearStopRequest();
        if (m_playlist->count() == 0)
            return;
        checkSoundFontsBeforeRendering(); // once for the batch, not per entry
        m_skippedEntries.clear();
        m_playlist->runBatch([this](const QString &path) { return playFormPath(path); });
        // Each piece starts the console anew: what was skipped is said once
        // the batch is over.
        if (!m_skippedEntries.isEmpty())
            Memo1->appendPlainText(std::exchange(m_skippedEntries, {}).join(QLatin1Char('\n')));
    });
}

void TForm1::Button7Click()
{
    m_playlist->runBatchCommand([this] {
        if (m_playlist->count() == 0)
            return;
        if (m_playlist->selectedEntry() < 0)
            m_playlist->selectEntry(0);
        else
            dialogs().information(this, m_settings->values().languageCHS
                                            ? QStringLiteral("将批量转换从您当前选中的项到最后一项")
                                            : QStringLiteral("this program will convert the files from the one you "
                                                             "selected to the end one"));
        m_session->clearStopRequest();
        checkSoundFontsBeforeRendering(); // once for the batch, not per entry
        showConsoleNotices();
        if (m_settings->values().conversionsAtOnce > 1)
            convertListSideBySide();
        else
            m_playlist->runBatch([this](const QString &path) { return convFormPath(path); });
    });
}

namespace {
QString reasonToSkip(const QString &path)
{
    if (!MidiNames::isMidiFileName(path))
        return QStringLiteral("its name does not end in .mid, .midi, .kar or .rmi, so it is not taken for a MIDI file");
    if (const QString notAFile = notRegularFileReason(path); !notAFile.isEmpty())
        return notAFile;
    return Renderer::refusalReason(path);
}
} // namespace

bool TForm1::playFormPath(const QString &path)
{
    StaticText2->setText(QStringLiteral("00:00"));
    m_session->setCurrentFile(path);
    // An entry that cannot be played is skipped with a line, and the list goes on.
    if (const QString why = reasonToSkip(path); !why.isEmpty()) {
        m_skippedEntries << QStringLiteral("\"%1\" was skipped: %2.").arg(readableFileName(path), why);
        return false;
    }
    showLoadedFile(path);
    applyPhase(WindowPhase::FileLoaded);
    // A renderer that cannot be started ends the batch at this entry; an
    // entry that did not play is said when the batch is over.
    if (!playLoadedFileOnce())
        m_session->requestStop();
    else if (!m_session->lastPassFailure().isEmpty())
        m_skippedEntries << m_session->lastPassFailure();
    return true;
}

bool TForm1::convFormPath(const QString &path)
{
    applyPhase(WindowPhase::ListConverting);

    // A failed entry gets its line on the console, and the batch goes on; only
    // a renderer that cannot be started at all ends it.
    const EntryOfList place{m_playlist->selectedEntry() + 1, int(m_playlist->count())};
    if (m_session->convert(path, m_settings->values().convertFormat, false, place).rendererFailedToStart)
        m_session->requestStop();

    m_state->setCaption(QStringLiteral("Button3"),
                        {convertFormatInfo(m_settings->values().convertFormat).english, Wording::AfterUse});
    applyPhase(WindowPhase::ListConvertEnded);
    return true;
}

// Several renderers side by side: entries start in the list's order as
// renderers end, the selection shows the entry started last, and the batch
// ends when the last renderer has ended.
void TForm1::convertListSideBySide()
{
    const ConvertFormat format = m_settings->values().convertFormat;
    applyPhase(WindowPhase::ListConverting);

    m_playlist->convertListSideBySide(format, m_settings->values().conversionsAtOnce);

    m_state->setCaption(QStringLiteral("Button3"), {convertFormatInfo(format).english, Wording::AfterUse});
    applyPhase(WindowPhase::ListConvertEnded);
}
