/*
 * Draws the three button icons once, when a ButtonPictures is constructed, each as a filled shape
 * on a transparent 24-pixel square.
 */
#include "ui/ButtonPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int kSize = 24;
const QColor kInk(0x2E, 0x6B, 0x3A);

// Takes any callable, so each icon passes a lambda that only adds its shape; brush, antialiasing
// and the missing outline are already set.
template<typename Draw>
QIcon drawn(Draw draw)
{
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kInk);
    draw(painter);
    return QIcon(pixmap);
}

QIcon ownPlay()
{
    return drawn([](QPainter &p) {
        QPainterPath triangle;
        triangle.moveTo(6, 4);
        triangle.lineTo(20, 12);
        triangle.lineTo(6, 20);
        triangle.closeSubpath();
        p.drawPath(triangle);
    });
}

QIcon ownPause()
{
    return drawn([](QPainter &p) {
        // The bars cover x 6 to 10 and 14 to 18, even about the centre at 12.
        p.drawRect(6, 4, 4, 16);
        p.drawRect(14, 4, 4, 16);
    });
}

QIcon ownStop()
{
    return drawn([](QPainter &p) { p.drawRect(5, 5, 14, 14); });
}

} // namespace

ButtonPictures::ButtonPictures()
    : play(ownPlay())
    , pause(ownPause())
    , stop(ownStop())
{
}
