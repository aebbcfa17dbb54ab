#include "platform/SingleInstance.h"

#include "platform/FileNames.h"
#include "platform/HandOverMessage.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <memory>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr int kConnectTimeoutMs = 500;
// A peer that has not sent its whole message by then never will.
constexpr int kPeerTimeoutMs = 2000;
const QString kSocketName = QStringLiteral("velquint.socket");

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

void SingleInstance::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(m_socketPath);
    if (!m_server->listen(m_socketPath))
        return;
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *peer = m_server->nextPendingConnection())
            readFrom(peer);
    });
}

void SingleInstance::readFrom(QLocalSocket *peer)
{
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

QString instanceSocketPath(const QString &runtimeDir, const QString &tempDir)
{
    if (isPrivateDirectory(runtimeDir))
        return QDir(runtimeDir).filePath(kSocketName);
    const QString ownDir = QDir(tempDir).filePath(QStringLiteral("velquint-runtime-%1").arg(getuid()));
    // Fails when the name is taken; whoever took it, the check below decides.
    mkdir(QFile::encodeName(ownDir).constData(), 0700);
    if (isPrivateDirectory(ownDir))
        return QDir(ownDir).filePath(kSocketName);
    return {};
}

QString defaultInstanceName()
{
    return instanceSocketPath(qEnvironmentVariable("XDG_RUNTIME_DIR"), QDir::tempPath());
}
