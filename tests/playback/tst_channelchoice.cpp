/*
 * Replays mute and solo clicks on a ChannelChoice and checks the renderer arguments and the
 * silent-channel text that result. Each data row builds its choice through after(), and the test
 * function then compares that row with what the choice reports. The last test toggles one choice
 * step by step instead, with 0-based channels.
 */
#include "playback/ChannelChoice.h"

#include <QtTest>

// QTest::addColumn and QFETCH need the type known to Qt's meta-type system; the macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(ChannelChoice)

namespace {

struct Click
{
    bool solo;
    int channel; // 1-based, as the user counts
};

ChannelChoice after(std::initializer_list<Click> clicks)
{
    ChannelChoice choice;
    // Clicks count from 1, the toggles from 0: channel 3 is passed as 2.
    for (const Click &click : clicks)
        click.solo ? choice.toggleSolo(click.channel - 1) : choice.toggleMute(click.channel - 1);
    return choice;
}

constexpr bool kMute = false;
constexpr bool kSolo = true;

} // namespace

// Which channels are heard, and what the renderer is told of it.
class ChannelChoiceTest : public QObject
{
    Q_OBJECT
private slots:
    void tellsTheRendererWhatIsHeard_data()
    {
        QTest::addColumn<ChannelChoice>("choice");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("silent");
        QTest::newRow("nothing chosen") << after({}) << QStringList{} << "";
        QTest::newRow("one muted") << after({{kMute, 3}}) << QStringList{"-Q", "3"} << "3";
        // Clicked as 10, then 2, yet expected in ascending order, in both texts.
        QTest::newRow("two muted") << after({{kMute, 10}, {kMute, 2}}) << QStringList{"-Q", "2,10"} << "2, 10";
        QTest::newRow("muted twice is heard") << after({{kMute, 3}, {kMute, 3}}) << QStringList{} << "";
        QTest::newRow("one soloed") << after({{kSolo, 3}}) << QStringList{"-Q", "0,-3"}
                                    << "1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16";
        QTest::newRow("a solo outweighs a mute")
            << after({{kMute, 3}, {kSolo, 3}, {kSolo, 5}}) << QStringList{"-Q", "0,-3,-5"}
            << "1, 2, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16";
        QTest::newRow("solo undone, the mute is back")
            << after({{kMute, 3}, {kSolo, 5}, {kSolo, 5}}) << QStringList{"-Q", "3"} << "3";
        // These arrive as -1 and 16, just outside 0 to 15.
        QTest::newRow("out of range changes nothing") << after({{kMute, 0}, {kSolo, 17}}) << QStringList{} << "";
    }
    void tellsTheRendererWhatIsHeard()
    {
        QFETCH(ChannelChoice, choice);
        QFETCH(QStringList, options);
        QFETCH(QString, silent);
        QCOMPARE(choice.rendererOptions(), options);
        QCOMPARE(choice.silentChannels(), silent);
        // A choice counts as everything exactly when it gives the renderer no options.
        QCOMPARE(choice.isEverything(), options.isEmpty());
    }

    // More than half muted: still the muted ones, so that a file's channels
    // beyond the sixteenth keep sounding; all muted: none heard.
    void manyMutedStayMutes()
    {
        ChannelChoice choice;
        for (int channel = 0; channel < 15; ++channel)
            choice.toggleMute(channel);
        QCOMPARE(choice.rendererOptions(), (QStringList{"-Q", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15"}));
        choice.toggleMute(15);
        // Only the number of arguments is fixed here, not how all-muted is spelled.
        QCOMPARE(choice.rendererOptions().size(), 2);
        QVERIFY(!choice.isHeard(15));
        choice.clear();
        QVERIFY(choice.isEverything() && choice.isHeard(15));
    }
};

QTEST_GUILESS_MAIN(ChannelChoiceTest)
#include "tst_channelchoice.moc"
