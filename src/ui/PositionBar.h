#pragma once

#include <QSlider>

// The position bar: a slider over the piece's length that follows the heard
// position. A press anywhere on it seeks there at once, and a drag that
// follows scrubs, seeking where the button is let go; while the user holds
// the bar, the position the renderer reports does not move it. Every mouse
// event on the bar stays with it, so a drag never moves the window. It takes
// the keyboard too: Left and Right seek 5 seconds (as File > Playback does),
// Page Up and Page Down 30, Home and End to the start and the end.
class PositionBar : public QSlider
{
    Q_OBJECT
public:
    explicit PositionBar(QWidget *parent = nullptr);

    // Shows `seconds` of `lengthSeconds`, unless the user holds the handle.
    void showPosition(int seconds, int lengthSeconds);

signals:
    void seekRequested(int seconds);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int valueAt(const QPoint &point) const;

    bool m_scrubbing = false; // pressed on the track, not yet let go
    int m_seekedAtPress = 0;
};
