#pragma once

#include <QObject>
#include <QString>

class QLocalSocket;
class QSocketNotifier;

// One running instance per user: the first instance listens on a local
// socket; a later one connects, hands over its command-line file (or only
// asks the running one to come to the front), and gives way.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // An empty `socketPath` means no safe place was found: this instance
    // runs on its own, neither asking nor listening.
    explicit SingleInstance(const QString &socketPath, QObject *parent = nullptr);
    ~SingleInstance() override; // the listening socket's name is removed

    // True when a running instance of this user took `file` (an absolute
    // path; empty to ask only for the window). Otherwise this instance starts
    // listening and becomes the running one.
    bool handOver(const QString &file);

signals:
    // In the running instance: a later start handed over `file` (empty when
    // it had none). Delivered from the event loop, never from inside the
    // socket's own signal, so a receiver may wait and play.
    void handedOver(const QString &file);

private:
    void listen();
    void acceptPending();
    void refuseOne();
    void readFrom(QLocalSocket *peer);

    QString m_socketPath;
    // The listening socket is the program's own, not a QLocalServer: that one
    // closes for good, name and all, on the first failed accept() (as when
    // the program has all the files it may open), and a second start would
    // then open a second window.
    int m_listening = -1;
    int m_spare = -1; // a descriptor given up for a moment to refuse a peer when none is left
    QSocketNotifier *m_pending = nullptr;
    int m_peers = 0; // peers being read now
};

// True when `path` is a directory itself (not a link to one) that belongs to
// this user and that no one else may enter: only the user can make names there.
bool isPrivateDirectory(const QString &path);

// A directory only this user can make names in: `runtimeDir`
// ($XDG_RUNTIME_DIR) when it is private, else a private directory of the
// user's own under `tempDir`, made when missing. Empty when neither is.
QString privateRuntimeDirectory(const QString &runtimeDir, const QString &tempDir);
QString privateRuntimeDirectory(); // for the current user and environment

// Where this user's instance socket lives: in `runtimeDir` ($XDG_RUNTIME_DIR)
// when it is private, else in a private directory of the user's own under
// `tempDir`, made when missing. Empty when neither is private.
QString instanceSocketPath(const QString &runtimeDir, const QString &tempDir);

// The instance socket for the current user and environment.
QString defaultInstanceName();
