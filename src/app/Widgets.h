#pragma once

#include <QFrame>
#include <QLabel>

// A label that reports clicks on itself (the debug strip's labels).
class ClickLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

// A panel with a centred caption drawn on its own surface, reporting clicks
// on that surface. Clicks on child controls stay with the children.
class ClickPanel : public QFrame
{
    Q_OBJECT
public:
    ClickPanel(const QString &caption, const QColor &colour, QWidget *parent);
    QString caption() const { return m_caption; }
signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_caption;
};
