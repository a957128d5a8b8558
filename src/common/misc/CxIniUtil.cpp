/*
 * Keeps one settings-file path per object and sends each read and write through the Windows
 * private-profile calls on that path. The path is built once from a folder (by default the running
 * executable's, found by GetModuleFolder) and a file name, and SetPath can replace it later. The
 * integer and yes/no calls sit on the string ones, so the quoting on write and the whole-character
 * cut on read apply to them too.
 */
#include "common/misc/CxIniUtil.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

// The program's own settings, with a null folder so the file sits beside the executable.
CxIniUtil AppIni(nullptr, "corvane.ini");

namespace {

bool IsEmpty(LPCSTR text) { return text == nullptr || *text == '\0'; }

// Copies a whole path or nothing: a cut path would name another file.
bool CopyPath(char (&target)[MAX_PATH], const std::string& path)
{
    // A path of MAX_PATH bytes or more leaves target untouched: 259 bytes plus the terminator is
    // the most that fits.
    if (path.size() >= MAX_PATH)
        return false;
    std::memcpy(target, path.c_str(), path.size() + 1);
    return true;
}

// Reading strips one pair of matching quotation marks around a value, as Windows does, so
// a value such as "C:\data\people.csv" (a pasted path) is written inside one more pair.
std::string QuotedForReading(std::string_view value)
{
    constexpr std::string_view kWhiteSpace = " \t\r\n\f\v";
    const std::size_t nFirst = value.find_first_not_of(kWhiteSpace);
    if (nFirst == std::string_view::npos)
        return std::string(value);
    const std::string_view trimmed = value.substr(nFirst, value.find_last_not_of(kWhiteSpace) - nFirst + 1);
    const bool bEnclosed = trimmed.size() >= 2 && (trimmed.front() == '"' || trimmed.front() == '\'') &&
                           trimmed.back() == trimmed.front();
    // Only trimmed text is wrapped, so 'a b' with blanks around it is written as "'a b'" without
    // those blanks; any other value, all-blank text included, goes out unchanged.
    return bEnclosed ? "\"" + std::string(trimmed) + "\"" : std::string(value);
}

}  // namespace

CxIniUtil::CxIniUtil(LPCSTR szFolder, LPCSTR szFileName)
{
    char szModuleFolder[MAX_PATH] = "";
    if (IsEmpty(szFolder)) {
        // GetModuleFolder keeps the trailing separator, so the file name can be appended straight
        // after it.
        GetModuleFolder(nullptr, szModuleFolder);
        szFolder = szModuleFolder;
    }
    // With a null file name the folder alone becomes the path; a joined path too long for CopyPath
    // is not stored.
    CopyPath(m_szPath, std::string(szFolder) + (szFileName ? szFileName : ""));
}

void CxIniUtil::SetPath(LPCSTR szPath)
{
    if (!IsEmpty(szPath))
        CopyPath(m_szPath, szPath);
}

int CxIniUtil::ReadString(LPCSTR szSection, LPCSTR szKey, LPSTR szBuffer, int nSize,
                          LPCSTR szDefault) const
{
    if (IsEmpty(szSection) || IsEmpty(szKey) || szBuffer == nullptr || nSize <= 0)
        return 0;
    // Windows cuts a value too long for the buffer anywhere, even inside a character, so the
    // whole value is read first and then cut after its last whole character.
    constexpr std::size_t kLongestValue = 1 << 20;
    std::string value(std::max<std::size_t>(static_cast<std::size_t>(nSize), 256), '\0');
    for (;;) {
        const DWORD nRead = GetPrivateProfileStringA(szSection, szKey, szDefault, value.data(),
                                                     static_cast<DWORD>(value.size()), m_szPath);
        // GetPrivateProfileStringA returns size - 1 when it had to cut, so only a smaller count
        // proves the value fitted; otherwise the buffer doubles, up to 1 MiB, where the cut value
        // is kept. For nSize 32 and a 300-byte value, 256 bytes gives 255, then 512 gives 300 and
        // the loop stops.
        if (nRead + 1 < value.size() || value.size() >= kLongestValue) {
            value.resize(std::min<std::size_t>(nRead, value.size() - 1));
            break;
        }
        value.resize(value.size() * 2);
    }
    return static_cast<int>(CutText(szBuffer, static_cast<std::size_t>(nSize), value));
}

int CxIniUtil::ReadInt(LPCSTR szSection, LPCSTR szKey, int nDefault) const
{
    char szValue[32] = "";
    // A missing key and an empty value both give nDefault, because the default passed down is
    // empty; only what fits in 32 bytes reaches strtol.
    if (ReadString(szSection, szKey, szValue, sizeof szValue, "") == 0)
        return nDefault;
    const long nValue = std::strtol(szValue, nullptr, 10);
    if (nValue > INT_MAX)
        return INT_MAX;
    if (nValue < INT_MIN)
        return INT_MIN;
    return static_cast<int>(nValue);
}

bool CxIniUtil::ReadBool(LPCSTR szSection, LPCSTR szKey, bool bDefault) const
{
    return ReadInt(szSection, szKey, bDefault ? 1 : 0) != 0;
}

int CxIniUtil::WriteString(LPCSTR szSection, LPCSTR szKey, LPCSTR szValue)
{
    if (IsEmpty(szSection) || IsEmpty(szKey))
        return 0;
    // A null value is written as empty text, so the key is kept rather than deleted as a null
    // string would do.
    const std::string value = QuotedForReading(szValue ? szValue : "");
    return WritePrivateProfileStringA(szSection, szKey, value.c_str(), m_szPath);
}

int CxIniUtil::WriteInt(LPCSTR szSection, LPCSTR szKey, int nValue)
{
    char szValue[16];
    std::snprintf(szValue, sizeof szValue, "%d", nValue);
    return WriteString(szSection, szKey, szValue);
}

int CxIniUtil::WriteBool(LPCSTR szSection, LPCSTR szKey, bool bValue)
{
    return WriteInt(szSection, szKey, bValue ? 1 : 0);
}

int GetModuleFolder(HMODULE hModule, LPSTR szFolder)
{
    if (szFolder == nullptr)
        return 0;
    char szModule[MAX_PATH] = "";
    const DWORD nLength = GetModuleFileNameA(hModule, szModule, MAX_PATH);
    // The folder is cleared first, so every failure below leaves an empty string.
    szFolder[0] = '\0';
    if (nLength == 0 || nLength >= MAX_PATH)
        return 0;
    const std::string_view module(szModule, nLength);
    const size_t nLastSeparator = module.find_last_of(platform::kPathSeparators);
    if (nLastSeparator == std::string_view::npos)
        return 0;
    // nFolder is at most nLength, which is under MAX_PATH, so a MAX_PATH buffer such as the
    // constructor's has room for the terminator.
    const size_t nFolder = nLastSeparator + 1;
    std::memcpy(szFolder, szModule, nFolder);
    szFolder[nFolder] = '\0';
    return 1;
}
