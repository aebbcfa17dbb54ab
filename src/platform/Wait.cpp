#include "platform/Wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace {
// The waits going on, outermost first. Waits nest on the window's thread
// only, so a plain list serves.
std::vector<DispatchingWait *> &waitsGoingOn()
{
    static std::vector<DispatchingWait *> waits;
    return waits;
}
} // namespace

void waitDispatchingEvents(int ms)
{
    DispatchingWait wait;
    wait.wait(ms);
}

void DispatchingWait::wait(int ms)
{
    if (ms <= 0 || std::exchange(m_woken, false))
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
    m_loop = &loop;
    waitsGoingOn().push_back(this);
    loop.exec();
    std::erase(waitsGoingOn(), this);
    m_loop = nullptr;
    m_woken = false;
}

void DispatchingWait::wake()
{
    m_woken = true;
    if (m_loop)
        m_loop->quit();
}

void endEveryWait()
{
    for (DispatchingWait *wait : waitsGoingOn())
        wait->wake();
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
