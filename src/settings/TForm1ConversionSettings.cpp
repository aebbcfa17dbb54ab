// The conversion settings: the format conversions write (Options > Convert
// to) and how many run side by side in Convert this List (Options >
// Conversions at once). Each is stored in playerConfig.ini once the user
// chooses it, after the keys the file already holds.
#include "app/TForm1.h"

#include "platform/HandlerGuard.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QPushButton>
#include <QThread>

using namespace SettingsKeys;

namespace {

// The floor of 1 gives the loop in createConversionMenus at least one entry and
// conversionsAtOnceWithin an upper bound of at least 1.
int coreCount()
{
    return qMax(QThread::idealThreadCount(), 1);
}

// The new menu belongs to `parent`. Two menus inserted before the same action stand in the order
// of the calls, so "Convert to" comes above "Conversions at once".
QMenu *exclusiveSubMenu(QMenu *parent, QAction *before, const char *name, const QString &title)
{
    auto *menu = new QMenu(title, parent);
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name) + QLatin1String("Action"));
    parent->insertMenu(before, menu);
    // The group is a child of the menu because exclusiveItem finds it there with findChild.
    new QActionGroup(menu); // one mark at a time
    return menu;
}

// Works only on a menu from exclusiveSubMenu, since the group lookup gives null on a menu without
// one. `value` is what markItemHolding later compares, so both must be given the same type, such
// as the int of a format.
QAction *exclusiveItem(QMenu *menu, const QString &text, const QVariant &value)
{
    QAction *item = menu->addAction(text);
    item->setCheckable(true);
    item->setData(value);
    menu->findChild<QActionGroup *>()->addAction(item);
    return item;
}

// setChecked emits toggled but not triggered, so marking an item does not run the handler that
// saves a choice. A value that no item holds leaves the whole menu unmarked.
void markItemHolding(QMenu *menu, const QVariant &value)
{
    for (QAction *item : menu->actions())
        item->setChecked(item->data() == value);
}

} // namespace

void TForm1::createConversionMenus()
{
    // Both go before Debug, the last entry of the Options menu.
    ConvertToMenu = exclusiveSubMenu(MenuItem19, MenuItem28, "ConvertToMenu", QStringLiteral("Convert to"));
    for (const ConvertFormatInfo &info : convertFormats()) {
        QAction *item = exclusiveItem(ConvertToMenu, info.menuText, int(info.format));
        // The handler runs after this loop has ended, so it captures a copy of the format and not
        // the loop's reference.
        const ConvertFormat format = info.format;
        connect(item, &QAction::triggered, this,
                [this, format] { runGuarded(this, [&] { chooseConvertFormat(format); }); });
    }
    ConversionsAtOnceMenu =
        exclusiveSubMenu(MenuItem19, MenuItem28, "ConversionsAtOnceMenu", QStringLiteral("Conversions at once"));
    // With four cores this makes the items "1" to "4", each carrying its number as data.
    for (int count = 1; count <= coreCount(); ++count) {
        QAction *item = exclusiveItem(ConversionsAtOnceMenu, QString::number(count), count);
        connect(item, &QAction::triggered, this,
                [this, count] { runGuarded(this, [&] { chooseConversionsAtOnce(count); }); });
    }
    // The captions stay as designed until start-up knows the language.
    markItemHolding(ConvertToMenu, int(conversionSettings.format));
    markItemHolding(ConversionsAtOnceMenu, conversionSettings.atOnce);
}

// Needs the menus and settingsFile to exist and languageCHS to be read already, because the
// captions set at the end depend on it. That is why readStartupSettings calls it last.
void TForm1::readConversionSettings()
{
    conversionSettings.format = convertFormatFromSetting(
        settingsFile->readText(kConfig, kConvertTo, convertFormatInfo(ConvertFormat::Wav).settingValue));
    conversionSettings.atOnce =
        conversionsAtOnceWithin(settingsFile->readInteger(kConfig, kConversionsAtOnce, 1), coreCount());
    showConversionSettings();
}

// updateInit comes before the write: it reloads the file and stores the general switches, so in a
// file that lacks them those keys land ahead of this one. The write after it is a second save of
// its own.
void TForm1::chooseConvertFormat(ConvertFormat format)
{
    conversionSettings.format = format;
    showConversionSettings();
    updateInit();
    settingsFile->writeText(kConfig, kConvertTo, convertFormatInfo(format).settingValue);
}

void TForm1::chooseConversionsAtOnce(int count)
{
    // The limited number is what gets marked and stored, so the menu and the file agree even if
    // `count` was out of range.
    conversionSettings.atOnce = conversionsAtOnceWithin(count, coreCount());
    showConversionSettings();
    updateInit();
    settingsFile->writeInteger(kConfig, kConversionsAtOnce, conversionSettings.atOnce);
}

void TForm1::showConversionSettings()
{
    markItemHolding(ConvertToMenu, int(conversionSettings.format));
    markItemHolding(ConversionsAtOnceMenu, conversionSettings.atOnce);
    showConvertCaptions(languageCHS);
}

// English has one caption for both the button and the menu item, while Chinese has a separate text
// for each.
void TForm1::showConvertCaptions(bool chinese)
{
    const ConvertFormatInfo &info = convertFormatInfo(conversionSettings.format);
    Button3->setText(chinese ? info.chineseButton : info.english);
    MenuItem12->setText(chinese ? info.chineseMenu : info.english);
}
