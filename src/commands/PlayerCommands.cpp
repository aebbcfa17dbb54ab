#include "commands/PlayerCommands.h"

#include "platform/FileNames.h"
#include "platform/RawPaths.h"
#include "platform/RegularFile.h"
#include "platform/TextFiles.h"
#include "playback/Conversion.h"
#include "playback/ConvertFormat.h"
#include "playback/MidiNames.h"
#include "playback/RendererCommand.h"
#include "playback/RendererSession.h"
#include "playlist/ListFile.h"
#include "playlist/Playlist.h"
#include "playlist/PlayOrder.h"
#include "playlist/StandardLists.h"
#include "settings/PlayerSettings.h"
#include "soundfont/SoundFontSetup.h"

#include <QFileInfo>
#include <QScopeGuard>

namespace {

const QString kPause = QStringLiteral("Button4");
const QString kConvert = QStringLiteral("Button3");

QString reasonToSkip(const QString &path)
{
    if (!MidiNames::isMidiFileName(path))
        return QStringLiteral("its name does not end in .mid, .midi, .kar or .rmi, so it is not taken for a MIDI file");
    if (const QString notAFile = notRegularFileReason(path); !notAFile.isEmpty())
        return notAFile;
    return Renderer::refusalReason(path);
}

} // namespace

PlayerCommands::PlayerCommands(WindowState &state, PlayerSettings &settings, SoundFontSetup &soundFonts,
                               RendererSession &session, Playlist &playlist, QObject *parent)
    : QObject(parent)
    , m_state(state)
    , m_settings(settings)
    , m_soundFonts(soundFonts)
    , m_session(session)
    , m_playlist(playlist)
{
    // A conversion can be stopped like a piece that plays.
    connect(&m_session, &RendererSession::conversionRunning, this, [this](bool running) {
        m_state.apply(running ? WindowPhase::ConversionRunning : WindowPhase::ConversionEnded);
    });
    connect(&m_session, &RendererSession::playFinished, this, [this] { m_state.setEnabled(kPause, false); });
}

void PlayerCommands::checkSoundFontsBeforeRendering()
{
    const QString problem = m_soundFonts.checkSoundFontsBeforeRendering();
    m_session.leaveOffConsole(m_soundFonts.rendererNoiseLines());
    if (!problem.isEmpty())
        emit message(problem);
}

void PlayerCommands::showConsoleNotices()
{
    const QStringList notices = m_soundFonts.consoleNotices();
    if (!notices.isEmpty())
        emit consoleText(notices.join(QLatin1Char('\n')));
}

void PlayerCommands::loadFile(const QString &path, NameShown shown)
{
    emit fileLoaded(path, shown);
    m_session.showLengthOf(path);
}

void PlayerCommands::tellPlayFailure()
{
    // The console is often hidden: a piece that did not play is said in a box.
    if (!m_session.lastPassFailure().isEmpty())
        emit message(m_session.lastPassFailure());
}

// --- One MIDI file ----------------------------------------------------------

void PlayerCommands::open(const QString &chosenPath)
{
    emit clockReset();
    m_session.setCurrentFile(chosenPath);
    if (!MidiNames::isMidiFileName(chosenPath))
        return;
    loadFile(chosenPath, NameShown::FileName);
    m_state.apply(WindowPhase::FileOpened);
}

void PlayerCommands::drop(const QStringList &names)
{
    if (names.isEmpty())
        return;
    emit clockReset();
    const QString &path = names.first();
    m_session.setCurrentFile(path);
    if (!MidiNames::isMidiFileName(path))
        return;
    loadFile(path, NameShown::FileName);
    m_state.apply(WindowPhase::FileLoaded);

    if (m_settings.values().autoPlayDrop) {
        checkSoundFontsBeforeRendering();
        playLoadedFileOnce();
        tellPlayFailure();
    }
}

void PlayerCommands::loadNamedFile(const QString &name)
{
    if (!isRegularFile(name)) {
        // Something there that is no file is named for what it is.
        const QString notAFile = notRegularFileReason(name);
        emit message(notAFile.isEmpty()
                         ? QStringLiteral("File not found")
                         : QStringLiteral("\"%1\" cannot be loaded: %2.").arg(readableFileName(name), notAFile));
        return;
    }
    if (!MidiNames::isMidiFileName(name)) {
        emit message(QStringLiteral("This file is NOT a midi file"));
        return;
    }
    m_session.setCurrentFile(name);
    // The command line shows the whole path, where Open and drop show the name.
    loadFile(name, NameShown::WholePath);
    m_state.apply(WindowPhase::CommandLineFileLoaded);

    if (m_settings.values().autoPlayDrop) {
        checkSoundFontsBeforeRendering();
        if (!m_session.stopRunningRenderer(false))
            return; // a newer hand-over, a Stop or the program's end came meanwhile
        m_state.apply(WindowPhase::PlayingCommandLine);
        m_session.play();
        m_state.apply(WindowPhase::FilePlayEnded);
        tellPlayFailure();
    }
}

bool PlayerCommands::playLoadedFileOnce()
{
    if (!m_session.stopRunningRenderer(false))
        return false; // called off: a Stop, a newer command or the program's end came meanwhile
    m_session.setPlayState(1);
    m_state.apply(WindowPhase::PlayingFile);
    const bool played = m_session.play();
    m_state.apply(WindowPhase::FilePlayEnded);
    return played;
}

void PlayerCommands::play()
{
    emit clockReset();
    m_soundFonts.ReflashListFormCfg();
    checkSoundFontsBeforeRendering();
    if (!m_session.stopRunningRenderer(true))
        return;
    m_session.setPlayState(1);
    m_state.apply(WindowPhase::Playing); // "Pause" again: a Pause before an earlier Stop is over
    playWhileRepeatIsChecked();
}

void PlayerCommands::playFromMenu()
{
    checkSoundFontsBeforeRendering();
    if (!m_session.stopRunningRenderer(false))
        return;
    m_state.apply(WindowPhase::PlayingFromMenu);
    playWhileRepeatIsChecked();
}

void PlayerCommands::playWhileRepeatIsChecked()
{
    m_session.playWhileRepeatIsChecked();
    m_state.apply(WindowPhase::PlayEnded);
    tellPlayFailure();
    if (m_settings.values().autoRepeat)
        m_session.setRepeatMarked(true);
}

void PlayerCommands::stop()
{
    m_state.apply(m_session.currentFile().isEmpty() ? WindowPhase::StoppedNoFile : WindowPhase::Stopped);
    m_session.requestStop();
    m_session.stop();
}

void PlayerCommands::stopFromMenu()
{
    m_state.apply(m_session.currentFile().isEmpty() ? WindowPhase::StoppedFromMenuNoFile
                                                    : WindowPhase::StoppedFromMenu);
    m_session.stop();
}

void PlayerCommands::togglePause()
{
    switch (m_session.togglePause()) {
    case RendererSession::PauseResult::NothingToPause:
        break;
    case RendererSession::PauseResult::Paused:
        m_state.setCaption(kPause, {QStringLiteral("Resume")});
        break;
    case RendererSession::PauseResult::Resumed:
        m_state.setCaption(kPause, {QStringLiteral("Pause")});
        break;
    }
}

void PlayerCommands::reportFailedConversion(const QString &midiPath, const ConversionResult &result)
{
    // Stopped by the user, it needs no box; the console says so.
    if (!result.written && !result.cutShort)
        emit message(conversionFailureMessage(midiPath, result));
    else if (result.written && !result.notice.isEmpty())
        emit message(result.notice);
}

void PlayerCommands::showConvertCaptionAfterUse(Wording wording)
{
    m_state.setCaption(kConvert, {convertFormatInfo(m_settings.values().convertFormat).english, wording});
}

void PlayerCommands::convert()
{
    m_state.apply(WindowPhase::Converting);
    const QString midiPath = m_session.currentFile(); // an Open during the conversion may change it
    checkSoundFontsBeforeRendering();
    showConsoleNotices();
    const ConversionResult result = m_session.convert(midiPath, m_settings.values().convertFormat, false, {});
    showConvertCaptionAfterUse(Wording::AfterUse);
    m_state.apply(WindowPhase::ConvertEnded);
    reportFailedConversion(midiPath, result);
}

void PlayerCommands::convertFromMenu()
{
    m_state.apply(WindowPhase::ConvertingFromMenu);
    const QString midiPath = m_session.currentFile(); // an Open during the conversion may change it
    checkSoundFontsBeforeRendering();
    const ConversionResult result = m_session.convert(midiPath, m_settings.values().convertFormat, true, {});
    showConvertCaptionAfterUse(Wording::English);
    m_state.apply(WindowPhase::ConvertEnded);
    reportFailedConversion(midiPath, result);
}

// --- The playlist -----------------------------------------------------------

void PlayerCommands::loadFromDirectory(const std::function<QString()> &chooseDirectory)
{
    // The panel's buttons are off while the scan and the lists fill, so that
    // no second one starts in the middle.
    m_state.apply(WindowPhase::PanelBusy);
    const auto enableAgain = qScopeGuard([this] { m_state.apply(WindowPhase::PanelFree); });
    m_playlist.hideNames();
    const QString directory = chooseDirectory();
    if (!directory.isEmpty()) {
        const ScanResult scan = [&] {
            emit directoryScanStarted();
            const auto ended = qScopeGuard([this] { emit directoryScanEnded(); });
            return m_playlist.FileList(directory, MidiNames::fileEndings());
        }();
        if (!scan.calledOff) {
            m_playlist.showEntries(scan.found);
            const QString notice = leftOutNotice(scan);
            if (!notice.isEmpty())
                emit consoleText(notice);
            return;
        }
    }
    // After a cancel the playlist is shown again as it was.
    m_playlist.showNamesAgain();
}

void PlayerCommands::loadList()
{
    m_state.apply(WindowPhase::PanelBusy);
    const auto enableAgain = qScopeGuard([this] { m_state.apply(WindowPhase::PanelFree); });
    m_playlist.load();
}

void PlayerCommands::saveList()
{
    m_playlist.save();
}

void PlayerCommands::importList(const QString &chosenPath)
{
    if (chosenPath.isEmpty())
        return; // cancelled
    const std::optional<StandardLists::Kind> kind = StandardLists::kindOfName(chosenPath);
    if (!kind) {
        emit message(QStringLiteral("\"%1\" is no M3U, M3U8 or XSPF play list.").arg(readableFileName(chosenPath)));
        return;
    }
    m_state.apply(WindowPhase::PanelBusy);
    const auto enableAgain = qScopeGuard([this] { m_state.apply(WindowPhase::PanelFree); });
    const StandardLists::Read read =
        StandardLists::read(*kind, readWholeFile(chosenPath, kLargestListFile), QFileInfo(chosenPath).absolutePath());
    QStringList kept;
    kept.reserve(read.paths.size());
    for (const QString &path : read.paths) {
        if (isStorableListEntry(path))
            kept << path;
    }
    m_playlist.showEntries(kept);
    QStringList said;
    if (const qsizetype leftOut = read.leftOut + read.paths.size() - kept.size())
        said << QStringLiteral("%1 of its entries name no file on this computer and were left out.").arg(leftOut);
    if (read.malformed)
        said << QStringLiteral("It is cut short or damaged: only the entries before the damage were taken.");
    if (!said.isEmpty())
        emit message(QStringLiteral("\"%1\": ").arg(readableFileName(chosenPath)) + said.join(QLatin1Char(' ')));
}

void PlayerCommands::exportList(const QString &chosenPath)
{
    if (chosenPath.isEmpty())
        return; // cancelled
    QString path = chosenPath;
    std::optional<StandardLists::Kind> kind = StandardLists::kindOfName(path);
    if (!kind) {
        path += QStringLiteral(".m3u8");
        kind = StandardLists::Kind::M3u8;
    }
    QList<StandardLists::Entry> entries;
    entries.reserve(m_playlist.count());
    for (const QString &entry : m_playlist.paths())
        entries << StandardLists::Entry{QFileInfo(entry).absoluteFilePath(), m_playlist.knownLengthSeconds(entry),
                                        m_playlist.knownTitle(entry)};
    writeWholeFile(path, StandardLists::write(*kind, entries, QFileInfo(path).absolutePath()));
}

void PlayerCommands::bringBack(const LastSession &session)
{
    if (!session.entries.isEmpty()) {
        m_state.apply(WindowPhase::PanelBusy);
        const auto enableAgain = qScopeGuard([this] { m_state.apply(WindowPhase::PanelFree); });
        m_playlist.showEntries(session.entries);
        m_playlist.selectEntry(session.selectedEntry);
    }
    // Only while nothing else was loaded meanwhile (a file named on the command line).
    if (session.file.isEmpty() || !m_session.currentFile().isEmpty() || !isRegularFile(session.file)
        || !MidiNames::isMidiFileName(session.file))
        return;
    m_session.setCurrentFile(session.file);
    loadFile(session.file, NameShown::FileName);
    m_state.apply(WindowPhase::FileLoaded);
    if (session.positionSeconds > 0)
        m_session.resumeNextPlayAt(session.file, session.positionSeconds);
}

LastSession PlayerCommands::sessionToKeep(const QString &skin) const
{
    LastSession session;
    session.entries = m_playlist.paths();
    session.selectedEntry = m_playlist.selectedEntry();
    session.file = m_session.currentFile();
    session.positionSeconds = m_session.liveControlAvailable() ? m_session.positionSeconds() : 0;
    session.skin = skin;
    return session;
}

void PlayerCommands::addEntry(const QString &chosenPath)
{
    if (chosenPath.isEmpty())
        return; // cancelled
    if (!isStorableListEntry(chosenPath)) {
        emit message(QStringLiteral("\"%1\" holds a line break and cannot be kept in the play list.").arg(chosenPath));
        return;
    }
    m_playlist.addEntry(chosenPath);
}

void PlayerCommands::removeSelectedEntry()
{
    m_playlist.removeEntry(m_playlist.selectedEntry());
}

void PlayerCommands::playList()
{
    // One batch at a time: a second one while one runs replaces it (Playlist::runBatchCommand).
    m_playlist.runBatchCommand([this] {
        emit clockReset();
        if (!m_session.stopRunningRenderer(true))
            return; // a Stop, or the program's end, came while the renderer was ended
        m_session.setPlayState(1);
        m_session.clearStopRequest();
        if (m_playlist.count() == 0)
            return;
        checkSoundFontsBeforeRendering(); // once for the batch, not per entry
        m_skippedEntries.clear();
        const PlayerSettingValues &values = m_settings.values();
        if (values.repeatList || values.shuffleList) {
            PlayOrder order(values.repeatList, values.shuffleList);
            m_playlist.runBatchInTurns(order, [this](const QString &path) {
                return playEntry(path) && m_session.lastPassFailure().isEmpty();
            });
        } else {
            m_playlist.runBatch([this](const QString &path) { return playEntry(path); });
        }
        // Each piece starts the console anew: what was skipped is said once
        // the batch is over.
        if (!m_skippedEntries.isEmpty())
            emit consoleText(std::exchange(m_skippedEntries, {}).join(QLatin1Char('\n')));
    });
}

void PlayerCommands::playPickedEntry(int row)
{
    const QString path = m_playlist.paths().value(row);
    if (path.isEmpty())
        return;
    if (const QString why = reasonToSkip(path); !why.isEmpty()) {
        emit message(QStringLiteral("\"%1\" cannot be played: %2.").arg(readableFileName(path), why));
        return;
    }
    m_session.setCurrentFile(path);
    loadFile(path, NameShown::FileName);
    m_state.apply(WindowPhase::FileLoaded);
    play();
}

bool PlayerCommands::playEntry(const QString &path)
{
    emit clockReset();
    m_session.setCurrentFile(path);
    // An entry that cannot be played is skipped with a line, and the list goes on.
    if (const QString why = reasonToSkip(path); !why.isEmpty()) {
        noteSkipped(QStringLiteral("\"%1\" was skipped: %2.").arg(readableFileName(path), why));
        return false;
    }
    loadFile(path, NameShown::FileName);
    m_state.apply(WindowPhase::FileLoaded);
    // A renderer that cannot be started ends the batch at this entry; an
    // entry that did not play is said when the batch is over.
    if (!playLoadedFileOnce())
        m_session.requestStop();
    else if (!m_session.lastPassFailure().isEmpty())
        noteSkipped(m_session.lastPassFailure());
    return true;
}

void PlayerCommands::noteSkipped(const QString &why)
{
    // A repeated list meets the same entry round after round: it is said once.
    if (!m_skippedEntries.contains(why))
        m_skippedEntries << why;
}

void PlayerCommands::convertList()
{
    m_playlist.runBatchCommand([this] {
        if (m_playlist.count() == 0)
            return;
        if (m_playlist.selectedEntry() < 0)
            m_playlist.selectEntry(0);
        else
            emit notice(Notice::ConvertsFromTheSelectedEntry);
        m_session.clearStopRequest();
        checkSoundFontsBeforeRendering(); // once for the batch, not per entry
        showConsoleNotices();
        if (m_settings.values().conversionsAtOnce > 1)
            convertListSideBySide();
        else
            m_playlist.runBatch([this](const QString &path) { return convertEntry(path); });
    });
}

bool PlayerCommands::convertEntry(const QString &path)
{
    m_state.apply(WindowPhase::ListConverting);

    // A failed entry gets its line on the console, and the batch goes on; only
    // a renderer that cannot be started at all ends it.
    const EntryOfList place{m_playlist.selectedEntry() + 1, int(m_playlist.count())};
    if (m_session.convert(path, m_settings.values().convertFormat, false, place).rendererFailedToStart)
        m_session.requestStop();

    showConvertCaptionAfterUse(Wording::AfterUse);
    m_state.apply(WindowPhase::ListConvertEnded);
    return true;
}

// Several renderers side by side: entries start in the list's order as
// renderers end, the selection shows the entry started last, and the batch
// ends when the last renderer has ended.
void PlayerCommands::convertListSideBySide()
{
    const ConvertFormat format = m_settings.values().convertFormat;
    m_state.apply(WindowPhase::ListConverting);
    m_playlist.convertListSideBySide(format, m_settings.values().conversionsAtOnce);
    m_state.setCaption(kConvert, {convertFormatInfo(format).english, Wording::AfterUse});
    m_state.apply(WindowPhase::ListConvertEnded);
}

// --- The SoundFonts -----------------------------------------------------------

void PlayerCommands::chooseSoundFontFile(const QString &pickedPath)
{
    const QString ending = pickedPath.right(4);
    if (ending != QLatin1String(".sf2") && ending != QLatin1String(".SF2"))
        return;
    m_soundFonts.choosePickedFile(pickedPath);
}
