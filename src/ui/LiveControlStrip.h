#pragma once

#include <QWidget>

class Language;
class PositionBar;
class QLabel;
struct LiveAdjustments;

// The strip under the buttons that steers what plays: the position bar, and
// the tempo, key and volume it plays at. It is on only while a piece can be
// steered, and shows the figures while it can, or while they differ from the
// piece's own.
class LiveControlStrip : public QWidget
{
    Q_OBJECT
public:
    explicit LiveControlStrip(QWidget *parent);

    // The controls, by the names the window gives them.
    PositionBar *PositionSlider = nullptr;
    QLabel *TempoKeyVolumeText = nullptr;

    void setLive(bool live);
    void showPosition(int seconds, int lengthSeconds, const Language &language);
    void showAdjustments(const LiveAdjustments &now, bool live, const Language &language);
    // The words a screen reader says for the bar: minutes and seconds.
    void showSpokenPosition(const Language &language);

signals:
    void seekRequested(int seconds);
};

// A label in the small type of the live texts, hidden until it has something
// to show.
QLabel *smallLabel(QWidget *parent, const char *name, const QRect &area);
