#include "ui/EntryDelegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace {
constexpr int kGap = 6; // pixels between the name and the length
}

EntryDelegate::EntryDelegate(std::function<Shown(int row)> shownFor, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_shownFor(std::move(shownFor))
{
}

void EntryDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QString length = m_shownFor(index.row()).length;
    if (length.isEmpty())
        return QStyledItemDelegate::paint(painter, option, index);
    // The row's background and selection across the whole width, the name
    // elided short of the length.
    QStyleOptionViewItem named = option;
    const int lengthWidth = option.fontMetrics.horizontalAdvance(length) + kGap;
    named.rect.setRight(option.rect.right() - lengthWidth);
    QStyleOptionViewItem whole = option;
    initStyleOption(&whole, index);
    whole.text.clear();
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : nullptr;
    if (style)
        style->drawControl(QStyle::CE_ItemViewItem, &whole, painter, widget);
    QStyledItemDelegate::paint(painter, named, index);
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(option.font);
    painter->drawText(option.rect.adjusted(0, 0, -kGap / 2, 0), Qt::AlignRight | Qt::AlignVCenter, length);
    painter->restore();
}

bool EntryDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                              const QModelIndex &index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QToolTip::showText(event->globalPos(), m_shownFor(index.row()).tip, view);
    return true;
}
