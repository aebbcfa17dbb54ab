#pragma once

#include <QIcon>

#include <functional>

class QWidget;
class TForm1;

// The program's icon, in every size the package installs.
QIcon programIcon();

// What the application tells the desktop about itself: its name, its desktop
// entry and its icon, which every window shows. No display name is set: Qt
// would append it to every window title ("About.. — Velquint").
void setUpApplication();

// Runs `action` from the event loop once `widget` has been painted and that
// frame handed to the screen.
void runAfterFirstPaint(QWidget *widget, std::function<void()> action);

// Shows the main window centred on its screen; what is not seen at first is
// made after its first frame. `firstFrameShown` runs before that work.
void showMainWindow(TForm1 &form1, std::function<void()> firstFrameShown = {});
