#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The launcher's actions (Play/Pause, Stop, Next, Previous: the .desktop
// file's "--play-pause" and the like) reach the running player through its
// media-player interface on the session bus, as media keys do.
namespace DesktopActions {

// The media-player method an option names ("--next" is "Next"); nothing
// for any other argument.
std::optional<QString> methodOfOption(const QString &argument);

// Calls `method` on the player running on the bus named `busName` (the
// session bus when empty); false when none answers.
bool tellRunningPlayer(const QString &method, const QString &busName = {});

} // namespace DesktopActions
