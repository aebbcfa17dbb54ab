// The M3U and XSPF readers on made-up bytes: whatever a list file holds, they
// return every entry as a local path (never a network address), count the
// rest, and a list written from what they read reads back the same.
#include "playlist/StandardLists.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    using namespace StandardLists;
    // The first byte picks the kind, so one corpus serves all three.
    const Kind kind = Kind(data[0] % 3);
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const Read read = StandardLists::read(kind, bytes, QStringLiteral("/lists"));
    QList<Entry> entries;
    for (const QString &path : read.paths) {
        if (!path.startsWith(QLatin1Char('/')))
            std::abort();
        entries << Entry{path, -1, {}};
    }
    // Paths with a line break cannot be written to an M3U line; the
    // program leaves them out before writing.
    QList<Entry> writable;
    for (const Entry &entry : entries) {
        if (!entry.path.contains(QLatin1Char('\n')) && !entry.path.contains(QLatin1Char('\r')))
            writable << entry;
    }
    const Read again =
        StandardLists::read(kind, write(kind, writable, QStringLiteral("/lists")), QStringLiteral("/lists"));
    QStringList expected;
    for (const Entry &entry : writable)
        expected << entry.path;
    if (again.paths != expected)
        std::abort();
    return 0;
}
