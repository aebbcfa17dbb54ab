#pragma once

#include "ui/Dialogs.h"
#include "platform/FileError.h"

#include <exception>

class QWidget;

// Runs one event handler so that no exception crosses the Qt event loop: an
// error ends that handler, its text is shown in a message box, and the program
// goes on.
template<typename Handler>
void runGuarded(QWidget *parent, Handler &&handler)
{
    try {
        handler();
    } catch (const FileError &error) {
        dialogs().message(parent, error.text());
    } catch (const std::exception &error) {
        dialogs().message(parent, QString::fromLocal8Bit(error.what()));
    }
}

// Wraps a member handler of `window` for connect(): the handler runs guarded.
template<typename Window>
auto guarded(Window *window, void (Window::*handler)())
{
    return [window, handler] { runGuarded(window, [&] { (window->*handler)(); }); };
}
