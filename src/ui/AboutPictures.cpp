/*
 * Paints the two pictures with vector shapes on a transparent pixmap. Each public function hands
 * its drawing routine to paintPicture, which sets up the painter and scales a 100-unit grid to the
 * wanted size, so the routines use the same coordinates at every size. Each routine lays down the
 * badge first and draws its white figure over it.
 */
#include "ui/AboutPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// The badge both pictures stand on: a rounded square in the program's colours,
// drawn on a 100-unit grid that the painter scales to the picture's size.
void drawBadge(QPainter &painter, const QColor &top, const QColor &bottom)
{
    QLinearGradient fill(0, 0, 0, 100);
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(4, 4, 92, 92), 18, 18);
}

QPixmap paintPicture(int size, void (*draw)(QPainter &))
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 100.0, size / 100.0);
    draw(painter);
    return picture;
}

void drawNote(QPainter &painter)
{
    drawBadge(painter, QColor(0x3B, 0x4C, 0xC0), QColor(0x6A, 0x2C, 0x91));
    // Replaces the gradient brush drawBadge leaves behind; its NoPen setting stays in force, so
    // the shapes have no outline.
    painter.setBrush(Qt::white);
    // Head, stem and flag of an eighth note.
    painter.save();
    // Moving the origin first makes the head tilt about its own centre.
    painter.translate(38, 70);
    painter.rotate(-20);
    painter.drawEllipse(QRectF(-13, -9, 26, 18));
    painter.restore();
    painter.drawRect(QRectF(47.5, 22, 5, 46));
    QPainterPath flag;
    flag.moveTo(52, 22);
    flag.cubicTo(58, 34, 74, 38, 70, 56);
    flag.cubicTo(68, 44, 60, 40, 52, 38);
    flag.closeSubpath();
    painter.drawPath(flag);
}

void drawWaveform(QPainter &painter)
{
    drawBadge(painter, QColor(0x1F, 0x8A, 0x8A), QColor(0x1B, 0x4F, 0x72));
    painter.setBrush(Qt::white);
    const qreal heights[] = {26, 48, 64, 48, 26};
    for (int bar = 0; bar < 5; ++bar) {
        const qreal height = heights[bar];
        // The middle bar runs from x 46 to 54 and from y 18 to 82, centred on 50 both ways.
        painter.drawRoundedRect(QRectF(19 + bar * 13.5, 50 - height / 2, 8, height), 4, 4);
    }
}

} // namespace

QPixmap makerPicture(int size)
{
    return paintPicture(size, drawNote);
}

QPixmap projectPicture(int size)
{
    return paintPicture(size, drawWaveform);
}
