#pragma once

#include <QLabel>

// A static text control: a label of plain text that paints its own
// background, so that it hides what lies under it, and reports a click of the
// left mouse button. Long lines wrap at word boundaries when word wrap is on.
class StaticText : public QLabel
{
    Q_OBJECT
public:
    explicit StaticText(QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
