#pragma once

#include <thread>

// The system's font configuration (fontconfig's files and caches) loaded on a
// thread of its own while the application connects to the window system. It
// is a quarter of the start-up, which the main window's first measured text
// would otherwise wait for on the window's thread; Qt then finds it loaded.
// Made first thing in main(), before the application; waited for before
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
