// The list file reader on made-up bytes: it returns in time and memory
// bounded by their size, and the entries it finds are written back and read
// again as the same entries.
#include "playlist/ListFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QStringList entries = listFileEntries(bytes);
    entries.removeIf([](const QString &entry) { return !isStorableListEntry(entry); });
    if (listFileEntries(listFileText(entries)) != entries)
        __builtin_trap();
    return 0;
}
