// Column presets: an export writes the columns, titles and forms the other program's import
// reads, and since those titles are ones the title tables know, the file imports back here
// by its titles alone, every property the preset writes coming back.
#include "cli/CliTest.h"

#include "main/engine/ColumnPresets.h"

#include <algorithm>
#include <filesystem>

namespace {

// One parameterized case: the preset to export with, the kind as the two programs name it, the
// seed option, fragments the written file must contain, and the properties compared after the file
// is imported back.
struct PresetCase {
    const char* szPreset;
    const char* szKind;    // as brindle names it
    const char* szListed;  // as the olsim tool names it
    const char* szSeed;
    std::vector<const char*> rowParts;    // texts a sample item's row holds, in the preset's forms
    std::vector<const char*> properties;  // the Outlook properties behind the preset's columns
};

// gtest uses this to name a failing case by its preset instead of dumping the struct's bytes.
void PrintTo(const PresetCase& c, std::ostream* out) { *out << c.szPreset; }

// Each rowParts entry is found by plain substring search, so it checks a value's form and its
// quoting together; the properties lists are compared item by item before export and after
// re-import.
const PresetCase kCases[] = {
    {"web-address-book", "contacts", "contacts", "--contacts",
     {"\"Partners\"", "\"Anniversary\",\"1994-06-18\"", "\"1968-12-08\"", "\"Customers ::: Key Accounts\"",
      "\"Work\",\"+1 425 555 0142\""},
     {"FullName", "FirstName", "MiddleName", "LastName", "Title", "Suffix", "Initials", "NickName", "Birthday",
      "Gender", "Profession", "Hobby", "Body", "Language", "Categories", "Email1Address", "Email2Address",
      "Email3Address", "MobileTelephoneNumber", "BusinessTelephoneNumber", "Business2TelephoneNumber",
      "HomeTelephoneNumber", "Home2TelephoneNumber", "BusinessFaxNumber", "HomeFaxNumber", "PagerNumber",
      "PrimaryTelephoneNumber", "OtherTelephoneNumber", "BusinessAddressStreet", "BusinessAddressCity",
      "BusinessAddressPostOfficeBox", "BusinessAddressState", "BusinessAddressPostalCode", "BusinessAddressCountry",
      "HomeAddressStreet", "HomeAddressCity", "HomeAddressPostOfficeBox", "HomeAddressState",
      "HomeAddressPostalCode", "HomeAddressCountry", "OtherAddressStreet", "OtherAddressCity",
      "OtherAddressPostOfficeBox", "OtherAddressState", "OtherAddressPostalCode", "OtherAddressCountry",
      "CompanyName", "JobTitle", "Department", "OfficeLocation", "BusinessHomePage", "PersonalHomePage", "WebPage",
      "Anniversary"}},
    {"desktop-mail-client", "contacts", "contacts", "--contacts",
     {"\"1968\",\"12\",\"8\"", "\"Andrew\",\"Fuller\""},
     {"FirstName", "LastName", "FullName", "NickName", "Email1Address", "Email2Address", "IMAddress",
      "BusinessTelephoneNumber", "HomeTelephoneNumber", "BusinessFaxNumber", "PagerNumber", "MobileTelephoneNumber",
      "HomeAddressStreet", "HomeAddressCity", "HomeAddressState", "HomeAddressPostalCode", "HomeAddressCountry",
      "BusinessAddressStreet", "BusinessAddressCity", "BusinessAddressState", "BusinessAddressPostalCode",
      "BusinessAddressCountry", "JobTitle", "Department", "CompanyName", "BusinessHomePage", "PersonalHomePage",
      "Birthday", "User1", "User2", "User3", "User4", "Body"}},
    {"web-calendar", "calendar", "appointments", "--appointments",
     {"\"Dentist\",\"05/14/2024\",\"8:15 AM\",\"05/14/2024\",\"9:00 AM\",\"False\"", "\"Dr. Ruiz, 12 Harbor St.\",\"True\"",
      "\"Quarterly review\",\"01/18/2024\",\"2:00 PM\""},
     {"Subject", "Start", "End", "AllDayEvent", "Body", "Location"}},
};

class PresetTest : public CliTest, public ::testing::WithParamInterface<PresetCase> {};

// Joins the preset's titles with commas and no quotes, with no comma before the first; titles
// Subject and Start Date give "Subject,Start Date". The test compares this with the file's first
// line, so the preset must write its title row exactly this way.
std::string TitleRowOf(const TColumnPreset& preset)
{
    std::string row;
    for (const TPresetColumn& column : preset.columns)
        row += (row.empty() ? "" : ",") + std::string(column.szTitle);
    return row;
}

}  // namespace

TEST_P(PresetTest, TheExportImportsBackByItsTitles)
{
    const PresetCase& c = GetParam();
    const TColumnPreset* pPreset = FindColumnPreset(c.szPreset);
    ASSERT_NE(pPreset, nullptr);
    // The fixed seed gives the same sample items on every run, so the fixed rowParts can be looked
    // for in the export.
    Tool({"seed", c.szSeed, "25", "--seed", "11", "--sample"});
    const QJsonArray before = Items(c.szListed);
    // The count is taken before the folder is cleared, to check both the export line and the
    // import's added count.
    const std::string count = std::to_string(before.size());
    const std::string file = Path("preset.csv");

    const cli_test::ProgramRun exported = Brindle({"export", c.szKind, file, "--preset", c.szPreset});
    ASSERT_EQ(exported.nExit, 0) << exported.err;
    EXPECT_EQ(exported.out, "Convesion succeeded. " + count + " records were converted\n");
    const std::string written = ReadFile(file);
    // The first line ends at the first CRLF; if the file had none, find gives npos and the whole
    // file is compared.
    EXPECT_EQ(written.substr(0, written.find("\r\n")), TitleRowOf(*pPreset));
    for (const char* szPart : c.rowParts)
        EXPECT_NE(written.find(szPart), std::string::npos) << szPart;

    // With the folder empty, every row must be added; "0 updated, 0 identical" shows no row
    // matched a leftover item.
    Tool({"clear", c.szListed});
    const cli_test::ProgramRun imported = Brindle({"import", c.szKind, file});
    ASSERT_EQ(imported.nExit, 0) << imported.err;
    EXPECT_NE(imported.out.find(count + " added, 0 updated, 0 identical\n"), std::string::npos) << imported.out;
    // Only the preset's properties are compared, so values Outlook sets itself on the new items do
    // not count.
    EXPECT_EQ(ComparedProperties(Items(c.szListed), c.properties), ComparedProperties(before, c.properties));
}

// gtest test names may hold only letters, digits and underscores, so hyphens are erased:
// "web-address-book" becomes "webaddressbook".
INSTANTIATE_TEST_SUITE_P(EachPreset, PresetTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             std::string name = info.param.szPreset;
                             std::erase(name, '-');
                             return name;
                         });

// The settings' semicolon, single quote and missing title row give way to what the other
// program reads; what the line says outweighs both.
TEST_F(CliTest, APresetWritesTheFileItsProgramReadsUnlessTheLineSaysOtherwise)
{
    // The settings file sits under this test's own data home, so it affects only this run.
    const std::filesystem::path settings = testing_support::CurrentTestDataHome() / "corvane" / "Brindle";
    std::filesystem::create_directories(settings);
    WriteFile((settings / "corvane.ini").string(), "[Brindle]\nQuoteMark='\nDelimiter=1\nAddTitle=0\n");
    Tool({"seed", "--appointments", "3", "--seed", "2"});
    const std::string file = Path("calendar.csv");
    const std::string titles = "Subject,Start Date,Start Time,End Date,End Time,All Day Event,Description,Location,Private";

    // The preset is named in capitals here and in lower case below; both exports must succeed, so
    // the name is found regardless of case.
    ASSERT_EQ(Brindle({"export", "calendar", file, "--preset", "WEB-CALENDAR"}).nExit, 0);
    const std::string shaped = ReadFile(file);
    EXPECT_EQ(shaped.substr(0, shaped.find("\r\n")), titles);
    // The character just after the first CRLF starts the first data row; a double quote there
    // shows the preset's quoting won over the settings' single quote.
    EXPECT_EQ(shaped.substr(shaped.find("\r\n") + 2, 1), "\"");

    ASSERT_EQ(Brindle({"export", "calendar", file, "--preset", "web-calendar", "--delimiter", "tab", "--quote", "none"})
                  .nExit,
              0);
    const std::string asked = ReadFile(file);
    std::string tabbed = titles;
    // Every comma becomes a tab; this holds because no title here contains a comma.
    std::replace(tabbed.begin(), tabbed.end(), ',', '\t');
    EXPECT_EQ(asked.substr(0, asked.find("\r\n")), tabbed);
    // With --quote none on the line, the first data row must not open with a quote mark.
    EXPECT_NE(asked.substr(asked.find("\r\n") + 2, 1), "\"");
}
