#pragma once

#include <QtGlobal>

// A pseudo-terminal in raw mode, for a child's standard output. Programs
// started later inherit neither side, unless it is made their standard output
// (see ChildProcess.h).
class PseudoTerminal
{
public:
    // What readNow() returns once the child's side is closed everywhere (the
    // child has ended), or reading fails.
    static constexpr qsizetype kClosed = -1;

    PseudoTerminal() = default;
    ~PseudoTerminal(); // closes both sides
    PseudoTerminal(const PseudoTerminal &) = delete;
    PseudoTerminal &operator=(const PseudoTerminal &) = delete;

    // Opens both sides, once; false when the system gives none.
    bool open();

    // Our side, which reads without waiting (for a QSocketNotifier); -1 when
    // none is open.
    int ourSide() const { return m_ours; }

    // The child's side; -1 when none is open, or once it is closed.
    int childSide() const { return m_childs; }

    // Closes the child's side here, once the child holds its own.
    void closeChildSide();

    // Reads into `buffer` what is there now, at most `size` bytes, and returns
    // how many; 0 when nothing is there yet, kClosed when nothing will come.
    qsizetype readNow(char *buffer, qsizetype size);

private:
    int m_ours = -1;
    int m_childs = -1;
};
