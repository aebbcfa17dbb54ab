// The main window's settings: the File-menu switches, resetting the file,
// and the conversion settings (Options > Convert to, Options > Conversions
// at once).
#include "ui/TForm1.h"

#include "ui/Dialogs.h"
#include "ui/HandlerGuard.h"
#include "playback/RendererSession.h"
#include "settings/PlayerSettings.h"
#include "ui/Captions.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>

namespace {

QMenu *exclusiveSubMenu(QMenu *parent, QAction *before, const char *name, const QString &title)
{
    auto *menu = new QMenu(title, parent);
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name) + QLatin1String("Action"));
    parent->insertMenu(before, menu);
    new QActionGroup(menu); // one mark at a time
    return menu;
}

QAction *exclusiveItem(QMenu *menu, const QString &text, const QVariant &value)
{
    QAction *item = menu->addAction(text);
    item->setCheckable(true);
    item->setData(value);
    menu->findChild<QActionGroup *>()->addAction(item);
    return item;
}

void markItemHolding(QMenu *menu, const QVariant &value)
{
    for (QAction *item : menu->actions())
        item->setChecked(item->data() == value);
}

} // namespace

void TForm1::showSettings()
{
    const PlayerSettingValues &values = m_settings->values();
    MenuItem5->setChecked(values.autoPlayDrop);
    MenuItem17->setChecked(values.autoRepeat);
    MenuItem26->setChecked(values.useAero);
    MenuItemKeepTempoKeyVolume->setChecked(values.keepTempoKeyVolume);
    MenuItemRepeatList->setChecked(values.repeatList);
    MenuItemShuffleList->setChecked(values.shuffleList);
    MenuItemRememberSession->setChecked(values.rememberSession);
    m_session->setKeepAdjustments(values.keepTempoKeyVolume);
    showConversionSettings();
}

void TForm1::MenuItem5Click()
{
    const bool on = !MenuItem5->isChecked();
    MenuItem5->setChecked(on);
    m_settings->setAutoPlayDrop(on);
}

void TForm1::MenuItem17Click()
{
    // The mark and the flag each turn over from their own value: they part
    // when Stop has taken the mark away and left the flag.
    m_session->setRepeatMarked(!m_session->repeatMarked());
    m_settings->toggleAutoRepeat();
}

void TForm1::MenuItem20Click()
{
    if (m_settings->removeFile())
        dialogs().message(this, QStringLiteral(
                                    "playerConfig.ini cleared successful!\nRestart this program to apply changes."));
    else
        dialogs().message(this, QStringLiteral("Player config file not found."));
}

void TForm1::createConversionMenus()
{
    // Both go before Debug, the last entry of the Options menu.
    ConvertToMenu = exclusiveSubMenu(MenuItem19, MenuItem28, "ConvertToMenu", QStringLiteral("&Convert to"));
    for (const ConvertFormatInfo &info : convertFormats()) {
        QAction *item = exclusiveItem(ConvertToMenu,
                                      withAccessKey(info.menuText, info.menuText.front(), Language::english()),
                                      int(info.format));
        item->setObjectName(QStringLiteral("ConvertTo-") + info.settingValue); // its captions are found by it
        const ConvertFormat format = info.format;
        connect(item, &QAction::triggered, this,
                [this, format] { runGuarded(this, [&] { chooseConvertFormat(format); }); });
    }
    ConversionsAtOnceMenu =
        exclusiveSubMenu(MenuItem19, MenuItem28, "ConversionsAtOnceMenu", QStringLiteral("Co&nversions at once"));
    for (int count = 1; count <= PlayerSettings::mostConversionsAtOnce(); ++count) {
        // The first nine are reached by their digit, the ones after by a
        // letter: on a machine of many cores there are more than nine.
        const QString number = QString::number(count);
        const QString text = count <= 9 ? QLatin1Char('&') + number
                                        : number + QStringLiteral("(&") + QChar(u'A' + (count - 10) % 26) + u')';
        QAction *item = exclusiveItem(ConversionsAtOnceMenu, text, count);
        connect(item, &QAction::triggered, this,
                [this, count] { runGuarded(this, [&] { chooseConversionsAtOnce(count); }); });
    }
    // The captions stay as designed until start-up knows the language.
    markItemHolding(ConvertToMenu, int(m_settings->values().convertFormat));
    markItemHolding(ConversionsAtOnceMenu, m_settings->values().conversionsAtOnce);
}

// The choice shows even when the settings file cannot take it: it holds for
// this run.
void TForm1::chooseConvertFormat(ConvertFormat format)
{
    const auto shown = qScopeGuard([this] { showConversionSettings(); });
    m_settings->chooseConvertFormat(format);
}

void TForm1::chooseConversionsAtOnce(int count)
{
    const auto shown = qScopeGuard([this] { showConversionSettings(); });
    m_settings->chooseConversionsAtOnce(count);
}

void TForm1::showConversionSettings()
{
    markItemHolding(ConvertToMenu, int(m_settings->values().convertFormat));
    markItemHolding(ConversionsAtOnceMenu, m_settings->values().conversionsAtOnce);
    showConvertCaptions(shownLanguage());
}

void TForm1::showConvertCaptions(const Language &language)
{
    const ConvertFormatInfo &info = convertFormatInfo(m_settings->values().convertFormat);
    m_state->setCaption(QStringLiteral("Button3"), {info.english});
    MenuItem12->setText(
        withAccessKey(caption(MenuItem12->objectName(), info.english, language), QLatin1Char('c'), language));
}
