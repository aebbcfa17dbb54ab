// The main window's commands on one MIDI file: Open, drop, Play, Pause,
// Stop and Convert.
#include "app/TForm1.h"

#include "platform/Dialogs.h"
#include "platform/FileNames.h"
#include "platform/ProcessTable.h"
#include "playback/ConsoleFeed.h"
#include "playback/Conversion.h"
#include "playback/ProgressBoard.h"
#include "playback/MidiNames.h"
#include "playback/RendererCommand.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {
QString pauseCaption(bool chinese)
{
    return chinese ? QStringLiteral("暂停") : QStringLiteral("Pause");
}
} // namespace

void TForm1::showLoadedFile(const QString &path)
{
    const QString shown = readableFileName(path);
    Label1->setText(QStringLiteral("Path: ") + MidiNames::directoryWithSeparator(shown));
    Label1->setToolTip(shown);
    StaticText1->setText(MidiNames::fileName(shown));
    StaticText1->setToolTip(MidiNames::fileName(shown));
    showLengthOf(path);
}

void TForm1::MenuItem2Click()
{
    StaticText2->setText(QStringLiteral("00:00"));
    currentFile = chooseMidiFile();
    if (!MidiNames::endsLikeOpenedMidi(currentFile))
        return;
    showLoadedFile(currentFile);
    Button1->setEnabled(true);
    Button4->setEnabled(true);
    Button3->setEnabled(true);
    MenuItem12->setEnabled(true);
}

// Takes the first of several dropped names. With autoPlayDrop set, it returns after the piece has
// ended.
void TForm1::FormDropFiles(const QStringList &names)
{
    if (names.isEmpty())
        return;
    StaticText2->setText(QStringLiteral("00:00"));
    currentFile = names.first();
    if (!MidiNames::hasExactMidExtension(currentFile))
        return;
    showLoadedFile(currentFile);
    Button1->setEnabled(true);
    Button3->setEnabled(true);
    MenuItem12->setEnabled(true);
    Button4->setEnabled(false);
    Button2->setEnabled(false);

    if (autoPlayDrop) {
        checkSoundFontsBeforeRendering();
        playLoadedFileOnce();
    }
}

// Plays one pass whatever the Repeat mark says. False means the file name was refused or the
// renderer did not start.
bool TForm1::playLoadedFileOnce()
{
    // waitWhileRendererRuns() goes by process name, so a renderer left over from before would keep
    // the new pass waiting after its own had ended; hence stop() and a delay first.
    if (RefreshList()) {
        stop();
        delay(Renderer::kSettleAfterStopMs);
    }
    // 1 means the next Pause click suspends, 0 that it resumes.
    playState = 1;
    Button4->setText(pauseCaption(languageCHS));
    Button2->setEnabled(true);
    Button4->setEnabled(true);
    Button1->setEnabled(false);
    const bool played = play();
    Button1->setEnabled(true);
    Button2->setEnabled(false);
    return played;
}

void TForm1::Button1Click()
{
    StaticText2->setText(QStringLiteral("00:00"));
    ReflashListFormCfg();
    checkSoundFontsBeforeRendering();
    if (RefreshList()) {
        stopRequested = 1;
        stop();
        delay(Renderer::kSettleAfterStopMs);
    }
    playState = 1;
    Button4->setText(pauseCaption(languageCHS)); // a Pause before an earlier Stop is over
    // Set before the loop, which returns when the last pass is over and sets them back; meanwhile
    // the wait in play() handles events, so a click on Stop gets through.
    Button2->setEnabled(true);
    Button4->setEnabled(true);
    MenuItem4->setEnabled(true);
    Button1->setEnabled(false);
    MenuItem3->setEnabled(false);
    playWhileRepeatIsChecked();
}

void TForm1::MenuItem3Click()
{
    checkSoundFontsBeforeRendering();
    if (RefreshList()) {
        stop();
        delay(Renderer::kSettleAfterStopMs);
    }
    Button2->setEnabled(true);
    MenuItem4->setEnabled(true);
    Button1->setEnabled(false);
    MenuItem3->setEnabled(false);
    playWhileRepeatIsChecked();
}

void TForm1::playWhileRepeatIsChecked()
{
    // Repeat is read after every pass: Stop, or the user, clearing it during
    // a pass ends the loop when that pass ends.
    // A renderer that cannot be started ends the loop as well.
    while (play() && MenuItem17->isChecked()) {
    }
    Button1->setEnabled(true);
    MenuItem3->setEnabled(true);
    Button2->setEnabled(false);
    MenuItem4->setEnabled(false);
    // stop() clears the Repeat mark to end the loop. With autoRepeat it comes back for the next
    // Play, and here rather than earlier, or the loop would go on.
    if (autoRepeat)
        MenuItem17->setChecked(true);
}

// Does not wait for the playing handler: stop() kills the renderer, and the play() or
// convertFile() still waiting finds it gone at a later probe and returns.
void TForm1::Button2Click()
{
    Button1->setEnabled(true);
    MenuItem3->setEnabled(true);
    Button2->setEnabled(false);
    Button4->setEnabled(false);
    MenuItem4->setEnabled(false);
    stopRequested = 1;
    stop();
}

void TForm1::MenuItem4Click()
{
    Button1->setEnabled(true);
    MenuItem3->setEnabled(true);
    Button2->setEnabled(false);
    MenuItem4->setEnabled(false);
    stop();
}

void TForm1::Button4Click()
{
    const QList<pid_t> renderers = ProcessTable::processesNamed(Renderer::kProcessName);
    if (renderers.isEmpty())
        return;
    const pid_t first = renderers.first();
    if (playState == 1) {
        SuspendProcess(first);
        // The clock counts timer ticks rather than reading the renderer's position, so it has to
        // stop and start with the process.
        Timer1->stop();
        Button4->setText(languageCHS ? QStringLiteral("恢复") : QStringLiteral("Resume"));
        playState = 0;
    } else {
        ResumeProcess(first);
        Timer1->start();
        Button4->setText(pauseCaption(languageCHS));
        playState = 1;
    }
}

// Called around the wait in convertFile(), so both Stop controls are disabled again once the
// renderer is gone, whether it finished or was killed.
void TForm1::setConversionRunning(bool running)
{
    // A conversion can be stopped like a piece that plays.
    Button2->setEnabled(running);
    MenuItem4->setEnabled(running);
}

ConversionResult TForm1::convertFile(const QString &midiPath, bool showOutputOnConsole, const EntryOfList &place)
{
    const ConvertFormat format = conversionSettings.format;
    Conversion conversion(m_options.programDir.path(), midiPath, convertFormatInfo(format).output);
    const bool started = conversion.start();
    if (started) {
        setConversionRunning(true);
        std::optional<ConsoleFeed> feed;
        if (showOutputOnConsole) {
            Memo1->clear();
            showSoundFontNotices();
            feed.emplace(Memo1, conversion.renderer().output());
        }
        conversionProgress().track(conversion, format, place);
        waitWhileRendererRuns();
        conversion.renderer().collect();
        setConversionRunning(false);
    }
    // Called even when start() failed, so that both ways give a result to report; untrack() has to
    // come before the return, as `conversion` ends with this method.
    const ConversionResult result = conversion.finish();
    if (started)
        conversionProgress().untrack(conversion, result.written);
    if (!result.written)
        Memo1->appendPlainText(conversionFailureLine(midiPath, result));
    return result;
}

// Button3Click() and MenuItem12Click() restore their buttons before calling this, so the controls
// are ready when the message comes up.
void TForm1::reportFailedConversion(const QString &midiPath, const ConversionResult &result)
{
    // Stopped by the user, it needs no box; the console says so.
    if (!result.written && !result.cutShort)
        dialogs().message(this, conversionFailureMessage(midiPath, result));
}

void TForm1::Button3Click()
{
    // Events are handled while the conversion runs, so both convert controls are disabled, or a
    // second click would start another on top of it.
    Button3->setEnabled(false);
    Button3->setText(languageCHS ? QStringLiteral("转换中...") : QStringLiteral("Converting..."));
    MenuItem12->setEnabled(false);
    const QString midiPath = currentFile; // an Open during the conversion may change it
    checkSoundFontsBeforeRendering();
    // convertFile() shows the notices itself when it feeds the console; it is told not to here, so
    // they are shown beforehand.
    showSoundFontNotices();
    const ConversionResult result = convertFile(midiPath, false, {});
    // Read again after the wait, so the button names the format chosen by now, which need not be
    // the one just written.
    const ConvertFormatInfo &format = convertFormatInfo(conversionSettings.format);
    Button3->setText(languageCHS ? format.chineseMenu : format.english);
    Button3->setEnabled(true);
    MenuItem12->setEnabled(true);
    reportFailedConversion(midiPath, result);
}

// Like Button3Click(), but the console is cleared and shows the renderer's lines, with the notices
// coming from convertFile().
void TForm1::MenuItem12Click()
{
    Button3->setEnabled(false);
    Button3->setText(QStringLiteral("Converting..."));
    MenuItem12->setEnabled(false);
    const QString midiPath = currentFile; // an Open during the conversion may change it
    checkSoundFontsBeforeRendering();
    const ConversionResult result = convertFile(midiPath, true, {});
    Button3->setText(convertFormatInfo(conversionSettings.format).english);
    Button3->setEnabled(true);
    MenuItem12->setEnabled(true);
    reportFailedConversion(midiPath, result);
}
