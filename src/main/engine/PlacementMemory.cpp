/*
 * Keeps hand-made column placements in an ini file in the user's data folder, one section per kind
 * and title row, named by the kind's flag and a hash of the titles. RememberPlacement writes the
 * column count and a comma-separated list of field ids. RecalledPlacement reads them back and
 * returns nothing unless the stored count, the parsed list and the current titles all agree. Both
 * give up when the data folder cannot be found.
 */
#include "main/engine/PlacementMemory.h"

#include "common/misc/CxIniUtil.h"
#include "main/engine/Apputil.h"
#include "main/engine/ConvKind.h"
#include "main/engine/CsvTitles.h"

#include <charconv>
#include <cstdint>
#include <string>

namespace {

constexpr const char* kFileName = "placements.ini";
// Room for the ids of a few hundred columns.
constexpr int kValueSize = 4096;

// The section of a title row: the kind and a 64-bit FNV-1a hash of its titles, each ended
// by a byte no title holds, so that "a,bc" and "ab,c" differ.
std::string SectionOf(const TConvKind& kind, const std::vector<std::string>& titles)
{
    // The hash runs over the titles in order, so the same titles in another order name another
    // section.
    std::uint64_t nHash = 14695981039346656037ULL;
    const auto add = [&nHash](unsigned char byte) {
        nHash ^= byte;
        nHash *= 1099511628211ULL;
    };
    for (const std::string& title : titles) {
        for (const char ch : title)
            add(static_cast<unsigned char>(ch));
        // The zero byte after each title keeps "a","bc" and "ab","c" apart.
        add(0);
    }
    // A 64-bit value needs at most 16 hex digits; to_chars writes no terminator, so the string is
    // taken from the start up to result.ptr, giving for example "2-" followed by lowercase hex for
    // kind flag 2.
    char szHash[17] = "";
    const auto result = std::to_chars(szHash, szHash + sizeof szHash - 1, nHash, 16);
    return std::to_string(kind.nFlag) + "-" + std::string(szHash, result.ptr);
}

std::string FolderOfPlacements()
{
    char szFolder[MAX_PATH] = "";
    // An empty string when the folder cannot be had, which every caller takes as nowhere to store.
    return GetUserDataFolder(szFolder) ? std::string(szFolder) : std::string();
}

}  // namespace

std::string PlacementFilePath()
{
    const std::string folder = FolderOfPlacements();
    return folder.empty() ? std::string() : folder + kFileName;
}

bool RememberPlacement(const TConvKind& kind, const std::vector<std::string>& titles, const std::vector<int>& fields)
{
    const std::string folder = FolderOfPlacements();
    // A title row and a field list of different lengths are refused rather than stored misaligned.
    if (folder.empty() || titles.empty() || titles.size() != fields.size())
        return false;
    std::string value;
    // Fields {3, 12, 5} become "3,12,5".
    for (const int nField : fields)
        value += (value.empty() ? "" : ",") + std::to_string(nField);
    CxIniUtil ini(folder.c_str(), kFileName);
    const std::string section = SectionOf(kind, titles);
    // Both writes must succeed for true.
    return ini.WriteInt(section.c_str(), "Columns", static_cast<int>(fields.size())) != 0
           && ini.WriteString(section.c_str(), "Fields", value.c_str()) != 0;
}

std::optional<std::vector<int>> RecalledPlacement(const TConvKind& kind, const std::vector<std::string>& titles)
{
    const std::string folder = FolderOfPlacements();
    if (folder.empty() || titles.empty())
        return std::nullopt;
    const CxIniUtil ini(folder.c_str(), kFileName);
    const std::string section = SectionOf(kind, titles);
    // A missing section reads as 0, which never equals a non-empty row's size; a stored count from
    // a different-length row is refused the same way.
    if (ini.ReadInt(section.c_str(), "Columns", 0) != static_cast<int>(titles.size()))
        return std::nullopt;
    char szValue[kValueSize] = "";
    ini.ReadString(section.c_str(), "Fields", szValue, sizeof szValue, "");
    std::vector<int> fields;
    const char* pText = szValue;
    const char* const pEnd = szValue + std::char_traits<char>::length(szValue);
    // Each number must be followed by a comma or the end: "3,12,5" gives {3, 12, 5}, "3,,5" fails
    // on the empty number, and an empty value gives no fields and fails the size check below.
    while (pText < pEnd) {
        int nField = kNoTitleField;
        const auto [pNext, error] = std::from_chars(pText, pEnd, nField);
        if (error != std::errc() || (pNext != pEnd && *pNext != ','))
            return std::nullopt;
        fields.push_back(nField);
        pText = pNext + (pNext != pEnd ? 1 : 0);
    }
    // Catches a list whose length disagrees with the stored count.
    if (fields.size() != titles.size())
        return std::nullopt;
    return fields;
}
