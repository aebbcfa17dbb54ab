#pragma once

#include <QString>

// Whether this process may run the file at `path`: a regular file (or a link
// to one) with the right to execute it.
bool isExecutableFile(const QString &path);

// Whether this process may create files in the directory `path`.
bool isWritableDirectory(const QString &path);
