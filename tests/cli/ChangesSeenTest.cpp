// What a row gives decides: every field it gives counts in the duplicate test, times of day
// included, and is written; what it leaves out (no column, or a blank value) keeps what
// Outlook holds, on an update and, as Outlook's default, on a new item.
#include "cli/CliTest.h"

namespace {

// Every test reseeds the sample items, so changes one test makes never reach the next.
class ChangesSeenTest : public CliTest {
protected:
    // The sample items of every kind.
    void SetUp() override { Tool({"seed", "--appointments", "0", "--sample"}); }

    // The listed item of the kind whose property named by key holds value.
    static QJsonObject ItemWith(const std::string& kind, const char* szKey, const QString& value)
    {
        for (const QJsonValue& item : Items(kind)) {
            if (item.toObject().value(szKey).toString() == value)
                return item.toObject();
        }
        ADD_FAILURE() << "no item with " << szKey << " " << value.toStdString();
        return {};
    }

    // Each call overwrites the same changes.csv file. The --quote option lets a value hold a
    // comma, as the Location below does. Any exit code other than 0 fails the test, and standard
    // output comes back for the caller to search.
    static std::string Import(const std::string& kind, const std::string& csv, bool bDryRun = false)
    {
        WriteFile(Path("changes.csv"), csv);
        std::vector<std::string> args{"import", kind, Path("changes.csv"), "--quote", "\""};
        if (bDryRun)
            args.emplace_back("--dry-run");
        const cli_test::ProgramRun run = Brindle(args);
        EXPECT_EQ(run.nExit, 0) << run.err;
        return run.out;
    }
};

constexpr const char* kSpanTitles = "Subject,Start Date,Start Time,End Date,End Time\n";

}  // namespace

// Moving the start from 08:15 to 08:45 on the same day is still an update of the existing Dentist
// item, not an add. The dry run must print exactly that plan. The third import is identical, which
// shows the written item matches the row.
TEST_F(ChangesSeenTest, AMeetingMovedWithinItsDayIsAnUpdateThatKeepsWhatTheRowLeavesOut)
{
    const QJsonObject before = ItemWith("appointments", "Subject", "Dentist");
    ASSERT_EQ(before.value("Start").toString(), "2024-05-14 08:15:00");
    const std::string moved = std::string(kSpanTitles) + "Dentist,05/14/2024,08:45:00,05/14/2024,09:30:00\n";

    EXPECT_EQ(Import("calendar", moved, true),
              "row 2: update: Dentist\nDry run, nothing written: 0 to add, 1 to update, 0 identical\n");
    EXPECT_NE(Import("calendar", moved).find("0 added, 1 updated, 0 identical"), std::string::npos);

    QJsonObject after = ItemWith("appointments", "Subject", "Dentist");
    EXPECT_EQ(after.value("Start").toString(), "2024-05-14 08:45:00");
    EXPECT_EQ(after.value("End").toString(), "2024-05-14 09:30:00");
    for (const char* szKept : {"Location", "Categories", "BusyStatus", "Sensitivity", "Importance", "ReminderSet",
                               "ReminderMinutesBeforeStart", "Body"}) {
        EXPECT_EQ(after.value(szKept), before.value(szKept)) << szKept;
    }
    EXPECT_NE(Import("calendar", moved).find("0 added, 0 updated, 1 identical"), std::string::npos)
        << "the item now holds what the row gives";
}

TEST_F(ChangesSeenTest, EachFieldARowGivesCountsAndIsWritten)
{
    const QJsonObject before = ItemWith("appointments", "Subject", "Dentist");
    // These values are the sample Dentist item's own, so the dry run reports it identical. The
    // quoted Location holds a comma.
    const std::string same = "Subject,Start Date,Start Time,Busy Status,Importance,Sensitivity,Reminder Minutes Before "
                             "Start,Location\nDentist,05/14/2024,08:15:00,3,1,2,90,\"Dr. Ruiz, 12 Harbor St.\"\n";
    EXPECT_NE(Import("calendar", same, true).find("row 2: skip (identical): Dentist"), std::string::npos);

    // Words in place of codes: Tentative is stored as 1, High as 2 and Confidential as 3. This row
    // has no Location or End column, so both keep their earlier values.
    const std::string changed = "Subject,Start Date,Start Time,Busy Status,Importance,Sensitivity,Reminder Minutes "
                                "Before Start,Response Requested\nDentist,05/14/2024,08:15:00,Tentative,High,"
                                "Confidential,30,No\n";
    EXPECT_NE(Import("calendar", changed).find("0 added, 1 updated, 0 identical"), std::string::npos);
    const QJsonObject after = ItemWith("appointments", "Subject", "Dentist");
    EXPECT_EQ(after.value("BusyStatus").toInt(), 1);
    EXPECT_EQ(after.value("Importance").toInt(), 2);
    EXPECT_EQ(after.value("Sensitivity").toInt(), 3);
    EXPECT_EQ(after.value("ReminderMinutesBeforeStart").toInt(), 30);
    EXPECT_FALSE(after.value("ResponseRequested").toBool());
    EXPECT_EQ(after.value("Location"), before.value("Location"));
    EXPECT_EQ(after.value("End"), before.value("End")) << "an end left out keeps the item's";
}

TEST_F(ChangesSeenTest, ANewAppointmentKeepsOutlooksDefaultsForWhatTheRowLeavesOutButTheReminder)
{
    // The row gives only the subject and span. Busy status and importance come out as Outlook's
    // defaults, but the reminder is off.
    Import("calendar", std::string(kSpanTitles) + "Kick-off,06/02/2025,10:00:00,06/02/2025,11:00:00\n");
    const QJsonObject added = ItemWith("appointments", "Subject", "Kick-off");
    EXPECT_EQ(added.value("BusyStatus").toInt(), 2) << "Busy, not Free";
    EXPECT_EQ(added.value("Importance").toInt(), 1) << "Normal, not Low";
    EXPECT_FALSE(added.value("ReminderSet").toBool()) << "an entry of a file does not ring unless it says so";
    EXPECT_EQ(added.value("Start").toString(), "2025-06-02 10:00:00");
}

TEST_F(ChangesSeenTest, ATaskRowChangesOnlyWhatItGives)
{
    const QJsonArray tasks = Items("tasks");
    ASSERT_FALSE(tasks.isEmpty());
    const QJsonObject before = tasks.first().toObject();
    const QString subject = before.value("Subject").toString();
    const long nImportance = before.value("Importance").toInt();
    // Chooses a word that changes the importance. Example: an Importance of 1 writes "High" and
    // expects 2, and an Importance of 2 writes "Low" and expects 0.
    const std::string word = nImportance == 2 ? "Low" : "High";

    EXPECT_NE(Import("tasks", "Subject,Priority\n\"" + subject.toStdString() + "\"," + word + "\n")
                  .find("0 added, 1 updated, 0 identical"),
              std::string::npos);
    const QJsonObject after = ItemWith("tasks", "Subject", subject);
    EXPECT_EQ(after.value("Importance").toInt(), nImportance == 2 ? 0 : 2);
    for (const char* szKept : {"Status", "PercentComplete", "Complete", "DueDate", "StartDate", "ReminderSet",
                               "Body", "Categories", "Sensitivity"}) {
        EXPECT_EQ(after.value(szKept), before.value(szKept)) << szKept;
    }
    // A row giving only the task's current Status changes nothing and counts as identical.
    EXPECT_NE(Import("tasks", "Subject,Status\n\"" + subject.toStdString() + "\"," + std::to_string(
                                  before.value("Status").toInt()) + "\n")
                  .find("0 updated, 1 identical"),
              std::string::npos);
}

TEST_F(ChangesSeenTest, ANoteOfAnotherColourIsAnUpdateThatKeepsItsBody)
{
    const QJsonObject before = Items("notes").first().toObject();
    const QString subject = before.value("Subject").toString();
    // Toggles the colour: 4 becomes 0, and any other value becomes 4, so the row always differs
    // from the item.
    const int nColour = before.value("Color").toInt() == 4 ? 0 : 4;
    EXPECT_NE(Import("notes", "Subject,Color\n\"" + subject.toStdString() + "\"," + std::to_string(nColour) + "\n")
                  .find("0 added, 1 updated, 0 identical"),
              std::string::npos);
    const QJsonObject after = ItemWith("notes", "Subject", subject);
    EXPECT_EQ(after.value("Color").toInt(), nColour);
    EXPECT_EQ(after.value("Body"), before.value("Body"));
}

// A row naming an appointment's EntryID updates that appointment, moved to another day too; an
// EntryID no item of the folder has (another store's, a deleted item's, a task's) leaves the
// row to the duplicate test.
TEST_F(ChangesSeenTest, ARowNamingAnEntryIdUpdatesThatItemWhateverElseChanged)
{
    const QJsonObject dentist = ItemWith("appointments", "Subject", "Dentist");
    const std::string entryId = dentist.value("EntryID").toString().toStdString();
    const std::string taskId = Items("tasks").first().toObject().value("EntryID").toString().toStdString();
    // Row 2 names the Dentist item's EntryID and moves it a week, so it updates by Entry ID. Row 3
    // carries a task's EntryID, which no appointment has, and adds Kick-off. Row 4's made-up
    // EntryID falls to the duplicate test, which finds Quarterly review identical. Only row 3
    // adds, so the count rises by exactly one.
    const std::string csv = "Entry ID,Subject,Start Date,Start Time,End Date,End Time\n" + entryId
                            + ",Dentist,05/21/2024,08:15:00,05/21/2024,09:00:00\n"
                            + taskId + ",Kick-off,06/02/2025,10:00:00,06/02/2025,11:00:00\n"
                            + "0000DEADBEEF,Quarterly review,01/18/2024,14:00:00,01/18/2024,16:00:00\n";
    const std::size_t nBefore = static_cast<std::size_t>(Items("appointments").size());

    EXPECT_EQ(Import("calendar", csv, true), "row 2: update (by Entry ID): Dentist\n"
                                             "row 3: add: Kick-off\n"
                                             "row 4: skip (identical): Quarterly review\n"
                                             "Dry run, nothing written: 1 to add, 1 to update, 1 identical\n");
    EXPECT_NE(Import("calendar", csv).find("1 added, 1 updated, 1 identical"), std::string::npos);
    EXPECT_EQ(static_cast<std::size_t>(Items("appointments").size()), nBefore + 1);
    const QJsonObject moved = ItemWith("appointments", "EntryID", QString::fromStdString(entryId));
    EXPECT_EQ(moved.value("Start").toString(), "2024-05-21 08:15:00");
    EXPECT_EQ(moved.value("Location"), dentist.value("Location"));
    // After the real import, the same file in a dry run finds the moved item identical by its
    // Entry ID.
    EXPECT_NE(Import("calendar", csv, true).find("row 2: skip (identical, by Entry ID): Dentist"), std::string::npos)
        << "the item now holds what the row gives";
}
