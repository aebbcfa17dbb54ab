#include "app/TForm1.h"
#include "platform/SingleInstance.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velquint"));
    QApplication::setApplicationDisplayName(QStringLiteral("Velquint"));
    QApplication::setDesktopFileName(QStringLiteral("velquint"));

    StartupOptions options;
    options.programDir = QCoreApplication::applicationDirPath();
    options.arguments = QCoreApplication::arguments().mid(1);
    options.instanceName = defaultInstanceName();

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
