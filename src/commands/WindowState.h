#pragma once

#include "commands/WindowPhases.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <optional>

// How the window words a caption the commands give: as the window is
// designed, in the form a control takes once a command is over (the Convert
// button reads as the Convert menu item does after a conversion), or in
// English in either language (File > Convert leaves the button so).
enum class Wording { Designed, AfterUse, English };

struct ControlCaption
{
    QString english; // the caption as the English window shows it
    Wording wording = Wording::Designed;
};

// What the commands have switched on and off, and the captions they have
// given, by the object name of the control (a button or a menu item). It is
// the one account of the window's state: the window's controls, its menus and
// the desktop's media controls follow it, and nothing reads a control to
// learn it.
class WindowState : public QObject
{
    Q_OBJECT
public:
    // As the window starts: nothing loaded, so nothing to play, stop or convert.
    explicit WindowState(QObject *parent = nullptr);

    bool isEnabled(const QString &control) const { return m_enabled.value(control, true); }
    // The caption a command gave `control`, if any did.
    std::optional<ControlCaption> caption(const QString &control) const;

    // Each call is told on, also when nothing changes: what is told is what
    // the control is to show.
    void setEnabled(const QString &control, bool enabled);
    void setCaption(const QString &control, const ControlCaption &caption);
    // Switches the controls as the phase's row of the table says; a control
    // the row does not name keeps its state.
    void apply(WindowPhase phase);

signals:
    void enabledChanged(const QString &control, bool enabled);
    void captionChanged(const QString &control, const ControlCaption &caption);

private:
    QHash<QString, bool> m_enabled;
    QHash<QString, ControlCaption> m_captions;
};
