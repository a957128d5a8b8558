#include "platform/LegacyText.h"

#include "platform/OleTextConversion.h"

#include <windows.h>

#include <algorithm>

namespace platform {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The conversion functions count in int; no piece handed to them is longer than this.
constexpr std::size_t kPiece = std::size_t{1} << 20;
// The longest character of the code pages here: GB18030's four bytes.
constexpr std::size_t kLongestCharacter = 4;

// A code page the system may lack, and the one that reads most of its text instead: Wine has
// no GB18030 (54936) but its GBK (936), which is GB18030 without the four-byte characters.
struct TStandIn {
    UINT nCodePage;
    UINT nInstead;
};
constexpr TStandIn kStandIns[] = {{54936, 936}};

UINT AvailableCodePage(UINT nCodePage)
{
    if (IsValidCodePage(nCodePage))
        return nCodePage;
    for (const TStandIn& standIn : kStandIns) {
        if (standIn.nCodePage == nCodePage && IsValidCodePage(standIn.nInstead))
            return standIn.nInstead;
    }
    return 0;
}

// Bytes below '0' (line ends, delimiters, spaces, quotes) stand for themselves in every code
// page here and never inside a character, so a piece that ends after one cuts none in two.
std::size_t PieceLength(std::string_view bytes)
{
    if (bytes.size() <= kPiece)
        return bytes.size();
    for (std::size_t nCut = kPiece; nCut > 0; --nCut)
        if (static_cast<unsigned char>(bytes[nCut - 1]) < '0')
            return nCut;
    return kPiece;
}

int UnitsOf(UINT nCodePage, std::string_view bytes, WCHAR* pUnits, int nUnits)
{
    return MultiByteToWideChar(nCodePage, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), pUnits,
                               nUnits);
}


// Windows tells only that a piece holds an invalid byte, not where: such a piece is read a
// character at a time, each the shortest run of bytes that converts. Returns how far it got,
// which may be past the piece by the rest of its last character.
std::size_t AppendByCharacter(std::string_view bytes, std::size_t nPiece, UINT nCodePage, std::wstring& units,
                              std::size_t& nReplaced)
{
    std::size_t nAt = 0;
    while (nAt < nPiece) {
        const std::string_view rest = bytes.substr(nAt);
        std::size_t nLength = 0;
        WCHAR character[2];
        int nUnits = 0;
        for (std::size_t nTry = 1; nTry <= std::min(kLongestCharacter, rest.size()) && nUnits == 0; ++nTry) {
            nUnits = UnitsOf(nCodePage, rest.substr(0, nTry), character, 2);
            nLength = nTry;
        }
        if (nUnits == 0) {
            units.push_back(0xFFFD);
            ++nReplaced;
            nLength = 1;
        } else {
            units.append(character, static_cast<std::size_t>(nUnits));
        }
        nAt += nLength;
    }
    return nAt;
}

}  // namespace

std::optional<std::size_t> AppendLegacyText(std::string_view bytes, TLegacyCodePage codePage, std::string& out)
{
    const UINT nCodePage = AvailableCodePage(codePage.nCodePage);
    if (nCodePage == 0)
        return std::nullopt;
    std::size_t nReplaced = 0;
    std::wstring units;
    while (!bytes.empty()) {
        const std::size_t nPiece = PieceLength(bytes);
        units.clear();
        const int nUnits = UnitsOf(nCodePage, bytes.substr(0, nPiece), nullptr, 0);
        std::size_t nTaken = nPiece;
        if (nUnits > 0) {
            units.resize(static_cast<std::size_t>(nUnits));
            UnitsOf(nCodePage, bytes.substr(0, nPiece), units.data(), nUnits);
        } else {
            nTaken = AppendByCharacter(bytes, nPiece, nCodePage, units, nReplaced);
        }
        out += NarrowFromOle(units, CP_UTF8);
        bytes.remove_prefix(nTaken);
    }
    return nReplaced;
}

}  // namespace platform
