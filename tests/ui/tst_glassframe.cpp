/*
 * Calls applyGlassFrame on a plain top-level widget while desktopCompositorRuns() reports false
 * and checks that background, palette and surface format are left alone, once for each of three
 * sets of margins.
 */
#include "platform/gui/DesktopCompositor.h"
#include "ui/GlassFrame.h"

#include <QWidget>
#include <QtTest>

// Without a compositor the glass frame must leave the window exactly as
// designed and say nothing. The tests run on the offscreen platform, which
// has none.
class GlassFrameTest : public QObject
{
    Q_OBJECT
private slots:
    void changesNothingWithoutCompositor_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("bottom");
        QTest::newRow("whole window") << -1 << -1 << -1 << -1;
        QTest::newRow("no frame") << 0 << 0 << 0 << 0;
        QTest::newRow("strips") << 8 << 8 << 30 << 8;
    }
    void changesNothingWithoutCompositor()
    {
        QFETCH(int, left);
        QFETCH(int, right);
        QFETCH(int, top);
        QFETCH(int, bottom);
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
        QVERIFY(!desktopCompositorRuns());

        QWidget window;
        const QPalette designed = window.palette();
        applyGlassFrame(&window, left, right, top, bottom, qRgb(0xFF, 0x00, 0xFF));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QVERIFY(!window.testAttribute(Qt::WA_TranslucentBackground));
        // Qt raises WA_SetPalette when a widget is given palette entries of its own, so this
        // catches colours set explicitly to the values they already had, which the comparison
        // below would let through.
        QVERIFY(!window.testAttribute(Qt::WA_SetPalette));
        QCOMPARE(window.palette(), designed);
        // windowHandle() is null until the native window has been created, so this check has to
        // come after show().
        QVERIFY(!window.windowHandle()->format().hasAlpha());
    }
};

QTEST_MAIN(GlassFrameTest)
#include "tst_glassframe.moc"
