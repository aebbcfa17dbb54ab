#include "app/Application.h"
#include "app/TForm1.h"
#include "platform/Dialogs.h"
#include "platform/ProcessTable.h"
#include "platform/QuitSignals.h"
#include "platform/SingleInstance.h"
#include "playback/RendererCommand.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// Whether this instance's renderers are ended when the process leaves
// through exit(); not when it only gave way to another instance.
bool endRenderersAtExit = true;

// Runs `action` from the event loop once `widget` has been painted.
class AfterFirstPaint : public QObject
{
public:
    AfterFirstPaint(QWidget *widget, std::function<void()> action)
        : QObject(widget)
        , m_action(std::move(action))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                m_action();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> m_action;
};

void runAfterFirstPaint(QWidget *widget, std::function<void()> action)
{
    new AfterFirstPaint(widget, std::move(action));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    setUpApplication();

    StartupOptions options;
    QStringList problems;
    options.programDir = programDirectoryForThisRun(QCoreApplication::applicationDirPath(), problems);
    options.arguments = QCoreApplication::arguments().mid(1);
    options.instanceName = defaultInstanceName();
    // Start-up's own checks say what a missing file means for the run.
    if (!problems.isEmpty())
        dialogs().message(nullptr, problems.join(QLatin1Char('\n')));
    if (options.instanceName.isEmpty())
        std::fputs("velquint: no private directory for the single-instance socket "
                   "($XDG_RUNTIME_DIR or one of this user's own in the temporary folder); "
                   "running without the single-instance check\n",
                   stderr);

    // A logout, a closed terminal or a plain kill ends the program as Exit
    // does, renderers first; the main window answers them from its start.
    QuitSignals quitSignals;
    // When the display goes away Qt leaves through exit() at once, even in
    // the middle of start-up: the renderers are ended on the way out.
    std::atexit([] {
        if (endRenderersAtExit)
            ProcessTable::killAllNamed(Renderer::kProcessName);
    });
    TForm1 form1(options);
    if (form1.startupOutcome() != StartupOutcome::Run) {
        endRenderersAtExit = false;
        return 0;
    }
    // Centred on the screen at the size start-up left.
    const QRect screen = form1.screen()->availableGeometry();
    form1.move(screen.center() - form1.rect().center());
    form1.show();
    // The two other windows stay hidden until asked for; making them after
    // the main window's first frame lets that frame come sooner.
    runAfterFirstPaint(form1.centralWidget(), [&form1] {
        form1.createOtherWindows();
        form1.publishMediaPlayer();
    });
    return app.exec();
}
