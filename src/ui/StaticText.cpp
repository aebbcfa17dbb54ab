#include "ui/StaticText.h"

#include <QMouseEvent>

StaticText::StaticText(QWidget *parent)
    : QLabel(parent)
{
    setAutoFillBackground(true);
}

void StaticText::mousePressEvent(QMouseEvent *event)
{
    // Taking the press is what brings the release here rather than to the
    // window underneath.
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        QLabel::mousePressEvent(event);
}

void StaticText::mouseReleaseEvent(QMouseEvent *event)
{
    // Like a button: the click counts only when released over the text.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    else
        QLabel::mouseReleaseEvent(event);
}
