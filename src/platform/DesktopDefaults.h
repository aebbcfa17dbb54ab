#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// What a desktop tool answered: its exit code and what it printed.
struct CommandOutput
{
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError;
};

// Runs `program` (looked up on PATH) with `arguments` handed over as they are,
// never through a shell. Nothing when it cannot be started or does not end in
// time.
using CommandRunner = std::function<std::optional<CommandOutput>(const QString &program, const QStringList &arguments)>;
std::optional<CommandOutput> runCommand(const QString &program, const QStringList &arguments);

// Which program the desktop opens MIDI files with, asked and set through the
// freedesktop tool xdg-mime: what a double-click in the file manager and
// `xdg-open song.mid` start.
class MidiFileDefault
{
public:
    static inline const QString kDesktopEntry = QStringLiteral("velquint.desktop");
    static inline const QStringList kMimeTypes{QStringLiteral("audio/midi"), QStringLiteral("audio/x-midi")};

    explicit MidiFileDefault(CommandRunner run = runCommand);

    // The desktop can start Velquint for a file: its entry is installed where
    // the desktop looks for entries.
    static bool desktopEntryInstalled();
    // Whether the desktop opens MIDI files with Velquint; nothing when
    // xdg-mime cannot tell (it is not installed, or failed).
    std::optional<bool> isVelquint() const;
    // Makes Velquint the user's default for both MIDI types. Empty when done,
    // otherwise what went wrong, as the tool said it.
    QString makeVelquint() const;

private:
    CommandRunner m_run;
};
