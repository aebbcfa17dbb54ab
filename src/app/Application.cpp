#include "app/Application.h"

#include <QApplication>

QIcon programIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1x%1/velquint.png").arg(size), QSize(size, size));
    return icon;
}

void setUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("Velquint"));
    QApplication::setDesktopFileName(QStringLiteral("velquint"));
    QApplication::setWindowIcon(programIcon());
}
