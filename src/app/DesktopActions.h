#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The launcher's actions (Play/Pause, Stop, Next, Previous: the .desktop
// file's "--play-pause" and the like) reach the running player through its
// media-player interface on the session bus, as media keys do
// (MediaPlayerBus::callRunningPlayer).
namespace DesktopActions {

// The media-player method an option names ("--next" is "Next"); nothing
// for any other argument.
std::optional<QString> methodOfOption(const QString &argument);

} // namespace DesktopActions
