#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGHUP and SIGINT (a logout, a closed terminal, Ctrl+C, a
// plain `kill`) into a Qt signal on the window's thread, where the program
// can end the way Exit does. The signal handler only writes the signal's
// number into a pipe; a socket notifier reads it in the event loop.
// One object per process; its lifetime is the program's.
class QuitSignals : public QObject
{
    Q_OBJECT
public:
    explicit QuitSignals(QObject *parent = nullptr);
    ~QuitSignals() override;

    // The one that the program made, or null (as in the tests).
    static QuitSignals *instance();

signals:
    void received(int signalNumber);

private:
    void readPipe();

    QSocketNotifier *notifier = nullptr;
};
