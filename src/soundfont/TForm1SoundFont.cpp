// The SoundFont menu: the built-in SoundFonts, a picked file, the remembered
// custom set, the Advanced dialog, and the history kept in the settings.
#include "app/TForm1.h"

#include "platform/Dialogs.h"
#include "platform/FileError.h"
#include "platform/FileNames.h"
#include "platform/HandlerGuard.h"
#include "playback/RendererCommand.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"
#include "soundfont/RendererConfig.h"
#include "soundfont/SoundFontCheck.h"
#include "soundfont/TForm2.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>

namespace {
// Also the value a history entry falls back to when the settings hold none under its number.
const QString kMicrosoftGs = QStringLiteral("MicrosoftGS.sf2");
const QString kTimGm = QStringLiteral("TimGM6mb.sf2");
// Ends with a space because the name is appended to it directly, while the title for several
// SoundFonts stands alone.
const QString kCustomSingle = QStringLiteral("Custom SoundFont: ");
const QString kCustomSeveral = QStringLiteral("Custom SoundFonts");
const QString kSeveralMark = QStringLiteral("[M]");
// A damaged settings file or a configuration file of thousands of lines must
// not build a menu without end: the submenu shows this many entries at most,
// and says how many more there are. The files themselves keep them all.
constexpr int kMostMenuEntries = 1000;

// Menus read "&" as the mark of an access key; a path shows it as it is,
// readably when its bytes are not UTF-8.
QString asMenuText(const QString &text)
{
    return readableFileName(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}
} // namespace

// The path travels in the action's data and the text is only for show, so saveSf2List gets back
// the exact path without the doubled "&". A click on any entry runs Label3Click, which takes the
// whole set and not the one entry.
QAction *TForm1::addCustomSoundFontEntry(const QString &path)
{
    QAction *entry = MenuItem11->addAction(asMenuText(path));
    entry->setData(path);
    connect(entry, &QAction::triggered, this, guarded(this, &TForm1::Label3Click));
    return entry;
}

QList<QAction *> TForm1::customSoundFontEntries() const
{
    QList<QAction *> entries;
    for (QAction *action : MenuItem11->actions()) {
        if (action->data().isValid()) // not the note of entries left out
            entries << action;
    }
    return entries;
}

void TForm1::addCustomSoundFontEntries(const QStringList &paths)
{
    for (qsizetype i = 0; i < qMin(paths.size(), qsizetype(kMostMenuEntries)); ++i)
        addCustomSoundFontEntry(paths.at(i));
    if (paths.size() > kMostMenuEntries) {
        // The note carries no data, which is how customSoundFontEntries tells it from a SoundFont
        // and keeps it out of the history. With 1003 paths it reads "3 more".
        QAction *note = MenuItem11->addAction(
            QStringLiteral("(%1 more SoundFonts in timidity.cfg are not shown)").arg(paths.size() - kMostMenuEntries));
        note->setEnabled(false);
    }
}

void TForm1::ModifySF(const QString &path)
{
    // Checked before anything is written, so a refused path leaves both the history and the
    // configuration file as they were.
    if (!isSafeSoundFontPath(path))
        throw UnsafeSoundFontPath(path);
    if (configFound)
        saveSf2List();
    writeRendererConfig(Renderer::kConfigFileName, {path});
}

// Each pass overwrites the marks of the one before, so the last path decides what shows. For
// TimGM6mb.sf2 followed by a.sf2, the first pass marks the built-in and disables the submenu; the
// second marks the custom set and Advanced, enables the submenu and sets the label to "a.sf2[M]".
// The counter must be 0 on entry, or the first path would be taken for a later one. With no paths
// the menu stays as it was.
void TForm1::buildSoundFontMenuFromConfig()
{
    const QStringList paths = readSoundFontPaths(Renderer::kConfigFileName);
    for (const QString &path : paths) {
        ++cfgSf2Count;
        const QString name = soundFontFileName(path);
        const bool first = cfgSf2Count == 1;
        const bool builtIn = first && (name == kTimGm || name == kMicrosoftGs);
        MenuItem8->setChecked(builtIn && name == kMicrosoftGs);
        MenuItem9->setChecked(builtIn && name == kTimGm);
        MenuItem11->menuAction()->setChecked(!builtIn);
        MenuItem11->menuAction()->setEnabled(!builtIn);
        MenuItem18->setChecked(!first);
        if (builtIn) {
            loadHistorySf2 = 1;
            Label2->setText(name == kTimGm ? QStringLiteral("TimGM") : QStringLiteral("MSGS"));
        } else {
            MenuItem11->setTitle(first ? kCustomSingle + asMenuText(name) : kCustomSeveral);
            loadHistorySf2 = 0;
            haveCusSf2 = 1;
            Label2->setText(readableFileName(first ? name : name + kSeveralMark));
        }
    }
    addCustomSoundFontEntries(paths);
}

// Relies on the flags buildSoundFontMenuFromConfig sets, so it must run after it. A custom set
// found in the configuration file is saved as the new history. A built-in alone leads the other
// way: the submenu is refilled from the history and enabled again, unless the history is empty.
void TForm1::loadSoundFontHistory()
{
    if (haveCusSf2 == 1)
        saveSf2List();
    if (loadHistorySf2 != 1)
        return;
    ClearCusSf2List();
    for (int i = 1; i <= qMin(historySf2Count, kMostMenuEntries); ++i) {
        MenuItem11->menuAction()->setEnabled(true);
        addCustomSoundFontEntry(
            settingsFile->readText(SettingsKeys::kSf2History, QString::number(i), kMicrosoftGs));
    }
}

void TForm1::ClearCusSf2List()
{
    MenuItem11->setTitle(kCustomSeveral);
    // This is a separate list, so removing actions from the menu does not disturb the loop. It
    // takes in the note of entries left out as well, which customSoundFontEntries would miss.
    const QList<QAction *> entries = MenuItem11->actions();
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        MenuItem11->removeAction(*entry);
        (*entry)->deleteLater(); // it may be the entry whose click runs now
    }
}

void TForm1::saveSf2List()
{
    QStringList paths;
    for (const QAction *entry : customSoundFontEntries())
        paths << entry->data().toString();
    // An empty submenu must not replace the remembered set.
    if (paths.isEmpty())
        return;
    // One save for the whole history, however long.
    settingsFile->writeNumberedTexts(SettingsKeys::kSf2History, paths);
}

// Rebuilds the submenu, the label and the stored count from the configuration file; the check
// marks are left to the callers. For a.sf2 and b.sf2 the label becomes "b.sf2[M]". An empty file
// keeps the old label but sets the count to 0.
void TForm1::ReflashListFormCfg()
{
    if (!configFound)
        return;
    ClearCusSf2List();
    const QStringList paths = readSoundFontPaths(Renderer::kConfigFileName);
    addCustomSoundFontEntries(paths);
    const int count = int(paths.size());
    const QString lastName = paths.isEmpty() ? QString() : soundFontFileName(paths.last());
    if (!paths.isEmpty())
        Label2->setText(readableFileName(lastName));
    // The setting and historySf2Count change together, because LoadSf2FormIni reads as many
    // history entries as this count says.
    settingsFile->writeInteger(SettingsKeys::kAdvanced, SettingsKeys::kSf2Count, count);
    historySf2Count = count;
    if (count > 1) {
        MenuItem11->menuAction()->setEnabled(true);
        Label2->setText(readableFileName(lastName + kSeveralMark));
    }
}

// The opposite direction to ReflashListFormCfg: the history is written into the configuration
// file. The label ends up as the name of the last entry read.
void TForm1::LoadSf2FormIni()
{
    QStringList paths;
    QString label;
    for (int i = 1; i <= qMin(historySf2Count, kMostMenuEntries); ++i) {
        const QString key = QString::number(i);
        paths << settingsFile->readText(SettingsKeys::kSf2History, key, kMicrosoftGs);
        // Read a second time for its other default: a missing entry is written as MicrosoftGS.sf2
        // but labelled "MSGS".
        label = soundFontFileName(settingsFile->readText(SettingsKeys::kSf2History, key, QStringLiteral("MSGS")));
    }
    writeRendererConfig(Renderer::kConfigFileName, paths);
    if (!paths.isEmpty())
        Label2->setText(readableFileName(historySf2Count > 1 ? label + kSeveralMark : label));
}

void TForm1::Label3Click()
{
    MenuItem11->menuAction()->setChecked(true);
    MenuItem8->setChecked(false);
    MenuItem9->setChecked(false);
    // With no custom set loaded yet, the history can be written out as it stands.
    if (haveCusSf2 == 0) {
        LoadSf2FormIni();
        haveCusSf2 = 1;
    } else {
        // The order matters. The history is saved from the submenu's entries, so this must precede
        // the clearing, and LoadSf2FormIni then reads that history to write the file from which
        // ReflashListFormCfg refills the submenu.
        saveSf2List();
        ClearCusSf2List();
        LoadSf2FormIni();
        ReflashListFormCfg();
    }
    // Fetched only now, as the rebuild above may have replaced the actions.
    const QList<QAction *> entries = customSoundFontEntries();
    if (historySf2Count > 1)
        MenuItem11->setTitle(kCustomSeveral);
    else if (!entries.isEmpty())
        MenuItem11->setTitle(kCustomSingle + asMenuText(entries.first()->data().toString()));
}

void TForm1::chooseBuiltInSoundFont(const QString &fileName, QAction *item, const QString &label)
{
    if (configFound)
        saveSf2List();
    loadHistorySf2 = 1;
    // Comes before the marks and the label, so if it throws they still show the previous choice.
    ModifySF(fileName);
    // The submenu stays as it is, so the custom set stays one click away.
    MenuItem8->setChecked(item == MenuItem8);
    MenuItem9->setChecked(item == MenuItem9);
    MenuItem11->menuAction()->setChecked(false);
    Label2->setText(label);
    MenuItem18->setChecked(false);
}

void TForm1::MenuItem8Click()
{
    chooseBuiltInSoundFont(kMicrosoftGs, MenuItem8, QStringLiteral("MSGS"));
}

void TForm1::MenuItem9Click()
{
    chooseBuiltInSoundFont(kTimGm, MenuItem9, QStringLiteral("TimGM"));
}

void TForm1::MenuItem10Click()
{
    const QString name =
        dialogs().openFile(this, QStringLiteral("Open SoundFont File"), QStringLiteral("SoundFont (*.sf2)"));
    // An empty name fails this test too and changes nothing. Only these two spellings pass;
    // "Piano.Sf2" is ignored.
    const QString ending = name.right(4);
    if (ending != QLatin1String(".sf2") && ending != QLatin1String(".SF2"))
        return;
    ModifySF(name);
    MenuItem8->setChecked(false);
    MenuItem9->setChecked(false);
    MenuItem11->menuAction()->setChecked(true);
    MenuItem11->menuAction()->setEnabled(true);
    MenuItem18->setChecked(false);
    // Needs the file ModifySF has just written. For a single SoundFont it does not enable the
    // submenu, hence the explicit call above.
    ReflashListFormCfg();
}

// Rereads the configuration file only if the Advanced dialog was opened since the last time. The
// flag is cleared last, so a read that throws is tried again at the next opening.
void TForm1::MenuItem11Click()
{
    if (!advancedEdited)
        return;
    ClearCusSf2List();
    ReflashListFormCfg();
    advancedEdited = false;
}

void TForm1::checkSoundFontsBeforeRendering()
{
    QStringList paths;
    try {
        paths = readSoundFontPaths(m_options.programDir.rendererConfig());
    } catch (const FileError &) {
        return; // the renderer reports a configuration file it cannot read
    }
    const SoundFontProblems problems =
        findSoundFontProblems(paths, m_options.programDir.path(), m_options.systemRendererConfig);
    // Kept even when no box is shown, so that showSoundFontNotices can repeat the problems in the
    // console.
    m_soundFontNotices = soundFontProblemLines(problems);
    // Told once per choice: again only when the SoundFonts or the problem change.
    const QStringList choice = paths + soundFontProblemLines(problems);
    if (!problems.any() || choice == m_warnedSoundFontChoice) {
        // Forgetting the choice once all is well means that the same problem, if it comes back
        // later, is told again.
        if (!problems.any())
            m_warnedSoundFontChoice.clear();
        return;
    }
    m_warnedSoundFontChoice = choice;
    dialogs().message(this, soundFontProblemMessage(problems));
}

void TForm1::showSoundFontNotices()
{
    if (!m_soundFontNotices.isEmpty())
        Memo1->appendPlainText(m_soundFontNotices.join(QLatin1Char('\n')));
}

void TForm1::MenuItem18Click()
{
    // Makes MenuItem11Click reload the submenu the next time it runs, since the dialog may have
    // changed the configuration file.
    advancedEdited = true;
    MenuItem8->setChecked(false);
    MenuItem9->setChecked(false);
    MenuItem11->menuAction()->setChecked(false);
    if (!Form2)
        createOtherWindows();
    // Shown beside the main window, which stays usable; not brought forward.
    Form2->setAttribute(Qt::WA_ShowWithoutActivating);
    Form2->show();
}
