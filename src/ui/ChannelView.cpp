/*
 * Draws one bar a channel from levels that a callback feeds, moving them only while a timer runs.
 * wake() starts the timer, each tick hands a fresh reading to the levels and asks for a repaint,
 * and the tick on which they report no more movement stops it. Painting only looks the levels up,
 * so a repaint caused by the window system does not move the bars on.
 */
#include "ui/ChannelView.h"

#include <QPainter>

namespace {

constexpr int kFrameMs = int(1000 / ChannelLevels::kFramesPerSecond);

} // namespace

ChannelView::ChannelView(std::function<ChannelLevels::Reading()> read, QWidget *parent)
    : QWidget(parent)
    , m_read(std::move(read))
{
    setObjectName(QStringLiteral("ChannelView"));
    m_frames.setInterval(kFrameMs);
    m_frames.setTimerType(Qt::PreciseTimer);
    connect(&m_frames, &QTimer::timeout, this, &ChannelView::nextFrame);
}

void ChannelView::wake()
{
    // A hidden view starts no frames, and a running timer is left alone because starting it again
    // would put off its next tick.
    if (isVisible() && !m_frames.isActive())
        m_frames.start();
}

void ChannelView::clear()
{
    m_frames.stop();
    m_levels.clear();
    update();
}

void ChannelView::nextFrame()
{
    if (!m_levels.advance(m_read()))
        m_frames.stop();
    // Asked for even when the timer has just stopped, so that the final state is painted.
    update();
}

void ChannelView::hideEvent(QHideEvent *event)
{
    m_frames.stop();
    QWidget::hideEvent(event);
}

QSize ChannelView::sizeHint() const
{
    return {ChannelLevels::kChannels * fontMetrics().horizontalAdvance(QStringLiteral("000")), 120};
}

QSize ChannelView::minimumSizeHint() const
{
    return {ChannelLevels::kChannels * 8, 3 * fontMetrics().height()};
}

// Colours come from the palette, which the skins set, so the picture reads
// under each of them.
void ChannelView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette colours = palette();
    painter.fillRect(rect(), colours.color(QPalette::Base));
    const int lineHeight = fontMetrics().height();
    const int barsBottom = height() - 2 * lineHeight;
    const double columnWidth = double(width()) / ChannelLevels::kChannels;
    for (int channel = 0; channel < ChannelLevels::kChannels; ++channel) {
        const int left = int(channel * columnWidth);
        // This is also the next column's left edge, so rounding leaves no gaps: columns 6.25 wide
        // span 0 to 6, then 6 to 12.
        const int right = int((channel + 1) * columnWidth);
        // In a very low view barsBottom - 2 is negative; the height is then held at 0.
        const int barHeight = int(m_levels.level(channel) * std::max(0, barsBottom - 2));
        const QRect bar(left + 2, barsBottom - barHeight, std::max(1, right - left - 4), barHeight);
        painter.fillRect(bar, colours.color(QPalette::Highlight));
        painter.setPen(colours.color(QPalette::Text));
        const QRect number(left, barsBottom, right - left, lineHeight);
        painter.drawText(number, Qt::AlignCenter, QString::number(channel + 1));
        painter.drawText(number.translated(0, lineHeight), Qt::AlignCenter,
                         QString::number(m_levels.program(channel) + 1));
    }
}
