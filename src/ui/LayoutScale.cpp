/*
 * Finds one growth factor from the caption that overflows its room the most, then converts lengths
 * between design and screen pixels with it.
 */
#include "ui/LayoutScale.h"

#include <algorithm>
#include <cmath>

LayoutScale::LayoutScale(double factor)
    : m_factor(std::max(1.0, factor))
{
}

LayoutScale LayoutScale::fitting(const QList<Fit> &fits)
{
    double factor = 1.0;
    for (const Fit &fit : fits) {
        // A side without room is skipped, which also avoids dividing by zero.
        if (fit.available.width() > 0)
            factor = std::max(factor, double(fit.needed.width()) / fit.available.width());
        if (fit.available.height() > 0)
            factor = std::max(factor, double(fit.needed.height()) / fit.available.height());
    }
    // A hundredth more keeps rounding from cutting the widest caption by a pixel.
    return LayoutScale(factor > 1.0 ? std::ceil(factor * 100.0 + 1.0) / 100.0 : 1.0);
}

int LayoutScale::scaled(int designPixels) const
{
    return int(std::lround(designPixels * m_factor));
}

QRect LayoutScale::scaled(const QRect &design) const
{
    return QRect(scaled(design.x()), scaled(design.y()), scaled(design.width()), scaled(design.height()));
}

int LayoutScale::designed(int pixels) const
{
    // Rounding in scaled() is off by at most half a pixel, and a factor of at least 1 cannot
    // enlarge that: at 1.26, 10 becomes 13 and returns as 10.
    return int(std::lround(pixels / m_factor));
}

QRect LayoutScale::designed(const QRect &scaled) const
{
    return QRect(designed(scaled.x()), designed(scaled.y()), designed(scaled.width()), designed(scaled.height()));
}
