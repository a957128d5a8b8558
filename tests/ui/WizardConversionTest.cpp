/*
 * Tests whole conversions by driving the wizard through the WizardDriverTest helpers.
 * ChooseConversion picks the direction and kind, SetFileOptions fills the file page, ChooseFields
 * picks columns, and Next or Convert moves through the record page and the run to the finish page.
 * Steps 1 to 3 are the file, field and record pages, step 4 is the run and step 5 is the finish
 * page. Items are put in place through the program's own adapters or through Tool. Each test then
 * checks the CSV file, the finish page labels, or the items read back with Items.
 */
#include "WizardDriver.h"

#include "common/misc/CxFile.h"
#include "common/outlook/OlAddrUtil.h"
#include "main/Addrdata.h"
#include "main/Datedata.h"
#include "main/Notedata.h"
#include "main/Taskdata.h"

#include <QLabel>
#include <cstring>
#include <filesystem>

namespace {

// AddContact copies these strings with strcpy, so each one must fit the matching CommAddrRec
// buffer.
struct Person {
    const char* szFirst;
    const char* szLast;
    const char* szEmail;
    const char* szNotes;
};

// Contacts with a comma, quote characters and a line break in their values.
const Person kPeople[] = {
    {"Ann", "Baker", "ann@example.com", "say \"hi\""},
    {"Bob", "Smith, Jr.", "bob@example.com", "line 1\r\nline 2"},
};

class Conversion : public WizardDriverTest {
protected:
    // Puts the contact into Outlook through the program's own contacts adapter.
    static void AddContact(const Person& person)
    {
        OlAddrUtil adapter;
        const auto pRec = std::make_unique<CommAddrRec>();
        std::strcpy(pRec->szFirstName, person.szFirst);
        std::strcpy(pRec->szLastName, person.szLast);
        std::strcpy(pRec->szEmail, person.szEmail);
        std::strcpy(pRec->szNote, person.szNotes);
        // An ASSERT inside a void helper returns only from the helper, and the calling test goes
        // on.
        ASSERT_TRUE(adapter.SaveRecord(pRec.get()));
    }

    // The four columns are chosen in this order, and Row builds its expected lines in the same
    // order.
    void ExportPeople(const FileOptions& options)
    {
        ChooseConversion(MODE_O2C, FLAG_ADDR);
        SetFileOptions(options);
        ChooseFields({"First Name", "Last Name", "Email 1", "Notes"});
        Convert();
    }

    // Each value is quoted and its inner quotes are doubled, and the line ends in CRLF. For
    // example, say "hi" becomes "say ""hi""", as in the first test's expected file.
    static std::string Row(const Person& person)
    {
        return QuoteCsvValue(person.szFirst, '"') + "," + QuoteCsvValue(person.szLast, '"') + "," +
               QuoteCsvValue(person.szEmail, '"') + "," + QuoteCsvValue(person.szNotes, '"') + "\r\n";
    }
};

TEST_F(Conversion, ContactsExportWritesQuotedRowsAfterTheTitleRow)
{
    for (const Person& person : kPeople)
        AddContact(person);
    const std::string file = TempFile("contacts.csv");

    // The options are the file, the quote mark, append and the title row: this run overwrites and
    // writes a title row.
    ExportPeople({file, '"', false, true});

    ASSERT_EQ(Step(), 5);
    // Bob's comma and line break stay inside his quoted fields, so each contact is still one CSV
    // record.
    EXPECT_EQ(ReadFile(file), "First Name,Last Name,Email 1,Notes\r\n"
                              "\"Ann\",\"Baker\",\"ann@example.com\",\"say \"\"hi\"\"\"\r\n"
                              "\"Bob\",\"Smith, Jr.\",\"bob@example.com\",\"line 1\r\nline 2\"\r\n");
    EXPECT_EQ(fmFinish->lblMode->text(), "Outlook >> CSV File");
    EXPECT_EQ(fmFinish->lblApp->text(), "Contacts");
    EXPECT_EQ(fmFinish->lblSource->text(), "Default Outlook Profile");
    EXPECT_EQ(fmFinish->lblDest->text().toStdString(), file);
    EXPECT_EQ(fmFinish->lblResult->text(), "Convesion succeeded. 2 records were converted");
    // The run asks for a fixed sequence of pauses, and the pause recorder captures it.
    EXPECT_EQ(pauses.Pauses(), (std::vector<int>{100, 100, 200}));
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(Conversion, AppendingWritesTheTitleRowOnlyAboveTheFirstRows)
{
    for (const Person& person : kPeople)
        AddContact(person);
    const std::string file = TempFile("contacts.csv");
    // The file already holds a lone CRLF, so appending does not count as the file's first rows.
    WriteFile(file, "\r\n");

    ExportPeople({file, '"', true, true});
    // Another returns to page 0 so the second export appends to the same file.
    fmFinish->btnAnother->click();
    ASSERT_EQ(Step(), 0);
    ExportPeople({file, '"', true, true});

    const std::string rows = Row(kPeople[0]) + Row(kPeople[1]);
    // The title row is written once, above the first rows after the existing CRLF. The second
    // append adds only rows.
    EXPECT_EQ(ReadFile(file), "\r\nFirst Name,Last Name,Email 1,Notes\r\n" + rows + rows);
    EXPECT_EQ(fmFinish->lblResult->text(), "Convesion succeeded. 2 records were converted");
}

TEST_F(Conversion, OverwriteEmptiesTheFileOnlyWhenTheRunStarts)
{
    AddContact(kPeople[0]);
    const std::string file = TempFile("contacts.csv");
    WriteFile(file, "old content\r\n");

    ChooseConversion(MODE_O2C, FLAG_ADDR);
    // A NUL quote mark writes values bare, and with append and title row both off the file is
    // overwritten.
    SetFileOptions({file, '\0', false, false});
    ChooseFields({"Last Name", "First Name"});
    Next();
    ASSERT_EQ(Step(), 4);
    // Reaching the run page does not touch the file yet.
    EXPECT_EQ(ReadFile(file), "old content\r\n");
    // Calling the timer slot directly runs the conversion. Only then is the old content replaced,
    // and the columns follow the chosen order, last name first.
    fmProc->tmConvertTimer();

    EXPECT_EQ(ReadFile(file), "Baker,Ann\r\n");
}

// Columns that carry a contact's own values both ways ("Phone Number", for one, is imported
// into the business phone).
const QStringList kRoundTripFields = {
    "First Name", "Middle Name", "Last Name", "Email 1", "Notes", "Company Name", "Job Title", "Department",
    "Business Phone", "Home Phone", "Mobile Phone", "Business Street", "Business City", "Home Street", "Category"};

// What a new user does: export the contacts with a title row, empty Outlook, import the file
// back, whose titles place its columns and are no record, and find the same contacts.
TEST_F(Conversion, ExportThenImportReproducesTheContacts)
{
    Tool({"seed", "--sample"});
    for (const Person& person : kPeople)
        AddContact(person);
    const QJsonArray before = Items("contacts");
    // The sample seed plus the two contacts added here must give at least five contacts.
    ASSERT_GE(before.size(), 5);
    const std::string file = TempFile("contacts.csv");

    ChooseConversion(MODE_O2C, FLAG_ADDR);
    SetFileOptions({file, '"', false, true});
    ChooseFields(kRoundTripFields);
    Convert();
    ASSERT_EQ(fmFinish->lblResult->text().toStdString(),
              "Convesion succeeded. " + std::to_string(before.size()) + " records were converted");

    // The store is emptied between export and import, so the import count can only match if every
    // exported row comes back.
    Tool({"clear", "contacts"});
    fmFinish->btnAnother->click();
    ChooseConversion(MODE_C2O, FLAG_ADDR);
    SetFileOptions({file, '"', false, false});
    QStringList placed;
    // On import, the title row in the file fills the selected list on the field page, in the
    // file's column order.
    for (int nItem = 0; nItem < fmCSVField->lvSel->topLevelItemCount(); ++nItem)
        placed << fmCSVField->lvSel->topLevelItem(nItem)->text(0);
    EXPECT_EQ(placed, kRoundTripFields) << "the titles place the columns";
    Next();
    // The record page lists one row per contact, so the title row is not counted as a record.
    ASSERT_EQ(RowCount(fmAddrData->lvAddrData), before.size());
    EXPECT_EQ(fmAddrData->lblFileNotes->text(), "Column titles in the first row are not imported.");
    Convert();

    EXPECT_EQ(fmFinish->lblMode->text(), "CSV File >> Outlook");
    EXPECT_EQ(fmFinish->lblResult->text().toStdString(),
              "Convesion succeeded. " + std::to_string(before.size()) + " records were converted");
    const QJsonArray after = Items("contacts");
    // Each property is compared across all contacts, which checks that the columns mapped back to
    // the same properties.
    for (const char* szProperty : {"FirstName", "LastName", "MiddleName", "Email1Address", "Body", "CompanyName",
                                   "JobTitle", "Department", "BusinessTelephoneNumber", "HomeTelephoneNumber",
                                   "MobileTelephoneNumber", "BusinessAddressStreet", "BusinessAddressCity",
                                   "HomeAddressStreet", "Categories"})
        EXPECT_EQ(Texts(after, szProperty), Texts(before, szProperty)) << szProperty;
}

// A field and the property at the same index hold the same value, and the two lists must have the
// same length.
struct KindCase {
    int nFlag;
    const char* szToolKind;
    QStringList fields;                    // the columns chosen on page 2
    std::vector<const char*> properties;   // the Outlook properties the columns hold
};

const KindCase kKindCases[] = {
    {FLAG_DATE, "appointments", {"Subject", "Location", "Note"}, {"Subject", "Location", "Body"}},
    {FLAG_TASK, "tasks", {"Subject", "Notes", "Category"}, {"Subject", "Body", "Categories"}},
    {FLAG_NOTE, "notes", {"Body", "Category"}, {"Body", "Categories"}},
};

TEST_F(Conversion, CalendarTasksAndNotesExportTheirItems)
{
    Tool({"seed", "--sample"});
    for (const KindCase& c : kKindCases) {
        // The expected file is built from the items in the order Items returns them, so the export
        // must write them in that order.
        const QJsonArray items = Items(c.szToolKind);
        ASSERT_GT(items.size(), 0) << c.szToolKind;
        std::string expected;
        for (const QJsonValue& item : items) {
            std::string row;
            for (const char* szProperty : c.properties)
                row += (row.empty() ? "" : ",") +
                       QuoteCsvValue(item.toObject().value(szProperty).toString().toStdString(), '"');
            expected += row + "\r\n";
        }
        const std::string file = TempFile(std::string(c.szToolKind) + ".csv");

        // Each kind restarts the same wizard from page 0.
        Wizard().GoToStep(0);
        ChooseConversion(MODE_O2C, c.nFlag);
        SetFileOptions({file, '"', false, false});
        ChooseFields(c.fields);
        Convert();

        EXPECT_EQ(ReadFile(file), expected) << c.szToolKind;
        EXPECT_EQ(fmFinish->lblResult->text().toStdString(),
                  "Convesion succeeded. " + std::to_string(items.size()) + " records were converted");
    }
}

TEST_F(Conversion, CalendarTasksAndNotesImportCsvRows)
{
    const std::vector<std::vector<std::string>> values = {
        {"Plan, then act", "Room \"B\"", "first line\r\nsecond line"},
        {"Second item", "Hall", "plain"},
    };
    for (const KindCase& c : kKindCases) {
        std::string csv;
        for (const auto& row : values) {
            for (std::size_t nColumn = 0; nColumn < c.properties.size(); ++nColumn)
                csv += (nColumn ? "," : "") + QuoteCsvValue(row[nColumn], '"');
            csv += "\r\n";
        }
        const std::string file = TempFile(std::string(c.szToolKind) + ".csv");
        WriteFile(file, csv);

        Wizard().GoToStep(0);
        ChooseConversion(MODE_C2O, c.nFlag);
        SetFileOptions({file, '"', false, false});
        ChooseFields(c.fields);
        Convert();

        EXPECT_EQ(fmFinish->lblResult->text(), "Convesion succeeded. 2 records were converted") << c.szToolKind;
        const QJsonArray items = Items(c.szToolKind);
        // Each property must read back the two rows' values in file order, with commas, quotes and
        // line breaks kept.
        for (std::size_t nColumn = 0; nColumn < c.properties.size(); ++nColumn)
            EXPECT_EQ(Texts(items, c.properties[nColumn]),
                      (std::vector<std::string>{values[0][nColumn], values[1][nColumn]}))
                << c.szToolKind << " " << c.properties[nColumn];
    }
}

TEST_F(Conversion, ImportingTheSameFileAgainConvertsNothing)
{
    const std::string file = TempFile("tasks.csv");
    WriteFile(file, "\"Call Ann\",\"about the offer\"\r\n");
    // The same one-row file is imported twice. The count is 1 on the first run and 0 on the
    // second.
    for (int nRun = 0; nRun < 2; ++nRun) {
        Wizard().GoToStep(0);
        ChooseConversion(MODE_C2O, FLAG_TASK);
        SetFileOptions({file, '"', false, false});
        ChooseFields({"Subject", "Notes"});
        Convert();
        EXPECT_EQ(fmFinish->lblResult->text().toStdString(),
                  "Convesion succeeded. " + std::to_string(1 - nRun) + " records were converted");
    }
    // The sentence stays as it is; the line under it says why nothing was converted.
    EXPECT_EQ(fmFinish->lblCounts->text(),
              "0 added, 0 updated, 1 identical\n1 records were already in Outlook and were skipped");
    // The second run adds no second task.
    EXPECT_EQ(Items("tasks").size(), 1);
}

TEST_F(Conversion, EveryPageMessageKeepsTheWizardOnItsPage)
{
    const std::string folder = testing_support::CurrentTestDataHome().string();
    const std::string missingFolderFile = folder + "/no such folder/out.csv";
    const std::string existing = TempFile("existing.csv");
    WriteFile(existing, "\"a\"\r\n");
    AddContact(kPeople[0]);

    const struct {
        int nMode;
        int nFlag;
        std::string file;
        bool bChooseField;
        bool bClearRecords;
        int nStep;
        std::string text;
        // nStep is the page the wizard must stay on after the message, and szCaption is the
        // message box's title, which differs between the file and field pages and the record page.
        const char* szCaption;
    } cases[] = {
        {MODE_O2C, FLAG_ADDR, "", true, false, 1, "Invalid CSV file name. Please try another one.", "Brindle Error"},
        {MODE_C2O, FLAG_ADDR, folder + "/missing.csv", true, false, 1,
         "Invalid CSV file name. Please specify an existing CSV file.", "Brindle Error"},
        {MODE_C2O, FLAG_NOTE, folder, true, false, 1, "Error opening CSV file: " + folder + "\nIs a directory", "Brindle Error"},
        {MODE_O2C, FLAG_TASK, missingFolderFile, true, false, 1, "Error opening CSV file: " + missingFolderFile + "\nNo such file or directory",
         "Brindle Error"},
        {MODE_O2C, FLAG_ADDR, TempFile("out.csv"), false, false, 2,
         "No record field is selected, you must select one or more fields for the conversion.", "Brindle Error"},
        {MODE_O2C, FLAG_ADDR, TempFile("out.csv"), true, true, 3,
         "No contact record is selected. Please select the records you want to convert.", "Error"},
        {MODE_O2C, FLAG_DATE, TempFile("out.csv"), true, false, 3,
         "No calendar record is selected. Please select the records you want to convert.", "Error"},
        {MODE_C2O, FLAG_TASK, existing, true, true, 3,
         "No task record is selected. Please select the records you want to convert.", "Error"},
        {MODE_O2C, FLAG_NOTE, TempFile("out.csv"), true, false, 3,
         "No note record is selected. Please select the records you want to convert.", "Error"},
    };
    // Each case starts again on page 0, and the helpers move only as far as the inputs allow. A
    // case rejected on the file page never reaches the field page, so the later steps check Step()
    // before acting.
    for (const auto& c : cases) {
        ui::MessageRecorder shown;
        Wizard().GoToStep(0);
        ChooseConversion(c.nMode, c.nFlag);
        SetFileOptions({c.file, '"', false, false});
        if (Step() == 2) {
            if (c.bChooseField)
                ChooseFields();
            else
                Next();
        }
        if (c.nStep == 3 && Step() == 3) {
            // Clearing all four record pages covers whichever kind is current. Calendar and note
            // cases get the same message without clearing, because no such items were added.
            if (c.bClearRecords)
                for (TRecordPage* page : std::initializer_list<TRecordPage*>{fmAddrData, fmDateData, fmTaskData, fmNoteData})
                    page->btnClear->click();
            Next();
        }

        EXPECT_EQ(Step(), c.nStep) << c.text;
        // Exactly one message must be shown per case.
        ASSERT_EQ(shown.Messages().size(), 1u) << c.text;
        EXPECT_EQ(shown.Messages()[0].text.toStdString(), c.text);
        EXPECT_EQ(shown.Messages()[0].caption, c.szCaption);
        EXPECT_EQ(shown.Messages()[0].icon, TMessageIcon::Error);
        ASSERT_NE(shown.Messages()[0].owner, nullptr);
        // The message is owned by a widget of the current page inside the wizard's client area,
        // and that widget is visible there.
        EXPECT_EQ(shown.Messages()[0].owner->parentWidget(), Wizard().pClient) << "owned by the page";
        EXPECT_TRUE(shown.Messages()[0].owner->isVisibleTo(Wizard().pClient)) << c.text;
    }
}

TEST_F(Conversion, CancelBeforeTheRunLeavesTheFileUntouched)
{
    AddContact(kPeople[0]);
    const std::string file = TempFile("precious.csv");
    const std::string content = "\"do\",\"not\",\"lose\"\r\n";
    // Cancelling on page 2 or 3 with overwrite chosen must leave the file as it was.
    for (const int nCancelAt : {2, 3}) {
        WriteFile(file, content);
        Wizard().GoToStep(0);
        ChooseConversion(MODE_O2C, FLAG_ADDR);
        SetFileOptions({file, '"', false, true});
        if (nCancelAt == 3)
            ChooseFields({"First Name"});
        ASSERT_EQ(Step(), nCancelAt);
        Wizard().btnClose->click();
        // Releasing the fixture's wizard lets its teardown run before the file is read.
        wizard.reset();
        EXPECT_EQ(ReadFile(file), content) << "cancelled on page " << nCancelAt;
    }
}

TEST_F(Conversion, AFullDeviceReportsTheFailure)
{
    for (const Person& person : kPeople)
        AddContact(person);
    for (const bool bAppend : {false, true}) {
        Wizard().GoToStep(0);
        ChooseConversion(MODE_O2C, FLAG_ADDR);
        // On Linux, /dev/full opens but every write fails because the device reports it is full.
        // So both overwrite and append reach the finish page reporting failure and 0 records.
        SetFileOptions({"/dev/full", '"', bAppend, false});
        ChooseFields({"First Name"});
        Convert();

        ASSERT_EQ(Step(), 5);
        EXPECT_EQ(fmFinish->lblResult->text(), "Conversion failed. 0 records were converted") << bAppend;
    }
}

TEST_F(Conversion, PrevAndNextCreateTheConversionObjectsAfresh)
{
    AddContact(kPeople[0]);
    ChooseConversion(MODE_O2C, FLAG_ADDR);
    SetFileOptions({TempFile("out.csv"), '"', false, false});
    ChooseFields({"First Name", "Last Name"});
    ASSERT_EQ(Step(), 3);
    EXPECT_EQ(RowCount(fmAddrData->lvAddrData), 1);
    // Two chosen columns leave two entries in the shared field list.
    EXPECT_EQ(pFieldList->GetCount(), 2u);

    Tool({"clear", "contacts"});
    // Two Prev clicks go back from the record page to the file page. The following Next rebuilds
    // the conversion objects, clearing the chosen columns and the field list.
    Prev();
    Prev();
    ASSERT_EQ(Step(), 1);
    Next();

    EXPECT_EQ(fmCSVField->lvSel->topLevelItemCount(), 0);
    // The available list again offers every contact field the adapter reports.
    EXPECT_EQ(fmCSVField->lvAll->topLevelItemCount(), OlAddrUtil::GetFieldCount());
    EXPECT_EQ(pFieldList->GetCount(), 0u);
    ChooseFields({"First Name"});
    // After the store was emptied, choosing fields lists no records.
    EXPECT_EQ(RowCount(fmAddrData->lvAddrData), 0) << "the adapter loaded Outlook again";
}

}  // namespace
