#pragma once

#include "platform/PseudoTerminal.h"
#include "playback/RendererOutput.h"

#include <QObject>
#include <QProcess>

#include <vector>

class QSocketNotifier;

// One run of the renderer. Every renderer the program starts is started
// here, so all of them share two guarantees:
// - the renderer dies with the program, however the program ends (even by
//   SIGKILL), so no renderer plays on with no window to stop it;
// - its standard output is a pseudo-terminal, so TiMidity++ flushes every
//   line as it prints it (into a pipe it would hold back 4 KB at a time),
//   and its error output is read too; both are collected in output(), as
//   they arrive (outputArrived() says so), never by looking now and then.
class RendererProcess : public QObject
{
    Q_OBJECT
public:
    explicit RendererProcess(QObject *parent = nullptr);
    ~RendererProcess() override; // a renderer still running is killed

    // Starts the renderer and returns once it runs under its own name;
    // false when it could not be started (errorString() says why).
    bool start(const QString &program, const QStringList &arguments);
    // The directory the renderer starts in; the program's own when not set.
    void setWorkingDirectory(const QString &directory) { m_process.setWorkingDirectory(directory); }
    QString errorString() const { return m_process.errorString(); }

    QProcess &process() { return m_process; }
    RendererOutput &output() { return m_output; }

    // Handles events until the renderer has ended, which the process itself
    // tells (no probe runs meanwhile); returns at once when it is not
    // running, while the application is quitting, and when a stop or the
    // program's end ends every wait.
    void waitUntilEnded();

    // Once the renderer is gone: collects its end and everything it printed.
    void collect();

    // True when it exited by itself with exit code 0 (collect() first).
    bool endedNormally() const;
    // True when it ended by a signal (collect() first): a crash, or a kill.
    bool crashed() const;

signals:
    void outputArrived(); // output() holds more than before

private:
    void openTerminal();
    void readTerminal();
    void readPipes();

    QProcess m_process;
    RendererOutput m_output;
    PseudoTerminal m_terminal; // the renderer's side is open until it has started
    QSocketNotifier *m_terminalReady = nullptr;
    // The program and its arguments as the bytes the renderer is started with.
    QList<QByteArray> m_rawArguments;
    std::vector<char *> m_rawArgv;
};
