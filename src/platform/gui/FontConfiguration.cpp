/*
 * Runs FcInit() on a thread that is joined once.
 */
#include "platform/gui/FontConfiguration.h"

#include <fontconfig/fontconfig.h>

FontConfigurationLoader::FontConfigurationLoader()
    : m_loading([] { FcInit(); })
{
}

FontConfigurationLoader::~FontConfigurationLoader()
{
    // Destroying a joinable std::thread calls std::terminate().
    wait();
}

void FontConfigurationLoader::wait()
{
    if (m_loading.joinable())
        m_loading.join();
}
