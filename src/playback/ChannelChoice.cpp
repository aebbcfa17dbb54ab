/*
 * Keeps mutes and solos in separate bit sets, so mutes outlast a solo that overrides them.
 * isHeard() combines the two sets. Both text results build on it, turning 0-based channels into
 * 1-based numbers.
 */
#include "playback/ChannelChoice.h"

void ChannelChoice::toggleMute(int channel)
{
    if (inRange(channel))
        m_muted.flip(channel);
}

void ChannelChoice::toggleSolo(int channel)
{
    if (inRange(channel))
        m_soloed.flip(channel);
}

bool ChannelChoice::isHeard(int channel) const
{
    if (!inRange(channel))
        return false;
    return m_soloed.any() ? m_soloed[channel] : !m_muted[channel];
}

QStringList ChannelChoice::rendererOptions() const
{
    if (isEverything())
        return {};
    QStringList heard;
    QStringList silent;
    for (int channel = 0; channel < kChannels; ++channel)
        (isHeard(channel) ? heard : silent) << QString::number(channel + 1);
    // Empty here when all sixteen channels are soloed, even if some are also muted.
    if (silent.isEmpty())
        return {};
    if (m_soloed.any()) {
        // Soloing indexes 2 and 4 gives "-3" and "-5", joined after the "0".
        for (QString &number : heard)
            number.prepend(QLatin1Char('-'));
        return {QStringLiteral("-Q"), (QStringList{QStringLiteral("0")} + heard).join(QLatin1Char(','))};
    }
    return {QStringLiteral("-Q"), silent.join(QLatin1Char(','))};
}

QString ChannelChoice::silentChannels() const
{
    QStringList silent;
    for (int channel = 0; channel < kChannels; ++channel)
        if (!isHeard(channel))
            silent << QString::number(channel + 1);
    return silent.join(QStringLiteral(", "));
}
