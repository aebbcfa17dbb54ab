/*
 * Completes a typed channel number, keeping a 1 in m_waiting until type() or timeOut() takes it
 * out; channels count from 0.
 */
#include "playback/TypedChannel.h"

#include <utility>

TypedChannel::Completed TypedChannel::type(int digit, bool solo)
{
    if (digit < 0 || digit > 9)
        return {};
    if (m_waiting) {
        Typed one = *std::exchange(m_waiting, std::nullopt);
        if (digit <= 6) {
            // After a 1, a 6 gives 10 + 6 - 1 = 15, channel 16.
            one.channel = 10 + digit - 1;
            return {one, std::nullopt};
        }
        // Only 7 to 9 get here: 1 then 7 completes channels 0 and 6.
        return {one, startWith(digit, solo)};
    }
    return {startWith(digit, solo), std::nullopt};
}

std::optional<TypedChannel::Typed> TypedChannel::startWith(int digit, bool solo)
{
    if (digit == 1) {
        m_waiting = Typed{0, false, solo};
        return std::nullopt;
    }
    if (digit == 0)
        return Typed{-1, true, false};
    return Typed{digit - 1, false, solo};
}

std::optional<TypedChannel::Typed> TypedChannel::timeOut()
{
    return std::exchange(m_waiting, std::nullopt);
}
