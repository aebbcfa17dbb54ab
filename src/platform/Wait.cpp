#include "platform/Wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

void waitDispatchingEvents(int ms)
{
    if (ms <= 0)
        return;
    // Each wait has its own loop and its own deadline; a nested wait ends
    // before the one it interrupted goes on. QEventLoop::exec() returns at
    // once while the application is quitting.
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(ms);
    loop.exec();
}

std::function<void()> handlePendingEventsEvery(int intervalMs)
{
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    return [sinceEvents, intervalMs]() mutable {
        if (sinceEvents.elapsed() >= intervalMs) {
            QCoreApplication::processEvents();
            sinceEvents.restart();
        }
    };
}
