// The settings file reader on made-up bytes: it returns in time and memory
// bounded by their size, and what it would save reads back as the same.
#include "settings/SettingsFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const SettingsFile read = SettingsFile::fromText(QStringLiteral("unused.ini"), bytes);
    (void)read.readInteger(QStringLiteral("Config"), QStringLiteral("languageCHS"), 1);
    (void)read.readText(QStringLiteral("Advanced"), QStringLiteral("sf2count"), {});
    const QByteArray saved = read.serialize();
    if (SettingsFile::fromText(QStringLiteral("unused.ini"), saved).serialize() != saved)
        __builtin_trap();
    return 0;
}
