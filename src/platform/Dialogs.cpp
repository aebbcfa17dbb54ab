/*
 * Puts the message boxes and file choosers behind the Dialogs interface. Callers go through
 * dialogs(), which gives the replacement set with setDialogs() or, without one, the Qt version
 * that blocks until the user answers.
 */
#include "platform/Dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

namespace {

class QtDialogs final : public Dialogs
{
public:
    void message(QWidget *parent, const QString &text, const QString &title) override
    {
        QMessageBox box(QMessageBox::NoIcon, title.isEmpty() ? QStringLiteral("Velquint") : title, text,
                        QMessageBox::Ok, parent);
        box.exec();
    }

    void information(QWidget *parent, const QString &text) override
    {
        QMessageBox::information(parent, QStringLiteral("Velquint"), text);
    }

    bool askYesNo(QWidget *parent, const QString &text) override
    {
        // Closing the box or pressing Escape counts as No, the button Qt picks for that here.
        return QMessageBox::question(parent, QStringLiteral("Velquint"), text, QMessageBox::Yes | QMessageBox::No)
               == QMessageBox::Yes;
    }

    QString openFile(QWidget *parent, const QString &title, const QString &filter) override
    {
        // Cancelling gives a null string, so callers test isEmpty().
        return QFileDialog::getOpenFileName(parent, title, QString(), filter);
    }

    QString selectDirectory(QWidget *parent, const QString &caption) override
    {
        return QFileDialog::getExistingDirectory(parent, caption);
    }
};

// Not owned: a replacement must live until another one, or nullptr for the Qt dialogs, is set.
Dialogs *installed = nullptr;

} // namespace

Dialogs &dialogs()
{
    static QtDialogs qtDialogs;
    return installed ? *installed : qtDialogs;
}

void setDialogs(Dialogs *replacement)
{
    installed = replacement;
}
