// The timidity.cfg reader on made-up bytes: it returns in time and memory
// bounded by their size, and every path it finds that may be written comes
// back the same from the file written for it, on a line TiMidity++ reads whole.
#include "soundfont/RendererConfig.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QStringList paths = soundFontPathsIn(bytes);
    paths.removeIf([](const QString &path) { return !isSafeSoundFontPath(path) || path.isEmpty(); });
    const QByteArray written = rendererConfigText(paths);
    if (soundFontPathsIn(written) != paths)
        __builtin_trap();
    for (const QByteArray &line : written.split('\n')) {
        if (line.size() > 1023) // what TiMidity++ reads of a line, its CR included
            __builtin_trap();
    }
    return 0;
}
