// Where the column titles are: exporters write notes and file information before them, and
// joined files repeat them further down. The rows around them are left out and named.
#include "common/misc/CxFile.h"
#include "common/misc/CxList.h"
#include "main/engine/Apputil.h"
#include "main/engine/ConvKind.h"
#include "main/engine/CsvImport.h"
#include "main/engine/CsvSource.h"
#include "records/CommAddrRec.h"
#include "records/CommTaskRec.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Bundles what one load produced: the source with its title search, the import report, and the
// imported rows split back into values.
struct Loaded {
    TCsvSource source;
    TCsvImportReport report;
    std::vector<std::vector<std::string>> values;  // of each record made, by column
};

// Loads the file as the import does and reads it with the columns its title row names.
Loaded Load(int nFlag, const std::string& csv)
{
    // The file goes into its own temporary folder and is written in binary, so the UTF-16 bytes
    // and line ends pass unchanged.
    testing_support::TempDir folder;
    const std::string path = folder.file("import.csv");
    std::ofstream(path, std::ios::binary) << csv;
    const TConvKind& kind = *FindConvKind(nFlag);
    Loaded loaded;
    // Here the delimiter and the encoding are detected, unlike the count tests, so these cases
    // also exercise "\n"-only files and the UTF-16 export.
    EXPECT_TRUE(LoadCsvSource(path.c_str(), kind, {'"', DELIMITER_DETECT, ENCODING_DETECT}, loaded.source));
    CxList fields;
    // columnFields has one id per column, with kNoTitleField for a column that names nothing.
    for (const int nId : loaded.source.titles.columnFields) {
        const CsvFieldEntry* pField = nullptr;
        // The loop stops at once for kNoTitleField, which leaves pField null.
        for (int nPos = 1; nPos <= kind.GetFieldCount() && nId != kNoTitleField; ++nPos) {
            if (kind.GetFieldDef(static_cast<unsigned>(nPos))->nId == nId)
                pField = kind.GetFieldDef(static_cast<unsigned>(nPos));
        }
        // A column that names nothing still gets an entry, the kind's first field, so the list
        // keeps one entry per column and the positions still line up.
        fields.Add(CopyFieldEntry(pField != nullptr ? pField : kind.GetFieldDef(1)));
    }
    CSV splitter;
    CxList records;
    // The title row found is passed as the row to skip. A file without titles imports from its
    // first row.
    loaded.report = ImportCsvRecords(kind, loaded.source, fields, loaded.source.titles.bTitleRow, splitter, records);
    // Each origin in report.rows points back to an imported row. Its text is split again here, so
    // the tests see the raw values of the rows imported rather than the records built.
    for (const TCsvRowOrigin& row : loaded.report.rows) {
        splitter.Parse(CsvRowText(loaded.source, row));
        std::vector<std::string>& values = loaded.values.emplace_back();
        for (std::uint32_t i = 0; i < splitter.GetCount(); ++i)
            values.emplace_back(splitter.GetItem(i));
    }
    records.RemoveAll(true);
    fields.RemoveAll(true);
    return loaded;
}

TEST(CsvTitleSearch, ANetworksNotesBeforeTheTitlesAreLeftOutAndNamed)
{
    const std::string csv =
        "Notes:\r\n"
        "\"When exporting your connection data, you may notice that some of the email addresses are missing. "
        "You will only see email addresses for connections who have allowed their connections to see them.\"\r\n"
        "\r\n"
        "First Name,Last Name,URL,Email Address,Company,Position,Connected On\r\n"
        "Ann,Baker,https://network.example/in/ann,ann@example.org,Acme,Engineer,14 Dec 2016\r\n"
        "Bob,Cole,https://network.example/in/bob,,Globex,Buyer,02 Jan 2019\r\n";
    // "Notes:" is row 1 and the quoted paragraph is row 2. The blank line is passed over, which
    // makes the titles row 3.
    const Loaded loaded = Load(FLAG_ADDR, csv);
    EXPECT_TRUE(loaded.source.titles.bTitleRow);
    // Two records come before the titles: the blank line is not a record.
    EXPECT_EQ(loaded.source.nRecordsBeforeTitles, 2u);
    EXPECT_EQ(loaded.source.nColumns, 7u);
    EXPECT_TRUE(loaded.source.bHasRows);
    ASSERT_EQ(loaded.values.size(), 2u);
    EXPECT_EQ(loaded.values[0][0], "Ann");
    EXPECT_EQ(loaded.values[1][1], "Cole");
    EXPECT_EQ(loaded.report.nRowsBeforeTitles, 2);
    EXPECT_EQ(loaded.report.titleRow.nRow, 3);
    // The notes name both the rows skipped before the titles and the title row itself, using the
    // same row numbers.
    EXPECT_EQ(TitleRowNotes(loaded.report),
              (std::vector<std::string>{"The 2 rows before the column titles are not imported.",
                                        "Column titles in row 3 are not imported."}));
}

TEST(CsvTitleSearch, FileInformationBeforeATaskListsTitlesIsLeftOut)
{
    // These lines end in "\n" only, and three lines of file information come before the titles.
    const std::string csv = "Exported by Taskpad 4.2\n"
                            "Account: ann@example.org\n"
                            "Date: 2026-12-01 09:30\n"
                            "Title,Content,Start Date,Due Date,Priority\n"
                            "Renew passport,Bring photos,2026-12-02,2026-12-20,1\n";
    const Loaded loaded = Load(FLAG_TASK, csv);
    EXPECT_TRUE(loaded.source.titles.bTitleRow);
    EXPECT_EQ(loaded.source.nRecordsBeforeTitles, 3u);
    ASSERT_EQ(loaded.values.size(), 1u);
    EXPECT_EQ(loaded.values[0][0], "Renew passport");
    EXPECT_EQ(TitleRowNotes(loaded.report).front(), "The 3 rows before the column titles are not imported.");
}

TEST(CsvTitleSearch, TheRowNamingMostFieldsWinsAndRepeatsOfItAreLeftOut)
{
    // A first row naming three fields, a fuller one below it, and the fuller one again after a
    // contact, as in two exports joined.
    const std::string csv = "Name,Email,Notes\r\n"
                            "First Name,Last Name,E-mail Address,Mobile Phone\r\n"
                            "Ann,Baker,ann@example.org,555-0100\r\n"
                            "First Name,Last Name,E-mail Address,Mobile Phone\r\n"
                            "Bob,Cole,bob@example.org,555-0101\r\n";
    const Loaded loaded = Load(FLAG_ADDR, csv);
    // The one row above the fuller titles is left out as coming before them.
    EXPECT_EQ(loaded.source.nRecordsBeforeTitles, 1u);
    // Four fields are matched: the second row names four, against three for the first.
    EXPECT_EQ(loaded.source.titles.nMatched, 4);
    ASSERT_EQ(loaded.values.size(), 2u);
    EXPECT_EQ(loaded.values[1][0], "Bob");
    // The second copy of the titles, row 4 of the file, is counted as a repeat and is not imported
    // as a contact.
    EXPECT_EQ(loaded.report.nRepeatedTitleRows, 1);
    EXPECT_EQ(TitleRowNotes(loaded.report),
              (std::vector<std::string>{"The row before the column titles is not imported.",
                                        "Column titles in row 2 are not imported.",
                                        "1 row repeats the column titles and is not imported (row 4 of the file)."}));
}

TEST(CsvTitleSearch, FilesWithoutRowsToImportSaySo)
{
    // In these cases, titles alone, or notes followed by titles, leave nothing to import. A row of
    // values without titles still counts as rows.
    const struct {
        const char* szCase;
        std::string csv;
        bool bHasRows;
    } cases[] = {
        {"empty", "", false},
        {"blank lines only", "\r\n\r\n", false},
        {"titles only", "First Name,Last Name,E-mail Address\r\n", false},
        {"notes and titles", "Notes:\r\nFirst Name,Last Name,E-mail Address\r\n", false},
        {"one row", "First Name,Last Name,E-mail Address\r\nAnn,Baker,ann@example.org\r\n", true},
        {"rows without titles", "Ann,Baker,ann@example.org\r\n", true},
        {"one column of single values", "E-mail\r\nann@example.org\r\n", true},
    };
    for (const auto& c : cases) {
        // Labels each failure with its case, since all cases run in one test.
        SCOPED_TRACE(c.szCase);
        EXPECT_EQ(Load(FLAG_ADDR, c.csv).source.bHasRows, c.bHasRows);
    }
}

TEST(CsvTitleSearch, AWideExportWithFewTitlesNamingFieldsIsStillATitleRow)
{
    // 94 columns in UTF-16, most of them typed pairs, phonetic names and custom fields that
    // name nothing here.
    const auto path = std::filesystem::path(__FILE__).parent_path().parent_path() / "data" / "titles"
                      / "webmail-wide-utf16.csv";
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Empty bytes mean the file was not read, so the test stops before loading nothing.
    ASSERT_FALSE(bytes.empty());
    const Loaded loaded = Load(FLAG_ADDR, bytes);
    EXPECT_TRUE(loaded.source.titles.bTitleRow);
    EXPECT_EQ(loaded.source.nColumns, 94u);
    // At least three columns name fields, yet fewer than half of the 94 do, and the row is still
    // taken as titles.
    EXPECT_GE(loaded.source.titles.nMatched, 3);
    EXPECT_LT(2 * loaded.source.titles.nMatched, 94) << "fewer than half name a field";
    ASSERT_EQ(loaded.values.size(), 2u);
    EXPECT_EQ(loaded.values[0][0], "Ingrid");
    // Column 28 of the second record shows that all 94 columns were split in the right places.
    EXPECT_EQ(loaded.values[1][28], "Porto");
}

}  // namespace
