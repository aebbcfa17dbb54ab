#include "playback/ChannelLevels.h"

#include <algorithm>

namespace {

constexpr double kStrikeLift = 0.6; // one note struck lifts this much of the full height
constexpr double kHeldLevel = 0.35; // a held note keeps the channel at least this high
constexpr double kSinkPerFrame = 0.06;

} // namespace

bool ChannelLevels::advance(const Reading &reading)
{
    bool lively = false;
    for (int channel = 0; channel < kChannels; ++channel) {
        double level = std::max(0.0, m_levels[channel] - kSinkPerFrame);
        level = std::min(1.0, level + kStrikeLift * reading.struck[channel]);
        if (reading.sounding[channel])
            level = std::max(level, kHeldLevel);
        m_levels[channel] = level;
        m_programs[channel] = reading.programs[channel];
        lively = lively || level > 0.0;
    }
    return lively;
}

void ChannelLevels::clear()
{
    m_levels.fill(0.0);
}
