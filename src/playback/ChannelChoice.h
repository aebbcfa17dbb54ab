#pragma once

#include <QString>
#include <QStringList>

#include <bitset>

// Which of the sixteen channels the user wants to hear: channels muted, and
// channels soloed, which when any is soloed are the only ones heard. The
// renderer is told by its mute option (-Q), whose channels count from 1.
class ChannelChoice
{
public:
    static constexpr int kChannels = 16;

    // Channels count from 0 here; one out of range changes nothing.
    void toggleMute(int channel);
    void toggleSolo(int channel);
    void clear() { *this = {}; }

    bool isMuted(int channel) const { return inRange(channel) && m_muted[channel]; }
    bool isSoloed(int channel) const { return inRange(channel) && m_soloed[channel]; }
    // Heard: soloed while any channel is, otherwise not muted.
    bool isHeard(int channel) const;
    // Nothing is chosen: every channel is heard.
    bool isEverything() const { return m_muted.none() && m_soloed.none(); }

    // The renderer's options for this choice: none when every channel is
    // heard; the muted channels ("-Q 2,10"); or, with a solo, all silenced
    // and the soloed ones given back ("-Q 0,-3,-5"), which silences a file's
    // channels beyond the sixteenth too, as a solo means.
    QStringList rendererOptions() const;

    // The 1-based numbers of the channels that are not heard, "2, 10".
    QString silentChannels() const;

    bool operator==(const ChannelChoice &) const = default;

private:
    static bool inRange(int channel) { return channel >= 0 && channel < kChannels; }

    std::bitset<kChannels> m_muted;
    std::bitset<kChannels> m_soloed;
};
