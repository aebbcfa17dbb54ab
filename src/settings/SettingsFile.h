#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QString>

#include <functional>

// The in-memory copy of the settings file. Reads come from the copy only; every
// write changes the copy and at once replaces the whole file with it, so after
// each write the file holds exactly the copy. A file that holds the copy
// already is left as it is: a save waits for the disk, and start-up writes
// its settings back every time.
//
// The file is plain "[section]" and "key=value" lines. Names are compared
// exactly (letter case counts) and values are kept byte for byte, so every
// value written reads back unchanged. Text with a line break is refused.
class SettingsFile
{
public:
    // Loads the file when it exists; a missing file gives an empty copy. An
    // existing file that cannot be read throws FileError.
    explicit SettingsFile(const QString &path);
    // An empty copy that saves to `path`; the file there is not read.
    static SettingsFile empty(const QString &path);
    // A copy read from `text`, as from a file holding it, that saves to `path`.
    static SettingsFile fromText(const QString &path, const QByteArray &text);

    // The value, or `defaultValue` when the section or the key is absent.
    QString readText(const QString &section, const QString &key, const QString &defaultValue) const;
    // A whole decimal number, optionally negative; `defaultValue` otherwise.
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    // The on/off settings: on unless present with another text than "1".
    bool readSwitch(const QString &section, const QString &key) const;
    // `defaultValue` when absent or empty; otherwise whether the text starts with "1".
    bool readBoolean(const QString &section, const QString &key, bool defaultValue) const;

    // Each write saves the whole copy at once; throws FileError when it cannot,
    // or when a name or the value holds a line break.
    void writeText(const QString &section, const QString &key, const QString &value);
    void writeSwitch(const QString &section, const QString &key, bool on);
    void writeInteger(const QString &section, const QString &key, int value);
    // Keys "1" to n of `section` take the values in order, saved once.
    void writeNumberedTexts(const QString &section, const QStringList &values);
    // The writes `writes` makes reach the copy at once and the file together,
    // in one save after the last of them: each save replaces the whole file
    // and waits for the disk. When one of them throws, nothing is saved.
    void writeTogether(const std::function<void()> &writes);

    // The file as it is saved: sections and keys in the order first met,
    // CR LF line ends, one empty line between sections.
    QByteArray serialize() const;

private:
    struct Section
    {
        QByteArray name;
        QList<QByteArray> keys;               // in the order first met
        QHash<QByteArray, QByteArray> values; // key -> value
    };

    SettingsFile() = default;
    void parse(const QByteArray &text);
    const QByteArray *find(const QString &section, const QString &key) const;
    Section &sectionNamed(const QByteArray &name);
    void refuseLineBreaks(const QString &section, const QString &key, const QByteArray &value) const;
    void set(const QString &section, const QString &key, const QByteArray &value);
    void store(const QString &section, const QString &key, const QByteArray &value);
    void save();

    QString filePath;
    QList<Section> sections;
    QHash<QByteArray, qsizetype> sectionIndex; // name -> position in `sections`
    bool savesHeld = false;                    // inside writeTogether
};
