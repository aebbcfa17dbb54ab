#include "playlist/PlayOrder.h"

#include <QtTest>

#include <set>

namespace {

// The entries an order plays, from `first`, at most `most` of them.
QList<int> played(PlayOrder &order, int first, int count, int most)
{
    QList<int> entries{first};
    order.start(first, count);
    while (entries.size() < most) {
        const std::optional<int> next = order.next(entries.last(), count);
        if (!next)
            break;
        entries << *next;
    }
    return entries;
}

} // namespace

// The order Play this List takes when it repeats or shuffles.
class PlayOrderTest : public QObject
{
    Q_OBJECT
private slots:
    void inOrder_data()
    {
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("entries");
        QTest::newRow("to the end") << false << 1 << 3 << QList<int>{1, 2};
        QTest::newRow("round again") << true << 1 << 3 << QList<int>{1, 2, 0, 1, 2, 0, 1};
        QTest::newRow("one entry, repeated") << true << 0 << 1 << QList<int>{0, 0, 0, 0, 0, 0, 0};
    }
    void inOrder()
    {
        QFETCH(bool, repeat);
        QFETCH(int, first);
        QFETCH(int, count);
        QFETCH(QList<int>, entries);
        PlayOrder order(repeat, false);
        QCOMPARE(played(order, first, count, 7), entries);
        QCOMPARE(order.next(0, 0), std::nullopt); // an emptied list is over
    }

    // Over many seeds: every entry once a round, the first round from the
    // entry chosen, no entry twice in a row across rounds, and the order
    // differs from seed to seed.
    void shuffledRounds()
    {
        constexpr int kCount = 6;
        std::set<QList<int>> orders;
        for (quint32 seed = 1; seed <= 200; ++seed) {
            PlayOrder once(false, true, seed);
            const QList<int> round = played(once, 4, kCount, 100);
            QCOMPARE(round.size(), kCount);
            QCOMPARE(round.first(), 4);
            QCOMPARE(std::set<int>(round.begin(), round.end()).size(), std::size_t(kCount));
            orders.insert(round);

            PlayOrder repeated(true, true, seed);
            const QList<int> rounds = played(repeated, 0, kCount, 5 * kCount);
            for (int start = 0; start < rounds.size(); start += kCount) {
                const QList<int> each = rounds.mid(start, kCount);
                QCOMPARE(std::set<int>(each.begin(), each.end()).size(), std::size_t(kCount));
            }
            for (int i = 1; i < rounds.size(); ++i)
                QVERIFY2(rounds[i] != rounds[i - 1], qPrintable(QString::number(seed)));
        }
        QVERIFY(orders.size() > 60); // of the 120 orders of the five after the first
        PlayOrder a(true, true, 7), b(true, true, 7);
        QCOMPARE(played(a, 0, kCount, 20), played(b, 0, kCount, 20));
    }

    // Entries removed during a round: a new round over what is there, never
    // an index beyond the list.
    void aListThatShrinks()
    {
        PlayOrder order(false, true, 3);
        order.start(0, 10);
        std::set<int> seen{0};
        for (std::optional<int> next = order.next(0, 4); next; next = order.next(*next, 4)) {
            QVERIFY(*next >= 0 && *next < 4);
            QVERIFY(seen.insert(*next).second);
        }
        QCOMPARE(seen.size(), std::size_t(4));
    }
};

QTEST_GUILESS_MAIN(PlayOrderTest)
#include "tst_playorder.moc"
