#pragma once

#include "ui/Dialogs.h"

#include <QQueue>
#include <QStringList>

#include <functional>

// Answers the program's dialogs from queues and records every text shown.
// Installs itself for its lifetime.
class ScriptedDialogs final : public Dialogs
{
public:
    ScriptedDialogs() { setDialogs(this); }
    ~ScriptedDialogs() override { setDialogs(nullptr); }

    QStringList shown;           // every message, information and question text, in order
    QStringList titles;          // the title of each plain message
    QQueue<bool> yesNoAnswers;   // answers to askYesNo; No when empty
    QQueue<QString> fileAnswers; // answers to openFile; cancel ("") when empty
    QQueue<QString> directoryAnswers;
    QQueue<QString> saveAnswers; // answers to saveFile; cancel ("") when empty
    QStringList fileDialogTitles;
    QStringList fileDialogFolders;                // the folder each file dialog started in
    std::function<void(const QString &)> onShown; // called with each text shown, while it is shown

    void message(QWidget *, const QString &text, const QString &title) override
    {
        show(text);
        titles << title;
    }
    void information(QWidget *, const QString &text) override { show(text); }
    bool askYesNo(QWidget *, const QString &text) override
    {
        show(text);
        return yesNoAnswers.isEmpty() ? false : yesNoAnswers.dequeue();
    }
    QString openFile(QWidget *, const QString &title, const QString &, const QString &startFolder) override
    {
        fileDialogTitles << title;
        fileDialogFolders << startFolder;
        return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
    }
    QString saveFile(QWidget *, const QString &title, const QString &, const QString &) override
    {
        fileDialogTitles << title;
        return saveAnswers.isEmpty() ? QString() : saveAnswers.dequeue();
    }
    QString selectDirectory(QWidget *, const QString &) override
    {
        return directoryAnswers.isEmpty() ? QString() : directoryAnswers.dequeue();
    }

private:
    void show(const QString &text)
    {
        shown << text;
        if (onShown)
            onShown(text);
    }
};
