#pragma once

#include <thread>

// The system's font configuration (fontconfig's files and caches) loaded on a
// thread of its own while the main window makes its controls. It is a quarter
// of the start-up, which the window's first measured text would otherwise
// wait for on the window's thread; Qt then finds it loaded.
//
// Made right after the application, not before it: while the application
// connects to the window system it loads the platform's libraries, and each
// library's memory protections then interrupt every other running thread of
// the process. Started before the application, the load slowed that
// connection by about as much as it saved; started after it, the first frame
// on X11 comes 2 ms sooner. Waited for before anything measures or shows text
// (a second load beside this one would be correct, only slower).
class FontConfigurationLoader
{
public:
    FontConfigurationLoader();
    ~FontConfigurationLoader();

    FontConfigurationLoader(const FontConfigurationLoader &) = delete;
    FontConfigurationLoader &operator=(const FontConfigurationLoader &) = delete;

    // Returns once the configuration is loaded.
    void wait();

private:
    std::thread m_loading;
};
