/*
 * Keeps files and folders to their owner with POSIX mode bits. A new folder or file is created
 * owner-only and the mode is set again explicitly. An existing file goes to KeepToOwner, which
 * clears the group and other bits.
 */
#include "platform/PrivateFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// These are the group and other read, write and execute bits; any one of them set lets someone
// besides the owner reach the path.
constexpr mode_t kOthersBits = S_IRWXG | S_IRWXO;

}  // namespace

Privacy KeepToOwner(const char* szPath)
{
    struct stat info {};
    if (szPath == nullptr || stat(szPath, &info) != 0)
        return Privacy::Failed;
    if ((info.st_mode & kOthersBits) == 0)
        return Privacy::Private;
    // The mask 07700 keeps the setuid, setgid and sticky bits and the owner's bits, so 0664
    // becomes 0600.
    return chmod(szPath, info.st_mode & 07700) == 0 ? Privacy::Tightened : Privacy::Failed;
}

bool CreatePrivateFolder(const char* szPath)
{
    if (szPath == nullptr) {
        errno = EINVAL;
        return false;
    }
    if (mkdir(szPath, S_IRWXU) != 0) {
        struct stat info {};
        if (errno != EEXIST || stat(szPath, &info) != 0)
            return false;
        errno = ENOTDIR;
        return S_ISDIR(info.st_mode);
    }
    // The umask may have taken more than asked for; the owner needs all of it.
    return chmod(szPath, S_IRWXU) == 0;
}

Privacy MakePrivateFile(const char* szPath)
{
    if (szPath == nullptr) {
        errno = EINVAL;
        return Privacy::Failed;
    }
    // O_EXCL makes creating the file and checking that it exists a single step, so an existing
    // file is never truncated.
    const int fd = open(szPath, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        if (errno != EEXIST)
            return Privacy::Failed;
        struct stat info {};
        if (stat(szPath, &info) != 0)
            return Privacy::Failed;
        if (!S_ISREG(info.st_mode)) {
            errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
            return Privacy::Failed;
        }
        return KeepToOwner(szPath);
    }
    const bool bPrivate = fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    return close(fd) == 0 && bPrivate ? Privacy::Private : Privacy::Failed;
}

}  // namespace platform
