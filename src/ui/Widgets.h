#pragma once

#include <QFrame>
#include <QLabel>
#include <QStyledItemDelegate>

class QAction;
class QListView;
class QMenu;

struct PanelColours;

// Names `widget` and places it as designed, in its parent's coordinates.
template<typename Widget>
Widget *place(Widget *widget, const char *name, int left, int top, int width, int height)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

// A named menu item, added to `menu`.
QAction *menuAction(QMenu *menu, const char *name, const QString &text);
// A named menu under `parent`; its action is named after it, "<name>Action".
QMenu *subMenu(QWidget *parent, const char *name, const QString &title);

// Lays out a long list a slice at a time between events, so that filling it
// does not freeze the window.
void layOutInBatches(QListView *list);

// A label that takes the clicks on itself and reports them: the debug strip's
// labels, and the panel headers, whose clicks must not open their panel.
class ClickLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};

// A label for a name that may be longer than its place (the SoundFont's):
// what does not fit is left out in the middle, where "…" stands, and the
// whole name is its hint.
class ElidedLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;
    void setFullText(const QString &text);
    const QString &fullText() const { return m_fullText; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void elide();
    QString m_fullText;
};

// A panel with a centred caption drawn on its own surface, reporting clicks
// on that surface. Clicks on child controls stay with the children. Tab
// reaches it, and Enter or Space there count as a click; the window decides
// when the panel takes the keyboard.
class ClickPanel : public QFrame
{
    Q_OBJECT
public:
    ClickPanel(const QString &caption, const PanelColours &colours, QWidget *parent);
signals:
    void clicked();
    void clickedByKeyboard(); // after clicked(), when a key gave the click

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_caption;
};

// The path list's lines: each shows its file name readably while the item
// keeps the name with its own bytes as its text, which is what the program
// works with; and every line has one size, `extent` pixels wide (or the first
// line's width when wider), so that the view lays out a long list without
// asking each line for its size, and scrolls sideways over `extent`.
// Installs itself on `view`.
class PathListDelegate : public QStyledItemDelegate
{
public:
    PathListDelegate(QListView *view, int extent);
    QString displayText(const QVariant &value, const QLocale &locale) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    int m_extent;
};
