#pragma once

#include <QList>
#include <QRect>
#include <QSize>

// The main window is laid out in fixed pixels that suit the usual desktop
// fonts. Where the desktop's font is larger, a caption would be cut off; the
// whole layout then grows by one factor, so every control keeps its place
// relative to the others. With fonts that fit, the factor is 1 and the layout
// is exactly as designed.
class LayoutScale
{
public:
    // What one caption needs against the room its control gives it.
    struct Fit
    {
        QSize needed;
        QSize available;
    };

    LayoutScale() = default;
    explicit LayoutScale(double factor);

    // The smallest factor (never below 1) at which every caption fits.
    static LayoutScale fitting(const QList<Fit> &fits);

    double factor() const { return m_factor; }
    int scaled(int designPixels) const;
    QRect scaled(const QRect &design) const;
    // The design value of a scaled length; scaled(designed(x)) == x for every
    // length this scale produced.
    int designed(int pixels) const;
    QRect designed(const QRect &scaled) const;

private:
    double m_factor = 1.0;
};
