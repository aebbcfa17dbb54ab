#pragma once

#include <array>

// How lively each of the sixteen channels looks in the picture of what
// plays: a note struck lifts its channel's level, a held note keeps it up,
// and each frame lets it sink, so a silent channel falls to nothing.
class ChannelLevels
{
public:
    static constexpr int kChannels = 16;
    static constexpr double kFramesPerSecond = 30.0;

    struct Reading
    {
        std::array<int, kChannels> struck{};    // notes struck since the last frame
        std::array<bool, kChannels> sounding{}; // a note still sounds
        std::array<int, kChannels> programs{};
    };

    // Takes what happened since the last frame and moves every level one
    // frame on. False when every level has sunk to nothing (no more frames
    // are needed until something sounds).
    bool advance(const Reading &reading);
    void clear();

    double level(int channel) const { return m_levels.at(channel); }
    int program(int channel) const { return m_programs.at(channel); }

private:
    std::array<double, kChannels> m_levels{};
    std::array<int, kChannels> m_programs{};
};
