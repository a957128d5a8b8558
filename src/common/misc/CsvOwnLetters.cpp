/*
 * Turns the decoded text back into code points and walks them beside the bytes, one point per
 * byte, so that the point and the byte at an index stand for the same character. The walk returns
 * true at the first sign the header names, and false when the sample ends without one.
 */
#include "common/misc/CsvOwnLetters.h"

#include "common/misc/Windows1252.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace {

// The start of a file tells as much as the whole.
constexpr std::size_t kSampleCharacters = 65536;
constexpr std::size_t kForeignWord = 3;

constexpr char32_t kWindows1252LettersBeyondLatin1[] = {0x0152, 0x0153, 0x0160, 0x0161, 0x0178, 0x017D, 0x017E, 0x0192};

bool InRange(char32_t cp, char32_t low, char32_t high) { return cp >= low && cp <= high; }

bool IsWindows1252Letter(char32_t cp)
{
    // 0xD7 and 0xF7 are × and ÷, the two signs inside Latin-1's block of accented letters.
    return InRange(cp, 'A', 'Z') || InRange(cp, 'a', 'z') || (InRange(cp, 0xC0, 0xFF) && cp != 0xD7 && cp != 0xF7)
           || std::ranges::find(kWindows1252LettersBeyondLatin1, cp) != std::end(kWindows1252LettersBeyondLatin1);
}

// The letters of the code pages here: Latin, Greek and Cyrillic.
bool IsLetter(char32_t cp)
{
    // Adds Latin Extended-A and -B, Greek from Ά on, and Cyrillic without U+0482 to U+0489, which
    // are a sign and combining marks.
    return IsWindows1252Letter(cp) || InRange(cp, 0x0100, 0x024F) || cp == 0x0386 || InRange(cp, 0x0388, 0x03FF)
           || InRange(cp, 0x0400, 0x0481) || InRange(cp, 0x048A, 0x052F);
}

bool IsForeignLetter(char32_t cp) { return IsLetter(cp) && !IsWindows1252Letter(cp); }

// The text is UTF-8 the program made itself.
std::u32string CodePoints(std::string_view text, std::size_t nMax)
{
    std::u32string points;
    for (std::size_t nAt = 0; nAt < text.size() && points.size() < nMax;) {
        const auto lead = static_cast<unsigned char>(text[nAt]);
        // The UTF-8 is assumed well-formed, so the lead byte alone gives the length, and 0x7F >>
        // nLength masks its payload bits. For é, C3 A9 gives 2 bytes, 0xC3 & 0x1F = 3, then 3 << 6
        // | 0x29 = 0xE9.
        const std::size_t nLength = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t cp = nLength == 1 ? lead : lead & (0x7F >> nLength);
        for (std::size_t n = 1; n < nLength && nAt + n < text.size(); ++n)
            cp = cp << 6 | (static_cast<unsigned char>(text[nAt + n]) & 0x3F);
        points.push_back(cp);
        nAt += nLength;
    }
    return points;
}

}  // namespace

bool HasOwnLetters(std::string_view bytes, std::string_view text)
{
    const std::u32string points = CodePoints(text, std::min(bytes.size(), kSampleCharacters));
    // Any count other than one point per byte means bytes[nAt] would not be the byte behind
    // points[nAt], so the text is refused.
    if (points.size() != std::min(bytes.size(), kSampleCharacters))
        return false;
    const auto isLetterAt = [&points](std::size_t nAt) { return nAt < points.size() && IsLetter(points[nAt]); };
    std::size_t nRun = 0;
    for (std::size_t nAt = 0; nAt < points.size(); ++nAt) {
        if (!IsForeignLetter(points[nAt])) {
            nRun = 0;
            continue;
        }
        if (++nRun >= kForeignWord)
            return true;
        // Windows1252Character gives what the same byte reads as in Windows-1252. When that is no
        // letter, no Western text could have produced this one.
        const bool bNoLetterInWindows1252 =
            !IsWindows1252Letter(Windows1252Character(static_cast<unsigned char>(bytes[nAt])));
        if (bNoLetterInWindows1252 && ((nAt > 0 && isLetterAt(nAt - 1)) || isLetterAt(nAt + 1)))
            return true;
    }
    return false;
}
