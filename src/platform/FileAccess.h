#pragma once

#include <QString>

// What this user may do with a file, as the system decides it for them (their
// user and groups, the file's mode): reading the permission bits alone would
// miss root, groups and access control lists. The names are taken as Qt gives
// them (QFile::encodeName).

// True when `path` is a regular file (or a link to one) that this user may run.
bool isExecutableFile(const QString &path);

// True when `path` is a directory in which this user may create, rename and
// remove files.
bool isWritableDirectory(const QString &path);
