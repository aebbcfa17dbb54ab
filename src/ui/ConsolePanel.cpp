/*
 * Lays out a header and a read-only text box and lets the session's signals drive that box: a
 * clear empties it and says the notices again, and new text is appended as it comes. The channel
 * view is added by a call of its own.
 */
#include "ui/ConsolePanel.h"

#include "playback/RendererSession.h"
#include "ui/ChannelView.h"
#include "ui/PanelColours.h"

#include <QPlainTextEdit>

ConsolePanel::ConsolePanel(RendererSession &session, std::function<QStringList()> notices, QWidget *parent)
    : ClickPanel(QStringLiteral("Click To Show"), panelColours(kConsolePanelColour), parent)
    , m_session(session)
    , m_notices(std::move(notices))
{
    setObjectName(QStringLiteral("Panel1"));
    Label5 = place(new ClickLabel(QStringLiteral("[V] Console : "), this), "Label5", 8, 3, 78, 17);
    Memo1 = place(new QPlainTextEdit(this), "Memo1", 4, 24, 500, 227);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Memo1->setMaximumBlockCount(kConsoleLines); // a flood of renderer output cannot grow memory

    connect(&m_session, &RendererSession::consoleCleared, this, [this] {
        Memo1->clear();
        showNotices();
    });
    connect(&m_session, &RendererSession::consoleText, Memo1, &QPlainTextEdit::appendPlainText);
}

void ConsolePanel::createChannelView()
{
    // The view takes its rectangle from Memo1, which the constructor has placed by now.
    Channels = new ChannelView([this] { return m_session.takeChannelReading(); }, this);
    Channels->setGeometry(Memo1->geometry());
    Channels->hide();
}

void ConsolePanel::appendText(const QString &text)
{
    Memo1->appendPlainText(text);
}

void ConsolePanel::showNotices()
{
    const QStringList notices = m_notices();
    // Appending the empty text of an empty list would still add a blank line.
    if (!notices.isEmpty())
        Memo1->appendPlainText(notices.join(QLatin1Char('\n')));
}
