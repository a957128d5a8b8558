// The codes other programs write as words: each reader as a table of texts and the code read,
// none for a text that is no such value.
#include "common/outlook/CsvValueWords.h"

#include <gtest/gtest.h>

namespace {

struct WordCase {
    std::optional<LONG> (*parse)(std::string_view);
    const char* szText;
    std::optional<LONG> expected;
};

const WordCase kCases[] = {
    {ParseCsvSensitivity, "2", 2},
    {ParseCsvSensitivity, " Confidential ", 3},
    {ParseCsvSensitivity, "Persönlich", 1},
    {ParseCsvSensitivity, "True", 2},   // a "Private" column's flag
    {ParseCsvSensitivity, "Falsch", 0},
    {ParseCsvSensitivity, "4", std::nullopt},
    {ParseCsvSensitivity, "Secret", std::nullopt},
    {ParseCsvBusyStatus, "3", 3},
    {ParseCsvBusyStatus, "Out of Office", 3},
    {ParseCsvBusyStatus, "mit Vorbehalt", 1},
    {ParseCsvBusyStatus, "Working elsewhere", 4},
    {ParseCsvBusyStatus, "5", std::nullopt},
    {ParseCsvBusyStatus, "Sleeping", std::nullopt},
    {ParseCsvNoteColor, "Yellow", 3},
    {ParseCsvNoteColor, "Grün", 1},
    {ParseCsvNoteColor, "0", 0},
    {ParseCsvNoteColor, "Purple", std::nullopt},
};

}  // namespace

TEST(CsvValueWords, CodesAndTheWordsOfTheTitleLanguages)
{
    for (const WordCase& c : kCases)
        EXPECT_EQ(c.parse(c.szText), c.expected) << '"' << c.szText << '"';
}
