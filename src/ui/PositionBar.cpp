#include "ui/PositionBar.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

PositionBar::PositionBar(QWidget *parent)
    : QSlider(Qt::Horizontal, parent)
{
    // The keys that seek are the window's (File > Playback), wherever the
    // keyboard is; the bar itself need not take it.
    setFocusPolicy(Qt::NoFocus);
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
