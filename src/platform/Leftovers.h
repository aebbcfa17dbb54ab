#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

// Removes files that an earlier run left behind when it was killed: in
// `folder`, the regular files (never a link) whose names `isLeftover` accepts,
// that belong to this user, were last changed before `changedBeforeSecs`
// (seconds since 1970), and that no process of this user named `heldOpenBy`
// has open, so a file still being written stays. Returns how many it removed.
int removeLeftoverFiles(const QString &folder, const std::function<bool(QByteArrayView name)> &isLeftover,
                        qint64 changedBeforeSecs, const QByteArray &heldOpenBy);
