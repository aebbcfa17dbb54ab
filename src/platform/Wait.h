#pragma once

// Waits `ms` milliseconds while the event loop keeps dispatching events, so
// every handler of the program can run inside the wait, nested to any depth.
// Returns at once for 0 or less, and while the application is quitting.
void waitDispatchingEvents(int ms);
