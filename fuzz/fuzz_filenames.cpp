// File names as bytes: every name, UTF-8 or not, comes back byte for byte
// through the program's text form, and the readable form never fails.
#include "platform/FileNames.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString name = decodeFileName(bytes);
    if (encodeFileName(name) != bytes)
        __builtin_trap();
    if (!carriesRawBytes(name) && name != QString::fromUtf8(bytes))
        __builtin_trap();
    (void)readableFileName(name);
    return 0;
}
