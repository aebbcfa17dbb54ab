// The SoundFont preset reader on made-up bytes: whatever they hold, it
// returns in time and memory bounded by their size, without reading outside
// them.
#include "soundfont/SoundFontPresets.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    (void)readSoundFontPresets(bytes);
    return 0;
}
