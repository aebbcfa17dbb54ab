#pragma once

#include "playback/ChannelChoice.h"
#include "playback/ChannelLevels.h"
#include "playback/TypedChannel.h"
#include "ui/Language.h"

#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>

// A picture of what plays: a row a channel, in two columns of eight, each
// with the channel's number, its instrument by name (channel 10 its drum
// kit) and a bar lifted by the notes struck on it. It draws thirty frames a
// second while something moves and nothing while all is still, and each
// frame repaints only the part of a bar that moved (a dense piece moves a
// few bars a frame by a few pixels) and a name that changed.
//
// A click on a channel mutes it or hears it again; with Ctrl, solos it.
// With the view in focus, a channel's number typed does the same (Ctrl held
// with its first digit solos), and 0 asks for every channel. A channel not
// heard shows its row dimmed; a muted one's number is marked M, a soloed
// one's S.
class ChannelView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRowsPerColumn = ChannelLevels::kChannels / 2;

    // `read` gives what happened since the last frame.
    ChannelView(std::function<ChannelLevels::Reading()> read, QWidget *parent = nullptr);

    // Something sounds: frames run until every bar has sunk.
    void wake();
    // The piece ended or stopped: the bars drop at once.
    void clear();
    bool isDrawing() const { return m_frames.isActive(); }
    // The channels heard, as the marks show them.
    void showChoice(const ChannelChoice &choice);
    // The instruments' names are shown in `language`.
    void showLanguage(const Language &language);

    // A channel's row, and the channel at a point (-1 outside every row).
    QRect rowOf(int channel) const { return m_rows[channel]; }
    int channelAt(QPoint point) const;

signals:
    void muteAsked(int channel);
    void soloAsked(int channel);
    void everyChannelAsked();

public:
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void nextFrame();
    // What each channel shows is repainted where it differs from what was shown.
    void updateWhatMoved();
    void rememberShown();
    void ask(const TypedChannel::Typed &typed);

    // Every frame needs the rows' places: they are worked out once a size.
    void layOutRows();
    QRect barAreaOf(int channel) const { return m_barAreas[channel]; }
    int barWidthOf(int channel) const;
    QRect labelsOf(int channel) const { return m_labels[channel]; } // the number, its mark and the instrument
    QString instrumentOf(int channel) const;
    void paintLabels(QPainter &painter, int channel) const;

    std::function<ChannelLevels::Reading()> m_read;
    ChannelLevels m_levels;
    QTimer m_frames;
    int m_lineHeight = 0; // of the font, kept since every frame needs it
    std::array<QRect, ChannelLevels::kChannels> m_rows{};
    std::array<QRect, ChannelLevels::kChannels> m_labels{};
    std::array<QRect, ChannelLevels::kChannels> m_barAreas{};
    std::array<int, ChannelLevels::kChannels> m_shownBarWidths{};
    std::array<int, ChannelLevels::kChannels> m_shownPrograms{};
    ChannelChoice m_choice;
    TypedChannel m_typed;
    QTimer m_secondDigitWait;
    Language m_language = Language::english();
};
