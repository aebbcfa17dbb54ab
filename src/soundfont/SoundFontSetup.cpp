/*
 * Carries out the user's choice of SoundFonts and keeps four things in step: timidity.cfg, the
 * instrument map derived from it, the history in the settings file and the menu state in m_menu. A
 * choice writes timidity.cfg and the map through writeRendererConfigAndMap, then updates the menu
 * and emits changed. loadSoundFontHistory relies on the flags and entries that
 * buildSoundFontMenuFromConfig leaves, so it belongs after it. Before each rendering,
 * checkSoundFontsBeforeRendering rebuilds the map and gathers warnings, which consoleNotices hands
 * out.
 */
#include "soundfont/SoundFontSetup.h"

#include "platform/FileError.h"
#include "platform/FileNames.h"
#include "settings/PlayerSettings.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"
#include "soundfont/RendererConfig.h"
#include "soundfont/SoundFontCheck.h"
#include "soundfont/SoundFontMap.h"

#include <utility>

namespace {
// Also stands in for a history entry that the settings file lacks.
const QString kMicrosoftGs = QStringLiteral("MicrosoftGS.sf2");
const QString kTimGm = QString::fromLatin1(kBuiltInSoundFontFile);
const QString kCustomSingle = QStringLiteral("Custom SoundFont: ");
const QString kCustomSeveral = QStringLiteral("Custom SoundFonts");
const QString kSeveralMark = QStringLiteral("[M]");
} // namespace

SoundFontSetup::SoundFontSetup(const ProgramDirectory &programDir, PlayerSettings &settings,
                               const QString &systemRendererConfig, QObject *parent)
    : QObject(parent)
    , m_programDir(programDir)
    , m_settings(settings)
    , m_systemRendererConfig(systemRendererConfig)
{
}

void SoundFontSetup::addCustomSoundFontEntries(const QStringList &paths)
{
    // Can be zero or less when the menu is full, hence the qMax below. With room for 3, 5 paths
    // add 3 entries and 2 to entriesLeftOut; with no room all 5 are only counted.
    const qsizetype room = kMostMenuEntries - m_menu.customEntries.size();
    m_menu.customEntries += paths.mid(0, qMax(room, qsizetype(0)));
    if (paths.size() > room)
        m_menu.entriesLeftOut += paths.size() - qMax(room, qsizetype(0));
}

// What a map is built from, kept for the check that follows.
struct SoundFontSetup::MapInputs
{
    SystemRendererConfig system;
    SoundFontStack stack;
    // The stack's own instruments together with the fallbacks for slots the system maps.
    InstrumentMap map;
};

SoundFontSetup::MapInputs SoundFontSetup::rebuildSoundFontMap(const QStringList &paths)
{
    MapInputs inputs{readSystemRendererConfig(m_systemRendererConfig),
                     readSoundFontStack(paths, m_programDir.path()),
                     {}};
    inputs.map = instrumentMapOf(inputs.stack.soundFonts);
    const QString anySoundFont = inputs.stack.soundFonts.isEmpty() ? QString() : inputs.stack.soundFonts.last().path;
    // Must follow instrumentMapOf: only slots still free are filled, and the fallbacks are looked
    // up among the stack's own instruments.
    addFallbacks(inputs.map, inputs.system.programs.keys(), inputs.system.drumKeys.keys(), anySoundFont);
    try {
        writeSoundFontMap(m_programDir.soundFontMap(), soundFontMapText(inputs.map));
    } catch (const FileError &) {
        // The renderer goes on with the map it had; timidity.cfg, the user's
        // choice, was written.
    }
    // Returned even when the file could not be written, so the check before rendering still has a
    // map to judge.
    return inputs;
}

void SoundFontSetup::writeRendererConfigAndMap(const QStringList &paths)
{
    // Written first: should this throw, no map is built for a choice that was not stored.
    writeRendererConfig(m_programDir.rendererConfig(), paths);
    rebuildSoundFontMap(paths);
}

void SoundFontSetup::ModifySF(const QString &path)
{
    // Refused before anything is saved or written, so a bad path leaves the history and
    // timidity.cfg alone.
    if (!isSafeSoundFontPath(path))
        throw UnsafeSoundFontPath(path);
    if (m_settings.found())
        saveSf2List();
    writeRendererConfigAndMap({path});
}

void SoundFontSetup::buildSoundFontMenuFromConfig()
{
    PlayerSettingValues &values = m_settings.values();
    const QStringList paths = readSoundFontPaths(m_programDir.rendererConfig());
    for (const QString &path : paths) {
        // Counts on from the value it finds, so it must be 0 on entry for the first path to be
        // seen as the first.
        ++values.cfgSf2Count;
        const QString name = soundFontFileName(path);
        const bool first = values.cfgSf2Count == 1;
        // A built-in file counts as such only in first place. Each pass sets the flags anew, so
        // the last path decides: the built-in file followed by b.sf2 ends as a custom set labelled
        // "b.sf2[M]".
        const bool builtIn = first && (name == kTimGm || name == kMicrosoftGs);
        m_menu.microsoftGs = builtIn && name == kMicrosoftGs;
        m_menu.timidiGs = builtIn && name == kTimGm;
        m_menu.custom = !builtIn;
        m_menu.customEnabled = !builtIn;
        m_menu.advanced = !first;
        if (builtIn) {
            values.loadHistorySf2 = 1;
            m_menu.label = name == kTimGm ? QStringLiteral("TimGM") : QStringLiteral("MSGS");
        } else {
            m_menu.customTitle = first ? kCustomSingle + name : kCustomSeveral;
            values.loadHistorySf2 = 0;
            values.haveCusSf2 = 1;
            m_menu.label = first ? name : name + kSeveralMark;
        }
    }
    addCustomSoundFontEntries(paths);
    emit changed();
}

void SoundFontSetup::loadSoundFontHistory()
{
    const PlayerSettingValues &values = m_settings.values();
    // Saved before the entries are cleared below, or a custom set found in timidity.cfg would not
    // reach the history.
    if (values.haveCusSf2 == 1)
        saveSf2List();
    if (values.loadHistorySf2 != 1)
        return;
    ClearCusSf2List();
    for (int i = 1; i <= qMin(values.historySf2Count, kMostMenuEntries); ++i) {
        // Set inside the loop, so an empty history does not enable the submenu.
        m_menu.customEnabled = true;
        m_menu.customEntries << m_settings.file().readText(SettingsKeys::kSf2History, QString::number(i), kMicrosoftGs);
    }
    emit changed();
}

void SoundFontSetup::ClearCusSf2List()
{
    // The title for several is only a default; chooseCustomSet sets the one for a single
    // SoundFont.
    m_menu.customTitle = kCustomSeveral;
    m_menu.customEntries.clear();
    m_menu.entriesLeftOut = 0;
}

void SoundFontSetup::saveSf2List()
{
    // An empty menu leaves the stored history as it was.
    if (m_menu.customEntries.isEmpty())
        return;
    // One save for the whole history, however long.
    m_settings.file().writeNumberedTexts(SettingsKeys::kSf2History, m_menu.customEntries);
}

void SoundFontSetup::ReflashListFormCfg()
{
    if (!m_settings.found())
        return;
    ClearCusSf2List();
    const QStringList paths = readSoundFontPaths(m_programDir.rendererConfig());
    addCustomSoundFontEntries(paths);
    // Counts every path in timidity.cfg, including those the menu had no room for.
    const int count = int(paths.size());
    const QString lastName = paths.isEmpty() ? QString() : soundFontFileName(paths.last());
    if (!paths.isEmpty())
        m_menu.label = lastName;
    m_settings.file().writeInteger(SettingsKeys::kAdvanced, SettingsKeys::kSf2Count, count);
    m_settings.values().historySf2Count = count;
    if (count > 1) {
        m_menu.customEnabled = true;
        m_menu.label = lastName + kSeveralMark;
    }
    emit changed();
}

void SoundFontSetup::LoadSf2FormIni()
{
    const int historyCount = m_settings.values().historySf2Count;
    QStringList paths;
    QString label;
    for (int i = 1; i <= qMin(historyCount, kMostMenuEntries); ++i) {
        const QString key = QString::number(i);
        paths << m_settings.file().readText(SettingsKeys::kSf2History, key, kMicrosoftGs);
        // Read a second time because the default differs: a missing entry is loaded as
        // MicrosoftGS.sf2 but shown as "MSGS". The last entry's name remains, as the last
        // SoundFont wins.
        label = soundFontFileName(m_settings.file().readText(SettingsKeys::kSf2History, key, QStringLiteral("MSGS")));
    }
    writeRendererConfigAndMap(paths);
    if (!paths.isEmpty())
        m_menu.label = historyCount > 1 ? label + kSeveralMark : label;
}

void SoundFontSetup::chooseCustomSet()
{
    m_menu.custom = true;
    m_menu.microsoftGs = false;
    m_menu.timidiGs = false;
    PlayerSettingValues &values = m_settings.values();
    if (values.haveCusSf2 == 0) {
        LoadSf2FormIni();
        values.haveCusSf2 = 1;
    } else {
        // The order matters: LoadSf2FormIni reads back the history saved here and writes it to
        // timidity.cfg, from which ReflashListFormCfg refills the cleared menu.
        saveSf2List();
        ClearCusSf2List();
        LoadSf2FormIni();
        ReflashListFormCfg();
    }
    if (values.historySf2Count > 1)
        m_menu.customTitle = kCustomSeveral;
    else if (!m_menu.customEntries.isEmpty())
        m_menu.customTitle = kCustomSingle + m_menu.customEntries.first();
    emit changed();
}

void SoundFontSetup::chooseBuiltIn(BuiltIn which)
{
    if (m_settings.found())
        saveSf2List();
    m_settings.values().loadHistorySf2 = 1;
    // Replaces timidity.cfg but not historySf2Count or the menu's entries, from which
    // chooseCustomSet can bring the custom set back.
    ModifySF(which == BuiltIn::MicrosoftGs ? kMicrosoftGs : kTimGm);
    // The submenu stays as it is, so the custom set stays one click away.
    m_menu.microsoftGs = which == BuiltIn::MicrosoftGs;
    m_menu.timidiGs = which == BuiltIn::TimidiGs;
    m_menu.custom = false;
    m_menu.label = which == BuiltIn::MicrosoftGs ? QStringLiteral("MSGS") : QStringLiteral("TimGM");
    m_menu.advanced = false;
    emit changed();
}

void SoundFontSetup::choosePickedFile(const QString &path)
{
    // Comes first for two reasons: a refused path throws before the menu changes, and the old
    // entries are saved to the history, if settings were found, before ReflashListFormCfg replaces
    // them.
    ModifySF(path);
    m_menu.microsoftGs = false;
    m_menu.timidiGs = false;
    m_menu.custom = true;
    m_menu.customEnabled = true;
    m_menu.advanced = false;
    ReflashListFormCfg();
    emit changed();
}

void SoundFontSetup::customMenuOpened()
{
    // Set by advancedOpened. The list is read again only when the submenu is next opened, and once
    // per such visit.
    if (!m_advancedEdited)
        return;
    ClearCusSf2List();
    ReflashListFormCfg();
    m_advancedEdited = false;
    emit changed();
}

void SoundFontSetup::advancedOpened()
{
    m_advancedEdited = true;
    m_menu.microsoftGs = false;
    m_menu.timidiGs = false;
    m_menu.custom = false;
    emit changed();
}

QStringList SoundFontSetup::configuredSoundFonts() const
{
    return readSoundFontPaths(m_programDir.rendererConfig());
}

void SoundFontSetup::writeConfiguredSoundFonts(const QStringList &paths)
{
    // Leaves the menu untouched; customMenuOpened catches up if advancedOpened was called before.
    writeRendererConfigAndMap(paths);
}

QString SoundFontSetup::checkSoundFontsBeforeRendering()
{
    QStringList paths;
    try {
        paths = readSoundFontPaths(m_programDir.rendererConfig());
    } catch (const FileError &) {
        return {}; // the renderer reports a configuration file it cannot read
    }
    // timidity.cfg may have been edited by hand, a SoundFont or the system's
    // configuration changed: the map follows them before every run.
    const MapInputs inputs = rebuildSoundFontMap(paths);
    // Built anew for each run, so a file that exists again no longer has a line here.
    m_rendererNoiseLines.clear();
    for (const QString &name : inputs.system.missingFiles)
        m_rendererNoiseLines << missingConfigLine(name);
    // A nuisance of the system rather than of the choice: told in the
    // console, once, not in a box before every start.
    if (!m_toldAboutMissingSystemFiles && !inputs.system.missingFiles.isEmpty()) {
        m_toldAboutMissingSystemFiles = true;
        m_missingSystemFilesNotice = missingSystemFilesMessage(m_systemRendererConfig, inputs.system.missingFiles);
    }

    const SoundFontProblems problems =
        findSoundFontProblems(paths, m_programDir.path(), inputs.stack, inputs.map, inputs.system);
    // Kept for the console on every run, even when the message box is held back below.
    m_soundFontNotices = soundFontProblemLines(problems);
    // Told once per choice: again only when the SoundFonts or the problem change.
    const QStringList choice = paths + soundFontProblemLines(problems);
    if (!problems.any() || choice == m_warnedSoundFontChoice) {
        // Forgotten after a run without problems, so the same problem is told again if it returns:
        // a.sf2 goes missing, comes back for one run, then goes missing again.
        if (!problems.any())
            m_warnedSoundFontChoice.clear();
        return {};
    }
    m_warnedSoundFontChoice = choice;
    return soundFontProblemMessage(problems);
}

QStringList SoundFontSetup::consoleNotices()
{
    QStringList notices = m_soundFontNotices;
    // The exchange empties the notice as it hands it over, so it appears once; the SoundFont
    // notices stay until a later check replaces them.
    if (!m_missingSystemFilesNotice.isEmpty())
        notices << std::exchange(m_missingSystemFilesNotice, {});
    return notices;
}
