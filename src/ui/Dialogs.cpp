#include "ui/Dialogs.h"

#include "platform/RawPaths.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <QScopeGuard>
#include <QStringList>

namespace {

// A dialog is placed over its parent. Before the main window is first shown
// (the messages of start-up) that parent still sits at the screen's corner,
// so the dialog goes to the middle of the screen instead.
QWidget *shownParent(QWidget *parent)
{
    return parent && parent->window()->isVisible() ? parent : nullptr;
}

// File names appear in the texts; a name such as "<i>Piano.sf2" must read as
// it is, never as markup.
int runBox(QMessageBox::Icon icon, QWidget *parent, const QString &title, const QString &text,
           QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, title, text, buttons, shownParent(parent));
    box.setTextFormat(Qt::PlainText);
    return box.exec();
}

const QString kProgramTitle = QStringLiteral("Velquint");

// The folder of the last file or folder chosen in a dialog of this run.
QString lastChosenFolder;

// Where a dialog opens when its caller names no folder: where the user last
// chose something, else the user's music folder, else the home folder. Never
// the working directory, which is the hidden program directory when the
// desktop starts Velquint.
QString startFolderFor(const QString &asked)
{
    if (!asked.isEmpty())
        return asked;
    if (!lastChosenFolder.isEmpty() && QFileInfo(lastChosenFolder).isDir())
        return lastChosenFolder;
    const QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    if (!music.isEmpty() && QFileInfo(music).isDir())
        return music;
    return QDir::homePath();
}

QString remembered(const QString &chosen, const QString &folder)
{
    if (!chosen.isEmpty())
        lastChosenFolder = folder;
    return chosen;
}

class QtDialogs final : public Dialogs
{
public:
    void message(QWidget *parent, const QString &text, const QString &title) override
    {
        runBox(QMessageBox::NoIcon, parent, title.isEmpty() ? kProgramTitle : title, text, QMessageBox::Ok);
    }

    void information(QWidget *parent, const QString &text) override
    {
        runBox(QMessageBox::Information, parent, kProgramTitle, text, QMessageBox::Ok);
    }

    bool askYesNo(QWidget *parent, const QString &text) override
    {
        return runBox(QMessageBox::Question, parent, kProgramTitle, text, QMessageBox::Yes | QMessageBox::No)
               == QMessageBox::Yes;
    }

    QString openFile(QWidget *parent, const QString &title, const QString &filter, const QString &startFolder) override
    {
        // The dialog lists names that are not UTF-8 with U+FFFD: back to the file's own bytes.
        const QString chosen = recoveredFileName(
            QFileDialog::getOpenFileName(shownParent(parent), title, startFolderFor(startFolder), filter));
        return remembered(chosen, QFileInfo(chosen).absolutePath());
    }

    QString saveFile(QWidget *parent, const QString &title, const QString &filter,
                     const QString &suggestedPath) override
    {
        const QString chosen = QFileDialog::getSaveFileName(shownParent(parent), title, suggestedPath, filter);
        return remembered(chosen, QFileInfo(chosen).absolutePath());
    }

    QString selectDirectory(QWidget *parent, const QString &caption) override
    {
        const QString chosen = recoveredFileName(
            QFileDialog::getExistingDirectory(shownParent(parent), caption, startFolderFor(QString())));
        return remembered(chosen, chosen);
    }
};

Dialogs *installed = nullptr;

// One box per message at a time: a text already shown in an open box is not
// shown again over it (a burst of hand-overs of the same wrong file would
// otherwise stack a box for each).
class OneBoxPerMessage final : public Dialogs
{
public:
    void message(QWidget *parent, const QString &text, const QString &title) override
    {
        showOnce(text, [&](Dialogs &shown) { shown.message(parent, text, title); });
    }
    void information(QWidget *parent, const QString &text) override
    {
        showOnce(text, [&](Dialogs &shown) { shown.information(parent, text); });
    }
    bool askYesNo(QWidget *parent, const QString &text) override { return inForce().askYesNo(parent, text); }
    QString openFile(QWidget *parent, const QString &title, const QString &filter, const QString &startFolder) override
    {
        return inForce().openFile(parent, title, filter, startFolder);
    }
    QString saveFile(QWidget *parent, const QString &title, const QString &filter,
                     const QString &suggestedPath) override
    {
        return inForce().saveFile(parent, title, filter, suggestedPath);
    }
    QString selectDirectory(QWidget *parent, const QString &caption) override
    {
        return inForce().selectDirectory(parent, caption);
    }

private:
    static Dialogs &inForce()
    {
        static QtDialogs qtDialogs;
        return installed ? *installed : qtDialogs;
    }

    template<typename Show>
    void showOnce(const QString &text, Show &&show)
    {
        if (m_open.contains(text))
            return;
        m_open.append(text);
        const auto closed = qScopeGuard([&] { m_open.removeOne(text); });
        show(inForce());
    }

    QStringList m_open; // the texts of the boxes open now
};

} // namespace

Dialogs &dialogs()
{
    static OneBoxPerMessage oneBoxPerMessage;
    return oneBoxPerMessage;
}

void setDialogs(Dialogs *replacement)
{
    installed = replacement;
}
