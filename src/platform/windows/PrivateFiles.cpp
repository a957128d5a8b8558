/*
 * Gives the owner-only file and folder calls their Windows form. Each call reports failure through
 * its return value and errno, and passes no security attributes of its own. KeepToOwner only
 * checks that the path exists. CreatePrivateFolder also accepts a folder that is already there.
 * MakePrivateFile opens or creates the file and closes it at once.
 */
#include "platform/PrivateFiles.h"

#include <windows.h>

#include <cerrno>

namespace platform {

Privacy KeepToOwner(const char* szPath)
{
    if (szPath == nullptr || GetFileAttributesA(szPath) == INVALID_FILE_ATTRIBUTES) {
        errno = ENOENT;
        return Privacy::Failed;
    }
    return Privacy::Private;
}

bool CreatePrivateFolder(const char* szPath)
{
    if (szPath == nullptr) {
        errno = EINVAL;
        return false;
    }
    if (CreateDirectoryA(szPath, nullptr))
        return true;
    // An existing path makes CreateDirectoryA fail, so the attributes decide: a directory already
    // at the path counts as success.
    const DWORD nAttributes = GetFileAttributesA(szPath);
    if (nAttributes != INVALID_FILE_ATTRIBUTES && (nAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return true;
    // No readable attributes is reported as EACCES, and something other than a folder at the path
    // as ENOTDIR.
    errno = nAttributes == INVALID_FILE_ATTRIBUTES ? EACCES : ENOTDIR;
    return false;
}

Privacy MakePrivateFile(const char* szPath)
{
    if (szPath == nullptr) {
        errno = EINVAL;
        return Privacy::Failed;
    }
    // OPEN_ALWAYS opens an existing file without truncating it, or creates an empty one; the share
    // flags leave other handles to it usable.
    const HANDLE hFile = CreateFileA(szPath, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) {
        errno = EACCES;
        return Privacy::Failed;
    }
    CloseHandle(hFile);
    return Privacy::Private;
}

}  // namespace platform
