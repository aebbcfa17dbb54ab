#pragma once

#include "platform/Dialogs.h"

#include <QQueue>
#include <QStringList>

// Answers the program's dialogs from queues and records every text shown.
// Installs itself for its lifetime.
class ScriptedDialogs final : public Dialogs
{
public:
    ScriptedDialogs() { setDialogs(this); }
    ~ScriptedDialogs() override { setDialogs(nullptr); }

    QStringList shown;          // every message, information and question text, in order
    QStringList titles;         // the title of each plain message
    QQueue<bool> yesNoAnswers;  // answers to askYesNo; No when empty
    QQueue<QString> fileAnswers; // answers to openFile; cancel ("") when empty
    QQueue<QString> directoryAnswers;
    QStringList fileDialogTitles;

    void message(QWidget *, const QString &text, const QString &title) override
    {
        shown << text;
        titles << title;
    }
    void information(QWidget *, const QString &text) override { shown << text; }
    bool askYesNo(QWidget *, const QString &text) override
    {
        shown << text;
        return yesNoAnswers.isEmpty() ? false : yesNoAnswers.dequeue();
    }
    QString openFile(QWidget *, const QString &title, const QString &) override
    {
        fileDialogTitles << title;
        return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
    }
    QString selectDirectory(QWidget *, const QString &) override
    {
        return directoryAnswers.isEmpty() ? QString() : directoryAnswers.dequeue();
    }
};
