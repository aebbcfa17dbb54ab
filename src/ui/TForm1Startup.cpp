// Start-up and shutdown of the main window.
#include "ui/TForm1.h"
#include "ui/ConsolePanel.h"
#include "ui/PlaylistPanel.h"

#include "ui/Dialogs.h"
#include "platform/FileError.h"
#include "platform/FileNames.h"
#include "ui/HandlerGuard.h"
#include "platform/RawPaths.h"
#include "platform/SingleInstance.h"
#include "platform/FileAccess.h"
#include "platform/RegularFile.h"
#include "platform/TextFiles.h"
#include "playback/MidiNames.h"
#include "playback/RendererSession.h"
#include "playlist/Playlist.h"
#include "settings/PlayerSettings.h"
#include "soundfont/SoundFontSetup.h"
#include "ui/TForm2.h"
#include "ui/TForm3.h"
#include "ui/Widgets.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace {
const QString kClosingWithoutConfig =
    QStringLiteral("This program cannot be execused without timidity.cfg.Program will be closed!");
} // namespace

void TForm1::FormCreate()
{
    // A relative command-line file was named in the directory the program was
    // started from; a running instance that takes it over works in another.
    // (1. Every file of the program is named by the program directory.)
    if (!m_options.arguments.isEmpty())
        m_options.arguments.first() = absoluteFileName(m_options.arguments.first());

    // 2. One instance per user.
    if (VELQUINT_DEBUG_BUILD) {
        dialogs().message(this, QStringLiteral("Debug Version!!"));
    } else {
        if (checkSingleInstance())
            m_outcome = StartupOutcome::GiveWay;
        MenuItem28->setVisible(false);
    }

    // 3. Start values: the core objects start with them.
    Timer1->stop();
    StaticText2->setText(QStringLiteral("00:00"));
    placePanel(Panel2, 388, 23);
    setWindowWidth(509);
    setWindowHeight(155);

    // 4. The settings of the last run. A file that cannot be read is
    // reported once and left as it is: the start values stand, and it is not
    // written back over.
    bool settingsReadable = true;
    if (QFileInfo::exists(m_options.programDir.settings())) {
        settingsReadable = false;
        runGuarded(this, [&] {
            m_settings->readStartupSettings();
            settingsReadable = true;
        });
    }

    // 5, 6. The renderer and its configuration file.
    if (!ensurePrerequisites()) {
        m_outcome = StartupOutcome::Exit;
        return;
    }

    // 7. The SoundFont menu from the configuration file; 8. settings written
    // back; 9. the SoundFont history; 10. the glass frame. A file that cannot
    // be read or written is reported, and start-up goes on without it.
    // Steps 8 and 9 change the settings file; it is saved once for both.
    runGuarded(this, [this] { m_soundFonts->buildSoundFontMenuFromConfig(); });
    if (settingsReadable) {
        runGuarded(this, [this] {
            m_settings->updateInit([this] {
                if (m_settings->found())
                    runGuarded(this, [this] { m_soundFonts->loadSoundFontHistory(); });
            });
        });
    }
    runGuarded(this, [this] { applyStartupLook(); });

    // 11. The captions.
    if (m_settings->values().languageCHS) {
        language2chs();
        StaticText1->setText(Language::chinese().text("StaticText1", StaticText1->text()));
        Label1->setText(Language::chinese().text("Label1", Label1->text()));
    }

    // 12. The path list scrolls sideways over 1000 pixels (the extent its
    // lines are given when it is made), a pixel at a time.
    ListBox2->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    // 13. A file named on the command line; an instance that gives way has
    // handed it to the running one.
    if (!m_options.arguments.isEmpty() && m_outcome != StartupOutcome::GiveWay)
        loadCommandLineFile(m_options.arguments.first());

    // Then what the last close kept, once the window shows: a long list
    // fills in while the window already answers.
    m_settingsWritable = settingsReadable;
    if (m_outcome == StartupOutcome::Run && settingsReadable)
        QTimer::singleShot(0, this, [this] { runGuarded(this, [this] { bringBackLastSession(); }); });
}

void TForm1::bringBackLastSession()
{
    const std::optional<LastSession> session = m_settings->lastSession();
    if (!session)
        return;
    const QList<std::pair<QString, void (TForm1::*)()>> skins{
        {QStringLiteral("default"), &TForm1::MenuItem29Click},
        {QStringLiteral("sillyxp"), &TForm1::MenuItem21Click},
        {QStringLiteral("noctadark"), &TForm1::MenuItem27Click},
    };
    for (const auto &[name, choose] : skins) {
        if (session->skin == name)
            (this->*choose)();
    }
    m_commands->bringBack(*session);
}

void TForm1::keepSession()
{
    if (m_settingsWritable && m_settings->values().rememberSession)
        runGuarded(this, [this] { m_settings->storeSession(m_commands->sessionToKeep(m_skinChosen)); });
}

void TForm1::rememberSession(bool on)
{
    m_settings->setRememberSession(on);
    MenuItemRememberSession->setChecked(on);
}

bool TForm1::checkSingleInstance()
{
    m_singleInstance = new SingleInstance(m_options.instanceName, this);
    connect(m_singleInstance, &SingleInstance::handedOver, this,
            [this](const QString &file) { runGuarded(this, [&] { openHandedOverFile(file); }); });
    return m_singleInstance->handOver(m_options.arguments.value(0));
}

void TForm1::openHandedOverFile(const QString &file)
{
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    if (!file.isEmpty())
        loadCommandLineFile(file);
}

// Linux systems never come with Microsoft's SoundFont, which the first
// configuration names; the one that came with the program is offered.
void TForm1::offerTheBuiltInSoundFont()
{
    const QDir programDir(m_options.programDir.path());
    if (isReadableFile(programDir.filePath(QStringLiteral("MicrosoftGS.sf2")))
        || !isReadableFile(m_options.programDir.builtInSoundFont()))
        return;
    if (dialogs().askYesNo(this, QStringLiteral("The new timidity.cfg names Microsoft GS (MicrosoftGS.sf2), which is "
                                                "not in the program directory: Linux does not come with it. Play "
                                                "with TiMidi GS (TimGM6mb.sf2), which came with Velquint, instead?")))
        m_soundFonts->ModifySF(QFileInfo(m_options.programDir.builtInSoundFont()).fileName());
}

bool TForm1::ensurePrerequisites()
{
    // A directory, or a file that cannot be run, is no renderer either.
    const QString rendererFile = m_options.programDir.renderer();
    if (!isExecutableFile(rendererFile)) {
        dialogs().message(this, QStringLiteral("timidity.exe not found,this program will be closed!"));
        return false;
    }
    if (QFileInfo::exists(m_options.programDir.rendererConfig())) {
        // One that is there but cannot be read is not replaced unasked: the
        // user is told why, and the program ends as without one.
        try {
            checkReadable(m_options.programDir.rendererConfig());
            return true;
        } catch (const FileError &error) {
            dialogs().message(this, error.text());
            dialogs().message(this, kClosingWithoutConfig);
            return false;
        }
    }
    if (dialogs().askYesNo(this, QStringLiteral("timidity.cfg not found. Create a new one?"))) {
        try {
            m_soundFonts->ModifySF(QStringLiteral("MicrosoftGS.sf2"));
            offerTheBuiltInSoundFont();
            m_commands->checkSoundFontsBeforeRendering();
            return true;
        } catch (const FileError &error) {
            // Without the file the renderer cannot run: as if the user said No.
            dialogs().message(this, error.text());
        }
    }
    dialogs().message(this, kClosingWithoutConfig);
    return false;
}

void TForm1::loadCommandLineFile(const QString &name)
{
    m_commands->loadNamedFile(name);
}

void TForm1::FormClose()
{
    keepSession(); // before the stop: where the piece is heard is kept
    m_playlist->callOff();
    m_session->callOff(); // every wait and batch, at every level, ends
    m_session->stop();
}

void TForm1::MenuItem6Click()
{
    m_session->requestStop();
    m_session->stop();
    dialogs().message(this, QStringLiteral("szO Zuvovi Frostle Orz"));
    close();
}

void TForm1::quitAsExit()
{
    // Exit without its farewell box: nobody may be at the screen to close it.
    keepSession();
    m_playlist->callOff();
    m_session->callOff();
    m_session->stop();
    // During start-up the event loop has not begun: the window is then never shown.
    m_outcome = StartupOutcome::Exit;
    close();
    QCoreApplication::quit();
}

void TForm1::createOtherWindows()
{
    if (!Form2)
        Form2 = new TForm2(*m_soundFonts);
    if (!Form3)
        Form3 = new TForm3;
    // Closing the main window ends the program, whatever else is open.
    Form2->setAttribute(Qt::WA_QuitOnClose, false);
    Form3->setAttribute(Qt::WA_QuitOnClose, false);
}
