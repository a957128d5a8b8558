/*
 * Points the folder that SHGetFolderPathA reports for the common and local application data at a
 * folder a test picks. On Windows, UseDataHome keeps the folder in a function-local string. On its
 * first call only, it also creates an ImportHook for shell32.dll's SHGetFolderPathA with
 * TestFolderPath's address. TestFolderPath reads that string, so later calls only replace it.
 * Elsewhere UseDataHome sets XDG_DATA_HOME instead.
 */
#include "support/TestDataHome.h"

#include "support/Environment.h"

#ifdef _WIN32
#include "platform/WinCompat.h"
#include "platform/windows/ImportHook.h"

#include <cstring>
#include <memory>
#include <string>
#endif

namespace testing_support {

#ifdef _WIN32

namespace {

std::string& DataHome()
{
    static std::string folder;
    return folder;
}

std::unique_ptr<platform::ImportHook>& FolderHook()
{
    static std::unique_ptr<platform::ImportHook> hook;
    return hook;
}

// The test's folder for the common and the user's application data, Windows' answer for
// any other folder.
HRESULT WINAPI TestFolderPath(HWND hwnd, int csidl, HANDLE hToken, DWORD dwFlags, LPSTR pszPath)
{
    // Drops CSIDL_FLAG_CREATE, so a request for CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE still gets
    // the test's folder.
    const int nFolder = csidl & ~CSIDL_FLAG_CREATE;
    if (nFolder != CSIDL_COMMON_APPDATA && nFolder != CSIDL_LOCAL_APPDATA) {
        using FolderPathFunction = HRESULT WINAPI(HWND, int, HANDLE, DWORD, LPSTR);
        // Looked up on the first request for any other folder and reused after that.
        static auto* const systemFolderPath =
            platform::FunctionFrom<FolderPathFunction>(platform::SystemFunction("shell32.dll", "SHGetFolderPathA"));
        return systemFolderPath(hwnd, csidl, hToken, dwFlags, pszPath);
    }
    const std::string& folder = DataHome();
    // A folder of MAX_PATH characters or more leaves no room for the terminator in a MAX_PATH
    // buffer.
    if (pszPath == nullptr || folder.size() >= MAX_PATH)
        return E_FAIL;
    std::memcpy(pszPath, folder.c_str(), folder.size() + 1);
    return S_OK;
}

}  // namespace

void UseDataHome(const std::filesystem::path& folder)
{
    // The generic form uses forward slashes whatever separators the path was given with.
    DataHome() = folder.generic_string();
    if (!FolderHook())
        FolderHook() = std::make_unique<platform::ImportHook>("shell32.dll", "SHGetFolderPathA",
                                                              platform::FunctionAddress(&TestFolderPath));
}

#else

// SHGetFolderPathA answers $XDG_DATA_HOME.
void UseDataHome(const std::filesystem::path& folder) { SetEnvironment("XDG_DATA_HOME", folder.string()); }

#endif

}  // namespace testing_support
