#pragma once

#include <thread>

// The system's font configuration (fontconfig's files and caches) loaded on a
// thread of its own while the main window makes its controls. It is a quarter
// of the start-up, which the window's first measured text would otherwise
// wait for on the window's thread; Qt then finds it loaded.
//
// Made right after the application, not before it: while the application
// connects to the window system it loads the platform's libraries, and any
// other thread running meanwhile (even one that only spins) made that
// connection slower on X11 by about as much as the load saves. Started after
// it, the first frame on X11 comes 1.5 to 2 ms sooner. Waited for before
// anything measures or shows text (a second load beside this one would be
// correct, only slower).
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
