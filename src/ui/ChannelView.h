#pragma once

#include "playback/ChannelLevels.h"

#include <QTimer>
#include <QWidget>

#include <functional>

// A picture of what plays: one bar a channel, lifted by the notes struck on
// it, with the channel's number and its program beneath. It draws thirty
// frames a second while something moves and nothing while all is still.
class ChannelView : public QWidget
{
public:
    // `read` gives what happened since the last frame.
    ChannelView(std::function<ChannelLevels::Reading()> read, QWidget *parent = nullptr);

    // Something sounds: frames run until every bar has sunk.
    void wake();
    // The piece ended or stopped: the bars drop at once.
    void clear();
    bool isDrawing() const { return m_frames.isActive(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void nextFrame();

    std::function<ChannelLevels::Reading()> m_read;
    ChannelLevels m_levels;
    QTimer m_frames;
};
