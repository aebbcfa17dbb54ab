#include "app/Application.h"
#include "app/DesktopActions.h"
#include "platform/MediaPlayerBus.h"
#include "app/ProgramLayout.h"
#include "ui/TForm1.h"
#include "ui/Dialogs.h"
#include "ui/HandlerGuard.h"
#include "platform/FileNames.h"
#include "platform/ProcessTable.h"
#include "platform/QuitSignals.h"
#include "platform/SingleInstance.h"
#include "platform/gui/FontConfiguration.h"
#include "playback/RendererCommand.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// Whether this instance's renderers are ended when the process leaves
// through exit(); not when it only gave way to another instance.
bool endRenderersAtExit = true;

} // namespace

int main(int argc, char *argv[])
{
    // A launcher action: the running player does it, and nothing starts.
    // Without one running, the program starts as usual.
    std::optional<QString> action;
    if (argc == 2)
        action = DesktopActions::methodOfOption(QString::fromLocal8Bit(argv[1]));
    if (action) {
        QCoreApplication bus(argc, argv);
        if (MediaPlayerBus::callRunningPlayer(*action))
            return 0;
    }
    QApplication app(argc, argv);
    // Loads while the main window makes its controls.
    FontConfigurationLoader fontConfiguration;
    setUpApplication();

    StartupOptions options;
    QStringList problems;
    options.programDir = programDirectoryForThisRun(QCoreApplication::applicationDirPath(), problems);
    // From argv itself: QCoreApplication::arguments() loses the bytes of a
    // name that is not UTF-8. QApplication has taken its own options out.
    for (int i = action ? argc : 1; i < argc; ++i)
        options.arguments << decodeFileName(QByteArray(argv[i]));
    options.instanceName = defaultInstanceName();
    options.beforeFirstText = [&fontConfiguration] { fontConfiguration.wait(); };
    // Start-up's own checks say what a missing file means for the run.
    if (!problems.isEmpty()) {
        fontConfiguration.wait();
        dialogs().message(nullptr, problems.join(QLatin1Char('\n')));
    }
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
    showMainWindow(form1);
    // The first start's question comes over the window, once it is drawn.
    runAfterFirstPaint(form1.centralWidget(),
                       [&form1] { runGuarded(&form1, [&form1] { form1.offerToOpenMidiFiles(); }); });
    return app.exec();
}
