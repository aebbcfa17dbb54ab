#include "ui/GlassFrame.h"

#include "platform/gui/DesktopCompositor.h"

#include <QWidget>

void applyGlassFrame(QWidget *window, int left, int right, int top, int bottom, QRgb colourKey)
{
    // No compositor to ask for glass, so the margins have nothing to reach.
    Q_UNUSED(left);
    Q_UNUSED(right);
    Q_UNUSED(top);
    Q_UNUSED(bottom);

    if (!desktopCompositorRuns())
        return;

    window->setAttribute(Qt::WA_TranslucentBackground);
    QColor seeThrough = QColor::fromRgb(colourKey);
    seeThrough.setAlpha(0);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, seeThrough);
    window->setPalette(palette);
}
