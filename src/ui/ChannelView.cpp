/*
 * Shows each channel's number, instrument and level bar in two columns, and turns clicks and typed
 * digits into signals. The signals only ask: the marks change when showChoice() brings the new
 * choice. wake() starts a frame timer, each frame pulls a reading through m_read into m_levels,
 * and the timer stops once the levels report no further movement, so wake() is needed again for
 * new sound. To keep frames cheap, the view remembers the bar widths and programs it last showed
 * and repaints only the differences; a change of layout must therefore refresh both the cached
 * rectangles and that memory.
 */
#include "ui/ChannelView.h"

#include "playback/GeneralMidi.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace {

// Cut to whole milliseconds, as the timer's interval is an integer: 60 frames a second would give
// 16.
constexpr int kFrameMs = int(1000 / ChannelLevels::kFramesPerSecond);
constexpr int kGap = 3; // pixels around a row's text and bar

} // namespace

ChannelView::ChannelView(std::function<ChannelLevels::Reading()> read, QWidget *parent)
    : QWidget(parent)
    , m_read(std::move(read))
{
    setObjectName(QStringLiteral("ChannelView"));
    // Every paint fills what it repaints, so the background need not be erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Must be set before layOutRows(), which divides each row by it.
    m_lineHeight = fontMetrics().height();
    layOutRows();
    m_frames.setInterval(kFrameMs);
    m_frames.setTimerType(Qt::PreciseTimer);
    connect(&m_frames, &QTimer::timeout, this, &ChannelView::nextFrame);
    // Clicks and Tab give the view the focus its keys need.
    setFocusPolicy(Qt::StrongFocus);
    // A digit that may be the first of two is held back; if no second one comes in time, timeOut()
    // hands it over as it stands.
    m_secondDigitWait.setSingleShot(true);
    m_secondDigitWait.setInterval(TypedChannel::kWaitForSecondDigitMs);
    connect(&m_secondDigitWait, &QTimer::timeout, this, [this] {
        if (const auto one = m_typed.timeOut())
            ask(*one);
    });
}

void ChannelView::showChoice(const ChannelChoice &choice)
{
    if (choice == m_choice)
        return;
    m_choice = choice;
    // updateWhatMoved() compares only widths and programs, so a new choice has to ask for the
    // repaint itself.
    update();
}

void ChannelView::showLanguage(const Language &language)
{
    m_language = language;
    update();
}

void ChannelView::layOutRows()
{
    for (int channel = 0; channel < ChannelLevels::kChannels; ++channel) {
        const int column = channel / kRowsPerColumn;
        const int row = channel % kRowsPerColumn;
        // Multiplying before dividing makes neighbours share an edge, with no pixel lost: a width
        // of 301 gives columns 0 to 150 and 150 to 301.
        const int left = column * width() / 2;
        const int right = (column + 1) * width() / 2;
        const int top = row * height() / kRowsPerColumn;
        const int bottom = (row + 1) * height() / kRowsPerColumn;
        const QRect whole(left, top, right - left, bottom - top);
        const QRect labels(whole.left() + kGap, whole.top(), whole.width() - 2 * kGap,
                           std::min(m_lineHeight, whole.height()));
        const int barTop = labels.bottom() + 1;
        m_rows[channel] = whole;
        m_labels[channel] = labels;
        // With a row 30 high and a line of 16, the text takes pixels 0 to 15 and the bar 16 to 27.
        // The minimum of 2 keeps a bar visible in the lowest rows.
        m_barAreas[channel] =
            QRect(labels.left(), barTop, labels.width(), std::max(2, whole.bottom() - kGap / 2 - barTop));
    }
}

int ChannelView::channelAt(QPoint point) const
{
    for (int channel = 0; channel < ChannelLevels::kChannels; ++channel)
        if (rowOf(channel).contains(point))
            return channel;
    return -1;
}

void ChannelView::mouseReleaseEvent(QMouseEvent *event)
{
    // The row under the pointer at release counts, and -1 means the button was let go outside the
    // view.
    const int channel = channelAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || channel < 0)
        return QWidget::mouseReleaseEvent(event);
    if (event->modifiers() & Qt::ControlModifier)
        emit soloAsked(channel);
    else
        emit muteAsked(channel);
}

void ChannelView::keyPressEvent(QKeyEvent *event)
{
    const int digit = event->key() - Qt::Key_0;
    // Other keys go to the base class, which lets the parent widgets have them.
    if (digit < 0 || digit > 9)
        return QWidget::keyPressEvent(event);
    const auto completed = m_typed.type(digit, event->modifiers() & Qt::ControlModifier);
    // One key can settle two entries, the digit that was waiting and the new one; they are asked
    // for in the order typed.
    if (completed.first)
        ask(*completed.first);
    if (completed.next)
        ask(*completed.next);
    // start() on a running timer begins the wait afresh, and stop() keeps an old wait from firing
    // once nothing is pending.
    if (m_typed.isWaiting())
        m_secondDigitWait.start();
    else
        m_secondDigitWait.stop();
}

void ChannelView::ask(const TypedChannel::Typed &typed)
{
    if (typed.everyChannel)
        emit everyChannelAsked();
    else if (typed.solo)
        emit soloAsked(typed.channel);
    else
        emit muteAsked(typed.channel);
}

void ChannelView::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void ChannelView::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void ChannelView::wake()
{
    // Restarting an active timer would reset its countdown, so frequent calls could hold off the
    // next frame for good. After hideEvent() has stopped the frames, this is also what resumes
    // them.
    if (isVisible() && !m_frames.isActive())
        m_frames.start();
}

void ChannelView::clear()
{
    // Stopped first, so that no later frame reads levels back into the emptied view.
    m_frames.stop();
    m_levels.clear();
    updateWhatMoved();
}

void ChannelView::nextFrame()
{
    if (!m_levels.advance(m_read()))
        m_frames.stop();
    // Runs even when the timer has just stopped, so that the last step is drawn.
    updateWhatMoved();
}

void ChannelView::updateWhatMoved()
{
    for (int channel = 0; channel < ChannelLevels::kChannels; ++channel) {
        const int barWidth = barWidthOf(channel);
        const int shown = m_shownBarWidths[channel];
        if (barWidth != shown) {
            const QRect area = barAreaOf(channel);
            // Only the strip between the old and new bar ends is repainted: from 40 to 55 pixels,
            // or back, it starts at 40 and is 15 wide.
            update(area.left() + std::min(barWidth, shown), area.top(), std::abs(barWidth - shown), area.height());
            m_shownBarWidths[channel] = barWidth;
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
    // Without this, the next frame would compare with widths of the old layout: a half-full bar of
    // 50 pixels in 100 becomes 100 in 200 though its level never moved.
    for (int channel = 0; channel < ChannelLevels::kChannels; ++channel) {
        m_shownBarWidths[channel] = barWidthOf(channel);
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
    // The layout comes first, as rememberShown() measures the bars in the new areas.
    layOutRows();
    rememberShown();
    QWidget::resizeEvent(event);
}

void ChannelView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        m_lineHeight = fontMetrics().height();
        layOutRows();
        rememberShown();
        // A font change need not resize the view, so the repaint is asked for here.
        update();
    }
    QWidget::changeEvent(event);
}

QSize ChannelView::sizeHint() const
{
    return {2 * fontMetrics().horizontalAdvance(QStringLiteral("16 M  Acoustic Grand Piano")),
            kRowsPerColumn * (m_lineHeight + 3 * kGap)};
}

QSize ChannelView::minimumSizeHint() const
{
    // The 2 pixels beyond the text line are just the least bar height layOutRows() allows.
    return {2 * fontMetrics().horizontalAdvance(QStringLiteral("16 M  Piano")), kRowsPerColumn * (m_lineHeight + 2)};
}

int ChannelView::barWidthOf(int channel) const
{
    // Whole pixels, so a change of level smaller than one causes no repaint.
    return int(m_levels.level(channel) * barAreaOf(channel).width());
}

QString ChannelView::instrumentOf(int channel) const
{
    const int program = m_levels.program(channel);
    const QString english = channel == GeneralMidi::kDrumChannel ? GeneralMidi::drumKitName(program)
                                                                 : GeneralMidi::instrumentName(program);
    return m_language.text("Instruments", english);
}

void ChannelView::paintLabels(QPainter &painter, int channel) const
{
    const QRect labels = labelsOf(channel);
    const bool heard = m_choice.isHeard(channel);
    painter.setPen(palette().color(heard ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    // A channel both soloed and muted shows the S.
    const QString mark = m_choice.isSoloed(channel)  ? QStringLiteral(" S")
                         : m_choice.isMuted(channel) ? QStringLiteral(" M")
                                                     : QString();
    const QString number = QString::number(channel + 1) + mark;
    // Measured on the widest number with a mark, so names start at the same place in each row,
    // marked or not.
    const int numberWidth = fontMetrics().horizontalAdvance(QStringLiteral("16 M "));
    painter.drawText(QRect(labels.left(), labels.top(), numberWidth, labels.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     number);
    const QRect name = labels.adjusted(numberWidth, 0, 0, 0);
    painter.drawText(name, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(instrumentOf(channel), Qt::ElideRight, name.width()));
}

// Colours come from the palette, which the skins set, so the picture reads
// under each of them. Qt clips the painting to what was updated.
void ChannelView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QPalette colours = palette();
    // Each frame's region is a few thin strips; painting them one by one
    // keeps every fill a plain rectangle.
    for (const QRect &dirty : event->region()) {
        painter.fillRect(dirty, colours.color(QPalette::Base));
        for (int channel = 0; channel < ChannelLevels::kChannels; ++channel) {
            const QRect area = barAreaOf(channel);
            if (!area.intersects(dirty))
                continue;
            const QRect bar(area.left(), area.top(), barWidthOf(channel), area.height());
            const QColor colour =
                colours.color(m_choice.isHeard(channel) ? QPalette::Active : QPalette::Disabled, QPalette::Highlight);
            painter.fillRect(bar.intersected(dirty), colour);
        }
    }
    // Text waits until all strips are filled and is drawn once per channel; inside the loop, a
    // label crossed by two strips would be drawn twice and its smoothed edges would thicken.
    for (int channel = 0; channel < ChannelLevels::kChannels; ++channel)
        if (event->region().intersects(labelsOf(channel)))
            paintLabels(painter, channel);
    if (hasFocus()) {
        painter.setPen(QPen(colours.color(QPalette::Text), 1, Qt::DotLine));
        // A one-pixel outline covers one pixel more than the rectangle's width and height, so
        // without the -1 its right and bottom sides would fall outside the view.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}
