#include "ui/ChannelView.h"

#include <QImage>
#include <QScreen>
#include <QtTest>

namespace {

ChannelLevels::Reading struckOn(int channel, int notes = 1)
{
    ChannelLevels::Reading reading;
    reading.struck[channel] = notes;
    reading.programs[channel] = 48;
    return reading;
}

// The share of a channel's row drawn in the highlight colour.
double highlightShare(ChannelView &view, int channel)
{
    const QImage picture = view.grab().toImage();
    const QColor highlight = view.palette().color(QPalette::Highlight);
    const QRect row = view.rowOf(channel);
    int drawn = 0;
    for (int x = row.left(); x <= row.right(); ++x)
        for (int y = row.top(); y <= row.bottom(); ++y)
            drawn += picture.pixelColor(x, y) == highlight;
    return double(drawn) / (row.width() * row.height());
}

} // namespace

// The picture of the channels: bars lifted by notes, sinking when still.
class ChannelViewTest : public QObject
{
    Q_OBJECT
private slots:
    void liftsAndSinksLevels()
    {
        ChannelLevels levels;
        QVERIFY(levels.advance(struckOn(9, 2)));
        QCOMPARE(levels.level(9), 1.0);
        QCOMPARE(levels.level(0), 0.0);
        QCOMPARE(levels.program(9), 48);

        ChannelLevels::Reading held;
        held.sounding[0] = true;
        for (int frame = 0; frame < 100; ++frame)
            QVERIFY(levels.advance(held));
        QVERIFY(levels.level(0) > 0.0);
        QCOMPARE(levels.level(9), 0.0);

        // Released, everything falls to nothing within a second.
        int frames = 0;
        while (levels.advance({}) && frames < 1000)
            ++frames;
        QVERIFY(frames <= ChannelLevels::kFramesPerSecond);
        QCOMPARE(levels.level(0), 0.0);
    }

    // Frames run while the bars move and stop when all is still: no wake-ups
    // while nothing plays.
    void drawsOnlyWhileSomethingMoves()
    {
        // A note struck on channel 3 and held until `held` is cleared, so the
        // bar stands however slowly the frames are looked at.
        bool held = true;
        ChannelLevels::Reading next = struckOn(3);
        ChannelView view([&next, &held] {
            ChannelLevels::Reading reading = std::exchange(next, ChannelLevels::Reading{});
            reading.sounding[3] = held;
            return reading;
        });
        view.resize(320, 320);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.wake();
        QTRY_VERIFY(highlightShare(view, 3) > 0.1);
        QCOMPARE(highlightShare(view, 4), 0.0);
        QVERIFY(view.isDrawing());
        held = false;
        QTRY_VERIFY_WITH_TIMEOUT(!view.isDrawing(), 30000);
        QCOMPARE(highlightShare(view, 3), 0.0);
    }

    // Each frame repaints only what moved: what is on screen after rises,
    // falls and a change of program is what a whole repaint draws.
    void framesLeaveWhatAWholePaintDraws()
    {
        QList<ChannelLevels::Reading> script;
        script << struckOn(0, 2) << struckOn(5) << ChannelLevels::Reading{} << struckOn(15, 3);
        script.last().programs[15] = 7;
        ChannelView view([&script] { return script.isEmpty() ? ChannelLevels::Reading{} : script.takeFirst(); });
        view.resize(333, 150); // columns of uneven widths
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.wake();
        for (int look = 0; look < 4; ++look) {
            QTest::qWait(70);
            // What the last frame asked for reaches the screen, and no frame comes between the two pictures.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
            const QImage onScreen =
                view.screen()->grabWindow(view.winId()).toImage().convertToFormat(QImage::Format_RGB32);
            const QImage whole = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
            QCOMPARE(onScreen.size(), whole.size());
            QVERIFY2(onScreen == whole, qPrintable(QStringLiteral("look %1").arg(look)));
        }
    }

    // A channel's number typed: what the view asks for, in order ("m3" mute
    // channel 3, "s3" solo it, "all" every channel), as the user counts.
    void typedNumbersAskForChannels_data()
    {
        QTest::addColumn<QString>("keys"); // digits; ^ holds Ctrl with the next one
        QTest::addColumn<QStringList>("asked");
        QTest::newRow("a single digit") << "3" << QStringList{"m3"};
        QTest::newRow("one and six") << "16" << QStringList{"m16"};
        QTest::newRow("ten") << "10" << QStringList{"m10"};
        QTest::newRow("a one alone, in time") << "1" << QStringList{"m1"};
        QTest::newRow("one, then a digit past six") << "17" << QStringList{"m1", "m7"};
        QTest::newRow("one, one, one") << "111" << QStringList{"m11", "m1"};
        QTest::newRow("solo by Ctrl on the first digit") << "^12^5" << QStringList{"s12", "s5"};
        QTest::newRow("zero hears all") << "20" << QStringList{"m2", "all"};
    }
    void typedNumbersAskForChannels()
    {
        QFETCH(QString, keys);
        QFETCH(QStringList, asked);
        ChannelView view([] { return ChannelLevels::Reading{}; });
        QStringList heard;
        connect(&view, &ChannelView::muteAsked, [&](int channel) { heard << QStringLiteral("m%1").arg(channel + 1); });
        connect(&view, &ChannelView::soloAsked, [&](int channel) { heard << QStringLiteral("s%1").arg(channel + 1); });
        connect(&view, &ChannelView::everyChannelAsked, [&] { heard << QStringLiteral("all"); });
        Qt::KeyboardModifiers held = Qt::NoModifier;
        for (const QChar key : keys) {
            if (key == u'^') {
                held = Qt::ControlModifier;
                continue;
            }
            QTest::keyClick(&view, Qt::Key(Qt::Key_0 + key.digitValue()), std::exchange(held, Qt::NoModifier));
        }
        QTRY_COMPARE_WITH_TIMEOUT(heard, asked, 10000);
        QTest::qWait(TypedChannel::kWaitForSecondDigitMs + 100);
        QCOMPARE(heard, asked);
    }
};

QTEST_MAIN(ChannelViewTest)
#include "tst_channelview.moc"
