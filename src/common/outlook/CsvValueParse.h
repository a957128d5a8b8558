// Reading the CSV values that are not plain text: dates (month first unless a column shows
// otherwise), times of day, yes/no flags, counts and genders. Blanks around a value are allowed; a text
// that is no such value gives nothing, so the import can say so instead of guessing.
#pragma once

#include "platform/WinCompat.h"

#include <optional>
#include <string>
#include <string_view>

struct CsvDay {
    WORD wYear;
    WORD wMonth;
    WORD wDay;
    bool operator==(const CsvDay&) const = default;
};

struct CsvTimeOfDay {
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    bool operator==(const CsvTimeOfDay&) const = default;
};

// Whether the text holds nothing but blanks: a column left empty, which stores nothing.
bool IsBlankCsvValue(std::string_view text);

// Outlook's OlGender codes.
constexpr LONG kGenderUnspecified = 0;
constexpr LONG kGenderFemale = 1;
constexpr LONG kGenderMale = 2;

// The text without the blanks around it.
std::string_view TrimmedCsvValue(std::string_view text);

// Any date ReadCsvDate (CsvDateRead.h) reads month first, a time after it allowed; a day
// that exists and that CxDateTime prints.
std::optional<CsvDay> ParseCsvDate(std::string_view text);
// H:MM or H:MM:SS on the 24-hour clock, or followed by AM or PM (any case, blanks before
// allowed) on the 12-hour clock; also after a date, as some exporters write time columns.
// 24:00 is refused: midnight ending a day is 00:00 of the next.
std::optional<CsvTimeOfDay> ParseCsvTime(std::string_view text);
// 1 or 0, True or False, Yes or No, in any case.
std::optional<bool> ParseCsvYesNo(std::string_view text);
// A count of decimal digits alone, at most the largest LONG.
std::optional<LONG> ParseCsvCount(std::string_view text);
// Outlook's code (0 to 2), or a word for a gender in one of the title languages.
std::optional<LONG> ParseCsvGender(std::string_view text);
// The word Outlook's export writes for the code: "Unspecified", "Female" or "Male".
const char* CsvGenderWord(LONG nGender);

// ASCII, Latin-1 and Cyrillic capitals lower-cased, everything else kept.
std::string LowerLatinText(std::string_view text);
