#pragma once

#include <QRandomGenerator>

#include <optional>
#include <vector>

// The order Play this List goes through the entries when the list repeats
// or is shuffled. In order, the next entry is the one after the entry
// selected now (the user may have clicked another meanwhile), and after the
// last comes the first again when the list repeats. Shuffled, each round
// plays every entry once in a new random order, starting from the entry the
// batch started on; a repeated round never begins with the entry that ended
// the one before.
class PlayOrder
{
public:
    PlayOrder(bool repeat, bool shuffle, quint32 seed = QRandomGenerator::global()->generate());

    bool repeats() const { return m_repeat; }
    bool shuffles() const { return m_shuffle; }

    // The batch starts on `first` of a list of `count` entries.
    void start(int first, int count);
    // The entry after `current` (the selection now) in a list of `count`
    // entries: none when the list is over.
    std::optional<int> next(int current, int count);

private:
    // The entries of a new round but `skipped`, shuffled.
    void dealRound(int count, int skipped);

    bool m_repeat;
    bool m_shuffle;
    QRandomGenerator m_random;
    std::vector<int> m_round; // the entries still to play this round, the next last
    int m_roundCount = 0;     // the list's size when the round was dealt
};
