/*
 * Holds one constant row per encoding in kRows and answers three lookups on it: by the user's
 * choice, by the encoding a file was read as, and by a name from uchardet or the command line.
 * Each lookup is a linear scan in table order, so the first matching row wins. Only the unmarked
 * forms of UTF-8 and UTF-16 have rows, and the marked and big-endian forms are mapped onto them
 * before a search.
 */
#include "common/misc/CsvEncodingTable.h"

#include <algorithm>
#include <cctype>

namespace {

using enum TCsvGuessTrust;
using Choice = TCsvEncodingChoice;
using Encoding = TCsvEncoding;

// Shift_JIS and EUC-KR are read in Windows' supersets of them, as Windows reads them, and so
// is Big5; uchardet calls the Korean superset UHC.
constexpr TCsvEncodingRow kRows[] = {
    {Choice::Utf8, Encoding::Utf8, "UTF-8", {"UTF-8", 65001}, {"utf-8", "utf8"}, Never},
    {Choice::Windows1252, Encoding::Windows1252, "Windows-1252", {"CP1252", 1252}, {"windows-1252", "cp1252"},
     AsWindows1252},
    {Choice::Utf16, Encoding::Utf16Le, "UTF-16", {"UTF-16LE", 1200}, {"utf-16", "utf16"}, Never},
    {Choice::ShiftJis, Encoding::ShiftJis, "Shift_JIS", {"CP932", 932}, {"shift_jis", "sjis", "cp932"}, CleanDecoding},
    {Choice::EucJp, Encoding::EucJp, "EUC-JP", {"EUC-JP", 20932}, {"euc-jp", "eucjp"}, CleanDecoding},
    {Choice::Gb18030, Encoding::Gb18030, "GB18030", {"GB18030", 54936}, {"gb18030", "gbk", "gb2312"}, CleanDecoding},
    {Choice::Big5, Encoding::Big5, "Big5", {"CP950", 950}, {"big5", "cp950"}, CleanDecoding},
    {Choice::EucKr, Encoding::EucKr, "EUC-KR", {"CP949", 949}, {"euc-kr", "cp949", "uhc"}, CleanDecoding},
    {Choice::Windows1250, Encoding::Windows1250, "Windows-1250", {"CP1250", 1250}, {"windows-1250", "cp1250"},
     OwnLetters},
    {Choice::Windows1251, Encoding::Windows1251, "Windows-1251", {"CP1251", 1251}, {"windows-1251", "cp1251"},
     OwnLetters},
    {Choice::Windows1253, Encoding::Windows1253, "Windows-1253", {"CP1253", 1253}, {"windows-1253", "cp1253"},
     OwnLetters},
    {Choice::Koi8R, Encoding::Koi8R, "KOI8-R", {"KOI8-R", 20866}, {"koi8-r", "koi8r"}, OwnLetters},
    {Choice::Iso8859_1, Encoding::Iso8859_1, "ISO-8859-1", {"ISO-8859-1", 28591}, {"iso-8859-1", "latin1"},
     AsWindows1252},
    {Choice::Iso8859_2, Encoding::Iso8859_2, "ISO-8859-2", {"ISO-8859-2", 28592}, {"iso-8859-2", "latin2"}, OwnLetters},
    {Choice::Iso8859_5, Encoding::Iso8859_5, "ISO-8859-5", {"ISO-8859-5", 28595}, {"iso-8859-5"}, OwnLetters},
    {Choice::Iso8859_7, Encoding::Iso8859_7, "ISO-8859-7", {"ISO-8859-7", 28597}, {"iso-8859-7"}, OwnLetters},
    // Every letter of it is in Windows-1252 too, so it is never taken on a guess.
    {Choice::Iso8859_15, Encoding::Iso8859_15, "ISO-8859-15", {"ISO-8859-15", 28605}, {"iso-8859-15", "latin9"},
     OwnLetters},
};

bool SameIgnoringCase(std::string_view left, std::string_view right)
{
    // std::ranges::equal on two sized ranges gives false when their lengths differ, so a prefix
    // never matches. Each char reaches std::tolower as unsigned char, since a negative char there
    // is undefined behaviour.
    return std::ranges::equal(left, right, [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

bool IsNamed(const TCsvEncodingRow& row, std::string_view name)
{
    // Matches the display name, the iconv name and each spelling. Unused spelling slots are empty
    // and are skipped, so they cannot match an empty name. For example, uchardet's "UHC" finds the
    // EUC-KR row through its spelling "uhc".
    return SameIgnoringCase(row.szName, name) || SameIgnoringCase(row.codePage.szIconvName, name)
           || std::ranges::any_of(row.spellings, [name](std::string_view spelling) {
                  return !spelling.empty() && SameIgnoringCase(spelling, name);
              });
}

}  // namespace

std::span<const TCsvEncodingRow> CsvEncodingRows() { return kRows; }

const TCsvEncodingRow* FindCsvEncodingRow(TCsvEncodingChoice nChoice)
{
    // Detect has no row, so it gives null, as does a number outside the enumerators.
    const auto found = std::ranges::find(kRows, nChoice, &TCsvEncodingRow::nChoice);
    return found != std::end(kRows) ? &*found : nullptr;
}

const TCsvEncodingRow& CsvEncodingRowOf(TCsvEncoding nEncoding)
{
    // Utf8Bom and Utf16Be share the rows of Utf8 and Utf16Le, whose nEncoding is the unmarked
    // form.
    if (nEncoding == TCsvEncoding::Utf8Bom)
        nEncoding = TCsvEncoding::Utf8;
    else if (nEncoding == TCsvEncoding::Utf16Be)
        nEncoding = TCsvEncoding::Utf16Le;
    const auto found = std::ranges::find(kRows, nEncoding, &TCsvEncodingRow::nEncoding);
    // kRows[1] is the Windows-1252 row. With the two mappings above, every enumerator of
    // TCsvEncoding has a row, so only a number outside them lands here.
    return found != std::end(kRows) ? *found : kRows[1];
}

const TCsvEncodingRow* FindCsvEncodingNamed(std::string_view name)
{
    // GuessCsvEncoding passes uchardet's name here. A name that no row knows gives null, which the
    // guess reads as Windows-1252, uncertain.
    const auto found = std::ranges::find_if(kRows, [name](const TCsvEncodingRow& row) { return IsNamed(row, name); });
    return found != std::end(kRows) ? &*found : nullptr;
}
