// Export then import through the command line, one kind a row: the items that come back into
// the emptied folder are the items that went out, compared property by property on the
// exported fields. Each row writes and reads the file in another format.
#include "cli/CliTest.h"

#include <algorithm>

namespace {

// One parameterized round trip: a kind, the fields to export, the properties they fill, and the
// options on each side that must agree on the file's format.
struct RoundTripCase {
    const char* szName;
    const char* szKind;      // as brindle names it
    const char* szListed;    // as the olsim tool names it
    const char* szSeed;      // olsim seed's option for the kind
    // Comma-separated titles for --fields; the properties list can be shorter, since for calendar
    // Start Date and Start Time both go to Start.
    const char* szFields;
    std::vector<const char*> properties;  // the Outlook properties behind the fields
    // These are appended after the fixed arguments, so each case adds only its format options.
    std::vector<std::string> exportOptions;
    std::vector<std::string> importOptions;
};

// gtest shows a failing case by this name.
void PrintTo(const RoundTripCase& c, std::ostream* out) { *out << c.szName; }

// The tasks case exports with no title row, so its import must list the fields itself with
// --fields, in the export's order. The calendar case must pass the same quote and delimiter on
// both sides, since nothing is detected.
const RoundTripCase kCases[] = {
    {"ContactsSemicolonTitlesDetected", "contacts", "contacts", "--contacts",
     "First Name,Last Name,Email 1,Company Name,Job Title,Business Phone,Mobile Phone,Business Street,Business City,"
     "Business Postal,Notes,Category",
     {"FirstName", "LastName", "Email1Address", "CompanyName", "JobTitle", "BusinessTelephoneNumber",
      "MobileTelephoneNumber", "BusinessAddressStreet", "BusinessAddressCity", "BusinessAddressPostalCode", "Body",
      "Categories"},
     {"--title", "--quote", "\"", "--delimiter", "semicolon"},
     {"--delimiter", "detect"}},
    {"CalendarTabsUnquoted", "calendar", "appointments", "--appointments",
     "Subject,Start Date,Start Time,End Date,End Time,All Day Event,Location,Category,Note,Reminder Set,"
     "Reminder Minutes Before Start,Busy Status,Importance,Sensitivity,Response Requested,Reminder Override Default,"
     "Reminder Play Sound,Reminder Sound File",
     {"Subject", "Start", "End", "AllDayEvent", "Location", "Categories", "Body", "ReminderSet",
      "ReminderMinutesBeforeStart", "BusyStatus", "Importance", "Sensitivity", "ResponseRequested",
      "ReminderOverrideDefault", "ReminderPlaySound", "ReminderSoundFile"},
     {"--title", "--quote", "none", "--delimiter", "tab"},
     {"--quote", "none", "--delimiter", "tab", "--match-titles"}},
    {"TasksSingleQuotesNoTitleRow", "tasks", "tasks", "--tasks",
     "Subject,Notes,Category,Start Date,Due Date,Completed,Percent Completed,Status,Importance,Sensitivity,"
     "Reminder Set,Reminder Time,Date Completed,Mileage,Role,Total Work",
     {"Subject", "Body", "Categories", "StartDate", "DueDate", "Complete", "PercentComplete", "Status", "Importance",
      "Sensitivity", "ReminderSet", "ReminderTime", "DateCompleted", "Mileage", "Role", "TotalWork"},
     {"--quote", "'"},
     {"--quote", "single", "--fields",
      "Subject,Notes,Category,Start Date,Due Date,Completed,Percent Completed,Status,Importance,Sensitivity,"
      "Reminder Set,Reminder Time,Date Completed,Mileage,Role,Total Work"}},
    {"NotesByteOrderMarkUtf8", "notes", "notes", "--notes", "Subject,Body,Category,Color",
     {"Subject", "Body", "Categories", "Color"},
     {"--title", "--bom", "--quote", "\""},
     {"--encoding", "utf-8"}},
};

class RoundTripTest : public CliTest, public ::testing::WithParamInterface<RoundTripCase> {};

}  // namespace

TEST_P(RoundTripTest, ItemsComeBackWithTheirExportedFields)
{
    const RoundTripCase& c = GetParam();
    // Seeding 25 items with a fixed seed makes the items the same on every run.
    Tool({"seed", c.szSeed, "25", "--seed", "11", "--sample"});
    const QJsonArray before = Items(c.szListed);
    // At least 25 items must exist, so an empty folder cannot make the comparison pass with
    // nothing in it.
    ASSERT_GE(before.size(), 25);
    const std::string file = Path("round-trip.csv");

    std::vector<std::string> exportArgs{"export", c.szKind, file, "--fields", c.szFields};
    exportArgs.insert(exportArgs.end(), c.exportOptions.begin(), c.exportOptions.end());
    const cli_test::ProgramRun exported = Brindle(exportArgs);
    ASSERT_EQ(exported.nExit, 0) << exported.err;
    // "Convesion" is what the program prints, and the line is compared exactly.
    EXPECT_EQ(exported.out, "Convesion succeeded. " + std::to_string(before.size()) + " records were converted\n");

    Tool({"clear", c.szListed});
    // The folder must be empty, so every item found later came from the file.
    ASSERT_EQ(Items(c.szListed).size(), 0);
    std::vector<std::string> importArgs{"import", c.szKind, file};
    importArgs.insert(importArgs.end(), c.importOptions.begin(), c.importOptions.end());
    const cli_test::ProgramRun imported = Brindle(importArgs);
    ASSERT_EQ(imported.nExit, 0) << imported.err;
    const std::string count = std::to_string(before.size());
    // The first import into the empty folder must add every row and match none.
    EXPECT_EQ(imported.out, "Convesion succeeded. " + count + " records were converted\n" + count
                                + " added, 0 updated, 0 identical\n");

    const QJsonArray after = Items(c.szListed);
    // Only the exported fields' properties are compared; EntryID and other values set by Outlook
    // differ between the two sets.
    EXPECT_EQ(ComparedProperties(after, c.properties), ComparedProperties(before, c.properties));

    // The items now hold what the file holds: the same file again changes none of them.
    const std::string listed = Listing(c.szListed);
    // The same arguments again: every row is found identical and skipped, so "0 records were
    // converted", and the full listing must not change.
    const cli_test::ProgramRun again = Brindle(importArgs);
    ASSERT_EQ(again.nExit, 0) << again.err;
    EXPECT_EQ(again.out, "Convesion succeeded. 0 records were converted\n0 added, 0 updated, " + count + " identical\n"
                             + count + " records were already in Outlook and were skipped\n");
    EXPECT_EQ(Listing(c.szListed), listed);
}

// The case's own name becomes the test's name, so it must contain only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(EachKind, RoundTripTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.szName); });

namespace {

// What Outlook computes itself and no import can set; user properties have no column.
const std::vector<QString> kComputedProperties = {"EntryID", "CreationTime", "LastModificationTime",
                                                  "UserProperties"};

// Drops the computed properties from each item and writes it as compact JSON. The strings are
// sorted, so two item sets are equal whatever order the folder returns them in.
std::vector<std::string> AllButComputed(const QJsonArray& items)
{
    std::vector<std::string> rows;
    for (const QJsonValue& item : items) {
        QJsonObject object = item.toObject();
        for (const QString& name : kComputedProperties)
            object.remove(name);
        rows.push_back(QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString());
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

}  // namespace

TEST_F(CliTest, AFullContactExportImportsBackWhole)
{
    // Thirty seeded contacts with a fixed seed; --sample is passed as in the parameterized tests.
    Tool({"seed", "--contacts", "30", "--seed", "5", "--sample"});
    const QJsonArray before = Items("contacts");
    const std::string count = std::to_string(before.size());
    const std::string file = Path("all-contacts.csv");
    // --all exports every field and --title writes the title row the imports below read.
    const cli_test::ProgramRun exported = Brindle({"export", "contacts", file, "--all", "--title"});
    ASSERT_EQ(exported.nExit, 0) << exported.err;

    // Into the folder it came from: every row is found identical and nothing changes.
    const std::string listed = Listing("contacts");
    // Imported without clearing: each row matches its own item, so nothing is added or changed.
    const cli_test::ProgramRun again = Brindle({"import", "contacts", file});
    EXPECT_EQ(again.nExit, 0) << again.err;
    EXPECT_EQ(again.out, "Convesion succeeded. 0 records were converted\n0 added, 0 updated, " + count + " identical\n"
                             + count + " records were already in Outlook and were skipped\n");
    EXPECT_EQ(Listing("contacts"), listed);

    // Into an emptied folder: every property comes back but those Outlook computes.
    Tool({"clear", "contacts"});
    const cli_test::ProgramRun imported = Brindle({"import", "contacts", file});
    ASSERT_EQ(imported.nExit, 0) << imported.err;
    // The error output is compared whole: exactly these three columns and the title row are
    // reported as not imported, and no other note appears.
    EXPECT_EQ(imported.err,
              "note: Column 70 \"Folder Name\": the field Folder Name is not imported.\n"
              "note: Column 80 \"Creation Time\": the field Creation Time is not imported.\n"
              "note: Column 81 \"Last Modification Time\": the field Last Modification Time is not imported.\n"
              "note: Column titles in the first row are not imported.\n");
    // Every remaining property must come back, compared over the whole item, not a chosen list.
    EXPECT_EQ(AllButComputed(Items("contacts")), AllButComputed(before));
}

// Tasks and notes exported with every field come back whole into an emptied folder, but for
// what Outlook sets itself and what no column carries yet: the recurrence and the actual work.
TEST_F(CliTest, AFullTaskAndNoteExportImportsBackWhole)
{
    // Tasks and notes are seeded in one call, and each kind is then checked separately in the
    // loop.
    Tool({"seed", "--tasks", "20", "--notes", "20", "--seed", "7", "--sample"});
    const std::vector<QString> kNotCarried = {"IsRecurring", "RecurrencePattern", "ActualWork", "Saved",
                                              "ResponseState"};
    // Items are taken by value, so the removals change only a copy. toObject returns a copy too,
    // so the edited object is written back through the reference.
    const auto carried = [&](QJsonArray items) {
        for (QJsonValueRef item : items) {
            QJsonObject object = item.toObject();
            for (const QString& name : kNotCarried)
                object.remove(name);
            item = object;
        }
        return AllButComputed(items);
    };
    // Here brindle and olsim name each kind the same way, and the pair keeps the loop body shaped
    // like the other tests.
    for (const auto& [szKind, szListed] : {std::pair{"tasks", "tasks"}, std::pair{"notes", "notes"}}) {
        const QJsonArray before = Items(szListed);
        const std::string file = Path(std::string(szKind) + ".csv");
        ASSERT_EQ(Brindle({"export", szKind, file, "--all", "--title"}).nExit, 0);
        Tool({"clear", szListed});
        ASSERT_EQ(Brindle({"import", szKind, file}).nExit, 0) << szKind;
        EXPECT_EQ(carried(Items(szListed)), carried(before)) << szKind;
        // The second import must find every row identical; find is used because the output holds
        // other lines too.
        const cli_test::ProgramRun again = Brindle({"import", szKind, file});
        EXPECT_NE(again.out.find("0 added, 0 updated, " + std::to_string(before.size()) + " identical"),
                  std::string::npos)
            << again.out;
    }
}
