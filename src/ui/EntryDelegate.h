#pragma once

#include <QStyledItemDelegate>

#include <functional>

// Draws a play list entry's name with its length at the right edge, once
// the length is known, and tells the entry's title and path in its tip.
class EntryDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    struct Shown
    {
        QString length; // "3:45"; empty while unknown
        QString tip;    // the title, if any, and the path
    };
    EntryDelegate(std::function<Shown(int row)> shownFor, QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

private:
    std::function<Shown(int row)> m_shownFor;
};
