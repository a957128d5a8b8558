// The forms a column preset writes, from the field texts the program makes.
#include "main/engine/ColumnFormat.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: the preset to apply, the text a field holds, and the exact text that
// preset must write for it.
struct FormatCase {
    TColumnFormat nFormat;
    const char* szField;
    const char* szWritten;
};

// By these cases, IsoDate and Time12Hour write text they cannot read unchanged, while Year, Month
// and Day write "" for it. Empty text stays empty under every preset. PrivateFlag writes True only
// for "2", so "3" reads as False. GroupList drops blank comma items and joins the rest with " :::
// ".
const FormatCase kCases[] = {
    {TColumnFormat::AsField, "12/24/1990", "12/24/1990"},
    {TColumnFormat::IsoDate, "12/24/1990", "1990-12-24"},
    {TColumnFormat::IsoDate, "03/05/2024 14:30:00", "2024-03-05 14:30:00"},
    {TColumnFormat::IsoDate, "", ""},
    {TColumnFormat::IsoDate, "Christmas", "Christmas"},
    {TColumnFormat::Year, "03/05/1971", "1971"},
    {TColumnFormat::Month, "03/05/1971", "3"},
    {TColumnFormat::Day, "03/05/1971", "5"},
    {TColumnFormat::Day, "", ""},
    {TColumnFormat::Month, "Christmas", ""},
    {TColumnFormat::Year, "03/05", ""},
    {TColumnFormat::Time12Hour, "00:00:00", "12:00 AM"},
    {TColumnFormat::Time12Hour, "09:05:00", "9:05 AM"},
    {TColumnFormat::Time12Hour, "12:00:00", "12:00 PM"},
    {TColumnFormat::Time12Hour, "23:59:30", "11:59:30 PM"},
    {TColumnFormat::Time12Hour, "25:00:00", "25:00:00"},
    {TColumnFormat::Time12Hour, "", ""},
    {TColumnFormat::TrueFalse, "1", "True"},
    {TColumnFormat::TrueFalse, "0", "False"},
    {TColumnFormat::TrueFalse, "", ""},
    {TColumnFormat::PrivateFlag, "2", "True"},
    {TColumnFormat::PrivateFlag, "0", "False"},
    {TColumnFormat::PrivateFlag, "3", "False"},
    {TColumnFormat::PrivateFlag, "", ""},
    {TColumnFormat::GroupList, "Business, Key Customer", "Business ::: Key Customer"},
    {TColumnFormat::GroupList, "Golf", "Golf"},
    {TColumnFormat::GroupList, " , Golf,,", "Golf"},
    {TColumnFormat::GroupList, "", ""},
};

}  // namespace

TEST(ColumnFormat, EachFormatWritesWhatTheOtherProgramReads)
{
    // All cases run inside one test, so a failure does not stop the cases after it.
    for (const FormatCase& c : kCases) {
        // The preset's number and the quoted field text are streamed so that a failure names its
        // case among the many.
        EXPECT_EQ(FormatColumnText(c.nFormat, c.szField), c.szWritten)
            << static_cast<int>(c.nFormat) << " \"" << c.szField << "\"";
    }
}
