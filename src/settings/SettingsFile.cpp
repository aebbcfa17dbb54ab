#include "settings/SettingsFile.h"

#include "platform/FileError.h"
#include "platform/FileNames.h"
#include "platform/RegularFile.h"
#include "platform/TextFiles.h"

#include <QFileInfo>
#include <QScopeGuard>

namespace {

const QByteArray lineEnd = "\r\n";

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArray trimmedBlanks(const QByteArray &line)
{
    qsizetype start = 0;
    qsizetype end = line.size();
    while (start < end && isBlank(line.at(start)))
        ++start;
    while (end > start && isBlank(line.at(end - 1)))
        --end;
    return line.mid(start, end - start);
}

bool isComment(const QByteArray &line)
{
    return line.startsWith(';') || line.startsWith('#');
}

// Only an optional "-" and decimal digits, as the program writes integers.
bool isWholeDecimal(const QByteArray &text)
{
    const qsizetype firstDigit = text.startsWith('-') ? 1 : 0;
    if (text.size() == firstDigit)
        return false;
    for (qsizetype i = firstDigit; i < text.size(); ++i) {
        if (text.at(i) < '0' || text.at(i) > '9')
            return false;
    }
    return true;
}

// Whether the file at `path` holds exactly `text`; false when it cannot be read.
bool fileHolds(const QString &path, const QByteArray &text)
{
    QString why;
    const std::optional<QByteArray> held = readRegularFile(path, text.size() + 1, why);
    return held && *held == text;
}

} // namespace

SettingsFile::SettingsFile(const QString &path)
    : filePath(path)
{
    if (QFileInfo::exists(path))
        parse(readWholeFile(path));
}

// Lines are taken as the program writes them: "[name]" opens a section and
// "key=value" (split at the first "=") adds a key, both without blanks around
// the names being significant; the value is kept exactly, blanks included.
// Empty lines, comment lines (";" or "#") and lines without "=" are skipped.
// Keys before the first section header cannot be reached by any read, so they
// are dropped. When a key or a section appears twice the first one wins and
// later ones add to it or are dropped, so the copy holds each name once.
void SettingsFile::parse(const QByteArray &text)
{
    Section *current = nullptr;
    for (const QByteArray &line : splitTextLines(text)) {
        const QByteArray trimmed = trimmedBlanks(line);
        if (trimmed.isEmpty() || isComment(trimmed))
            continue;
        if (trimmed.startsWith('[') && trimmed.endsWith(']') && trimmed.size() >= 2) {
            current = &sectionNamed(trimmed.mid(1, trimmed.size() - 2));
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (!current || equals < 0)
            continue;
        const QByteArray key = trimmedBlanks(line.left(equals));
        if (key.isEmpty() || current->values.contains(key))
            continue;
        current->keys.append(key);
        current->values.insert(key, line.mid(equals + 1));
    }
}

SettingsFile SettingsFile::empty(const QString &path)
{
    SettingsFile copy;
    copy.filePath = path;
    return copy;
}

SettingsFile SettingsFile::fromText(const QString &path, const QByteArray &text)
{
    SettingsFile copy = empty(path);
    copy.parse(text);
    return copy;
}

SettingsFile::Section &SettingsFile::sectionNamed(const QByteArray &name)
{
    const auto found = sectionIndex.constFind(name);
    if (found != sectionIndex.constEnd())
        return sections[*found];
    sectionIndex.insert(name, sections.size());
    sections.append(Section{name, {}, {}});
    return sections.last();
}

const QByteArray *SettingsFile::find(const QString &section, const QString &key) const
{
    const auto found = sectionIndex.constFind(section.toUtf8());
    if (found == sectionIndex.constEnd())
        return nullptr;
    const Section &entries = sections.at(*found);
    const auto value = entries.values.constFind(key.toUtf8());
    return value == entries.values.constEnd() ? nullptr : &*value;
}

QString SettingsFile::readText(const QString &section, const QString &key, const QString &defaultValue) const
{
    const QByteArray *value = find(section, key);
    // Texts are often paths: bytes that are not UTF-8 are kept (FileNames.h).
    return value ? decodeFileName(*value) : defaultValue;
}

int SettingsFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    const QByteArray *value = find(section, key);
    if (!value || !isWholeDecimal(*value))
        return defaultValue;
    bool fits = false;
    const int number = value->toInt(&fits, 10);
    return fits ? number : defaultValue;
}

bool SettingsFile::readSwitch(const QString &section, const QString &key) const
{
    return readText(section, key, QStringLiteral("1")) == QLatin1String("1");
}

bool SettingsFile::readBoolean(const QString &section, const QString &key, bool defaultValue) const
{
    const QString text = readText(section, key, QString());
    if (text.isEmpty())
        return defaultValue;
    return text.at(0) == QLatin1Char('1');
}

void SettingsFile::refuseLineBreaks(const QString &section, const QString &key, const QByteArray &value) const
{
    // A line break would end the line early and let the rest of the text pass
    // for further keys or sections.
    for (const QString &text : {section, key, QString::fromUtf8(value)}) {
        if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')))
            throw FileError(QStringLiteral("Cannot store \"%1\" in \"%2\": it holds a line break.")
                                .arg(text, QFileInfo(filePath).fileName()));
    }
}

void SettingsFile::set(const QString &section, const QString &key, const QByteArray &value)
{
    Section &entries = sectionNamed(section.toUtf8());
    const QByteArray name = key.toUtf8();
    if (!entries.values.contains(name))
        entries.keys.append(name);
    entries.values.insert(name, value);
}

void SettingsFile::store(const QString &section, const QString &key, const QByteArray &value)
{
    refuseLineBreaks(section, key, value);
    set(section, key, value);
    save();
}

void SettingsFile::writeNumberedTexts(const QString &section, const QStringList &values)
{
    for (qsizetype i = 0; i < values.size(); ++i)
        refuseLineBreaks(section, QString::number(i + 1), encodeFileName(values.at(i)));
    for (qsizetype i = 0; i < values.size(); ++i)
        set(section, QString::number(i + 1), encodeFileName(values.at(i)));
    save();
}

void SettingsFile::writeTogether(const std::function<void()> &writes)
{
    savesHeld = true;
    {
        const auto release = qScopeGuard([this] { savesHeld = false; });
        writes();
    }
    save();
}

void SettingsFile::save()
{
    if (savesHeld)
        return;
    const QByteArray text = serialize();
    if (!fileHolds(filePath, text))
        writeWholeFile(filePath, text);
}

void SettingsFile::writeText(const QString &section, const QString &key, const QString &value)
{
    store(section, key, encodeFileName(value));
}

void SettingsFile::writeSwitch(const QString &section, const QString &key, bool on)
{
    store(section, key, on ? "1" : "0");
}

void SettingsFile::writeInteger(const QString &section, const QString &key, int value)
{
    store(section, key, QByteArray::number(value));
}

QByteArray SettingsFile::serialize() const
{
    QByteArray text;
    for (const Section &section : sections) {
        if (!text.isEmpty())
            text += lineEnd;
        text += '[' + section.name + ']' + lineEnd;
        for (const QByteArray &key : section.keys)
            text += key + '=' + section.values.value(key) + lineEnd;
    }
    return text;
}
