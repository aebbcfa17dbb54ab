/*
 * Paints a list row in layers and answers its tool tip, asking one callback by row number for the
 * texts each time, so nothing is cached here. A row with neither length nor title is left to the
 * base class.
 */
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
    const Shown shown = m_shownFor(index.row());
    if (shown.length.isEmpty() && shown.title.isEmpty())
        return QStyledItemDelegate::paint(painter, option, index);
    // The row's background and selection across the whole width, the name
    // elided short of the length, the title in what is left between them.
    const QFontMetrics &metrics = option.fontMetrics;
    // A length 24 pixels wide reserves 30 with the gap; an unknown one reserves nothing.
    const int lengthWidth = shown.length.isEmpty() ? 0 : metrics.horizontalAdvance(shown.length) + kGap;
    QStyleOptionViewItem whole = option;
    initStyleOption(&whole, index);
    // The name is kept before the text is cleared: the style then draws the row without it, and
    // its width places the title below.
    const QString name = whole.text;
    whole.text.clear();
    const QWidget *widget = option.widget;
    if (QStyle *style = widget ? widget->style() : nullptr)
        style->drawControl(QStyle::CE_ItemViewItem, &whole, painter, widget);
    QStyleOptionViewItem named = option;
    // The base class elides the name to this narrower rectangle, so it cannot run under the
    // length.
    named.rect.setRight(option.rect.right() - lengthWidth);
    QStyledItemDelegate::paint(painter, named, index);

    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    painter->setFont(option.font);
    const QRect text = option.rect.adjusted(kGap / 2, 0, -kGap / 2, 0);
    if (!shown.title.isEmpty()) {
        // In a row 300 pixels wide, text spans 3 to 296. A name of 100 puts the title at 115, and
        // a length width of 30 leaves it 151. A name of 260 leaves -9, so the test below drops the
        // title.
        const int titleLeft = text.left() + metrics.horizontalAdvance(name) + 2 * kGap;
        const QRect titleArea(titleLeft, text.top(), text.right() - lengthWidth - titleLeft, text.height());
        if (titleArea.width() > metrics.averageCharWidth() * 4) {
            painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::PlaceholderText));
            painter->drawText(titleArea, Qt::AlignLeft | Qt::AlignVCenter,
                              metrics.elidedText(shown.title, Qt::ElideRight, titleArea.width()));
        }
    }
    if (!shown.length.isEmpty()) {
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(text, Qt::AlignRight | Qt::AlignVCenter, shown.length);
    }
    painter->restore();
}

bool EntryDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                              const QModelIndex &index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    // Returning true afterwards tells the view that the event is dealt with.
    QToolTip::showText(event->globalPos(), m_shownFor(index.row()).tip, view);
    return true;
}
