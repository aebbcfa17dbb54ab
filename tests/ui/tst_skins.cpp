/*
 * Checks the skins on two levels: as the lists that skinSettings returns, compared entry by entry,
 * and as the palettes that applySkin leaves on real widgets. SkinnedForm provides widgets under
 * the object names the skins address. For these, expectedColour turns a SkinColour into an actual
 * colour and verifyRole compares it with the widget's palette. The widget test finally skins a
 * second, new form and compares the palettes of the two, which exposes leftovers of earlier skins.
 */
#include "ui/SkinPainter.h"
#include "ui/Skins.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// The part of the main window that the skins recolour, plus a control they
// must leave alone.
struct SkinnedForm
{
    // Declared before the pointers because their initialisers use it as the parent. It owns the
    // child widgets and deletes them with itself; the pointers and the list only refer to them.
    QWidget form;
    QLabel *staticText1 = new QLabel(&form);
    QLabel *staticText2 = new QLabel(&form);
    QLabel *label1 = new QLabel(&form);
    QLabel *label2 = new QLabel(&form);
    QList<QPushButton *> skinnedButtons;
    QPushButton *playlistButton = new QPushButton(&form);

    SkinnedForm()
    {
        form.setObjectName("Form1");
        staticText1->setObjectName("StaticText1");
        staticText2->setObjectName("StaticText2");
        label1->setObjectName("Label1");
        label2->setObjectName("Label2");
        for (const char *name : {"Button1", "Button2", "Button3", "Button4"}) {
            skinnedButtons << new QPushButton(&form);
            skinnedButtons.last()->setObjectName(name);
        }
        // Only its name sets this button apart from the four skinned ones, so it shows that a skin
        // does not recolour buttons in general.
        playlistButton->setObjectName("Button5");
    }

    // The order is fixed, so the same index means the same control in two SkinnedForm objects. The
    // cast is needed for `form` alone: in a const method it is a const object, while the pointer
    // members still lead to non-const widgets.
    QList<QWidget *> all() const
    {
        QList<QWidget *> widgets{const_cast<QWidget *>(&form),
                                 staticText1,
                                 staticText2,
                                 label1,
                                 label2,
                                 playlistButton};
        for (QPushButton *button : skinnedButtons)
            widgets << button;
        return widgets;
    }
};

// ControlDefault depends on the widget's class and the colour group, as labels and buttons may
// have different defaults. The other three give one colour for all groups; SystemWindow is the
// application's Base colour.
QColor expectedColour(QWidget *widget, QPalette::ColorGroup group, QPalette::ColorRole role, SkinColour colour)
{
    switch (colour) {
    case SkinColour::ControlDefault:
        return QApplication::palette(widget).color(group, role);
    case SkinColour::SystemWindow:
        return QApplication::palette().color(QPalette::Base);
    case SkinColour::Black:
        return Qt::black;
    case SkinColour::White:
        return Qt::white;
    }
    return {};
}

// The colour in every colour group, so a window that loses focus keeps it.
void verifyRole(QWidget *widget, QPalette::ColorRole role, SkinColour colour)
{
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor expected = expectedColour(widget, group, role, colour);
        const QColor actual = widget->palette().color(group, role);
        // A failing QVERIFY2 returns from this helper only. The failure is recorded, but the
        // calling test carries on with its next check.
        QVERIFY2(actual == expected, qPrintable(QStringLiteral("%1 role %2 group %3: %4, expected %5")
                                                    .arg(widget->objectName())
                                                    .arg(role)
                                                    .arg(group)
                                                    .arg(actual.name(), expected.name())));
    }
}

// Compares what two entries address and leaves their colours out.
bool sameTarget(const SkinSetting &a, const SkinSetting &b)
{
    return a.control == b.control && a.property == b.property;
}

} // namespace

class SkinsTest : public QObject
{
    Q_OBJECT
private slots:
    void sillyXpDiffersFromDefaultOnlyInThreeBackgrounds()
    {
        const QList<SkinSetting> standard = skinSettings(Skin::Default);
        const QList<SkinSetting> sillyXp = skinSettings(Skin::SillyXp);
        // The loop indexes both lists with the same i, so their sizes must agree first.
        QCOMPARE(sillyXp.size(), standard.size());

        QStringList differing;
        for (qsizetype i = 0; i < standard.size(); ++i) {
            QVERIFY(sameTarget(standard[i], sillyXp[i]));
            if (standard[i].colour == sillyXp[i].colour)
                continue;
            // A difference is accepted only as a background that is SystemWindow in Default and
            // ControlDefault in Silly XP.
            QCOMPARE(standard[i].property, SkinSetting::Background);
            QCOMPARE(standard[i].colour, SkinColour::SystemWindow);
            QCOMPARE(sillyXp[i].colour, SkinColour::ControlDefault);
            differing << standard[i].control;
        }
        QCOMPARE(differing, (QStringList{"Form1", "StaticText1", "StaticText2"}));
    }

    void everySkinSetsTheSameElevenColours()
    {
        const QList<SkinSetting> standard = skinSettings(Skin::Default);
        // This agrees with the widgets checked in recoloursWidgets: 3 backgrounds, 4 label texts
        // and 4 button faces, 3 + 4 + 4 = 11. Since the skins share their targets, each one
        // overwrites everything the one before it set.
        QCOMPARE(standard.size(), 11);
        for (const Skin skin : {Skin::SillyXp, Skin::NoctaDark}) {
            const QList<SkinSetting> other = skinSettings(skin);
            QCOMPARE(other.size(), standard.size());
            for (qsizetype i = 0; i < standard.size(); ++i)
                QVERIFY(sameTarget(standard[i], other[i]));
        }
    }

    // A skin on real widgets: each group of controls shows the skin's colour,
    // whatever skin came before, and leaves nothing behind of the earlier one.
    void recoloursWidgets_data()
    {
        QTest::addColumn<QList<Skin>>("earlier");
        QTest::addColumn<Skin>("skin");
        QTest::addColumn<SkinColour>("background");
        QTest::addColumn<SkinColour>("text");
        QTest::addColumn<SkinColour>("buttonFace");

        const QList<Skin> none;
        const QList<Skin> nocta{Skin::NoctaDark};
        QTest::newRow("default") << none << Skin::Default << SkinColour::SystemWindow << SkinColour::ControlDefault
                                 << SkinColour::ControlDefault;
        QTest::newRow("silly xp") << none << Skin::SillyXp << SkinColour::ControlDefault << SkinColour::ControlDefault
                                  << SkinColour::ControlDefault;
        QTest::newRow("nocta dark") << none << Skin::NoctaDark << SkinColour::Black << SkinColour::White
                                    << SkinColour::Black;
        // From here on the rows begin with other skins, yet expect the same colours as the row
        // above for the same final skin.
        QTest::newRow("nocta dark, then default") << nocta << Skin::Default << SkinColour::SystemWindow
                                                  << SkinColour::ControlDefault << SkinColour::ControlDefault;
        QTest::newRow("nocta dark, then silly xp") << nocta << Skin::SillyXp << SkinColour::ControlDefault
                                                   << SkinColour::ControlDefault << SkinColour::ControlDefault;
        QTest::newRow("silly xp, default, then nocta dark")
            << QList<Skin>{Skin::SillyXp, Skin::Default} << Skin::NoctaDark << SkinColour::Black << SkinColour::White
            << SkinColour::Black;
    }
    void recoloursWidgets()
    {
        QFETCH(QList<Skin>, earlier);
        QFETCH(Skin, skin);
        QFETCH(SkinColour, background);
        QFETCH(SkinColour, text);
        QFETCH(SkinColour, buttonFace);

        SkinnedForm window;
        for (const Skin earlierSkin : earlier)
            applySkin(&window.form, earlierSkin);
        applySkin(&window.form, skin);

        // The casts give the braced list a single element type, which the loop needs to deduce it.
        for (QWidget *filled :
             {&window.form, static_cast<QWidget *>(window.staticText1), static_cast<QWidget *>(window.staticText2)}) {
            verifyRole(filled, QPalette::Window, background);
            // A child label paints its Window colour only when autoFillBackground is on; the
            // palette alone would change nothing on screen.
            QVERIFY(filled->autoFillBackground());
        }
        for (QWidget *labelled : {window.staticText1, window.staticText2, window.label1, window.label2})
            verifyRole(labelled, QPalette::WindowText, text);
        for (QPushButton *button : window.skinnedButtons)
            verifyRole(button, QPalette::Button, buttonFace);

        // The labels' backgrounds and the other buttons are not the skin's.
        QVERIFY(!window.label1->autoFillBackground());
        verifyRole(window.playlistButton, QPalette::Button, SkinColour::ControlDefault);

        // verifyRole looks at one role at a time. Comparing whole palettes with a form that only
        // ever had the final skin also catches a role that an earlier skin set and this one did
        // not.
        SkinnedForm fresh;
        applySkin(&fresh.form, skin);
        const QList<QWidget *> reskinned = window.all();
        const QList<QWidget *> freshlySkinned = fresh.all();
        for (qsizetype i = 0; i < reskinned.size(); ++i)
            QVERIFY2(reskinned[i]->palette() == freshlySkinned[i]->palette(), qPrintable(reskinned[i]->objectName()));
    }
};

QTEST_MAIN(SkinsTest)
#include "tst_skins.moc"
