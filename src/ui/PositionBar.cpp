#include "ui/PositionBar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

PositionBar::PositionBar(QWidget *parent)
    : QSlider(Qt::Horizontal, parent)
{
    // Reached by Tab, as a screen reader's user looks for it; a click seeks
    // and leaves the keyboard where it was.
    setFocusPolicy(Qt::TabFocus);
    setRange(0, 0);
    connect(this, &QSlider::sliderReleased, this, [this] { emit seekRequested(value()); });
}

void PositionBar::showPosition(int seconds, int lengthSeconds)
{
    if (isSliderDown() || m_scrubbing)
        return;
    setRange(0, std::max(0, lengthSeconds));
    setValue(seconds);
}

void PositionBar::mousePressEvent(QMouseEvent *event)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    const QPoint at = event->position().toPoint();
    // A press on the handle starts a drag, as on any slider; anywhere else
    // it goes straight to that point rather than a page further.
    if (event->button() != Qt::LeftButton || handle.contains(at) || maximum() <= minimum()) {
        QSlider::mousePressEvent(event);
        return;
    }
    setValue(valueAt(at));
    m_scrubbing = true;
    m_seekedAtPress = value();
    emit seekRequested(value());
    event->accept();
}

void PositionBar::mouseMoveEvent(QMouseEvent *event)
{
    if (m_scrubbing)
        setValue(valueAt(event->position().toPoint()));
    else
        QSlider::mouseMoveEvent(event);
    event->accept();
}

void PositionBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_scrubbing && event->button() == Qt::LeftButton) {
        m_scrubbing = false;
        if (value() != m_seekedAtPress)
            emit seekRequested(value());
    } else {
        QSlider::mouseReleaseEvent(event);
    }
    event->accept();
}

void PositionBar::wheelEvent(QWheelEvent *event)
{
    // Scrolling past the window must not jump in the piece.
    event->ignore();
}

void PositionBar::keyPressEvent(QKeyEvent *event)
{
    constexpr int kStepSeconds = 5; // as File > Playback's Back and Forward
    constexpr int kPageSeconds = 30;
    int target = value();
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        target -= kStepSeconds;
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        target += kStepSeconds;
        break;
    case Qt::Key_PageDown:
        target -= kPageSeconds;
        break;
    case Qt::Key_PageUp:
        target += kPageSeconds;
        break;
    case Qt::Key_Home:
        target = minimum();
        break;
    case Qt::Key_End:
        target = maximum();
        break;
    default:
        QWidget::keyPressEvent(event); // nothing else moves the bar on its own
        return;
    }
    // The bar follows the heard position; it does not move before the renderer does.
    emit seekRequested(std::clamp(target, minimum(), maximum()));
    event->accept();
}

int PositionBar::valueAt(const QPoint &point) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    const int span = groove.width() - handle.width();
    const int offset = point.x() - groove.x() - handle.width() / 2;
    return QStyle::sliderValueFromPosition(minimum(), maximum(), offset, std::max(1, span), option.upsideDown);
}
