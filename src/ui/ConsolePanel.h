#pragma once

#include "ui/Widgets.h"

#include <functional>

class ChannelView;
class QPlainTextEdit;
class RendererSession;

// The console panel: its header and, in one place, the console of the
// renderer's output or the channels of what plays. It shows what the session
// writes to the console, bounded to `kConsoleLines` lines.
class ConsolePanel : public ClickPanel
{
    Q_OBJECT
public:
    static constexpr int kConsoleLines = 1000; // the console keeps this many lines

    // `notices` are lines said again each time the console starts anew.
    ConsolePanel(RendererSession &session, std::function<QStringList()> notices, QWidget *parent);

    // The controls, by the names the window gives them.
    QLabel *Label5 = nullptr;        // the header
    QPlainTextEdit *Memo1 = nullptr; // the console
    ChannelView *Channels = nullptr; // the channels, in the console's place

    void appendText(const QString &text);
    void showNotices();
    // Made after the play list panel, so that the tab order stays as designed.
    void createChannelView();

private:
    RendererSession &m_session;
    std::function<QStringList()> m_notices;
};
