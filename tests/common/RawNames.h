#pragma once

#include <QByteArray>
#include <QList>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Folders for files whose names are not UTF-8, made and written through the
// names' own bytes. QTemporaryDir cannot remove such names, so the folders
// made here are removed with all they hold at the end of the scope.
class RawNames
{
public:
    RawNames() = default;
    RawNames(const RawNames &) = delete;
    RawNames &operator=(const RawNames &) = delete;
    ~RawNames()
    {
        for (auto folder = m_folders.rbegin(); folder != m_folders.rend(); ++folder)
            removeTree(*folder);
    }

    bool makeFolder(const QByteArray &path)
    {
        if (::mkdir(path.constData(), 0755) != 0)
            return false;
        m_folders << path;
        return true;
    }

    static bool writeFile(const QByteArray &path, const QByteArray &bytes = {})
    {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0)
            return false;
        const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
        return ::close(fd) == 0 && written;
    }

private:
    static void removeTree(const QByteArray &path)
    {
        if (DIR *dir = ::opendir(path.constData())) {
            while (const dirent *entry = ::readdir(dir)) {
                const QByteArray name(entry->d_name);
                if (name == "." || name == "..")
                    continue;
                if (entry->d_type == DT_DIR)
                    removeTree(path + '/' + name);
                else
                    ::unlink((path + '/' + name).constData());
            }
            ::closedir(dir);
        }
        ::rmdir(path.constData());
    }

    QList<QByteArray> m_folders;
};
