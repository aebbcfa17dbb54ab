// The MIDI information reader on made-up bytes: whatever they hold, it
// returns in time and memory bounded by their size, without reading outside
// them, and keeps its lists within their bounds.
#include "playback/MidiInformation.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<MidiInformation> information = readMidiInformation(bytes);
    if (information && (information->copyrights.size() > MidiInformation::kMostTexts
                        || information->tempos.size() > MidiInformation::kMostTexts))
        std::abort();
    return 0;
}
