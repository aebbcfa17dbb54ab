#include "app/TForm1.h"
#include "platform/Dialogs.h"
#include "platform/SingleInstance.h"

#include <QApplication>
#include <QScreen>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velquint"));
    QApplication::setApplicationDisplayName(QStringLiteral("Velquint"));
    QApplication::setDesktopFileName(QStringLiteral("velquint"));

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

    TForm1 form1(options);
    if (form1.startupOutcome() != StartupOutcome::Run)
        return 0;
    form1.createOtherWindows();
    // Centred on the screen at the size start-up left.
    const QRect screen = form1.screen()->availableGeometry();
    form1.move(screen.center() - form1.rect().center());
    form1.show();
    return app.exec();
}
