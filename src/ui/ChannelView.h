#pragma once

#include "playback/ChannelChoice.h"
#include "playback/ChannelLevels.h"

#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>

// A picture of what plays: one bar a channel, lifted by the notes struck on
// it, with the channel's number and its program beneath. It draws thirty
// frames a second while something moves and nothing while all is still, and
// each frame repaints only the part of a bar that moved (a dense piece moves
// a few bars a frame by a few pixels) and a program's number that changed.
//
// A click on a channel mutes it or hears it again; with Ctrl, solos it. A
// channel not heard shows its number dimmed; a muted one's is marked M, a
// soloed one's S.
class ChannelView : public QWidget
{
    Q_OBJECT
public:
    // `read` gives what happened since the last frame.
    ChannelView(std::function<ChannelLevels::Reading()> read, QWidget *parent = nullptr);

    // Something sounds: frames run until every bar has sunk.
    void wake();
    // The piece ended or stopped: the bars drop at once.
    void clear();
    bool isDrawing() const { return m_frames.isActive(); }
    // The channels heard, as the marks show them.
    void showChoice(const ChannelChoice &choice);
    // The channel under `x`, from 0.
    int channelAt(int x) const;

signals:
    void muteClicked(int channel);
    void soloClicked(int channel);

public:
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void nextFrame();
    // What each channel shows is repainted where it differs from what was shown.
    void updateWhatMoved();
    void rememberShown();

    QRect columnOf(int channel) const;
    int barsBottom() const;
    int barHeightOf(int channel) const;
    QRect labelsOf(int channel) const; // the number and the program

    std::function<ChannelLevels::Reading()> m_read;
    ChannelLevels m_levels;
    QTimer m_frames;
    int m_lineHeight = 0; // of the font, kept since every frame needs it
    std::array<int, ChannelLevels::kChannels> m_shownBarHeights{};
    std::array<int, ChannelLevels::kChannels> m_shownPrograms{};
    ChannelChoice m_choice;
};
