/*
 * Makes a raw pseudo-terminal pair and reads our side without waiting; closeChildSide() has to
 * follow once the child holds its copy, because readNow() sees no end while any copy is open.
 */
#include "platform/PseudoTerminal.h"

#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {
void setFlags(int fd, bool nonBlocking)
{
    ::fcntl(fd, F_SETFD, ::fcntl(fd, F_GETFD) | FD_CLOEXEC);
    if (nonBlocking)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}
} // namespace

PseudoTerminal::~PseudoTerminal()
{
    closeChildSide();
    if (m_ours >= 0)
        ::close(m_ours);
}

bool PseudoTerminal::open()
{
    // Raw: no "\r" added to each line end, nothing echoed.
    termios mode{};
    ::cfmakeraw(&mode);
    int ours = -1, theirs = -1;
    if (::openpty(&ours, &theirs, nullptr, &mode, nullptr) != 0)
        return false;
    setFlags(ours, true);
    // Stays blocking, so a child that outruns the reader waits in write() instead of getting
    // EAGAIN.
    setFlags(theirs, false);
    m_ours = ours;
    m_childs = theirs;
    return true;
}

void PseudoTerminal::closeChildSide()
{
    if (m_childs >= 0)
        ::close(m_childs);
    m_childs = -1;
}

qsizetype PseudoTerminal::readNow(char *buffer, qsizetype size)
{
    for (;;) {
        const ssize_t got = ::read(m_ours, buffer, size_t(size));
        if (got > 0)
            return got;
        if (got < 0 && errno == EINTR)
            continue;
        // Linux reports EIO once the last copy of the child's side closes, which gives kClosed
        // here.
        return got < 0 && errno == EAGAIN ? 0 : kClosed;
    }
}
