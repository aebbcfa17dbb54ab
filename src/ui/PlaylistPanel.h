#pragma once

#include "ui/EntryDelegate.h"
#include "ui/Widgets.h"

#include <QTimer>

class Playlist;
class QLineEdit;
class QListWidget;
class QPushButton;

// The play list panel: its header, the list of entry names and the five
// buttons under it. It shows the playlist's entries as they change, in its
// name list and in the debug strip's path list, which it is given, and takes
// the user's pick of an entry to the playlist. What the buttons do is the
// window's to connect.
class PlaylistPanel : public ClickPanel
{
    Q_OBJECT
public:
    PlaylistPanel(Playlist &playlist, QListWidget *pathList, QWidget *parent);

    // The controls, by the names the window gives them.
    QLabel *Label6 = nullptr;        // the header
    QListWidget *ListBox1 = nullptr; // the entries' names
    QPushButton *Button5 = nullptr;  // Load from Directory
    QPushButton *Button6 = nullptr;  // Play this List
    QPushButton *Button7 = nullptr;  // Convert this List
    QPushButton *Button8 = nullptr;  // Save List
    QPushButton *Button9 = nullptr;  // Load List
    QLineEdit *ListFilter = nullptr; // shows only the entries that match what is typed

    // While a directory is scanned, the header counts the files found.
    void startScanCount();
    void endScanCount();

private:
    void rebuildNameList();
    void appendEntries(const QStringList &paths);
    void removeShownEntry(int index);
    void showSelection(int index);
    void takeSelectionFromList();
    void applyFilter();
    void makeListOrderable();
    EntryDelegate::Shown shownFor(int row) const;

    Playlist &m_playlist;
    QListWidget *m_pathList;
    bool m_followingListSelection = false; // the panel itself moves the selection
    QString m_headerBeforeScan;
    QRect m_headerPlaceBeforeScan;
    QTimer m_filterWait; // typing on does not filter a long list again at every key
};
