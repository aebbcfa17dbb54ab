// The main window's commands on one MIDI file: Open, drop, Play, Pause,
// Stop and Convert, and the clock and position they show.
#include "ui/TForm1.h"

#include "ui/Dialogs.h"
#include "platform/FileNames.h"
#include "playback/Conversion.h"
#include "playback/MidiNames.h"
#include "playback/RendererSession.h"
#include "settings/PlayerSettings.h"
#include "soundfont/SoundFontSetup.h"
#include "ui/Captions.h"
#include "ui/ProgressBoard.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

QObject *TForm1::control(const QString &objectName)
{
    QObject *&found = m_controlsByName[objectName];
    if (!found)
        found = findChild<QObject *>(objectName);
    return found;
}

void TForm1::applyPhase(WindowPhase phase)
{
    m_state->apply(phase);
}

void TForm1::followEnabled(const QString &name, bool enabled)
{
    QObject *shown = control(name);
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

QString TForm1::wordedCaption(const QString &name, const ControlCaption &given) const
{
    const bool chinese = given.wording != Wording::English && m_settings->values().languageCHS;
    if (chinese && name == Button3->objectName()) {
        // The Convert button names the chosen format.
        for (const ConvertFormatInfo &info : convertFormats()) {
            if (info.english == given.english)
                return given.wording == Wording::AfterUse ? info.chineseMenu : info.chineseButton;
        }
    }
    return caption(name, given.english, chinese);
}

void TForm1::followCaption(const QString &name, const ControlCaption &given)
{
    if (auto *button = qobject_cast<QPushButton *>(control(name)))
        button->setText(wordedCaption(name, given));
}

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
        m_progressBoard = new ProgressBoard(
            ProgressText, Memo1, [this] { return m_settings->values().languageCHS; }, this);
    }
    return *m_progressBoard;
}

void TForm1::showPosition()
{
    if (const std::optional<QString> position = m_session->positionText())
        PositionText->setText(*position);
}

void TForm1::showClock()
{
    StaticText2->setText(m_session->clockText());
}

void TForm1::Timer1Timer()
{
    m_session->advanceClock();
    showClock();
}

void TForm1::showConsoleNotices()
{
    const QStringList notices = m_soundFonts->consoleNotices();
    if (!notices.isEmpty())
        Memo1->appendPlainText(notices.join(QLatin1Char('\n')));
}

void TForm1::checkSoundFontsBeforeRendering()
{
    const QString message = m_soundFonts->checkSoundFontsBeforeRendering();
    m_session->leaveOffConsole(m_soundFonts->rendererNoiseLines());
    if (!message.isEmpty())
        dialogs().message(this, message);
}

void TForm1::showLoadedFile(const QString &path)
{
    const QString shown = readableFileName(path);
    Label1->setText(QStringLiteral("Path: ") + MidiNames::directoryWithSeparator(shown));
    Label1->setToolTip(shown);
    StaticText1->setText(MidiNames::fileName(shown));
    StaticText1->setToolTip(MidiNames::fileName(shown));
    m_session->showLengthOf(path);
}

void TForm1::MenuItem2Click()
{
    StaticText2->setText(QStringLiteral("00:00"));
    m_session->setCurrentFile(chooseMidiFile());
    const QString &currentFile = m_session->currentFile();
    if (!MidiNames::isMidiFileName(currentFile))
        return;
    showLoadedFile(currentFile);
    applyPhase(WindowPhase::FileOpened);
}

void TForm1::FormDropFiles(const QStringList &names)
{
    if (names.isEmpty())
        return;
    StaticText2->setText(QStringLiteral("00:00"));
    m_session->setCurrentFile(names.first());
    const QString &currentFile = m_session->currentFile();
    if (!MidiNames::isMidiFileName(currentFile))
        return;
    showLoadedFile(currentFile);
    applyPhase(WindowPhase::FileLoaded);

    if (m_settings->values().autoPlayDrop) {
        checkSoundFontsBeforeRendering();
        playLoadedFileOnce();
        showPlayFailure();
    }
}

void TForm1::showPlayFailure()
{
    // The console is often hidden: a piece that did not play is said in a box.
    if (!m_session->lastPassFailure().isEmpty())
        dialogs().message(this, m_session->lastPassFailure());
}

bool TForm1::playLoadedFileOnce()
{
    if (!m_session->stopRunningRenderer(false))
        return false; // called off: a Stop, a newer command or the program's end came meanwhile
    m_session->setPlayState(1);
    applyPhase(WindowPhase::PlayingFile);
    const bool played = m_session->play();
    applyPhase(WindowPhase::FilePlayEnded);
    return played;
}

void TForm1::Button1Click()
{
    StaticText2->setText(QStringLiteral("00:00"));
    m_soundFonts->ReflashListFormCfg();
    checkSoundFontsBeforeRendering();
    if (!m_session->stopRunningRenderer(true))
        return;
    m_session->setPlayState(1);
    applyPhase(WindowPhase::Playing); // "Pause" again: a Pause before an earlier Stop is over
    playWhileRepeatIsChecked();
}

void TForm1::MenuItem3Click()
{
    checkSoundFontsBeforeRendering();
    if (!m_session->stopRunningRenderer(false))
        return;
    applyPhase(WindowPhase::PlayingFromMenu);
    playWhileRepeatIsChecked();
}

void TForm1::playWhileRepeatIsChecked()
{
    m_session->playWhileRepeatIsChecked();
    applyPhase(WindowPhase::PlayEnded);
    showPlayFailure();
    if (m_settings->values().autoRepeat)
        m_session->setRepeatMarked(true);
}

void TForm1::Button2Click()
{
    applyPhase(m_session->currentFile().isEmpty() ? WindowPhase::StoppedNoFile : WindowPhase::Stopped);
    m_session->requestStop();
    m_session->stop();
}

void TForm1::MenuItem4Click()
{
    applyPhase(m_session->currentFile().isEmpty() ? WindowPhase::StoppedFromMenuNoFile : WindowPhase::StoppedFromMenu);
    m_session->stop();
}

void TForm1::Button4Click()
{
    switch (m_session->togglePause()) {
    case RendererSession::PauseResult::NothingToPause:
        break;
    case RendererSession::PauseResult::Paused:
        m_state->setCaption(QStringLiteral("Button4"), {QStringLiteral("Resume")});
        break;
    case RendererSession::PauseResult::Resumed:
        m_state->setCaption(QStringLiteral("Button4"), {QStringLiteral("Pause")});
        break;
    }
}

void TForm1::setConversionRunning(bool running)
{
    // A conversion can be stopped like a piece that plays.
    applyPhase(running ? WindowPhase::ConversionRunning : WindowPhase::ConversionEnded);
}

void TForm1::reportFailedConversion(const QString &midiPath, const ConversionResult &result)
{
    // Stopped by the user, it needs no box; the console says so.
    if (!result.written && !result.cutShort)
        dialogs().message(this, conversionFailureMessage(midiPath, result));
    else if (result.written && !result.notice.isEmpty())
        dialogs().message(this, result.notice);
}

void TForm1::Button3Click()
{
    applyPhase(WindowPhase::Converting);
    const QString midiPath = m_session->currentFile(); // an Open during the conversion may change it
    checkSoundFontsBeforeRendering();
    showConsoleNotices();
    const ConvertFormat format = m_settings->values().convertFormat;
    const ConversionResult result = m_session->convert(midiPath, format, false, {});
    m_state->setCaption(QStringLiteral("Button3"), {convertFormatInfo(format).english, Wording::AfterUse});
    applyPhase(WindowPhase::ConvertEnded);
    reportFailedConversion(midiPath, result);
}

void TForm1::MenuItem12Click()
{
    applyPhase(WindowPhase::ConvertingFromMenu);
    const QString midiPath = m_session->currentFile(); // an Open during the conversion may change it
    checkSoundFontsBeforeRendering();
    const ConversionResult result = m_session->convert(midiPath, m_settings->values().convertFormat, true, {});
    m_state->setCaption(QStringLiteral("Button3"),
                        {convertFormatInfo(m_settings->values().convertFormat).english, Wording::English});
    applyPhase(WindowPhase::ConvertEnded);
    reportFailedConversion(midiPath, result);
}
