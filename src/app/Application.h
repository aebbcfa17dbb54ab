#pragma once

#include <QIcon>

// The program's icon, in every size the package installs.
QIcon programIcon();

// What the application tells the desktop about itself: its name, its desktop
// entry and its icon, which every window shows. No display name is set: Qt
// would append it to every window title ("About.. — Velquint").
void setUpApplication();
