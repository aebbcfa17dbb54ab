#include "platform/DirectoryListing.h"

#include <cerrno>

#include <dirent.h>
#include <sys/stat.h>

namespace {

DIR *asDir(void *stream)
{
    return static_cast<DIR *>(stream);
}

DirectoryListing::Failure failureOf(int error)
{
    if (error == ENAMETOOLONG)
        return DirectoryListing::Failure::NameTooLong;
    if (error == ENOENT || error == ENOTDIR)
        return DirectoryListing::Failure::Gone;
    return DirectoryListing::Failure::Unreadable;
}

} // namespace

DirectoryListing::DirectoryListing(const QByteArray &directory)
    : m_directory(directory)
    , m_stream(opendir(directory.constData()))
{
    if (!m_stream)
        m_failure = failureOf(errno);
}

DirectoryListing::~DirectoryListing()
{
    if (m_stream)
        closedir(asDir(m_stream));
}

std::optional<FileIdentity> DirectoryListing::identity() const
{
    struct stat status;
    if (!m_stream || fstat(dirfd(asDir(m_stream)), &status) != 0)
        return std::nullopt;
    return FileIdentity{quint64(status.st_dev), quint64(status.st_ino)};
}

const char *DirectoryListing::nextName()
{
    m_entry = m_stream ? readdir(asDir(m_stream)) : nullptr;
    return m_entry ? m_entry->d_name : nullptr;
}

// The entry's type comes with it on most file systems; only a symbolic link,
// or a file system that does not tell, needs a look at the target.
bool DirectoryListing::lastIsDirectory() const
{
    if (m_entry->d_type == DT_DIR)
        return true;
    if (m_entry->d_type != DT_LNK && m_entry->d_type != DT_UNKNOWN)
        return false;
    const QByteArray path = m_directory + m_entry->d_name;
    struct stat status; // follows a symbolic link to what it names
    return stat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}
