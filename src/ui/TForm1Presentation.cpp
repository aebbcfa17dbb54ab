// What the main window looks like: the interface language, the colour
// skins, the glass frame, the help text and the About window.
#include "ui/TForm1.h"
#include "ui/ConsolePanel.h"
#include "ui/PlaylistPanel.h"

#include "ui/Dialogs.h"
#include "settings/PlayerSettings.h"
#include "ui/Captions.h"
#include "ui/GlassFrame.h"
#include "ui/HelpText.h"
#include "ui/SkinPainter.h"
#include "ui/TForm3.h"
#include "ui/ChannelView.h"
#include "ui/LiveControlStrip.h"
#include "ui/PositionBar.h"
#include "ui/Widgets.h"

#include <QAbstractButton>
#include <QAction>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>

namespace {

// A null control, as when a table row names nothing in this window, fails all three casts and is
// passed over. So is a control of another kind, such as a label.
void setCaption(QObject *control, const QString &text)
{
    if (auto *menu = qobject_cast<QMenu *>(control))
        menu->setTitle(text);
    else if (auto *action = qobject_cast<QAction *>(control))
        action->setText(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->setText(text);
}

// The caption `control` shows as designed, in English: kept on it when the
// window has been made (`rememberDesignedCaptions`), before a command or a
// language has changed it; a control made later keeps the one it has when
// the language is first applied to it.
QString designedCaption(QObject *control)
{
    static const char *const kDesigned = "designedCaption";
    QVariant kept = control->property(kDesigned);
    if (!kept.isValid()) {
        if (auto *menu = qobject_cast<QMenu *>(control))
            kept = menu->title();
        else if (auto *action = qobject_cast<QAction *>(control))
            kept = action->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(control))
            kept = button->text();
        else
            kept = QString();
        control->setProperty(kDesigned, kept);
    }
    return kept.toString();
}

// Every caption a translation has switches with the language; the others
// stay as designed. Buttons take their captions through the window's state,
// which the commands change too; the menus take them directly.
void applyCaptions(QObject *window, WindowState &state, const Language &language)
{
    for (QObject *control : window->findChildren<QObject *>()) {
        const QString name = control->objectName();
        if (name.isEmpty())
            continue;
        const QString designed = designedCaption(control);
        if (designed.isEmpty() || !Language::anyTranslates(name, designed))
            continue;
        if (qobject_cast<QPushButton *>(control))
            state.setCaption(name, {designed});
        else
            setCaption(control, caption(name, designed, language));
    }
}

} // namespace

void TForm1::rememberDesignedCaptions()
{
    for (QObject *control : findChildren<QObject *>()) {
        if (!control->objectName().isEmpty())
            designedCaption(control);
    }
}

void TForm1::nameControlsForScreenReaders(const Language &language)
{
    // Controls whose text does not say what they are, or that have none.
    const QList<std::pair<QWidget *, const char *>> names{
        {Panel1, "Console"},
        {Memo1, "Console output"},
        {Channels, "Channels"},
        {Panel2, "Play List"},
        {ListBox1, "Play List entries"},
        {PositionSlider, "Position"},
        {ListBox2, "Play List paths"},
        {Panel2->ListFilter, "Filter the Play List"},
    };
    for (const auto &[control, english] : names)
        control->setAccessibleName(language.text("Accessible", QString::fromLatin1(english)));
    const QString channelHelp =
        language.text("Accessible",
                      QStringLiteral("Click a channel to mute it, Ctrl and click to solo it; or type its number, "
                                     "with Ctrl to solo. 0 hears every channel again."));
    Channels->setToolTip(channelHelp);
    Channels->setAccessibleDescription(channelHelp);
    m_liveStrip->showSpokenPosition(language);
}

void TForm1::showLanguage(const Language &language)
{
    language.showQtTextsInIt();
    nameControlsForScreenReaders(language);
    applyCaptions(this, *m_state, language);
    showConvertCaptions(language); // they name the chosen format
    showTempoKeyVolumeIn(language);
    Channels->showLanguage(language);
    Panel2->ListFilter->setPlaceholderText(language.text("ListFilter", QStringLiteral("Filter")));
    fitCaptionsOfLanguage(language);
}

void TForm1::language2chs()
{
    showLanguage(Language::chinese());
}

void TForm1::language2eng()
{
    showLanguage(Language::english());
}

void TForm1::MenuItem24Click()
{
    if (m_settings->values().languageCHS)
        return;
    // The captions are worded in the language the settings hold; the window
    // changes language also when the settings file cannot be written.
    const auto switched = qScopeGuard([this] { language2chs(); });
    m_settings->setLanguageCHS(true);
}

void TForm1::MenuItem23Click()
{
    if (!m_settings->values().languageCHS)
        return;
    const auto switched = qScopeGuard([this] { language2eng(); });
    m_settings->setLanguageCHS(false);
}

void TForm1::MenuItem29Click()
{
    applySkin(this, Skin::Default);
    m_skinChosen = QStringLiteral("default");
}

void TForm1::MenuItem21Click()
{
    applySkin(this, Skin::SillyXp);
    m_skinChosen = QStringLiteral("sillyxp");
}

void TForm1::MenuItem27Click()
{
    applySkin(this, Skin::NoctaDark);
    m_skinChosen = QStringLiteral("noctadark");
}

// Only the mark and the stored flag turn over here. The frame itself is applied by
// applyStartupLook, hence the restart.
void TForm1::MenuItem26Click()
{
    MenuItem26->setChecked(!MenuItem26->isChecked());
    m_settings->toggleUseAero();
    dialogs().information(this, QStringLiteral("Done.\nRestart this program to apply changes."));
}

void TForm1::applyStartupLook()
{
    if (!m_settings->values().useAero)
        return;
    m_settings->readGlassMargins();
    const std::array<int, 4> glassMargins = m_settings->glassMargins(); // left, right, bottom, top
    // The array holds bottom before top, but the call takes top first: margins {1, 2, 3, 4} are
    // passed as 1, 2, 4, 3.
    applyGlassFrame(this, glassMargins[0], glassMargins[1], glassMargins[3], glassMargins[2], 0xFF00FF);
}

void TForm1::MenuItem14Click()
{
    dialogs().message(this, helpText(shownLanguage()), helpCaption);
}

void TForm1::MenuItem15Click()
{
    if (!Form3)
        createOtherWindows();
    static_cast<TForm3 *>(Form3)->showLanguage(shownLanguage());
    Form3->show();
    Form3->raise();
    Form3->activateWindow();
}
