// The main window's commands on one MIDI file: Open, drop, Play, Pause,
// Stop and Convert, and the clock and position they show.
#include "ui/TForm1.h"

#include "ui/Dialogs.h"
#include "platform/FileNames.h"
#include "playback/MidiNames.h"
#include "playback/RendererSession.h"
#include "settings/PlayerSettings.h"
#include "soundfont/SoundFontSetup.h"
#include "ui/Captions.h"
#include "ui/ProgressBoard.h"
#include "ui/ConsolePanel.h"
#include "ui/PlaylistPanel.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

// Turns button, menu and drop events into calls on `m_commands`, and turns the signals that come
// back into text on labels, dialogs and the console. The handlers decide nothing themselves; the
// results return through the connections made in `connectCommands()`. Enabled states and captions
// arrive by control name, and `control()` resolves each name to an object once and remembers it in
// `m_controlsByName`. The clock and position are read from `m_session` whenever they are shown.
QObject *TForm1::control(const QString &objectName)
{
    QObject *&found = m_controlsByName[objectName];
    // A failed search leaves null in the table, so the name is searched again next time and a
    // control created later is still found.
    if (!found)
        found = findChild<QObject *>(objectName);
    return found;
}

void TForm1::followEnabled(const QString &name, bool enabled)
{
    QObject *shown = control(name);
    // `QAction` is not a `QWidget`, so each kind needs its own cast; a name that matches neither
    // changes no enabled state here.
    if (auto *action = qobject_cast<QAction *>(shown))
        action->setEnabled(enabled);
    else if (auto *widget = qobject_cast<QWidget *>(shown))
        widget->setEnabled(enabled);
    // File > Pause and the Play shortcut are the buttons' commands elsewhere.
    if (shown == Button4)
        syncPauseMenuItem();
    else if (shown == Button1 && playShortcut)
        playShortcut->setEnabled(enabled);
}

// Wording::English bypasses translation; the other wordings are looked up by control name and
// English text, with `kAfterUse` added only for AfterUse.
QString TForm1::wordedCaption(const QString &name, const ControlCaption &given) const
{
    if (given.wording == Wording::English)
        return given.english;
    return caption(name, given.english, shownLanguage(), given.wording == Wording::AfterUse ? kAfterUse : nullptr);
}

void TForm1::followCaption(const QString &name, const ControlCaption &given)
{
    // Only push buttons take a caption here; for any other control the cast gives null and the
    // call does nothing.
    if (auto *button = qobject_cast<QPushButton *>(control(name)))
        button->setText(wordedCaption(name, given));
}

// Needs the central widget to exist, as it becomes the parent of both labels. They share one row:
// ProgressText ends at 145 + 240 = 385, just short of PositionText at 388.
void TForm1::createProgressControls()
{
    PositionText = new QLabel(centralWidget());
    PositionText->setObjectName(QStringLiteral("PositionText"));
    PositionText->setGeometry(388, 64, 100, 15);
    PositionText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ProgressText = new QLabel(centralWidget());
    ProgressText->setObjectName(QStringLiteral("ProgressText"));
    ProgressText->setGeometry(145, 64, 240, 15);
}

ProgressBoard &TForm1::conversionProgress()
{
    // Made on first use: the console it writes to comes after these controls.
    if (!m_progressBoard) {
        // The language is passed as a function, so the board can ask for the current one after a
        // switch. The window is given as its parent.
        m_progressBoard = new ProgressBoard(
            ProgressText, Memo1, [this] { return shownLanguage(); }, this);
    }
    return *m_progressBoard;
}

void TForm1::showPosition()
{
    // Without a position from the session, the label keeps its previous text.
    if (const std::optional<QString> position = m_session->positionText())
        PositionText->setText(*position);
}

void TForm1::showClock()
{
    StaticText2->setText(m_session->clockText());
}

void TForm1::Timer1Timer()
{
    // Advance first, or the display would lag one tick behind the session.
    m_session->advanceClock();
    showClock();
}

// Run this after `m_commands`, `Panel1` and `Panel2` are created, since a connection to a null
// object fails.
void TForm1::connectCommands()
{
    connect(m_commands, &PlayerCommands::fileLoaded, this, &TForm1::showLoadedFile);
    connect(m_commands, &PlayerCommands::clockReset, this, [this] { StaticText2->setText(QStringLiteral("00:00")); });
    connect(m_commands, &PlayerCommands::message, this, [this](const QString &text) { dialogs().message(this, text); });
    connect(m_commands, &PlayerCommands::notice, this, &TForm1::showNotice);
    connect(m_commands, &PlayerCommands::consoleText, Panel1, &ConsolePanel::appendText);
    connect(m_commands, &PlayerCommands::directoryScanStarted, Panel2, &PlaylistPanel::startScanCount);
    connect(m_commands, &PlayerCommands::directoryScanEnded, Panel2, &PlaylistPanel::endScanCount);
}

void TForm1::showNotice(PlayerCommands::Notice notice)
{
    // With no default case, a new Notice value shows nothing until it gets its own case.
    switch (notice) {
    case PlayerCommands::Notice::ConvertsFromTheSelectedEntry:
        dialogs().information(this, shownLanguage().text("Messages", QStringLiteral("this program will convert the "
                                                                                    "files from the one you selected "
                                                                                    "to the end one")));
        break;
    }
}

void TForm1::showLoadedFile(const QString &path, PlayerCommands::NameShown shown)
{
    // Both labels and their tooltips are built from this display form; the path itself is not
    // changed.
    const QString readable = readableFileName(path);
    Label1->setText(QStringLiteral("Path: ") + MidiNames::directoryWithSeparator(readable));
    Label1->setToolTip(readable);
    const QString name = shown == PlayerCommands::NameShown::WholePath ? readable : MidiNames::fileName(readable);
    StaticText1->setText(name);
    StaticText1->setToolTip(name);
}

void TForm1::MenuItem2Click()
{
    // The chooser's result is passed on untested, so a cancelled dialog is left to `open()`.
    m_commands->open(chooseMidiFile());
}

void TForm1::FormDropFiles(const QStringList &names)
{
    m_commands->drop(names);
}

void TForm1::Button1Click()
{
    m_commands->play();
}

void TForm1::MenuItem3Click()
{
    m_commands->playFromMenu();
}

void TForm1::Button2Click()
{
    m_commands->stop();
}

void TForm1::MenuItem4Click()
{
    m_commands->stopFromMenu();
}

void TForm1::Button4Click()
{
    // One handler serves both captions of the button; `togglePause()` chooses the direction.
    m_commands->togglePause();
}

void TForm1::Button3Click()
{
    m_commands->convert();
}

void TForm1::MenuItem12Click()
{
    m_commands->convertFromMenu();
}
