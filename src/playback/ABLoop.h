#pragma once

#include <optional>

// A stretch of the piece heard again and again: from point A, when the
// position reaches point B, back to A. Points are whole seconds, as the
// renderer tells the position.
class ABLoop
{
public:
    // A at `seconds`; a B at or before it no longer holds.
    void setA(int seconds)
    {
        m_a = seconds;
        if (m_b && *m_b <= seconds)
            m_b.reset();
    }
    // B at `seconds`, which must lie after A: false, nothing changed, otherwise.
    bool setB(int seconds)
    {
        if (!m_a || seconds <= *m_a)
            return false;
        m_b = seconds;
        return true;
    }
    void clear() { *this = {}; }

    std::optional<int> a() const { return m_a; }
    std::optional<int> b() const { return m_b; }
    bool isSet() const { return m_a.has_value(); }
    bool loops() const { return m_a && m_b; }

    // Where to go from `position`: back to A once B is reached.
    std::optional<int> jumpFrom(int position) const
    {
        if (loops() && position >= *m_b)
            return m_a;
        return std::nullopt;
    }

    bool operator==(const ABLoop &) const = default;

private:
    std::optional<int> m_a;
    std::optional<int> m_b;
};
