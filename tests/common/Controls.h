#pragma once

#include "ui/Widgets.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QWidget>

#include <memory>

// The main window's controls, found by their object names, as the user finds
// them by what the window shows rather than through the window's members.
// A name that matches nothing, or more than one object, ends the run with the
// name in the message: a look-up never quietly hands back nothing.

// A window however the test holds it: a pointer, a reference or the owner.
class WindowHandle
{
public:
    WindowHandle(const QObject *window)
        : m_window(window)
    {
    }
    WindowHandle(const QObject &window)
        : m_window(&window)
    {
    }
    template<typename Window>
    WindowHandle(const std::unique_ptr<Window> &window)
        : m_window(window.get())
    {
    }

    const QObject *object() const { return m_window; }

private:
    const QObject *m_window;
};

// The one object named `name` among the window's children, which must be a T.
template<typename T>
T *control(WindowHandle window, const char *name)
{
    const QObject *parent = window.object();
    if (!parent)
        qFatal("Looking up control %s in no window", name);
    const QList<QObject *> named = parent->findChildren<QObject *>(QString::fromLatin1(name));
    if (named.size() != 1)
        qFatal("%lld objects named %s in window %s, expected one", qlonglong(named.size()), name,
               qPrintable(parent->objectName()));
    T *found = qobject_cast<T *>(named.first());
    if (!found)
        qFatal("Control %s is a %s, not a %s", name, named.first()->metaObject()->className(),
               T::staticMetaObject.className());
    return found;
}

inline QPushButton *button(WindowHandle window, const char *name)
{
    return control<QPushButton>(window, name);
}

inline QAction *action(WindowHandle window, const char *name)
{
    return control<QAction>(window, name);
}

inline QMenu *menu(WindowHandle window, const char *name)
{
    return control<QMenu>(window, name);
}

inline QListWidget *list(WindowHandle window, const char *name)
{
    return control<QListWidget>(window, name);
}

inline QLabel *label(WindowHandle window, const char *name)
{
    return control<QLabel>(window, name);
}

inline ClickPanel *panel(WindowHandle window, const char *name)
{
    return control<ClickPanel>(window, name);
}

// The console: the text the renderer printed and the program's own notices.
inline QPlainTextEdit *console(WindowHandle window)
{
    return control<QPlainTextEdit>(window, "Memo1");
}

// A caption as the user reads it: without the mark of its access key
// ("&Open" and "打开(&O)" read "Open" and "打开"; "&&" is a plain "&").
inline QString shownCaption(QString caption)
{
    static const QRegularExpression chineseKey(QStringLiteral("\\(&.\\)$"));
    static const QRegularExpression englishKey(QStringLiteral("&(.)"));
    return caption.remove(chineseKey).replace(englishKey, QStringLiteral("\\1"));
}

// A window of its own (the main window's other windows have no parent),
// the one top-level widget named `name`, which must be a T.
template<typename T = QWidget>
T *topLevelWindow(const char *name)
{
    QList<QWidget *> named;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String(name))
            named << widget;
    if (named.size() != 1)
        qFatal("%lld top-level windows named %s, expected one", qlonglong(named.size()), name);
    T *found = qobject_cast<T *>(named.first());
    if (!found)
        qFatal("Window %s is a %s, not a %s", name, named.first()->metaObject()->className(),
               T::staticMetaObject.className());
    return found;
}
