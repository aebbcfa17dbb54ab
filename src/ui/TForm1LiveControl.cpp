// Live control of what plays: the position bar, File > Playback (seek,
// tempo, key, volume), the lyric line and the picture of the channels.
#include "ui/TForm1.h"
#include "ui/SoundFontMenu.h"
#include "ui/ConsolePanel.h"
#include "ui/PlaylistPanel.h"

#include "playback/RendererSession.h"
#include "settings/PlayerSettings.h"
#include "ui/Captions.h"
#include "platform/MediaPlayerBus.h"
#include "ui/ChannelView.h"
#include "ui/Dialogs.h"
#include "ui/FileInformation.h"
#include "platform/FileNames.h"
#include "ui/HandlerGuard.h"
#include "ui/LiveControlStrip.h"
#include "ui/PositionBar.h"
#include "ui/Widgets.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>

namespace {

// The captions of Forward and Back carry "5 s" as literal text, so a new value here needs both
// captions changed with it.
constexpr int kSeekStepSeconds = 5;

} // namespace

// PositionSlider and TempoKeyVolumeText are only second names for widgets the strip holds;
// surfaceMouseEvent, for one, reaches the slider that way. This has to run before
// connectLiveControl, which connects the strip's signals.
void TForm1::createLiveControls()
{
    QWidget *client = centralWidget();
    // Under the buttons, above where the panels begin.
    m_liveStrip = new LiveControlStrip(client);
    // In design units the strip ends at 118 + 15 = 133. The compact window is 155 high with 20
    // counted for the menu bar, which leaves 135, so the strip stays in view at both window
    // heights.
    m_liveStrip->setGeometry(16, 118, 472, 15);
    PositionSlider = m_liveStrip->PositionSlider;
    TempoKeyVolumeText = m_liveStrip->TempoKeyVolumeText;
    // Where the conversions' progress shows; it gives way to that.
    LyricText = smallLabel(client, "LyricText", QRect(145, 64, 240, 15));
}

// MenuItem1 and MenuItem12 must exist already, as the submenu is inserted before the latter. The
// session must exist too: createListOrderItems, called at the end, connects to one of its signals
// at once.
void TForm1::createPlaybackMenu()
{
    PlaybackMenu = new QMenu(QStringLiteral("Pla&yback"), MenuItem1);
    PlaybackMenu->setObjectName(QStringLiteral("PlaybackMenu"));
    PlaybackMenu->menuAction()->setObjectName(QStringLiteral("PlaybackMenuAction"));
    MenuItem1->insertMenu(MenuItem12, PlaybackMenu);

    struct Entry
    {
        const char *name;
        QString text;
        QKeySequence key;
        std::function<void()> command;
        // Set on To the Start, Slower, Lower Key and Quieter, which parts the entries into
        // seeking, tempo, key and volume; the line after Quieter also sets off the entry that
        // resets them.
        bool lastOfGroup = false; // a line follows it
    };
    // The list lives only as long as this call. That is enough, because addLiveItem takes each
    // command by value and keeps it in the connection.
    const QList<Entry> live{
        {"MenuItemForward", QStringLiteral("&Forward 5 s"), QKeySequence(Qt::Key_Right),
         [this] { seekBy(kSeekStepSeconds); }},
        {"MenuItemBack", QStringLiteral("&Back 5 s"), QKeySequence(Qt::Key_Left),
         [this] { seekBy(-kSeekStepSeconds); }},
        {"MenuItemToStart", QStringLiteral("To the &Start"), QKeySequence(Qt::Key_Home), [this] { seekTo(0); }, true},
        {"MenuItemFaster", QStringLiteral("Fas&ter"), QKeySequence(Qt::Key_BracketRight), [this] { changeTempo(1); }},
        {"MenuItemSlower", QStringLiteral("Slo&wer"), QKeySequence(Qt::Key_BracketLeft), [this] { changeTempo(-1); },
         true},
        {"MenuItemKeyUp", QStringLiteral("&Higher Key"), QKeySequence(Qt::CTRL | Qt::Key_BracketRight),
         [this] { transpose(1); }},
        {"MenuItemKeyDown", QStringLiteral("&Lower Key"), QKeySequence(Qt::CTRL | Qt::Key_BracketLeft),
         [this] { transpose(-1); }, true},
        {"MenuItemLouder", QStringLiteral("L&ouder"), QKeySequence(Qt::CTRL | Qt::Key_Up), [this] { changeVolume(1); }},
        {"MenuItemQuieter", QStringLiteral("&Quieter"), QKeySequence(Qt::CTRL | Qt::Key_Down),
         [this] { changeVolume(-1); }, true},
    };
    for (const Entry &entry : live) {
        addLiveItem(entry.name, entry.text, entry.key, entry.command);
        if (entry.lastOfGroup)
            PlaybackMenu->addSeparator();
    }
    // Made without addLiveItem, so it does not go on and off with the live entries:
    // showTempoKeyVolumeIn enables it whenever an adjustment differs from normal, even while
    // nothing can be steered.
    MenuItemNormalTempoKeyVolume = PlaybackMenu->addAction(QStringLiteral("&Normal Tempo, Key and Volume"));
    MenuItemNormalTempoKeyVolume->setObjectName(QStringLiteral("MenuItemNormalTempoKeyVolume"));
    MenuItemNormalTempoKeyVolume->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    addAction(MenuItemNormalTempoKeyVolume);
    connect(MenuItemNormalTempoKeyVolume, &QAction::triggered, this, guarded(this, &TForm1::resetTempoKeyVolume));
    MenuItemKeepTempoKeyVolume = addPlaybackSwitch("MenuItemKeepTempoKeyVolume",
                                                   QStringLiteral("&Keep Them for the Next Piece"),
                                                   &TForm1::keepTempoKeyVolume);
    PlaybackMenu->addSeparator();
    MenuItemShowChannels =
        addPlaybackSwitch("MenuItemShowChannels", QStringLiteral("Show &Channels"), &TForm1::showChannels);
    MenuItemHearAllChannels = PlaybackMenu->addAction(QStringLiteral("Hear &All Channels"));
    MenuItemHearAllChannels->setObjectName(QStringLiteral("MenuItemHearAllChannels"));
    // Nothing is muted or soloed yet. The channelChoiceChanged handler in connectLiveControl
    // enables it once the choice is no longer every channel.
    MenuItemHearAllChannels->setEnabled(false);
    connect(MenuItemHearAllChannels, &QAction::triggered, this, guarded(this, &TForm1::hearAllChannels));
    createListOrderItems();
}

// Connects to triggered and not to toggled: setChecked does not emit triggered, so handlers such
// as repeatList and showChannels can set their own check mark without being called again.
QAction *TForm1::addPlaybackSwitch(const char *name, const QString &text, void (TForm1::*handler)(bool))
{
    QAction *item = PlaybackMenu->addAction(text);
    item->setObjectName(QLatin1String(name));
    item->setCheckable(true);
    // The handler pointer is copied into the outer lambda, which outlives this call; the inner one
    // may refer to it because it only serves that one click.
    connect(item, &QAction::triggered, this,
            [this, handler](bool checked) { runGuarded(this, [&] { (this->*handler)(checked); }); });
    return item;
}

// Every action made here joins m_liveActions, and showLiveControl enables or disables them
// together. An entry that must work while nothing can be steered therefore does not belong here.
QAction *TForm1::addLiveItem(const char *name, const QString &text, const QKeySequence &key,
                             std::function<void()> command)
{
    QAction *action = PlaybackMenu->addAction(text);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(key);
    action->setEnabled(false);
    // On the window, so the keys work wherever the keyboard is; while
    // nothing plays they are off and reach the lists and the console.
    addAction(action);
    connect(action, &QAction::triggered, this, [this, command = std::move(command)] { runGuarded(this, command); });
    m_liveActions << action;
    return action;
}

// Appends to PlaybackMenu, so the order of the calls is the order in the menu. The two loop points
// are live entries like the seek steps; the list switches below them stay available at all times.
void TForm1::createListOrderItems()
{
    PlaybackMenu->addSeparator();
    addLiveItem("MenuItemLoopA", QStringLiteral("Loop &Point A Here"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A),
                [this] { m_session->setLoopPointA(); });
    addLiveItem("MenuItemLoopB", QStringLiteral("Loop Point B Here, an&d Loop"),
                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B), [this] { m_session->setLoopPointB(); });
    MenuItemEndLoop = PlaybackMenu->addAction(QStringLiteral("&End the Loop"));
    MenuItemEndLoop->setObjectName(QStringLiteral("MenuItemEndLoop"));
    MenuItemEndLoop->setEnabled(false);
    connect(MenuItemEndLoop, &QAction::triggered, this, [this] { runGuarded(this, [&] { m_session->endLoop(); }); });
    // The entry follows the session's loop and not the clicks on A and B, so it is also right when
    // the loop changes in some other way. Point A alone enables it only if isSet() already says
    // so.
    connect(m_session, &RendererSession::loopChanged, this,
            [this] { MenuItemEndLoop->setEnabled(m_session->loop().isSet()); });
    PlaybackMenu->addSeparator();
    MenuItemRepeatList =
        addPlaybackSwitch("MenuItemRepeatList", QStringLiteral("&Repeat the List"), &TForm1::repeatList);
    MenuItemShuffleList =
        addPlaybackSwitch("MenuItemShuffleList", QStringLiteral("Sh&uffle the List"), &TForm1::shuffleList);
}

// Called by the menu entry and by the desktop's controls through setLoop. After a click the check
// mark is already right; for the desktop's request setChecked brings the menu into line.
void TForm1::repeatList(bool on)
{
    m_settings->setRepeatList(on);
    MenuItemRepeatList->setChecked(on);
    // Null until publishMediaPlayer has succeeded. The refresh is asked for here because that
    // method connects no signal of the settings.
    if (m_mediaPlayer)
        m_mediaPlayer->refreshSoon();
}

void TForm1::shuffleList(bool on)
{
    // Stored before the refresh, since the status given to the desktop reads shuffle from the
    // settings.
    m_settings->setShuffleList(on);
    MenuItemShuffleList->setChecked(on);
    if (m_mediaPlayer)
        m_mediaPlayer->refreshSoon();
}

// The strip, the channel view and the session must exist before this runs. Most of the slots take
// no value from the signal but read the session afresh, so they can also be called directly, as
// showLiveControl does.
void TForm1::connectLiveControl()
{
    connect(m_liveStrip, &LiveControlStrip::seekRequested, this,
            [this](int seconds) { runGuarded(this, [&] { seekTo(seconds); }); });
    connect(m_session, &RendererSession::positionChanged, this, &TForm1::showLivePosition);
    connect(m_session, &RendererSession::liveControlChanged, this, &TForm1::showLiveControl);
    connect(m_session, &RendererSession::adjustmentsChanged, this, &TForm1::showTempoKeyVolume);
    connect(m_session, &RendererSession::lyricChanged, this, &TForm1::showLyric);
    // The progress of a conversion takes the lyric's place while it runs.
    connect(m_session, &RendererSession::conversionStarted, this, &TForm1::showLyric);
    connect(m_session, &RendererSession::conversionEnded, this, &TForm1::showLyric);
    connect(m_session, &RendererSession::channelsChanged, Channels, &ChannelView::wake);
    // A click in the view only asks. The toggled choice goes to the session, and the view shows it
    // when channelChoiceChanged comes back, so the session holds the one choice that counts.
    connect(Channels, &ChannelView::muteAsked, this,
            [this](int channel) { runGuarded(this, [&] { toggleChannelMute(channel); }); });
    connect(Channels, &ChannelView::soloAsked, this,
            [this](int channel) { runGuarded(this, [&] { toggleChannelSolo(channel); }); });
    connect(Channels, &ChannelView::everyChannelAsked, this, guarded(this, &TForm1::hearAllChannels));
    connect(m_session, &RendererSession::channelChoiceChanged, this, [this] {
        Channels->showChoice(m_session->channelChoice());
        MenuItemHearAllChannels->setEnabled(!m_session->channelChoice().isEverything());
    });
}

// Runs when steering becomes possible or stops being so. The strip learns of it first, then
// position and adjustments are shown anew; the channel picture is emptied only on the way out.
void TForm1::showLiveControl()
{
    const bool live = m_session->liveControlAvailable();
    m_liveStrip->setLive(live);
    for (QAction *action : std::as_const(m_liveActions))
        action->setEnabled(live);
    MenuItem7->MenuItemApplyNow->setEnabled(live);
    if (!live)
        Channels->clear();
    showLivePosition();
    showTempoKeyVolume();
}

void TForm1::showLivePosition()
{
    // The clock shows where the piece is as soon as that is known, not at
    // the next tick.
    if (m_session->liveControlAvailable())
        showClock();
    // A length not yet known is passed as 0. The strip is updated even when nothing can be
    // steered, unlike the clock above.
    m_liveStrip->showPosition(m_session->positionSeconds(), m_session->lengthSeconds().value_or(0), shownLanguage());
}

void TForm1::showTempoKeyVolume()
{
    showTempoKeyVolumeIn(shownLanguage());
}

// Takes the language as a parameter so that the text can be shown in one other than
// shownLanguage().
void TForm1::showTempoKeyVolumeIn(const Language &language)
{
    const LiveAdjustments &now = m_session->adjustments();
    m_liveStrip->showAdjustments(now, m_session->liveControlAvailable(), language);
    MenuItemNormalTempoKeyVolume->setEnabled(!now.isNormal());
}

void TForm1::showLyric()
{
    const QString line = m_session->lyricLine();
    LyricText->setText(line);
    // The text is set even while hidden, so the current line is in place when the progress text
    // goes. An empty line hides the label too.
    LyricText->setVisible(!line.isEmpty() && ProgressText->text().isEmpty());
}

void TForm1::seekTo(int seconds)
{
    m_session->seekTo(seconds);
}

void TForm1::seekBy(int seconds)
{
    m_session->seekBy(seconds);
}

void TForm1::changeTempo(int steps)
{
    m_session->changeTempo(steps);
}

void TForm1::transpose(int semitones)
{
    m_session->transpose(semitones);
}

void TForm1::changeVolume(int steps)
{
    m_session->changeVolume(steps);
}

void TForm1::resetTempoKeyVolume()
{
    m_session->resetAdjustments();
}

// Does not set the check mark, unlike repeatList: a click on the entry has already changed it. A
// caller other than the menu would have to do so itself.
void TForm1::keepTempoKeyVolume(bool keep)
{
    m_settings->setKeepTempoKeyVolume(keep);
    m_session->setKeepAdjustments(keep);
}

// Works on a copy: the session's choice stays as it was until chooseChannels receives the whole
// new one.
void TForm1::toggleChannelMute(int channel)
{
    ChannelChoice choice = m_session->channelChoice();
    choice.toggleMute(channel);
    m_session->chooseChannels(choice);
}

void TForm1::toggleChannelSolo(int channel)
{
    ChannelChoice choice = m_session->channelChoice();
    choice.toggleSolo(channel);
    m_session->chooseChannels(choice);
}

void TForm1::hearAllChannels()
{
    m_session->chooseChannels({});
}

// The file is read anew at each call, and the window does not block the main one, so several can
// be open at once.
void TForm1::showFileInformation()
{
    const QString path = m_session->currentFile();
    const std::optional<MidiInformation> information = midiInformationOf(path);
    if (!information) {
        dialogs().message(this,
                          shownLanguage()
                              .text("FileInformation", QStringLiteral("\"%1\" cannot be read as a MIDI file."))
                              .arg(readableFileName(path)),
                          QString());
        return;
    }
    auto *window = new FileInformationDialog(path, *information, shownLanguage(), this);
    // Without this a closed window would live on as a child of the main window until that is
    // destroyed.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

// Channels and Memo1 share one place, so exactly one of them is set to be shown. Turning the
// channels off only swaps them back; the window's height and the panels stay as they are.
void TForm1::showChannels(bool shown)
{
    MenuItemShowChannels->setChecked(shown);
    setShown(Channels, shown);
    setShown(Memo1, !shown);
    if (!shown)
        return;
    // They take the console's place, which the compact window and an open
    // playlist hide: showing them shows that place.
    if (!MenuItem16->isChecked())
        MenuItem16Click();
    // Does nothing if the playlist is already down to its header. MenuItem16Click has no such
    // check and would fold an expanded window, hence the test before it. Both move in steps that
    // dispatch events, so other commands can run before the view is woken.
    Panel1Click();
    Channels->wake();
}
