#pragma once

#include <QStyledItemDelegate>

#include <functional>

// Draws a play list entry's name, the title the file gives itself after it
// in a quieter colour, and its length at the right edge, once they are
// known; the tip tells the title and the path.
class EntryDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    struct Shown
    {
        QString length; // "3:45"; empty while unknown
        QString title;  // the title the file gives itself; empty: none
        QString tip;    // the title, if any, and the path
    };
    EntryDelegate(std::function<Shown(int row)> shownFor, QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

private:
    std::function<Shown(int row)> m_shownFor;
};
