#pragma once

#include "settings/ProgramDirectory.h"
#include "playback/ConvertFormat.h"
#include "playlist/DirectoryScan.h"
#include "playlist/EntryFacts.h"

#include <QObject>
#include <QStringList>

#include <functional>

class PlayOrder;
class RendererSession;

// The playlist: its entries (full paths, in order), the selected entry, the
// directory scan and the list file that fill it, and the batches that play or
// convert it entry after entry. The window shows the entries twice, as names
// and as paths; the debug strip can empty the names alone, and a batch only
// runs over entries both show.
class Playlist : public QObject
{
    Q_OBJECT
public:
    Playlist(const ProgramDirectory &programDir, RendererSession &session, QObject *parent = nullptr);

    const QStringList &paths() const { return m_paths; }
    qsizetype count() const { return m_paths.size(); }
    // Entries the name list shows: all of them, or none after the debug strip.
    qsizetype namesShown() const { return m_namesHidden ? 0 : m_paths.size(); }

    // What an entry's file says of itself, once read in the background:
    // its length in seconds (-1 unknown) and its title (empty: none).
    int knownLengthSeconds(const QString &path) const;
    QString knownTitle(const QString &path) const;
    const EntryFacts &facts() const { return m_facts; }

    int selectedEntry() const { return m_selected; }
    // Selects entry `index`, or none for -1.
    void selectEntry(int index);
    // The user selected entry `index` (-1: none) in the window's list.
    void noteSelection(int index) { m_selected = index; }

    // Finds the files below `directory` ending in one of `endings`, reporting the count
    // found now and then; closing ends it.
    ScanResult FileList(const QString &directory, const QStringList &endings);
    // The entries anew, shown a slice at a time from `nextSlice` (given the
    // most entries it may return; none left when it returns none).
    void showEntries(const std::function<QStringList(qsizetype)> &nextSlice);
    void showEntries(const QStringList &paths);
    // The list file in the program directory. Throws FileError.
    void save() const;
    void load();

    // The entry at `from` moved to stand at `to` (the window's list was
    // dragged): the paths follow, and the selection stays on its entry.
    void moveEntry(int from, int to);
    // The entries in the order of their names or of their whole paths
    // (letters as a person sorts them, numbers by their value), the
    // selection on its entry.
    enum class SortKey { Name, Path };
    void sortEntries(SortKey key);

    void removeEntry(int index);
    void addEntry(const QString &path);
    void hideNames();
    void showNamesAgain();

    // Runs `command`, a batch command of the window (Play this List, Convert
    // this List), when no batch runs. Batches never nest: one arriving while a
    // batch runs replaces it, as a second click on Play this List starts the
    // list again from the entry selected now. The running batch ends at once,
    // the newest command runs after it, and commands that came between are
    // dropped; a stop or the program's end drops it too.
    void runBatchCommand(std::function<void()> command);
    bool batchRunning() const { return m_batchRunning; }

    // Plays or converts the list from the selected entry (the first when none
    // is) to the end, one entry after the other, until a stop is requested.
    void runBatch(const std::function<bool(const QString &)> &perEntry);
    // Plays the list in `order`, from the selected entry (the first when none
    // is), until a stop is requested or the order is over. `perEntry` says
    // whether the entry was heard: a whole round of entries none of which
    // was ends the batch, so that a repeated list of broken files does not
    // go round for ever.
    void runBatchInTurns(PlayOrder &order, const std::function<bool(const QString &)> &perEntry);
    // Converts from the selected entry on, `atOnce` conversions side by side.
    void convertListSideBySide(ConvertFormat format, int atOnce);

    // The program closes: a scan or a long fill ends at once.
    void callOff()
    {
        m_closing = true;
        m_facts.callOff();
    }

signals:
    void cleared();
    void entriesAppended(const QStringList &paths);
    void pathAdded(const QString &path); // to the path list; the names follow
    void namesChanged();                 // the name list is to be shown anew
    void entryRemoved(int index);
    void entryMoved(int from, int to); // in the path list; the name list moved itself
    void selectionChanged(int index);
    void scanProgress(qsizetype foundSoFar);
    void factsRead(const QStringList &paths); // the lengths and titles of these entries are known now

private:
    // Neither a stop, nor a newer batch, nor the program's end came.
    bool batchGoesOn() const;

    ProgramDirectory m_programDir;
    RendererSession &m_session;
    QStringList m_paths;
    EntryFacts m_facts;
    bool m_namesHidden = false;
    int m_selected = -1;
    bool m_closing = false;
    bool m_batchRunning = false;
    bool m_batchReplaced = false;
    std::function<void()> m_nextBatch;
    quint64 m_nextBatchTurn = 0;
};
