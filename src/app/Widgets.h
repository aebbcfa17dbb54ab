#pragma once

#include <QFrame>
#include <QLabel>
#include <QStyledItemDelegate>

struct PanelColours;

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

// A panel with a centred caption drawn on its own surface, reporting clicks
// on that surface. Clicks on child controls stay with the children.
class ClickPanel : public QFrame
{
    Q_OBJECT
public:
    ClickPanel(const QString &caption, const PanelColours &colours, QWidget *parent);
signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_caption;
};

// Shows a list's file names readably while each item keeps the name with its
// own bytes as its text, which is what the program works with.
class ReadableNameDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant &value, const QLocale &locale) const override;
};
