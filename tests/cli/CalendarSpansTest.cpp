// How a calendar row's days and times become an appointment's span: an all-day row's End Date
// is its last day (as web calendars write it), unless an End Time of midnight on a later day
// names the midnight that ends it (as a desktop mail client's export writes it); an end
// without a day ends on the start's day, or the next when earlier; a row that ends before it
// starts is refused with its reason.
#include "cli/CliTest.h"

#include <map>
#include <utility>

namespace {

struct SpanCase {
    const char* szName;
    const char* szRow;  // Subject,Start Date,Start Time,End Date,End Time,All Day Event
    const char* szStart;
    const char* szEnd;
};

void PrintTo(const SpanCase& c, std::ostream* out) { *out << c.szName; }

const SpanCase kSpans[] = {
    {"AllDayToItsLastDay", "Fair,06/02/2025,,06/04/2025,,True", "2025-06-02 00:00:00", "2025-06-05 00:00:00"},
    {"AllDayOfOneDay", "Fair,06/02/2025,,06/02/2025,,True", "2025-06-02 00:00:00", "2025-06-03 00:00:00"},
    {"AllDayToTheMidnightAfter", "Fair,6/2/2025,12:00:00 AM,6/3/2025,12:00:00 AM,True", "2025-06-02 00:00:00",
     "2025-06-03 00:00:00"},
    {"AllDayWithoutAnEnd", "Fair,06/02/2025,,,,True", "2025-06-02 00:00:00", "2025-06-03 00:00:00"},
    {"EndTimeWithoutADay", "Call,06/02/2025,09:30:00,,10:15:00,False", "2025-06-02 09:30:00", "2025-06-02 10:15:00"},
    {"EndTimeOverMidnight", "Shift,06/02/2025,22:00:00,,02:00:00,False", "2025-06-02 22:00:00",
     "2025-06-03 02:00:00"},
};

class CalendarSpansTest : public CliTest, public ::testing::WithParamInterface<SpanCase> {};

constexpr const char* kTitles = "Subject,Start Date,Start Time,End Date,End Time,All Day Event\n";

}  // namespace

TEST_P(CalendarSpansTest, TheRowsDaysAndTimesGiveTheSpan)
{
    const SpanCase& c = GetParam();
    Tool({"seed", "--appointments", "0"});
    const std::string file = Path("span.csv");
    WriteFile(file, std::string(kTitles) + c.szRow + "\n");
    const cli_test::ProgramRun run = Brindle({"import", "calendar", file});
    ASSERT_EQ(run.nExit, 0) << run.err;
    const QJsonArray items = Items("appointments");
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].toObject().value("Start").toString().toStdString(), c.szStart);
    EXPECT_EQ(items[0].toObject().value("End").toString().toStdString(), c.szEnd);

    // What the export writes reads back as the same span, and the same entry.
    const std::string exported = Path("exported.csv");
    ASSERT_EQ(Brindle({"export", "calendar", exported, "--fields",
                       "Subject,Start Date,Start Time,End Date,End Time,All Day Event", "--title"})
                  .nExit,
              0);
    const cli_test::ProgramRun again = Brindle({"import", "calendar", exported});
    EXPECT_NE(again.out.find("0 added, 0 updated, 1 identical"), std::string::npos) << again.out;
}

INSTANTIATE_TEST_SUITE_P(EachShape, CalendarSpansTest, ::testing::ValuesIn(kSpans),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(CliTest, ARowThatEndsBeforeItStartsIsRefusedWithItsReason)
{
    Tool({"seed", "--appointments", "0"});
    const std::string file = Path("backwards.csv");
    WriteFile(file, std::string(kTitles) + "Review,06/03/2025,10:00:00,06/03/2025,09:00:00,False\n"
                                           "Fair,06/04/2025,,06/02/2025,,True\n"
                                           "Call,06/02/2025,09:00:00,06/02/2025,09:30:00,False\n");
    const cli_test::ProgramRun run = Brindle({"import", "calendar", file});
    EXPECT_EQ(run.nExit, 3) << run.err;
    EXPECT_NE(run.out.find("1 added, 0 updated, 0 identical"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("2 rows were not imported (the first: The entry ends before it starts, row 2 of the file)."),
              std::string::npos)
        << run.err;
    EXPECT_EQ(Items("appointments").size(), 1);
    const std::string rejected = ReadFile(Path("backwards.rejected.csv"));
    EXPECT_NE(rejected.find("Review,06/03/2025,10:00:00,06/03/2025,09:00:00,False,The entry ends before it starts"),
              std::string::npos)
        << rejected;
    EXPECT_NE(rejected.find("Fair,06/04/2025,,06/02/2025,,True,The entry ends before it starts"), std::string::npos)
        << rejected;
}

// A row naming its zone is read in local time (the tests run in UTC), its day and time of day
// moved together, even when the day changes; a day without a time stays the day it is.
TEST_F(CliTest, ARowsTimeZoneMovesItsDaysAndTimesIntoLocalTime)
{
    Tool({"seed", "--appointments", "0"});
    const std::string file = Path("zoned.csv");
    WriteFile(file, "Subject,Start Date,Start Time,End Date,End Time,All Day Event,Timezone\n"
                    "Breakfast call,06/03/2025,08:00:00,06/03/2025,08:45:00,False,Asia/Tokyo\n"
                    "Holiday,06/05/2025,,06/05/2025,,True,Asia/Tokyo\n"
                    "Standup,06/04/2025,9:30 AM,06/04/2025,9:45 AM,False,\n");
    const cli_test::ProgramRun run = Brindle({"import", "calendar", file});
    ASSERT_EQ(run.nExit, 0) << run.err;
    std::map<std::string, std::pair<std::string, std::string>> spans;
    for (const QJsonValue& item : Items("appointments")) {
        const QJsonObject object = item.toObject();
        spans[object.value("Subject").toString().toStdString()] = {object.value("Start").toString().toStdString(),
                                                                   object.value("End").toString().toStdString()};
    }
    EXPECT_EQ(spans["Breakfast call"], std::make_pair(std::string("2025-06-02 23:00:00"), std::string("2025-06-02 23:45:00")));
    EXPECT_EQ(spans["Holiday"], std::make_pair(std::string("2025-06-05 00:00:00"), std::string("2025-06-06 00:00:00")));
    EXPECT_EQ(spans["Standup"], std::make_pair(std::string("2025-06-04 09:30:00"), std::string("2025-06-04 09:45:00")));
}
