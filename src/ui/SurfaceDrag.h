#pragma once

#include <QPoint>

#include <optional>

// Dragging a window by its surface where the window follows the pointer by
// itself: the window keeps the point that was grabbed under the pointer
// until the button is released. Positions are on the screen.
class SurfaceDrag
{
public:
    void begin(QPoint pointer, QPoint windowPosition) { m_grip = pointer - windowPosition; }
    void end() { m_grip.reset(); }

    // Where the window goes for this pointer position; a drag whose press
    // was not seen begins here.
    QPoint follow(QPoint pointer, QPoint windowPosition)
    {
        if (!m_grip)
            begin(pointer, windowPosition);
        return pointer - *m_grip;
    }

private:
    std::optional<QPoint> m_grip; // the pointer's offset from the window's corner
};
