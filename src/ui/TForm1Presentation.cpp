// What the main window looks like: the interface language, the colour
// skins, the glass frame, the help text and the About window.
#include "app/TForm1.h"

#include "platform/Dialogs.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"
#include "ui/Captions.h"
#include "ui/GlassFrame.h"
#include "ui/HelpText.h"
#include "ui/SkinPainter.h"
#include "ui/TForm3.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>

namespace {

void setCaption(QObject *control, const QString &text)
{
    if (auto *menu = qobject_cast<QMenu *>(control))
        menu->setTitle(text);
    else if (auto *action = qobject_cast<QAction *>(control))
        action->setText(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->setText(text);
}

void applyCaptions(QObject *window, bool chinese)
{
    for (const CaptionRow &row : captionTable())
        setCaption(window->findChild<QObject *>(row.control), chinese ? row.chinese : row.english);
}

} // namespace

void TForm1::language2chs()
{
    applyCaptions(this, true);
    showConvertCaptions(true); // they name the chosen format
}

void TForm1::language2eng()
{
    applyCaptions(this, false);
    showConvertCaptions(false);
}

void TForm1::MenuItem24Click()
{
    if (languageCHS)
        return;
    language2chs();
    languageCHS = true;
    updateInit();
}

void TForm1::MenuItem23Click()
{
    if (!languageCHS)
        return;
    language2eng();
    languageCHS = false;
    updateInit();
}

void TForm1::MenuItem29Click()
{
    applySkin(this, Skin::Default);
}

void TForm1::MenuItem21Click()
{
    applySkin(this, Skin::SillyXp);
}

void TForm1::MenuItem27Click()
{
    applySkin(this, Skin::NoctaDark);
}

void TForm1::MenuItem26Click()
{
    MenuItem26->setChecked(!MenuItem26->isChecked());
    useAero = !useAero;
    updateInit();
    dialogs().information(this, QStringLiteral("Done.\nRestart this program to apply changes."));
}

void TForm1::applyStartupLook()
{
    if (!useAero)
        return;
    using namespace SettingsKeys;
    glassMargins = {settingsFile->readInteger(kAero, kLeftWidth, -1), settingsFile->readInteger(kAero, kRightWidth, -1),
                    settingsFile->readInteger(kAero, kBottomHeight, -1),
                    settingsFile->readInteger(kAero, kTopHeight, -1)};
    applyGlassFrame(this, glassMargins[0], glassMargins[1], glassMargins[3], glassMargins[2], 0xFF00FF);
}

void TForm1::MenuItem14Click()
{
    dialogs().message(this, helpText(languageCHS), helpCaption);
}

void TForm1::MenuItem15Click()
{
    if (!Form3)
        createOtherWindows();
    Form3->show();
    Form3->raise();
    Form3->activateWindow();
}
