#pragma once

// Waits `ms` milliseconds while the event loop keeps dispatching events, so
// every handler of the program can run inside the wait, nested to any depth.
// Returns at once for 0 or less, and while the application is quitting.
void waitDispatchingEvents(int ms);

#include <functional>

// A function that handles pending events when it is called, at most once
// every `intervalMs`: for long loops that must keep the window responsive
// without paying for the event loop on every step.
std::function<void()> handlePendingEventsEvery(int intervalMs);
