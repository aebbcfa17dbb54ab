#include "playlist/PlayOrder.h"

#include <algorithm>
#include <numeric>

PlayOrder::PlayOrder(bool repeat, bool shuffle, quint32 seed)
    : m_repeat(repeat)
    , m_shuffle(shuffle)
    , m_random(seed)
{
}

void PlayOrder::start(int first, int count)
{
    if (m_shuffle)
        dealRound(count, first);
}

std::optional<int> PlayOrder::next(int current, int count)
{
    if (count <= 0)
        return std::nullopt;
    if (!m_shuffle) {
        if (current + 1 < count)
            return current + 1;
        return m_repeat ? std::optional<int>(0) : std::nullopt;
    }
    // Entries added or removed meanwhile: the round's indices mean other
    // entries now, so a new round is dealt.
    if (count != m_roundCount)
        dealRound(count, current);
    if (m_round.empty()) {
        if (!m_repeat)
            return std::nullopt;
        dealRound(count, -1);
        // The entry just heard does not come straight again.
        if (m_round.size() > 1 && m_round.back() == current)
            std::swap(m_round.back(), m_round.front());
    }
    const int chosen = m_round.back();
    m_round.pop_back();
    return chosen;
}

void PlayOrder::dealRound(int count, int skipped)
{
    m_roundCount = count;
    m_round.resize(std::max(count, 0));
    std::iota(m_round.begin(), m_round.end(), 0);
    std::erase(m_round, skipped);
    // Fisher-Yates with the order's own generator, so a seed repeats it.
    for (std::size_t i = m_round.size(); i > 1; --i)
        std::swap(m_round[i - 1], m_round[m_random.bounded(quint32(i))]);
}
