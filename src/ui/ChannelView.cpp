#include "ui/ChannelView.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace {

constexpr int kFrameMs = int(1000 / ChannelLevels::kFramesPerSecond);
constexpr int kBarGap = 2; // pixels between a bar and its column's edges, and above the labels

} // namespace

ChannelView::ChannelView(std::function<ChannelLevels::Reading()> read, QWidget *parent)
    : QWidget(parent)
    , m_read(std::move(read))
{
    setObjectName(QStringLiteral("ChannelView"));
    // Every paint fills what it repaints, so the background need not be erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_lineHeight = fontMetrics().height();
    m_frames.setInterval(kFrameMs);
    m_frames.setTimerType(Qt::PreciseTimer);
    connect(&m_frames, &QTimer::timeout, this, &ChannelView::nextFrame);
}

void ChannelView::showChoice(const ChannelChoice &choice)
{
    if (choice == m_choice)
        return;
    m_choice = choice;
    update();
}

int ChannelView::channelAt(int x) const
{
    return std::clamp(int(x * ChannelLevels::kChannels / std::max(1, width())), 0, ChannelLevels::kChannels - 1);
}

void ChannelView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return QWidget::mouseReleaseEvent(event);
    const int channel = channelAt(event->position().toPoint().x());
    if (event->modifiers() & Qt::ControlModifier)
        emit soloClicked(channel);
    else
        emit muteClicked(channel);
}

void ChannelView::wake()
{
    if (isVisible() && !m_frames.isActive())
        m_frames.start();
}

void ChannelView::clear()
{
    m_frames.stop();
    m_levels.clear();
    updateWhatMoved();
}

void ChannelView::nextFrame()
{
    if (!m_levels.advance(m_read()))
        m_frames.stop();
    updateWhatMoved();
}

void ChannelView::updateWhatMoved()
{
    const int bottom = barsBottom();
    for (int channel = 0; channel < ChannelLevels::kChannels; ++channel) {
        const int height = barHeightOf(channel);
        const int shown = m_shownBarHeights[channel];
        if (height != shown) {
            const QRect column = columnOf(channel);
            update(column.left(), bottom - std::max(height, shown), column.width(), std::abs(height - shown));
            m_shownBarHeights[channel] = height;
        }
        if (m_levels.program(channel) != m_shownPrograms[channel]) {
            update(labelsOf(channel));
            m_shownPrograms[channel] = m_levels.program(channel);
        }
    }
}

// After a change that repaints the whole view.
void ChannelView::rememberShown()
{
    for (int channel = 0; channel < ChannelLevels::kChannels; ++channel) {
        m_shownBarHeights[channel] = barHeightOf(channel);
        m_shownPrograms[channel] = m_levels.program(channel);
    }
}

void ChannelView::hideEvent(QHideEvent *event)
{
    m_frames.stop();
    QWidget::hideEvent(event);
}

void ChannelView::resizeEvent(QResizeEvent *event)
{
    rememberShown();
    QWidget::resizeEvent(event);
}

void ChannelView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        m_lineHeight = fontMetrics().height();
        rememberShown();
        update();
    }
    QWidget::changeEvent(event);
}

QSize ChannelView::sizeHint() const
{
    return {ChannelLevels::kChannels * fontMetrics().horizontalAdvance(QStringLiteral("000")), 120};
}

QSize ChannelView::minimumSizeHint() const
{
    return {ChannelLevels::kChannels * 8, 3 * fontMetrics().height()};
}

QRect ChannelView::columnOf(int channel) const
{
    const double columnWidth = double(width()) / ChannelLevels::kChannels;
    const int left = int(channel * columnWidth);
    const int right = int((channel + 1) * columnWidth);
    return {left, 0, right - left, height()};
}

int ChannelView::barsBottom() const
{
    return height() - 2 * m_lineHeight;
}

int ChannelView::barHeightOf(int channel) const
{
    return int(m_levels.level(channel) * std::max(0, barsBottom() - kBarGap));
}

QRect ChannelView::labelsOf(int channel) const
{
    const QRect column = columnOf(channel);
    return {column.left(), barsBottom(), column.width(), height() - barsBottom()};
}

// Colours come from the palette, which the skins set, so the picture reads
// under each of them. Qt clips the painting to what was updated.
void ChannelView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QPalette colours = palette();
    const int bottom = barsBottom();
    // Each frame's region is a few thin strips; painting them one by one
    // keeps every fill a plain rectangle.
    for (const QRect &dirty : event->region()) {
        painter.fillRect(dirty, colours.color(QPalette::Base));
        for (int channel = 0; channel < ChannelLevels::kChannels; ++channel) {
            const QRect column = columnOf(channel);
            if (!column.intersects(dirty))
                continue;
            const int barHeight = barHeightOf(channel);
            const QRect bar(column.left() + kBarGap, bottom - barHeight, std::max(1, column.width() - 2 * kBarGap),
                            barHeight);
            painter.fillRect(bar.intersected(dirty), colours.color(QPalette::Highlight));
        }
    }
    for (int channel = 0; channel < ChannelLevels::kChannels; ++channel) {
        const QRect labels = labelsOf(channel);
        if (!event->region().intersects(labels))
            continue;
        const QRect number(labels.left(), labels.top(), labels.width(), m_lineHeight);
        const bool heard = m_choice.isHeard(channel);
        painter.setPen(colours.color(heard ? QPalette::Active : QPalette::Disabled, QPalette::Text));
        const QString mark = m_choice.isSoloed(channel)  ? QStringLiteral("S")
                             : m_choice.isMuted(channel) ? QStringLiteral("M")
                                                         : QString();
        painter.drawText(number, Qt::AlignCenter, mark + QString::number(channel + 1));
        painter.setPen(colours.color(QPalette::Text));
        painter.drawText(number.translated(0, m_lineHeight), Qt::AlignCenter,
                         QString::number(m_levels.program(channel) + 1));
    }
}
