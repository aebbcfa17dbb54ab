#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// One running instance per user: the first instance listens on a local
// socket; a later one connects, asks it to come to the front, and gives way.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    explicit SingleInstance(const QString &name, QObject *parent = nullptr);

    // True when another instance answered and was asked to show itself.
    // Otherwise this instance starts listening and becomes the running one.
    bool askRunningInstanceToShow();

signals:
    void showRequested();

private:
    void listen();

    QString m_name;
    QLocalServer *m_server = nullptr;
};

// The instance name for the current user.
QString defaultInstanceName();
