/*
 * Checks how a row of values is matched to a kind's fields. TitleKey folds a title to lower-case
 * letters and digits with the accents removed. MatchCsvTitles takes one row and returns, per
 * column, a field id or kNoTitleField, together with the count of fields named, notes about
 * skipped columns, and whether the row counts as titles. The alias and placed-title tables are
 * checked against the fields of each kind. Fixture files from tests/data/titles are split as the
 * import splits them: their first record must match as titles and every later one must match
 * nothing.
 */
#include "main/engine/CsvTitles.h"
#include "main/engine/PlacedTitles.h"

#include "common/misc/CxFile.h"
#include "common/outlook/FieldEntry.h"
#include "main/engine/Apputil.h"
#include "main/engine/ConvKind.h"
#include "main/engine/TitleAliases.h"
#include "main/engine/TitleText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// Used only with the four flags these tests name, each of which is a known kind.
const TConvKind& Kind(int nFlag) { return *FindConvKind(nFlag); }

// Returns the first field whose name matches exactly, or nullptr. Positions run from 1 and null
// entries are skipped.
const CsvFieldEntry* FieldNamed(const TConvKind& kind, std::string_view name)
{
    for (int nPos = 1; nPos <= kind.GetFieldCount(); ++nPos) {
        const CsvFieldEntry* pField = kind.GetFieldDef(static_cast<unsigned>(nPos));
        if (pField != nullptr && name == pField->szName)
            return pField;
    }
    return nullptr;
}

// For an unknown id this returns a message instead of failing, so a wrong id shows up inside the
// compared vector.
std::string FieldName(const TConvKind& kind, int nId)
{
    for (int nPos = 1; nPos <= kind.GetFieldCount(); ++nPos) {
        const CsvFieldEntry* pField = kind.GetFieldDef(static_cast<unsigned>(nPos));
        if (pField != nullptr && pField->nId == nId)
            return pField->szName;
    }
    // The message text can never equal a real field name, so an unknown id always makes the
    // comparison fail visibly.
    return "no field of id " + std::to_string(nId);
}

// Per column, the name of the field it was given, or "" for none.
std::vector<std::string> FieldNames(const TConvKind& kind, const TCsvTitleMatch& match)
{
    std::vector<std::string> names;
    for (const int nId : match.columnFields)
        names.push_back(nId == kNoTitleField ? "" : FieldName(kind, nId));
    return names;
}

// The views point into values, which lives for the whole call.
TCsvTitleMatch Match(int nFlag, const std::vector<std::string>& values)
{
    return MatchCsvTitles(Kind(nFlag), std::vector<std::string_view>(values.begin(), values.end()));
}

// Builds runs of multi-byte characters for the length tests.
std::string Repeated(std::string_view text, int nTimes)
{
    std::string repeated;
    for (int i = 0; i < nTimes; ++i)
        repeated += text;
    return repeated;
}

// By these cases, spaces, punctuation and separators are dropped, and accents are removed,
// including a combining one. "ß" becomes "ss", "Œ" becomes "oe", "Ĳ" becomes "ij" and "Ł" becomes
// "l". Greek and Cyrillic are only lower-cased, with a final sigma folded to "σ". Japanese letters
// stay as they are. A byte order mark, an emoji, a bad byte, an overlong form and a cut-short
// character all vanish.
TEST(TitleKey, ComparesLettersAndDigitsOnlyWithoutCaseOrAccents)
{
    const struct {
        const char* szTitle;
        const char* szKey;
    } cases[] = {
        {"First Name", "firstname"},
        {"FIRST NAME", "firstname"},
        {"first_name", "firstname"},
        {"  First-Name\t", "firstname"},
        {"E-Mail 2: Adresse", "email2adresse"},
        {"Business P/O Box", "businesspobox"},
        {"Assistant's Phone", "assistantsphone"},
        {"% Complete", "complete"},
        {"Téléphone (bureau)", "telephonebureau"},
        {"TÉLÉPHONE", "telephone"},
        {"Straße", "strasse"},
        {"STRASSE", "strasse"},
        {"Fällig am", "falligam"},
        {"Código postal", "codigopostal"},
        {"Año Nº", "anono"},
        {"Œuvre", "oeuvre"},
        {"Łódź", "lodz"},
        {"Ĳssel", "ijssel"},
        {"Sa\xCC\x81nchez", "sanchez"},  // a combining accent after the letter
        {"ΘΈΜΑ", "θέμα"},
        {"Σημειώσεις", "σημειώσεισ"},
        {"ΣΗΜΕΙΏΣΕΙΣ", "σημειώσεισ"},
        {"ТЕМА", "тема"},
        {"Ёлка", "ёлка"},
        {"電子メール：アドレス", "電子メールアドレス"},
        {"Notes \xF0\x9F\x93\x9D", "notes"},
        {"\xEF\xBB\xBFSubject", "subject"},
        {"Bad\xFF" "Byte", "badbyte"},
        {"x\xC0\xAFy", "xy"},  // an overlong "/"
        {"a\xE2\x80", "a"},    // a character cut short
        {"\xE2\x80\x94", ""},
        {"", ""},
    };
    // The title is streamed on failure to name the case.
    for (const auto& c : cases)
        EXPECT_EQ(TitleKey(c.szTitle), c.szKey) << c.szTitle;
}

// The same title can name different fields in different kinds. "Title" names Title for contacts
// but Subject for appointments and notes, and "Rappel" names a field only for contacts. An empty
// szField means the title must name nothing.
TEST(CsvTitles, TitleNamesTheFieldOfItsKind)
{
    const struct {
        int nFlag;
        const char* szTitle;
        const char* szField;  // "" for none
    } cases[] = {
        {FLAG_ADDR, "first name", "First Name"},
        {FLAG_ADDR, "FIRST_NAME", "First Name"},
        {FLAG_ADDR, "Vorname", "First Name"},
        {FLAG_ADDR, "PRENOM", "First Name"},
        {FLAG_ADDR, "Nombre", "First Name"},
        {FLAG_ADDR, "Nom", "Last Name"},
        {FLAG_ADDR, "Apellidos", "Last Name"},
        {FLAG_ADDR, "Title", "Title"},
        {FLAG_ADDR, "Anrede", "Title"},
        {FLAG_ADDR, "Job Title", "Job Title"},
        {FLAG_ADDR, "Position", "Job Title"},
        {FLAG_ADDR, "Company", "Company Name"},
        {FLAG_ADDR, "Organization", "Company Name"},
        {FLAG_ADDR, "Société", "Company Name"},
        {FLAG_ADDR, "E-mail Address", "Email 1"},
        {FLAG_ADDR, "EMAIL 1", "Email 1"},
        {FLAG_ADDR, "Correo electrónico", "Email 1"},
        {FLAG_ADDR, "CORREO ELECTRONICO", "Email 1"},
        {FLAG_ADDR, "Telefon geschäftlich", "Business Phone"},
        {FLAG_ADDR, "téléphone (bureau)", "Business Phone"},
        {FLAG_ADDR, "Código postal del trabajo", "Business Postal"},
        {FLAG_ADDR, "STRASSE PRIVAT", "Home Street"},
        {FLAG_ADDR, "Note", "Notes"},
        {FLAG_ADDR, "Rappel", "Callback Phone"},
        {FLAG_ADDR, "Location", ""},
        {FLAG_ADDR, "None", ""},
        {FLAG_DATE, "Title", "Subject"},
        {FLAG_DATE, "Asunto", "Subject"},
        {FLAG_DATE, "Beginnt um", "Start Time"},
        {FLAG_DATE, "heure de début", "Start Time"},
        {FLAG_DATE, "Startdatum", "Start Date"},
        {FLAG_DATE, "date de fin", "End Date"},
        {FLAG_DATE, "END DATE", "End Date"},
        {FLAG_DATE, "ALL-DAY EVENT", "All Day Event"},
        {FLAG_DATE, "Ganztägiges Ereignis", "All Day Event"},
        {FLAG_DATE, "Description", "Note"},
        {FLAG_DATE, "Categorías", "Category"},
        {FLAG_DATE, "Reminder On/Off", "Reminder Set"},
        {FLAG_DATE, "Ort", "Location"},
        {FLAG_DATE, "Rappel", ""},
        {FLAG_DATE, "Company", ""},
        {FLAG_TASK, "% Complete", "Percent Completed"},
        {FLAG_TASK, "% erledigt", "Percent Completed"},
        {FLAG_TASK, "Fällig am", "Due Date"},
        {FLAG_TASK, "FALLIG AM", "Due Date"},
        {FLAG_TASK, "Échéance", "Due Date"},
        {FLAG_TASK, "Notas", "Notes"},
        {FLAG_TASK, "Priorität", "Priority"},
        {FLAG_TASK, "Wichtigkeit", "Importance"},
        {FLAG_TASK, "Completed Time", "Date Completed"},
        {FLAG_TASK, "Timezone", "Time Zone"},
        {FLAG_TASK, "Tags", "Category"},
        {FLAG_TASK, "Estado", "Status"},
        {FLAG_TASK, "Start Time", ""},
        {FLAG_NOTE, "Title", "Subject"},
        {FLAG_NOTE, "Note", "Body"},
        {FLAG_NOTE, "Couleur", "Color"},
        {FLAG_NOTE, "Farbe", "Color"},
        {FLAG_NOTE, "Note Color", "Color"},
        {FLAG_NOTE, "Location", ""},
    };
    for (const auto& c : cases) {
        // Each title is matched alone as a one-column row, which counts as titles when that one
        // value names a field.
        const TCsvTitleMatch match = Match(c.nFlag, {c.szTitle});
        EXPECT_EQ(FieldNames(Kind(c.nFlag), match), std::vector<std::string>{c.szField})
            << "kind " << c.nFlag << ": " << c.szTitle;
    }
}

// For each alias, its kind must exist, its field must be a field of that kind, and its key must be
// non-empty and unique within that kind among field names and all other aliases.
TEST(TitleAliases, EveryRowNamesAFieldOfItsKindByATitleNoOtherRowOrFieldHas)
{
    // Keyed by kind flag and folded title. The map is seeded with each field's own name, so an
    // alias that merely repeats a field name also fails.
    std::map<std::pair<int, std::string>, std::string> fieldByKey;
    for (const int nFlag : {FLAG_ADDR, FLAG_DATE, FLAG_TASK, FLAG_NOTE}) {
        for (int nPos = 1; nPos <= Kind(nFlag).GetFieldCount(); ++nPos) {
            const char* szName = Kind(nFlag).GetFieldDef(static_cast<unsigned>(nPos))->szName;
            // emplace keeps the first entry for a key, so two fields folding to the same key do
            // not fail here.
            fieldByKey.emplace(std::pair(nFlag, TitleKey(szName)), szName);
        }
    }
    for (const TTitleAlias& alias : TitleAliases()) {
        SCOPED_TRACE(std::string(alias.szTitle) + " for " + alias.szField);
        const TConvKind* pKind = FindConvKind(alias.nKindFlag);
        ASSERT_NE(pKind, nullptr);
        EXPECT_NE(FieldNamed(*pKind, alias.szField), nullptr);
        const std::string key = TitleKey(alias.szTitle);
        EXPECT_FALSE(key.empty());
        // emplace fails when the kind already has this key. existing then names the field that
        // holds it, for the message.
        const auto [existing, bNew] = fieldByKey.emplace(std::pair(alias.nKindFlag, key), alias.szField);
        EXPECT_TRUE(bNew) << "the title already names " << existing->second;
    }
}

// One fixture file: its name under tests/data/titles, its kind, the quote character handed to
// SetQuote, and the field expected for each title column.
struct TFixture {
    const char* szFile;
    int nFlag;
    char chQuote;
    std::vector<std::string> expectedFields;  // per column; "" for none
};

// The fixtures are built once, on first use.
const std::vector<TFixture>& Fixtures()
{
    // The Japanese and Italian files title the same selection of a mail client's columns.
    static const std::vector<std::string> kTranslatedContactColumns = {
        "Title", "First Name", "Middle Name", "Last Name", "Suffix", "Company Name", "Department", "Job Title",
        "Business Street", "", "Business City", "Business State", "Business Postal", "Business Country",
        "Home Street", "Home City", "Home State", "Home Postal", "Home Country", "Business Fax", "Business Phone",
        "Business Phone 2", "Home Phone", "Mobile Phone", "", "Anniversary", "Birthday", "Category", "Email 1",
        "Email 1 Type", "Email 1 Display Name", "Email 2", "Gender", "Hobbies", "Initials", "Language", "",
        "Notes", "Office Location", "", "", "", "Spouse Name", "User 1", "Web"};
    // Each expectedFields entry lists every column of the title row in order. "" marks a column
    // that names nothing or repeats a field already named.
    static const std::vector<TFixture> fixtures = {
        {"mailclient-contacts-en.csv", FLAG_ADDR, '"',
         {"Title", "First Name", "Middle Name", "Last Name", "Suffix", "Company Name", "Department", "Job Title",
          "Business Street", "", "", "Business City", "Business State", "Business Postal", "Business Country",
          "Home Street", "", "", "Home City", "Home State", "Home Postal", "Home Country",
          "Other Street", "", "", "Other City", "Other State", "Other Postal", "Other Country",
          "Assistant Phone", "Business Fax", "Business Phone", "Business Phone 2", "Callback Phone", "Car Phone",
          "Company Phone", "Home Fax", "Home Phone", "Home Phone 2", "ISDN Number", "Mobile Phone", "", "Other Phone",
          "Pager", "Phone Number", "Radio Phone", "", "", "Account", "Anniversary", "Assistant Name", "",
          "Birthday", "Business P/O Box", "Category", "", "", "Email 1", "Email 1 Type",
          "Email 1 Display Name", "Email 2", "Email 2 Type", "Email 2 Display Name", "Email 3", "Email 3 Type",
          "Email 3 Display Name", "Gender", "", "Hobbies", "Home P/O Box", "Initials", "",
          "", "Language", "", "Manager Name", "", "Notes", "Office Location", "",
          "Other P/O Box", "", "", "Profession", "", "", "Spouse Name", "User 1", "User 2",
          "User 3", "User 4", "Web"}},
        {"mailclient-contacts-de.csv", FLAG_ADDR, '"',
         {"Title", "First Name", "Middle Name", "Last Name", "Suffix", "Company Name", "Department", "Job Title",
          "Business Street", "", "", "Business City", "Business State", "Business Postal", "Business Country",
          "Home Street", "", "", "Home City", "Home State", "Home Postal", "Home Country",
          "Other Street", "", "", "Other City", "Other State", "Other Postal", "Other Country",
          "Assistant Phone", "Business Fax", "Business Phone", "Business Phone 2", "Callback Phone", "Car Phone",
          "Company Phone", "Home Fax", "Home Phone", "Home Phone 2", "ISDN Number", "Mobile Phone", "", "Other Phone",
          "Pager", "Phone Number", "Radio Phone", "", "", "Account", "Anniversary", "Assistant Name", "",
          "Birthday", "Business P/O Box", "Category", "", "", "Email 1", "Email 1 Type",
          "Email 1 Display Name", "Email 2", "Email 2 Type", "Email 2 Display Name", "Email 3", "Email 3 Type",
          "Email 3 Display Name", "Gender", "", "Hobbies", "Home P/O Box", "Initials", "",
          "", "Language", "Office Location", "Manager Name", "", "Notes", "", "",
          "Other P/O Box", "", "", "Profession", "", "", "Spouse Name", "User 1", "User 2",
          "User 3", "User 4", "Web"}},
        {"mailclient-contacts-ja.csv", FLAG_ADDR, '"', kTranslatedContactColumns},
        // "Categorie", "Hobby" and "Note" name their fields through the French and English rows.
        {"mailclient-contacts-it.csv", FLAG_ADDR, '"', kTranslatedContactColumns},
        {"webmail-contacts.csv", FLAG_ADDR, '\0',
         {"Full Name", "First Name", "Middle Name", "Last Name", "", "", "", "", "Title", "Suffix", "Initials", "Nick Name", "", "",
          "Birthday", "Gender", "", "", "", "", "Profession", "Hobbies", "", "", "", "Notes", "Language", "",
          "Category", "", "", "", "", "", "", "", "",
          "", "", "", "", "", "", "", "", "",
          "", "Company Name", "", "Job Title", "Department", "", "Office Location", "", "", ""}},
        {"addressbook-contacts.csv", FLAG_ADDR, '\0',
         {"First Name", "Last Name", "Full Name", "Nick Name", "Email 1", "Email 2", "IM Address", "Business Phone",
          "Home Phone", "Business Fax", "Pager", "Mobile Phone", "Home Street", "", "Home City", "Home State",
          "Home Postal", "Home Country", "Business Street", "", "Business City", "Business State", "Business Postal",
          "Business Country", "Job Title", "Department", "Company Name", "Business Home Page", "Home Page", "", "",
          // Birth Year, Birth Month and Birth Day make one date together.
          "", "User 1", "User 2", "User 3", "User 4", "Notes", ""}},
        {"mailclient-calendar-en.csv", FLAG_DATE, '"',
         {"Subject", "Start Date", "Start Time", "End Date", "End Time", "All Day Event", "Reminder Set", "", "", "",
          "", "", "", "", "Category", "Note", "Location", "",
          "Importance", "", "Sensitivity", "Busy Status"}},
        {"mailclient-tasks-en.csv", FLAG_TASK, '"',
         {"Subject", "Start Date", "Due Date", "Reminder Set", "Reminder Date", "Reminder Time", "Date Completed",
          "Percent Completed", "Total Work", "", "", "Category", "", "", "Mileage", "Notes", "Priority", "", "Role", "",
          "Sensitivity", "Status"}},
        {"mailclient-notes-en.csv", FLAG_NOTE, '"', {"Subject", "Body", "Category", "Color", "", ""}},
        {"spreadsheet-contacts-fr.csv", FLAG_ADDR, '\0',
         {"First Name", "Last Name", "Company Name", "Job Title", "Business Phone", "Home Phone", "Mobile Phone",
          "Business Fax", "Home Street", "Home City", "Home State", "Home Postal", "Home Country", "Email 1", "Web",
          "Birthday", "Notes"}},
    };
    return fixtures;
}

// The records of the file, one line each, split as the import splits them.
std::vector<std::vector<std::string>> ReadRecords(const TFixture& fixture)
{
    // The path is found from this source file's own location, so the tests do not depend on the
    // working directory.
    const auto path = std::filesystem::path(__FILE__).parent_path().parent_path() / "data" / "titles" / fixture.szFile;
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file.is_open()) << path;
    CSV splitter;
    splitter.SetQuote(fixture.chQuote);
    std::vector<std::vector<std::string>> records;
    // Each line is split as one record, and a line the splitter rejects is reported with its text.
    for (std::string line; std::getline(file, line);) {
        EXPECT_TRUE(splitter.Parse(line.c_str())) << line;
        std::vector<std::string>& values = records.emplace_back();
        for (std::uint32_t i = 0; i < splitter.GetCount(); ++i)
            values.emplace_back(splitter.GetItem(i));
    }
    return records;
}

TEST(CsvTitles, FixtureTitleRowsNameTheirColumns)
{
    for (const TFixture& fixture : Fixtures()) {
        SCOPED_TRACE(fixture.szFile);
        const std::vector<std::vector<std::string>> records = ReadRecords(fixture);
        ASSERT_FALSE(records.empty());
        // Only the first record is matched here, as the title row.
        const TCsvTitleMatch match = Match(fixture.nFlag, records.front());
        EXPECT_TRUE(match.bTitleRow);
        EXPECT_EQ(FieldNames(Kind(fixture.nFlag), match), fixture.expectedFields);
        const auto nNamed = std::count_if(fixture.expectedFields.begin(), fixture.expectedFields.end(),
                                          [](const std::string& name) { return !name.empty(); });
        // nMatched must equal the number of named entries, so no column may name a field the
        // vector leaves out.
        EXPECT_EQ(match.nMatched, nNamed);
    }
}

TEST(CsvTitles, FixtureDataRowsAreNotTitleRows)
{
    for (const TFixture& fixture : Fixtures()) {
        SCOPED_TRACE(fixture.szFile);
        const std::vector<std::vector<std::string>> records = ReadRecords(fixture);
        ASSERT_GE(records.size(), 2u);
        // Records from index 1 on are data. None may count as titles or name even one field.
        for (std::size_t nRecord = 1; nRecord < records.size(); ++nRecord) {
            const TCsvTitleMatch match = Match(fixture.nFlag, records[nRecord]);
            EXPECT_FALSE(match.bTitleRow) << "record " << nRecord;
            EXPECT_EQ(match.nMatched, 0) << "record " << nRecord;
        }
    }
}

TEST(CsvTitles, NotesNameEmptyRepeatedAndNotImportedColumns)
{
    // Column 4 is empty and column 8 holds only white space. Column 6 "Email" would name Email 1
    // again after column 5. "E-mail 1 - Value" is a typed value that gets no field of its own.
    const TCsvTitleMatch match = Match(FLAG_ADDR, {"First Name", "Last Name", "Birthday", "", "E-mail Address",
                                                   "Email", "E-mail 1 - Value", " \t", "Notes"});
    EXPECT_TRUE(match.bTitleRow);
    EXPECT_EQ(FieldNames(Kind(FLAG_ADDR), match),
              (std::vector<std::string>{"First Name", "Last Name", "Birthday", "", "Email 1", "", "", "", "Notes"}));
    // Five fields are named: First Name, Last Name, Birthday, Email 1 and Notes.
    EXPECT_EQ(match.nMatched, 5);
    // Notes number columns from 1 and come in column order. The typed-value column is reported
    // last, in a note of its own.
    EXPECT_EQ(match.notes, (std::vector<std::string>{
                               "Column 4 has no title; it is skipped.",
                               "Column 6 \"Email\" names Email 1 again; it is skipped.",
                               "Column 8 has no title; it is skipped.",
                               "1 column of typed values or date parts, \"E-mail 1 - Value\", is placed row by row "
                               "by the type beside it.",
                           }));
}

TEST(CsvTitles, NoteQuotesALongTitleCutBeforeACharacterThatWouldCrossTheLimit)
{
    // 15 bytes and ten three-byte dashes: the ninth dash would end at byte 42.
    const std::string title = "Business Phone " + Repeated("\xE2\x80\x94", 10);
    // The first column names Business Phone, so the long second title repeats it and draws a note
    // that quotes it. The quote keeps 15 + 8 × 3 = 39 bytes and ends before the ninth dash instead
    // of splitting it.
    const TCsvTitleMatch match = Match(FLAG_ADDR, {"Business Phone", title});
    EXPECT_EQ(match.notes, std::vector<std::string>{"Column 2 \"Business Phone " + Repeated("\xE2\x80\x94", 8) +
                                                    "\" names Business Phone again; it is skipped."});
}

// These cases show the rule. Three values naming fields make a title row even among many that name
// nothing. Fewer than three count only if every non-empty value names a field. Any value longer
// than kMaxCsvTitleBytes rules the row out, while one at exactly the limit does not.
TEST(CsvTitles, TitleRowNeedsThreeValuesNamingFieldsOrAllOfFewerAndNoLongText)
{
    const struct {
        const char* szCase;
        std::vector<std::string> values;
        bool bTitleRow;
    } cases[] = {
        {"three among titles that name nothing",
         {"First Name", "Phonetic First Name", "Last Name", "Yomi Name", "E-mail", "Shoe Size", "Group", "Custom"},
         true},
        {"two of many", {"First Name", "Last Name", "Ann", "Baker"}, false},
        {"both of two", {"First Name", "Last Name"}, true},
        {"two of three", {"First Name", "Last Name", "Shoe Size"}, false},
        {"empty values do not count", {"First Name", "", " ", ""}, true},
        {"a single title", {"E-mail"}, true},
        {"a single value", {"ann@example.com"}, false},
        {"a title at the length limit", {"First Name", "Last Name", "E-mail", std::string(kMaxCsvTitleBytes, 'x')},
         true},
        {"titles beside a longer value", {"First Name", "Last Name", "Notes", std::string(kMaxCsvTitleBytes + 1, 'x')},
         false},
        {"long text values",
         {"Please call back after the holidays, once the new catalogue has been printed.",
          "Delivered to the side door; the front of the shop is being painted until March."},
         false},
        {"numbers", {"1", "2", "3", "42", "0.5"}, false},
        {"a data row", {"Ann", "Baker", "ann@example.com", "555-0100"}, false},
        {"only empty values", {"", "", ""}, false},
        {"no values", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.szCase);
        const TCsvTitleMatch match = Match(FLAG_ADDR, c.values);
        EXPECT_EQ(match.bTitleRow, c.bTitleRow);
        // columnFields always has one entry per value, even when the row is not a title row.
        EXPECT_EQ(match.columnFields.size(), c.values.size());
        // A row that is not titles has no field in any column, no notes and a count of 0.
        if (!c.bTitleRow) {
            EXPECT_TRUE(std::all_of(match.columnFields.begin(), match.columnFields.end(),
                                    [](int nId) { return nId == kNoTitleField; }));
            EXPECT_TRUE(match.notes.empty());
            EXPECT_EQ(match.nMatched, 0);
        }
    }
}

TEST(CsvTitles, ATitleGivenToTwoFieldsIsToldApartByItsPlace)
{
    // The first "Titre" sits beside "Prénom" and is read as Title. The last one follows "Service"
    // and is read as Job Title. Neither counts as a repeat, so there are no notes.
    const TCsvTitleMatch french = Match(FLAG_ADDR, {"Titre", "Prénom", "Nom", "Société", "Service", "Titre"});
    EXPECT_EQ(FieldNames(Kind(FLAG_ADDR), french),
              (std::vector<std::string>{"Title", "First Name", "Last Name", "Company Name", "Department", "Job Title"}));
    EXPECT_TRUE(french.notes.empty());
    // Each entry of the placed-title table names its anchor, before and after fields, and every
    // one of them must be a field of the entry's kind.
    for (const TPlacedTitle& placed : PlacedTitles()) {
        for (const char* szField : {placed.szAnchor, placed.szBefore, placed.szAfter})
            EXPECT_NE(FieldNamed(*FindConvKind(placed.nKindFlag), szField), nullptr) << placed.szTitle << ": " << szField;
    }
    // Without a first name to tell by, it is the job title.
    const TCsvTitleMatch alone = Match(FLAG_ADDR, {"Nom", "Société", "Titre"});
    EXPECT_EQ(FieldNames(Kind(FLAG_ADDR), alone), (std::vector<std::string>{"Last Name", "Company Name", "Job Title"}));
}

}  // namespace
