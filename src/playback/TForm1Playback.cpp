// The main window's control of the renderer: probing, waiting, playing,
// stopping, pausing, and the elapsed-time clock.
#include "app/TForm1.h"

#include "platform/Dialogs.h"
#include "platform/ProcessTable.h"
#include "platform/Wait.h"
#include "playback/Clock.h"
#include "playback/RendererCommand.h"
#include "playback/ConsoleFeed.h"
#include "playback/RendererProcess.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {
constexpr int kProbeIntervalMs = 100;
} // namespace

QString TForm1::rendererPath() const
{
    return Renderer::executablePath(m_options.programDir.path());
}

bool TForm1::RefreshList()
{
    // One watch for the whole program: what it remembers of the machine's
    // processes keeps the probe cheap, whichever window or wait asks.
    static ProcessTable::NameWatch renderers(Renderer::kProcessName);
    return renderers.anyRunning();
}

void TForm1::delay(int ms)
{
    waitDispatchingEvents(ms);
}

void TForm1::waitWhileRendererRuns()
{
    while (RefreshList())
        delay(kProbeIntervalMs);
}

bool TForm1::runRendererShowingOutput(const QString &mode)
{
    const std::optional<QString> file = Renderer::fileArgument(currentFile);
    if (!file) {
        Timer1->stop(); // the clock does not run on under the message
        dialogs().message(this, Renderer::refusedNameMessage(currentFile));
        return false;
    }
    RendererProcess renderer;
    if (!renderer.start(rendererPath(), Renderer::arguments(m_options.programDir.path(), mode, *file))) {
        Timer1->stop(); // the clock does not run on under the message
        dialogs().message(this, QStringLiteral("The renderer \"%1\" could not be started: %2")
                                    .arg(rendererPath(), renderer.errorString()));
        return false;
    }
    // The console shows this run's lines, each as soon as the renderer prints it.
    Memo1->clear();
    showSoundFontNotices();
    ConsoleFeed feed(Memo1, renderer.output());
    waitWhileRendererRuns();
    renderer.collect();
    return true;
}

bool TForm1::play()
{
    elapsedSeconds = 0;
    elapsedMinutes = 0;
    showPosition();
    Timer1->start();
    const bool started = runRendererShowingOutput(Renderer::kPlayMode);
    Timer1->stop();
    Button4->setEnabled(false);
    return started;
}

void TForm1::stop()
{
    elapsedSeconds = 0;
    elapsedMinutes = 0;
    Timer1->stop();
    showPosition();
    ProcessTable::killAllNamed(Renderer::kProcessName);
    if (MenuItem17->isChecked())
        MenuItem17->setChecked(false);
}

void TForm1::SuspendProcess(qint64 pid)
{
    ProcessTable::suspend(pid_t(pid));
}

void TForm1::ResumeProcess(qint64 pid)
{
    ProcessTable::resume(pid_t(pid));
}

void TForm1::Timer1Timer()
{
    advanceClock(elapsedMinutes, elapsedSeconds);
    StaticText2->setText(clockText(elapsedMinutes, elapsedSeconds));
    showPosition();
}
