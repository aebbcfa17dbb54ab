/*
 * Records which controls are on and which captions they were given, and signals each setting to
 * whatever shows it. apply() turns a phase's row into calls of setEnabled() and setCaption(). Both
 * store before they signal, so a directly connected slot already reads the new value.
 */
#include "commands/WindowState.h"

WindowState::WindowState(QObject *parent)
    : QObject(parent)
{
    for (const char *control : {"Button1", "Button4", "Button2", "Button3", "MenuItem3", "MenuItem4", "MenuItem12"})
        m_enabled.insert(QString::fromLatin1(control), false);
}

std::optional<ControlCaption> WindowState::caption(const QString &control) const
{
    const auto found = m_captions.constFind(control);
    if (found == m_captions.constEnd())
        return std::nullopt;
    return *found;
}

void WindowState::setEnabled(const QString &control, bool enabled)
{
    m_enabled.insert(control, enabled);
    emit enabledChanged(control, enabled);
}

void WindowState::setCaption(const QString &control, const ControlCaption &caption)
{
    m_captions.insert(control, caption);
    emit captionChanged(control, caption);
}

void WindowState::apply(WindowPhase phase)
{
    const WindowPhaseRow &row = windowPhase(phase);
    // Switched on first: a control switched off then hands the keyboard on.
    for (const QString &name : row.enabled)
        setEnabled(name, true);
    // For Playing, Button2 is signalled on before Button1 goes off; a name in both lists would end
    // up off.
    for (const QString &name : row.disabled)
        setEnabled(name, false);
    const Wording wording = row.englishCaptions ? Wording::English : Wording::Designed;
    for (const auto &[name, english] : row.captions)
        setCaption(name, {english, wording});
}
