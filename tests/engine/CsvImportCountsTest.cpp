// The import counts the values it had to shorten and those it could not read, and names the
// first of each by field and row, so that no value changes or goes without a word.
#include "common/misc/CxFile.h"
#include "common/misc/CxList.h"
#include "common/outlook/FieldEntry.h"
#include "main/engine/Apputil.h"
#include "main/engine/ConvKind.h"
#include "main/engine/CsvImport.h"
#include "main/engine/CsvSource.h"
#include "records/CommAddrRec.h"
#include "records/CommDateRec.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Reads the file as a kind's import does, the columns given by their field names, and hands
// each record made to onRecord.
template <class TRec, class TOnRecord>
TCsvImportReport Import(int nFlag, const std::string& csv, const std::vector<std::string>& columns,
                        bool bSkipTitleRow, TOnRecord onRecord)
{
    // Each call writes the text to its own file in a temporary folder. Binary mode lets the "\r\n"
    // line ends reach the reader byte for byte.
    testing_support::TempDir folder;
    const std::string path = folder.file("import.csv");
    std::ofstream(path, std::ios::binary) << csv;

    // The flag has to name a known kind, because the pointer found is used directly.
    const TConvKind& kind = *FindConvKind(nFlag);
    CxList fields;
    for (const std::string& name : columns) {
        // Field positions run from 1 through GetFieldCount inclusive.
        for (int nPos = 1; nPos <= kind.GetFieldCount(); ++nPos) {
            const CsvFieldEntry* pField = kind.GetFieldDef(static_cast<unsigned>(nPos));
            // A column matches a field only by its exact name. Fields are added in the order of
            // the columns, so position n of the list describes column n of the file.
            if (name == pField->szName)
                fields.Add(CopyFieldEntry(pField));
        }
    }
    // A misspelt column name adds no field, and this check shows it before the import runs with a
    // shorter list.
    EXPECT_EQ(fields.GetCount(), columns.size()) << "every column names a field";
    TCsvSource source;
    // The quote, the comma delimiter and UTF-8 are fixed rather than detected, so these tests turn
    // only on how values are read and counted.
    EXPECT_TRUE(LoadCsvSource(path.c_str(), kind, {'"', DELIMITER_COMMA, ENCODING_UTF8}, source));
    CSV splitter;
    CxList records;
    // The report carries the counts. The records list receives one record per imported row, in
    // file order.
    const TCsvImportReport report = ImportCsvRecords(kind, source, fields, bSkipTitleRow, splitter, records);
    // The list holds untyped pointers, so TRec must be the record type that the flag's kind makes.
    for (void* pRec = records.GetFirst(); pRec != nullptr; pRec = records.GetNext())
        onRecord(*static_cast<const TRec*>(pRec));
    // Both lists are emptied before returning. Only the report and what onRecord copied out remain
    // after the call.
    records.RemoveAll(true);
    fields.RemoveAll(true);
    return report;
}

TEST(CsvImportCounts, OverLongValuesAreCutAtAWholeCharacterAndCountedWithTheFirstOne)
{
    // One byte of each array is kept for the terminating zero, so this is the most text a value
    // can hold.
    constexpr std::size_t kLastNameFits = sizeof(CommAddrRec::szLastName) - 1;
    constexpr std::size_t kNoteFits = sizeof(CommAddrRec::szNote) - 1;
    // "é" would end one byte past the last name's room, "€" two bytes past the note's.
    const std::string longName = std::string(kLastNameFits - 1, 'n') + "\xC3\xA9";
    // kNoteFits - 1 'x's followed by the three-byte "€" would end at byte kNoteFits + 2. The whole
    // "€" is therefore dropped, and "tail" after it as well, leaving only the 'x's.
    const std::string longNote = std::string(kNoteFits - 1, 'x') + "\xE2\x82\xAC" + "tail";
    // kLastNameFits - 2 'f's followed by the two-byte "é" ends exactly at kLastNameFits. This
    // value fits, so it is neither cut nor counted.
    const std::string fittingName = std::string(kLastNameFits - 2, 'f') + "\xC3\xA9";
    // Bob's long name is unquoted, Cy's long note is quoted, and Dee has both. That makes four
    // shortened values: Bob's name, Cy's note, and Dee's name and note.
    const std::string csv = "First Name,Last Name,Notes\r\n"
                            "Ann,Baker,short\r\n"
                            "\r\n"
                            "Bob," + longName + ",fine\r\n"
                            "Cy," + fittingName + ",\"" + longNote + "\"\r\n"
                            "Dee,\"" + longName + "\",\"" + longNote + "\"\r\n";

    std::vector<std::vector<std::string>> people;
    const TCsvImportReport report = Import<CommAddrRec>(
        FLAG_ADDR, csv, {"First Name", "Last Name", "Notes"}, true,
        [&](const CommAddrRec& rec) { people.push_back({rec.szFirstName, rec.szLastName, rec.szNote}); });

    const std::string cutName(kLastNameFits - 1, 'n');
    const std::string cutNote(kNoteFits - 1, 'x');
    // The cut name ends before "é" instead of keeping half of it, so one byte of room stays
    // unused.
    const std::vector<std::vector<std::string>> expected = {
        {"Ann", "Baker", "short"}, {"Bob", cutName, "fine"}, {"Cy", fittingName, cutNote}, {"Dee", cutName, cutNote}};
    EXPECT_EQ(people, expected);
    EXPECT_TRUE(report.bTitleRowSkipped);
    // The first shortened value reported is the earliest one in the file, Bob's last name.
    EXPECT_EQ(report.nShortened, 4);
    // Rows count the title row and pass over blank lines.
    EXPECT_EQ(report.firstShortened.field, "Last Name");
    // Row 3 counts the title row as 1 and Ann as 2. The blank line gets no number, so Bob is row
    // 3.
    EXPECT_EQ(report.firstShortened.nRow, 3);
    EXPECT_EQ(report.nNotUnderstood, 0);
    // When no value fails to read, the first one's row stays 0.
    EXPECT_EQ(report.firstNotUnderstood.nRow, 0);
}

TEST(CsvImportCounts, ValuesNotUnderstoodStoreNothingAndAreCountedApart)
{
    // Launch's 02/30 is a day that does not exist. Party has an hour of 25, the flag "maybe" and
    // the minutes "soon". That makes four values not understood. Launch's empty reminder is not
    // counted, and the 300-character subject is only shortened.
    const std::string csv = "Subject,Start Date,Start Time,All Day Event,Reminder Minutes Before Start\r\n"
                            "Review,03/20/2024,9:30 AM,0,15\r\n"
                            "Launch,02/30/2024,10:00,1,\r\n"
                            "Party,3/21/2024,25:00,maybe,soon\r\n"
                            + std::string(300, 's') + ",3/22/2024,,,\r\n";
    // The struct gathers just the fields under test. Its defaulted == lets each whole expected row
    // be compared in one check.
    struct Appointment {
        std::string subject;
        WORD wYear;
        WORD wHour;
        LONG nAllDay;
        LONG nReminderSet;
        bool operator==(const Appointment&) const = default;
    };
    std::vector<Appointment> appointments;
    const TCsvImportReport report = Import<CommDateRec>(
        FLAG_DATE, csv, {"Subject", "Start Date", "Start Time", "All Day Event", "Reminder Minutes Before Start"},
        true, [&](const CommDateRec& rec) {
            appointments.push_back(
                {rec.szDescription, rec.stStart.wYear, rec.stStart.wHour, rec.nAllDayEvent, rec.nReminderSet});
        });

    ASSERT_EQ(appointments.size(), 4u);
    // A reminder of 15 minutes sets the reminder flag to 1. In Launch, the unreadable date leaves
    // year 0 while 10:00 is still read. In Party, the unreadable time stores hour 0, and the flag
    // and minutes store 0.
    EXPECT_EQ(appointments[0], (Appointment{"Review", 2024, 9, 0, 1}));
    EXPECT_EQ(appointments[1], (Appointment{"Launch", 0, 10, 1, 0}));
    EXPECT_EQ(appointments[2], (Appointment{"Party", 2024, 0, 0, 0}));
    // The subject is cut to the description's size less one byte for the terminator.
    EXPECT_EQ(appointments[3].subject, std::string(sizeof(CommDateRec::szDescription) - 1, 's'));
    // The day that does not exist, then the time, the flag and the minutes of one row.
    EXPECT_EQ(report.nNotUnderstood, 4);
    EXPECT_EQ(report.firstNotUnderstood.field, "Start Date");
    EXPECT_EQ(report.firstNotUnderstood.nRow, 3);
    EXPECT_EQ(report.nShortened, 1);
    EXPECT_EQ(report.firstShortened.field, "Subject");
    // Row 5 counts the title row as 1, then Review, Launch and Party, so the long subject is row
    // 5.
    EXPECT_EQ(report.firstShortened.nRow, 5);
}

// In Birthday, "25/12/1980" can only be day first, since no month is 25. Ann's 04/05 then reads as
// 4 May, and Dee's 02/13 has no month 13 and is counted. "0.0.00" stores 0 without being counted.
// Anniversary's month name and year-first values do not show an order.
TEST(CsvImportCounts, EachDateColumnReadsItsDaysInTheOrderItsValuesShow)
{
    // Birthday shows day first only in its third row; Anniversary never shows its order and
    // stays month first; a day that does not exist in the order found is counted.
    const std::string csv = "First Name,Birthday,Anniversary\r\n"
                            "Ann,04/05/1970,04/05/2001\r\n"
                            "Bob,0.0.00,\r\n"
                            "Cy,25/12/1980,Dec 14 2016\r\n"
                            "Dee,02/13/1990,1999-07-08\r\n";
    struct Person {
        std::string name;
        DATE dBirthday;
        DATE dAnniversary;
        bool operator==(const Person&) const = default;
    };
    std::vector<Person> people;
    const TCsvImportReport report = Import<CommAddrRec>(
        FLAG_ADDR, csv, {"First Name", "Birthday", "Anniversary"}, true,
        [&](const CommAddrRec& rec) { people.push_back({rec.szFirstName, rec.dBirthday, rec.dAnniversary}); });

    // Builds the expected DATE for a calendar day. It stays 0.0 if the conversion fails.
    const auto day = [](int nYear, int nMonth, int nDay) {
        SYSTEMTIME st = platform::MakeSystemTime(static_cast<WORD>(nYear), static_cast<WORD>(nMonth),
                                                 static_cast<WORD>(nDay));
        DATE date = 0.0;
        SystemTimeToVariantTime(&st, &date);
        return date;
    };
    const std::vector<Person> expected = {
        {"Ann", day(1970, 5, 4), day(2001, 4, 5)},
        {"Bob", 0.0, 0.0},
        {"Cy", day(1980, 12, 25), day(2016, 12, 14)},
        {"Dee", 0.0, day(1999, 7, 8)},
    };
    EXPECT_EQ(people, expected);
    EXPECT_EQ(report.nNotUnderstood, 1);
    EXPECT_EQ(report.firstNotUnderstood.field, "Birthday");
    // Dee's row is row 5: the title row, then Ann, Bob, Cy and Dee.
    EXPECT_EQ(report.firstNotUnderstood.nRow, 5);
}

TEST(CsvImportCounts, ADateColumnWithoutATellingValueReadsAsItsTitlesLanguageWritesDates)
{
    // Imports one row with Birthday "04/05/1970" under the given title row, so that only the
    // titles' language differs between calls.
    const auto birthdays = [](const std::string& titles) {
        std::vector<DATE> dates;
        Import<CommAddrRec>(FLAG_ADDR, titles + "\r\nAnn,Baker,04/05/1970\r\n", {"First Name", "Last Name", "Birthday"},
                            true, [&](const CommAddrRec& rec) { dates.push_back(rec.dBirthday); });
        return dates;
    };
    SYSTEMTIME fourthOfMay = platform::MakeSystemTime(1970, 5, 4);
    SYSTEMTIME fifthOfApril = platform::MakeSystemTime(1970, 4, 5);
    DATE dFourthOfMay = 0.0;
    DATE dFifthOfApril = 0.0;
    SystemTimeToVariantTime(&fourthOfMay, &dFourthOfMay);
    SystemTimeToVariantTime(&fifthOfApril, &dFifthOfApril);
    // With German titles and no telling value, the column reads day first, so the birthday is 4
    // May. The English titles below read month first and give 5 April.
    EXPECT_EQ(birthdays("Vorname,Nachname,Geburtstag"), std::vector<DATE>{dFourthOfMay});
    EXPECT_EQ(birthdays("First Name,Last Name,Birthday"), std::vector<DATE>{dFifthOfApril});
}

}  // namespace
