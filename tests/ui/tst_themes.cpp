// The main window under other desktop fonts and palettes.
#include "ui/Widgets.h"
#include "common/Controls.h"
#include "common/ProgramDir.h"
#include "ui/LayoutScale.h"
#include "ui/PanelColours.h"

#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QtTest>

#include <optional>

namespace {

// Whether the button's caption fits inside the room its frame leaves.
bool captionFits(QPushButton *button)
{
    // initFrom copies the general state, such as rectangle and font metrics. Text and icon belong
    // to the button's own option and must be added, because a style may use them when it works out
    // the contents rectangle.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    // With TextShowMnemonic the '&' that marks a shortcut is not measured, so "&Play" is as wide
    // as "Play".
    QSize caption = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
    // The icon stands beside the caption and takes its share of the width.
    if (!button->icon().isNull())
        caption.rwidth() += button->iconSize().width();
    return caption.width() <= room.width() && caption.height() <= room.height();
}

// Changes the size of the application font for as long as it lives. The destructor puts the saved
// font back even when a failed check leaves the test early, so the next row starts from the
// original font.
class DesktopFont
{
public:
    explicit DesktopFont(int pointSize)
        : m_saved(QApplication::font())
    {
        QFont font = m_saved;
        font.setPointSize(pointSize);
        QApplication::setFont(font);
    }
    ~DesktopFont() { QApplication::setFont(m_saved); }

private:
    QFont m_saved;
};

// The desktop's dark palette, for as long as it lives.
class DarkDesktop
{
public:
    DarkDesktop()
        : m_saved(QApplication::palette())
    {
        // This constructor derives the remaining roles from the one colour given. Base and the
        // text roles are then set explicitly; setColor without a group covers Active, Inactive and
        // Disabled alike.
        QPalette dark(QColor(0x35, 0x35, 0x35));
        dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
        dark.setColor(QPalette::Text, Qt::white);
        dark.setColor(QPalette::WindowText, Qt::white);
        dark.setColor(QPalette::ButtonText, Qt::white);
        QApplication::setPalette(dark);
    }
    ~DarkDesktop() { QApplication::setPalette(m_saved); }

private:
    QPalette m_saved;
};

// How well the text of `text` stands out in a picture of the window: the
// contrast of its most contrasting pixel with the commonest colour (the
// background), inside the control's frame.
double drawnTextContrast(const QImage &picture, QWidget *window, QWidget *text)
{
    // The picture shows the whole window, so the control's position is mapped to window
    // coordinates. Trimming 3 pixels on each side leaves 94 by 14 of a 100 by 20 label. The
    // coordinates serve directly as pixel positions, which requires a picture with a device pixel
    // ratio of 1.
    const QRect area = QRect(text->mapTo(window, QPoint(0, 0)), text->size()).adjusted(3, 3, -3, -3);
    QHash<QRgb, int> counts;
    // bottom() and right() of a QRect are the last row and column inside it, hence <= in both
    // loops.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[picture.pixel(x, y)];
    }
    QRgb background = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        // value() gives 0 for a colour that was not counted, so the starting value of `background`
        // loses to the first real entry.
        if (it.value() > counts.value(background))
            background = it.key();
    }
    // A colour has a ratio of 1.0 with itself, so an area where no text was drawn gives 1.0 and
    // fails the limit of 3.0 in everyTextReadsUnderEverySkin.
    double best = 1.0;
    // Smoothed glyph edges are mixtures of text and background. The largest ratio comes from the
    // most solid pixels and so stands for the text colour.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, contrastRatio(QColor(background), QColor(it.key())));
    return best;
}

} // namespace

class ThemesTest : public QObject
{
    Q_OBJECT
private slots:
    void layoutScaleFitsTheWidestCaption_data()
    {
        QTest::addColumn<QList<LayoutScale::Fit>>("fits");
        QTest::addColumn<double>("atLeast");
        QTest::addColumn<double>("atMost");
        // Each Fit is the size needed followed by the room there is. Captions with room to spare
        // must not shrink the layout, so the factor stays at 1.0.
        QTest::newRow("all fit") << QList<LayoutScale::Fit>{{{120, 14}, {120, 15}}, {{50, 10}, {80, 20}}} << 1.0 << 1.0;
        // 132 needed in a room of 120 gives 132 / 120 = 1.1. The upper limit leaves a little space
        // for rounding up, but none for a wasteful factor.
        QTest::newRow("one too wide") << QList<LayoutScale::Fit>{{{132, 14}, {120, 15}}, {{50, 10}, {80, 20}}} << 1.1
                                      << 1.12;
        // Here the height decides: 30 / 15 = 2.0, although the width would fit.
        QTest::newRow("one too high") << QList<LayoutScale::Fit>{{{100, 30}, {120, 15}}} << 2.0 << 2.02;
        // A width of 0 in a room of 0 must not influence the factor; 18 in 18 alone gives 1.0.
        QTest::newRow("only heights count") << QList<LayoutScale::Fit>{{{0, 18}, {0, 18}}} << 1.0 << 1.0;
    }
    void layoutScaleFitsTheWidestCaption()
    {
        QFETCH(QList<LayoutScale::Fit>, fits);
        QFETCH(double, atLeast);
        QFETCH(double, atMost);
        const LayoutScale scale = LayoutScale::fitting(fits);
        QVERIFY2(scale.factor() >= atLeast && scale.factor() <= atMost, qPrintable(QString::number(scale.factor())));
        // Converting to the scaled layout and back must return the very same length in spite of
        // whole pixels. With a factor of 1.1, for example, 19 becomes 20.9 before any rounding.
        for (const int length : {0, 1, 19, 155, 256, 430, 778})
            QCOMPARE(scale.designed(scale.scaled(length)), length);
    }

    // With a larger font the menu bar takes the room it needs, every menu
    // shows in it, the window grows by the difference and no caption, in
    // either language, is cut off.
    void largerFontsFit_data()
    {
        QTest::addColumn<int>("pointSize");
        QTest::newRow("9 points") << 9;
        QTest::newRow("12 points") << 12;
        QTest::newRow("16 points") << 16;
        QTest::newRow("24 points") << 24;
    }
    void largerFontsFit()
    {
        QFETCH(int, pointSize);
        // Set before the window is built, so the window starts with this font. Being declared
        // first, it is also destroyed last, after the window has gone.
        DesktopFont font(pointSize);
        ProgramDir dir;
        auto window = dir.startWindow();
        window->BitBtn1Click(); // the playlist panel open
        window->show();
        QMenuBar *bar = window->menuBar();
        QVERIFY(bar->height() >= bar->sizeHint().height());
        for (const char *name : {"MenuItem1", "MenuItem7", "MenuItem19", "MenuItem13"}) {
            // The bar holds a menu through its menuAction(), so that action's geometry is the
            // place of the title.
            const QMenu *shown = menu(window, name);
            QVERIFY2(bar->rect().contains(bar->actionGeometry(shown->menuAction())), qPrintable(shown->title()));
        }
        // The layout may settle only once events have been processed, so this polls instead of
        // comparing once.
        QTRY_COMPARE(window->centralWidget()->y(), bar->height());
        for (const bool chinese : {false, true}) {
            chinese ? window->language2chs() : window->language2eng();
            // findChildren does not look at visibility, so hidden buttons are measured too. The
            // captions are checked after each switch because their lengths differ between the
            // languages.
            for (QPushButton *button : window->findChildren<QPushButton *>())
                QVERIFY2(captionFits(button), qPrintable(button->text()));
        }
        // Pixel positions are fixed only at the size the layout was designed for; with larger
        // fonts they may move, and only the fit counts.
        if (pointSize <= 9) { // the usual font: exactly as designed
            QCOMPARE(window->height(), 430);
            QCOMPARE(button(window, "Button5")->geometry(), QRect(4, 232, 124, 19));
        }
    }

    // Under a dark palette the panels turn dark with light text, and the
    // Default skin keeps the window's text readable.
    void aDarkPaletteReadsWell()
    {
        const QPalette saved = QApplication::palette();
        QPalette dark(QColor(0x35, 0x35, 0x35));
        dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
        dark.setColor(QPalette::Text, Qt::white);
        dark.setColor(QPalette::WindowText, Qt::white);
        dark.setColor(QPalette::ButtonText, Qt::white);
        QApplication::setPalette(dark);
        {
            // The inner block ends the window's life before the saved palette is set again below.
            ProgramDir dir;
            auto window = dir.startWindow();
            window->MenuItem29Click();
            for (const char *name : {"Panel1", "Panel2"}) {
                const QPalette colours = panel(window, name)->palette();
                // lightness() runs from 0 to 255, so this asks for the darker half.
                QVERIFY(colours.color(QPalette::Window).lightness() < 128);
                QVERIFY(contrastRatio(colours.color(QPalette::Window), colours.color(QPalette::WindowText)) >= 4.5);
            }
            // The Default skin takes the window background from the desktop's Base, 0x20 grey
            // here, and label text from the default palette, white here. Text and background must
            // both follow the desktop for the pair to be readable.
            const QColor background = window->palette().color(QPalette::Window);
            for (QLabel *text : {label(window, "Label1"), label(window, "StaticText1")})
                QVERIFY(contrastRatio(background, text->palette().color(QPalette::WindowText)) >= 4.5);
        }
        QApplication::setPalette(saved);
    }

    // Under every style installed (adwaita-qt6's among them) the menu bar
    // shows every title, in both languages, whichever the window started in:
    // the Chinese captions' font has taller lines than the English ones, and
    // a window that started in English makes room for them when they are
    // shown, its controls keeping their place under the bar.
    void everyMenuTitleShowsUnderEachStyle_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("startsInChinese");
        for (const QString &style : QStyleFactory::keys()) {
            QTest::addRow("%s, started in Chinese", qPrintable(style)) << style << true;
            QTest::addRow("%s, started in English", qPrintable(style)) << style << false;
        }
    }
    void everyMenuTitleShowsUnderEachStyle()
    {
        QFETCH(QString, style);
        QFETCH(bool, startsInChinese);
        const QString saved = QApplication::style()->name();
        QApplication::setStyle(style);
        {
            ProgramDir dir;
            if (!startsInChinese)
                dir.writeFile("playerConfig.ini", "[Config]\r\nlanguageCHS=0\r\n");
            auto window = dir.startWindow(); // Chinese at the first start
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            QMenuBar *bar = window->menuBar();
            const int clientHeight = window->height() - bar->height();
            for (const bool chinese : {!startsInChinese, startsInChinese, !startsInChinese}) {
                chinese ? window->language2chs() : window->language2eng();
                for (const char *name : {"MenuItem1", "MenuItem7", "MenuItem19", "MenuItem13"}) {
                    const QRect title = bar->actionGeometry(menu(window, name)->menuAction());
                    QVERIFY2(!title.isEmpty() && bar->rect().contains(title), qPrintable(menu(window, name)->title()));
                }
                QTRY_COMPARE(window->centralWidget()->y(), bar->height());
                QCOMPARE(window->height() - bar->height(), clientHeight);
            }
        }
        QApplication::setStyle(saved);
    }

    // Every text the window shows stands out from what lies under it, as
    // drawn: under each skin, with the glass on or off, on a light or a dark
    // desktop.
    void everyTextReadsUnderEverySkin_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<bool>("glass");
        QTest::addColumn<bool>("darkDesktop");
        for (const char *skin : {"Default", "Silly XP", "Nocta Dark"}) {
            for (const bool glass : {false, true}) {
                for (const bool darkDesktop : {false, true}) {
                    QTest::addRow("%s, glass %s, %s desktop", skin, glass ? "on" : "off",
                                  darkDesktop ? "dark" : "light")
                        << QString(skin) << glass << darkDesktop;
                }
            }
        }
    }
    void everyTextReadsUnderEverySkin()
    {
        QFETCH(QString, skin);
        QFETCH(bool, glass);
        QFETCH(bool, darkDesktop);
        std::optional<DarkDesktop> dark;
        if (darkDesktop)
            dark.emplace();
        ProgramDir dir;
        dir.writeFile("playerConfig.ini", glass ? "[Config]\r\nuseAero=1\r\n" : "[Config]\r\nuseAero=0\r\n");
        auto window = dir.startWindow();
        if (skin == "Default")
            window->MenuItem29Click();
        else if (skin == "Silly XP")
            window->MenuItem21Click();
        else
            window->MenuItem27Click();
        label(window, "PositionText")->setText(QStringLiteral("00:18 / 00:04"));
        label(window, "ProgressText")->setText(QStringLiteral("Entry 4 of 20: 43%, 12%"));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QImage picture = window->grab().toImage();
        for (const char *name : {"StaticText1", "StaticText2", "Label1", "Label2", "PositionText", "ProgressText"}) {
            const double contrast = drawnTextContrast(picture, window.get(), label(window, name));
            QVERIFY2(contrast >= 3.0, qPrintable(QStringLiteral("%1: %2").arg(name).arg(contrast)));
        }
        // While a piece plays: its tempo, key and volume, and the lyric line
        // in the place of the conversions' progress.
        label(window, "ProgressText")->clear();
        for (const auto &[name, text] : {std::pair{"TempoKeyVolumeText", "Tempo 112%  Key -1  Vol 114%"},
                                         std::pair{"LyricText", "Twinkle, twinkle, little star"}}) {
            label(window, name)->setText(QString::fromUtf8(text));
            label(window, name)->show();
        }
        const QImage playing = window->grab().toImage();
        for (const char *name : {"TempoKeyVolumeText", "LyricText"}) {
            const double contrast = drawnTextContrast(playing, window.get(), label(window, name));
            QVERIFY2(contrast >= 3.0, qPrintable(QStringLiteral("%1: %2").arg(name).arg(contrast)));
        }
    }

    void lightPanelsKeepTheirDesignedColours()
    {
        // Almost black, but not quite, so the last check can tell the desktop's text colour being
        // passed through from a fixed black.
        const QColor desktopText(0x10, 0x10, 0x10);
        QCOMPARE(panelColours(kConsolePanelColour, false, desktopText).background, QColor(0xA6, 0xCA, 0xF0));
        QCOMPARE(panelColours(kPlaylistPanelColour, false, desktopText).background, QColor(0x00, 0x80, 0x80));
        QCOMPARE(panelColours(kPlaylistPanelColour, false, desktopText).text, desktopText);
    }
};

QTEST_MAIN(ThemesTest)
#include "tst_themes.moc"
