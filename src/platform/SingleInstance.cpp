#include "platform/SingleInstance.h"

#include "platform/FileNames.h"
#include "platform/HandOverMessage.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr int kConnectTimeoutMs = 500;
// A peer that has not sent its whole message by then never will.
constexpr int kPeerTimeoutMs = 2000;
const QString kSocketName = QStringLiteral("velquint.socket");
// Connections the system holds until they are taken, and peers read at once:
// a hand-over takes a moment, so a few are plenty; more are refused.
constexpr int kPendingPeers = 16;
constexpr int kMostPeersAtOnce = 32;
constexpr int kRetryAcceptMs = 100;

// The socket's other end runs as this user: root could have made the name
// even in a private directory, and no one else's process is trusted.
bool peerIsThisUser(const QLocalSocket &socket)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return false;
    return credentials.uid == getuid();
}
} // namespace

SingleInstance::SingleInstance(const QString &socketPath, QObject *parent)
    : QObject(parent)
    , m_socketPath(socketPath)
{
}

bool SingleInstance::handOver(const QString &file)
{
    if (m_socketPath.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(kConnectTimeoutMs)) {
        // Nobody answers: a name left by an instance that crashed, a plain
        // file, or nothing at all. This instance takes the name.
        listen();
        return false;
    }
    if (!peerIsThisUser(socket))
        return false; // someone else's socket: neither trusted nor removed
    socket.write(HandOver::encode(encodeFileName(file)));
    if (!socket.waitForBytesWritten(kConnectTimeoutMs) && socket.bytesToWrite() > 0) {
        listen();
        return false;
    }
    socket.disconnectFromServer();
    return true;
}

SingleInstance::~SingleInstance()
{
    if (m_listening < 0)
        return;
    ::close(m_listening);
    ::unlink(QFile::encodeName(m_socketPath).constData());
    if (m_spare >= 0)
        ::close(m_spare);
}

void SingleInstance::listen()
{
    const QByteArray name = QFile::encodeName(m_socketPath);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    if (size_t(name.size()) >= sizeof address.sun_path)
        return; // too long for a socket name: this instance runs on its own
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listening < 0)
        return;
    ::unlink(name.constData());
    // Only this user may connect (the directory is private as well).
    const mode_t savedMask = ::umask(077);
    const bool bound = ::bind(listening, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::umask(savedMask);
    if (!bound || ::listen(listening, kPendingPeers) != 0) {
        ::close(listening);
        return;
    }
    m_listening = listening;
    m_spare = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    m_pending = new QSocketNotifier(m_listening, QSocketNotifier::Read, this);
    connect(m_pending, &QSocketNotifier::activated, this, &SingleInstance::acceptPending);
}

void SingleInstance::acceptPending()
{
    for (;;) {
        const int peer = ::accept4(m_listening, nullptr, nullptr, SOCK_CLOEXEC);
        if (peer >= 0) {
            if (m_peers >= kMostPeersAtOnce) {
                ::close(peer); // a flood of connections: the ones beyond are refused
                continue;
            }
            auto *socket = new QLocalSocket(this);
            if (!socket->setSocketDescriptor(peer)) {
                ::close(peer);
                delete socket;
                continue;
            }
            readFrom(socket);
            continue;
        }
        if (errno == EINTR || errno == ECONNABORTED)
            continue;
        if (errno == EMFILE || errno == ENFILE)
            refuseOne();
        return; // nothing pending now (EAGAIN), or refused: the socket goes on listening
    }
}

void SingleInstance::refuseOne()
{
    // No descriptor is left to take the peer: the spare one makes room for a
    // moment, so the peer is taken and closed rather than left waiting, which
    // would wake this again and again.
    if (m_spare >= 0) {
        ::close(m_spare);
        const int peer = ::accept4(m_listening, nullptr, nullptr, SOCK_CLOEXEC);
        if (peer >= 0)
            ::close(peer);
        m_spare = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        return;
    }
    // Not even that: listen again a little later.
    m_pending->setEnabled(false);
    QTimer::singleShot(kRetryAcceptMs, this, [this] {
        m_spare = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        m_pending->setEnabled(true);
    });
}

void SingleInstance::readFrom(QLocalSocket *peer)
{
    ++m_peers;
    connect(peer, &QObject::destroyed, this, [this] { --m_peers; });
    connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
    QTimer::singleShot(kPeerTimeoutMs, peer, [peer] { peer->abort(); });
    auto received = std::make_shared<QByteArray>();
    connect(peer, &QLocalSocket::readyRead, peer, [this, peer, received] {
        received->append(peer->readAll());
        const HandOver::Decoded message = HandOver::decode(*received);
        if (message.status == HandOver::Status::Incomplete)
            return;
        peer->abort();
        if (message.status == HandOver::Status::Malformed)
            return;
        const QString file = decodeFileName(message.path);
        QMetaObject::invokeMethod(
            this, [this, file] { emit handedOver(file); }, Qt::QueuedConnection);
    });
}

bool isPrivateDirectory(const QString &path)
{
    struct stat status = {};
    if (!QDir::isAbsolutePath(path) || lstat(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    return S_ISDIR(status.st_mode) && status.st_uid == getuid() && (status.st_mode & 077) == 0;
}

QString privateRuntimeDirectory(const QString &runtimeDir, const QString &tempDir)
{
    if (isPrivateDirectory(runtimeDir))
        return runtimeDir;
    const QString ownDir = QDir(tempDir).filePath(QStringLiteral("velquint-runtime-%1").arg(getuid()));
    // Fails when the name is taken; whoever took it, the check below decides.
    mkdir(QFile::encodeName(ownDir).constData(), 0700);
    if (isPrivateDirectory(ownDir))
        return ownDir;
    return {};
}

QString privateRuntimeDirectory()
{
    return privateRuntimeDirectory(qEnvironmentVariable("XDG_RUNTIME_DIR"), QDir::tempPath());
}

QString instanceSocketPath(const QString &runtimeDir, const QString &tempDir)
{
    const QString directory = privateRuntimeDirectory(runtimeDir, tempDir);
    return directory.isEmpty() ? QString() : QDir(directory).filePath(kSocketName);
}

QString defaultInstanceName()
{
    return instanceSocketPath(qEnvironmentVariable("XDG_RUNTIME_DIR"), QDir::tempPath());
}
