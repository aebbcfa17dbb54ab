#pragma once

#include <functional>

class QEventLoop;

// Waits `ms` milliseconds while the event loop keeps dispatching events, so
// every handler of the program can run inside the wait, nested to any depth.
// Returns at once for 0 or less, and while the application is quitting.
void waitDispatchingEvents(int ms);

// A wait like waitDispatchingEvents that a handler running inside it can end
// early with wake(), as when a process it waits for has ended. A wake() that
// comes before wait() makes the next wait() return at once.
class DispatchingWait
{
public:
    DispatchingWait() = default;
    DispatchingWait(const DispatchingWait &) = delete;
    DispatchingWait &operator=(const DispatchingWait &) = delete;

    void wait(int ms);
    void wake();

private:
    QEventLoop *m_loop = nullptr;
    bool m_woken = false;
};

// Ends every wait going on now, at every nesting level, as a stop or the
// program's end asks: each returns to its caller, which checks why.
void endEveryWait();

// A function that handles pending events when it is called, at most once
// every `intervalMs`: for long loops that must keep the window responsive
// without paying for the event loop on every step.
std::function<void()> handlePendingEventsEvery(int intervalMs);
