// The main window's control of the renderer: probing, waiting, playing,
// stopping, pausing, and the elapsed-time clock.
#include "app/TForm1.h"

#include "platform/Dialogs.h"
#include "platform/ProcessTable.h"
#include "platform/Wait.h"
#include "playback/Clock.h"
#include "playback/RendererCommand.h"
#include "playback/RendererOutput.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

namespace {
constexpr int kFirstOutputWaitMs = 500;
constexpr int kProbeIntervalMs = 100;
// The console keeps what the renderer printed first, up to this much.
constexpr int kConsoleCharacters = 64 * 1024;
} // namespace

QString TForm1::rendererPath() const
{
    return Renderer::executablePath(m_options.programDir.path());
}

bool TForm1::RefreshList()
{
    return ProcessTable::anyProcessNamed(Renderer::kProcessName);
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

void TForm1::showRendererOutput(const QByteArray &text)
{
    Memo1->setPlainText(QString::fromLocal8Bit(text).left(kConsoleCharacters));
}

bool TForm1::runRendererShowingOutput(const QString &mode)
{
    const std::optional<QString> file = Renderer::fileArgument(currentFile);
    if (!file) {
        dialogs().message(this, Renderer::refusedNameMessage(currentFile));
        return false;
    }
    QProcess renderer;
    RendererOutput output(&renderer);
    renderer.start(rendererPath(), Renderer::arguments(m_options.programDir.path(), mode, *file));
    if (!renderer.waitForStarted()) {
        dialogs().message(this, QStringLiteral("The renderer \"%1\" could not be started: %2")
                                    .arg(rendererPath(), renderer.errorString()));
        return false;
    }

    delay(kFirstOutputWaitMs);
    // The console shows what the renderer printed at first. Until it has
    // printed something the window keeps working, and the wait ends when the
    // renderer ends.
    while (!output.hasOutputOrEnded() && RefreshList())
        delay(kProbeIntervalMs);
    if (!RefreshList())
        renderer.waitForFinished(1000); // collects what it wrote before it ended
    showRendererOutput(output.takeConsoleText());

    waitWhileRendererRuns();
    // No renderer of ours is left; the process object only has to notice
    // before it is released, or it would kill a process that is gone.
    renderer.waitForFinished(1000);
    return true;
}

bool TForm1::play()
{
    elapsedSeconds = 0;
    elapsedMinutes = 0;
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
}
