#pragma once

#include <QString>
#include <stdexcept>

// A failed read or write of one of the program's own files. The text names the
// file and says what went wrong; the handler guard shows it in a message box.
class FileError : public std::runtime_error
{
public:
    explicit FileError(const QString &message)
        : std::runtime_error(message.toStdString())
    {
    }
    QString text() const { return QString::fromStdString(what()); }
};
