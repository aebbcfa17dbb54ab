#pragma once

#include <QSlider>

// The position bar: a slider over the piece's length that follows the heard
// position. A click on it seeks there at once, and so does letting go of
// the handle after a drag; while the user holds the handle, the position
// the renderer reports does not move it.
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
    void wheelEvent(QWheelEvent *event) override;

private:
    int valueAt(const QPoint &point) const;
};
