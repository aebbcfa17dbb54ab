/*
 * Small widgets and helpers shared by the windows. The label and panel classes take a left press
 * themselves and report a click when the release still lies inside them; the panel also turns
 * Enter and Space into the same signal. The eliding label keeps the whole name apart from the text
 * it shows and shortens it afresh whenever the name, the size or the font changes. The list
 * helpers keep long lists cheap to lay out, and the menu helpers give each item an object name by
 * which it can be found.
 */
#include "ui/Widgets.h"

#include "platform/FileNames.h"
#include "ui/PanelColours.h"

#include <QListView>
#include <QMenu>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

// The press is taken, so that the release comes back to this control.
void ClickLabel::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // Taken, not passed on: a click on a label never reaches the panel below.
    event->accept();
    // The position is in the label's own coordinates, so a press dragged off the label before the
    // release gives no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

ClickPanel::ClickPanel(const QString &caption, const PanelColours &colours, QWidget *parent)
    : QFrame(parent)
    , m_caption(caption)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    // Without this the Window colour set below would not be painted for a child widget.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colours.background);
    // The header and the caption drawn on the panel; the console and the
    // list inside keep the desktop's colours.
    palette.setColor(QPalette::WindowText, colours.text);
    setPalette(palette);
    // Not by a click: a click opens the panel, which then takes no keyboard.
    setFocusPolicy(Qt::TabFocus);
}

void ElidedLabel::setFullText(const QString &text)
{
    m_fullText = text;
    setToolTip(text);
    elide();
}

void ElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    elide();
}

void ElidedLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        elide();
}

void ElidedLabel::elide()
{
    // Cut from the full name, not from the text shown, so that letters come back when the label
    // grows.
    setText(fontMetrics().elidedText(m_fullText, Qt::ElideMiddle, contentsRect().width()));
}

void ClickPanel::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void ClickPanel::mouseReleaseEvent(QMouseEvent *event)
{
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void ClickPanel::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        event->accept();
        // Slots connected directly to clicked() have run before clickedByKeyboard() goes out, so a
        // listener can move the focus once the click has taken effect.
        emit clicked();
        emit clickedByKeyboard();
        return;
    default:
        QFrame::keyPressEvent(event);
    }
}

void ClickPanel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect captionArea = painter.boundingRect(rect(), Qt::AlignCenter, m_caption);
    painter.drawText(rect(), Qt::AlignCenter, m_caption);
    if (hasFocus()) {
        // The style's focus frame around the caption, as a button shows it.
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        constexpr int kFocusMargin = 2;
        // A caption area 100 by 20 at (50, 10) gets a frame 104 by 24 at (48, 8).
        focus.rect = captionArea.adjusted(-kFocusMargin, -kFocusMargin, kFocusMargin, kFocusMargin);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

PathListDelegate::PathListDelegate(QListView *view, int extent)
    : QStyledItemDelegate(view)
    , m_extent(extent)
{
    view->setItemDelegate(this);
    view->setUniformItemSizes(true);
}

QString PathListDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    return QStyledItemDelegate::displayText(readableFileName(value.toString()), locale);
}

QSize PathListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QSize size = QStyledItemDelegate::sizeHint(option, index);
    return {qMax(size.width(), m_extent), size.height()};
}

void layOutInBatches(QListView *list)
{
    constexpr int kEntriesAtATime = 500;
    list->setLayoutMode(QListView::Batched);
    // A list of 1200 entries is laid out as 500, 500 and 200.
    list->setBatchSize(kEntriesAtATime);
}

QAction *menuAction(QMenu *menu, const char *name, const QString &text)
{
    QAction *action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    return action;
}

QMenu *subMenu(QWidget *parent, const char *name, const QString &title)
{
    auto *menu = new QMenu(title, parent);
    menu->setObjectName(QLatin1String(name));
    // For the name "MenuItem1" the action is called "MenuItem1Action", so a search by name tells
    // the two apart.
    menu->menuAction()->setObjectName(QLatin1String(name) + QLatin1String("Action"));
    return menu;
}
