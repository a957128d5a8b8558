// Task lists other programs export: lines of file information before the titles, the titles
// of to-do programs, times with an offset or in the zone a column names, priorities as
// numbers and words, statuses as words, tags. Every value is checked at the simulated
// Outlook, with the local zone UTC.
#include "cli/CliTest.h"

namespace {

QJsonObject TaskNamed(const QJsonArray& items, const QString& subject)
{
    for (const QJsonValue& item : items) {
        if (item.toObject().value("Subject").toString() == subject)
            return item.toObject();
    }
    ADD_FAILURE() << "no task " << subject.toStdString();
    return {};
}

}  // namespace

TEST_F(CliTest, AToDoProgramsExportImportsWithoutPlacingColumns)
{
    const std::string file = Path("todo.csv");
    WriteFile(file,
              "\"Date: 2025-06-01+0000\"\r\n"
              "\"Version: 7.1\"\r\n"
              "\"Status: \r\n0 Normal\r\n2 Completed\"\r\n"
              "\r\n"
              "\"List Name\",\"Title\",\"Tags\",\"Content\",\"Start Date\",\"Due Date\",\"Priority\",\"Status\","
              "\"Completed Time\",\"Timezone\"\r\n"
              "\"Work\",\"Send the report\",\"work,urgent\",\"Q3 numbers\",\"2025-06-02T00:00:00+0000\","
              "\"2025-06-04T06:00:00\",\"5\",\"In Progress\",\"\",\"Asia/Tokyo\"\r\n"
              "\"Work\",\"File the receipts\",\"\",\"\",\"\",\"2025-05-30T00:00:00+0000\",\"1\",\"Completed\","
              "\"2025-05-30T16:45:00+0200\",\"Europe/Berlin\"\r\n"
              "\"Home\",\"Water the plants\",\"home\",\"\",\"\",\"\",\"0\",\"Not Started\",\"\",\"\"\r\n"
              "\"Home\",\"Call the plumber\",\"\",\"\",\"\",\"\",\"9\",\"Cancelled\",\"\",\"Mars/Olympus\"\r\n");
    const cli_test::ProgramRun run = Brindle({"import", "tasks", file});
    EXPECT_EQ(run.nExit, 3) << run.err;
    EXPECT_EQ(run.out, "Convesion succeeded. 4 records were converted\n4 added, 0 updated, 0 identical\n");
    EXPECT_NE(run.err.find("The 3 rows before the column titles are not imported."), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("\"List Name\""), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("3 values could not be understood and were not imported (the first: Priority in row 8 of the file)."),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("2 values did not fit their fields and were cut (the first: Due Date in row 5 of the file)."),
              std::string::npos)
        << run.err;

    const QJsonArray items = Items("tasks");
    ASSERT_EQ(items.size(), 4);
    const QJsonObject report = TaskNamed(items, "Send the report");
    EXPECT_EQ(report.value("Categories").toString(), "work,urgent");
    EXPECT_EQ(report.value("Body").toString(), "Q3 numbers");
    EXPECT_EQ(report.value("StartDate").toString(), "2025-06-02 00:00:00");
    // 06:00 in Tokyo is 21:00 UTC the day before: the task is due that day.
    EXPECT_EQ(report.value("DueDate").toString(), "2025-06-03 00:00:00");
    EXPECT_EQ(report.value("Importance").toInt(), 2);
    EXPECT_EQ(report.value("Status").toInt(), 1);
    EXPECT_FALSE(report.value("Complete").toBool());

    const QJsonObject receipts = TaskNamed(items, "File the receipts");
    EXPECT_EQ(receipts.value("DueDate").toString(), "2025-05-30 00:00:00");
    EXPECT_EQ(receipts.value("Importance").toInt(), 0);
    EXPECT_TRUE(receipts.value("Complete").toBool());
    EXPECT_EQ(receipts.value("Status").toInt(), 2);
    EXPECT_EQ(receipts.value("PercentComplete").toInt(), 100);
    EXPECT_EQ(receipts.value("DateCompleted").toString(), "2025-05-30 00:00:00");

    const QJsonObject plants = TaskNamed(items, "Water the plants");
    EXPECT_EQ(plants.value("Categories").toString(), "home");
    EXPECT_EQ(plants.value("Importance").toInt(), 1);
    EXPECT_EQ(plants.value("Status").toInt(), 0);
    EXPECT_TRUE(plants.value("DueDate").isNull());

    // A priority off the scale, a state Outlook has not and an unknown zone store nothing.
    const QJsonObject plumber = TaskNamed(items, "Call the plumber");
    EXPECT_EQ(plumber.value("Importance").toInt(), 1);
    EXPECT_EQ(plumber.value("Status").toInt(), 0);
}
