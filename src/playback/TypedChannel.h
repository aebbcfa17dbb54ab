#pragma once

#include <optional>

// A channel's number typed on the keys, 1 to 16: a digit from 2 to 9 is its
// channel at once; a 1 waits for what follows, since 10 to 16 begin with it,
// and is channel 1 when nothing (or another digit) follows in time; a 0 alone
// asks for every channel again.
class TypedChannel
{
public:
    // How long a 1 waits for a second digit.
    static constexpr int kWaitForSecondDigitMs = 400;

    struct Typed
    {
        int channel = -1; // from 0; -1 with `everyChannel` or while waiting
        bool everyChannel = false;
        bool solo = false; // the modifier held with the first digit
    };

    // One digit (0 to 9) typed; `solo` with the modifier held. What it
    // completes, if anything: a 1 waiting and a digit that cannot follow it
    // complete the 1 first, and the new digit is the `next` one.
    struct Completed
    {
        std::optional<Typed> first;
        std::optional<Typed> next;
    };
    Completed type(int digit, bool solo);

    // The wait ran out: the 1 waiting, if any, is channel 1.
    std::optional<Typed> timeOut();
    bool isWaiting() const { return m_waiting.has_value(); }

private:
    std::optional<Typed> startWith(int digit, bool solo);

    std::optional<Typed> m_waiting; // a 1 typed, with its modifier
};
