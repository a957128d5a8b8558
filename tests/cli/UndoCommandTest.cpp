// brindle undo on the command line: the recorded imports listed (a stopped one as stopped),
// the newest taken back, and every way of asking wrongly answered with the reason and no
// change to Outlook.
#include "cli/CliTest.h"
#include "common/misc/SqliteDatabase.h"
#include "main/engine/ImportJournal.h"

#include <csignal>
#include <filesystem>
#include <regex>

namespace {

// Two people with CRLF line ends; importing the same text again matches both rows to the contacts
// already there.
const std::string kPeople = "First Name,Last Name,Email 1\r\n"
                            "Ann,Baker,ann@example.com\r\n"
                            "Carl,Young,carl@example.com\r\n";

class UndoCommandTest : public CliTest {
protected:
    // A fatal assertion inside this void helper returns only from the helper, so the calling test
    // goes on after a failed import.
    void Import(const std::string& name)
    {
        const std::string file = Path(name);
        WriteFile(file, kPeople);
        const cli_test::ProgramRun run = Brindle({"import", "contacts", file});
        ASSERT_EQ(run.nExit, 0) << run.err;
    }
};

TEST_F(UndoCommandTest, ListsTheImportsNewestFirstAndTakesTheLastBack)
{
    // This listing of the empty folder is the state the last undo must restore.
    const std::string empty = Listing("contacts");
    const cli_test::ProgramRun none = Brindle({"undo", "--list"});
    EXPECT_EQ(none.nExit, 0);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err, "note: no import has been recorded yet\n");

    Import("first.csv");
    const std::string afterFirst = Listing("contacts");
    // The second file holds the same rows, so this run adds nothing and finds both rows identical.
    Import("second.csv");

    const cli_test::ProgramRun listed = Brindle({"undo", "--list"});
    ASSERT_EQ(listed.nExit, 0) << listed.err;
    // Newest first: run number, date and time, kind, file path, counts. regex_match must cover the
    // whole output, so any extra line fails.
    const std::regex kLines("2  \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d  contacts  .*second\\.csv  0 added, 0 updated, 2 identical\n"
                            "1  \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d  contacts  .*first\\.csv  2 added, 0 updated, 0 identical\n");
    EXPECT_TRUE(std::regex_match(listed.out, kLines)) << listed.out;
    TImportJournal journal(DefaultJournalPath());
    // Runs(1) is read here as the newest run; its recorded settings describe the import in words.
    EXPECT_EQ(journal.Runs(1).at(0).settings, "delimiter ,, quote \", UTF-8, title row skipped");

    // The second import wrote nothing: undoing it leaves the first's contacts.
    const cli_test::ProgramRun second = Brindle({"undo", "--last"});
    EXPECT_EQ(second.nExit, 0) << second.err;
    EXPECT_EQ(second.out, "0 items removed, 0 restored\n");
    EXPECT_EQ(Listing("contacts"), afterFirst);

    // Undoing the first run removes the two contacts it added, leaving the folder as it was before
    // any import.
    const cli_test::ProgramRun first = Brindle({"undo", "--last"});
    EXPECT_EQ(first.nExit, 0) << first.err;
    EXPECT_EQ(first.out, "2 items removed, 0 restored\n");
    EXPECT_EQ(Listing("contacts"), empty);

    // Asking for a run already undone exits 1 and leaves the folder alone.
    const cli_test::ProgramRun again = Brindle({"undo", "1"});
    EXPECT_EQ(again.nExit, 1);
    EXPECT_EQ(again.err, "brindle: import 1 was undone already\n");
    const cli_test::ProgramRun nothingLeft = Brindle({"undo", "--last"});
    EXPECT_EQ(nothingLeft.nExit, 1);
    EXPECT_EQ(nothingLeft.err, "brindle: there is no import left to undo\n");
    // An undone run stays in the list, marked "(undone)".
    const cli_test::ProgramRun relisted = Brindle({"undo", "--list"});
    EXPECT_NE(relisted.out.find("2 added, 0 updated, 0 identical (undone)\n"), std::string::npos) << relisted.out;
}

// How many records the journal holds right now, as another process sees it: none while
// the journal is not there or not yet in write-ahead mode.
int JournalEntries()
{
    const std::string path = DefaultJournalPath();
    // Until the SQLite write-ahead log file exists, this returns 0 without opening the database,
    // so polling does not create it.
    if (!std::filesystem::exists(path + "-wal"))
        return 0;
    // A query that fails, for example while the table is still missing, counts as 0, and the
    // caller simply polls again.
    try {
        SqliteDatabase db(path);
        SqliteStatement count(db, "SELECT COUNT(*) FROM entries");
        count.Start();
        int nCount = 0;
        // COUNT(*) yields a single row; the loop keeps its value.
        while (count.Step())
            nCount = static_cast<int>(count.Int64(0));
        return nCount;
    } catch (const SqliteError&) {
        return 0;
    }
}

TEST_F(UndoCommandTest, AnImportStoppedByCtrlCSaysSoInItsCountsAndInTheJournal)
{
    // 3000 rows give the import enough work that it is still running when the SIGINT comes after
    // about 20 journal entries.
    constexpr int kRows = 3000;
    constexpr int kStopAfter = 20;
    std::string csv = "First Name,Last Name\n";
    for (int nRow = 1; nRow <= kRows; ++nRow)
        csv += "Person," + std::to_string(nRow) + "\n";
    const std::string file = Path("many.csv");
    WriteFile(file, csv);

    cli_test::ProgramSetup stopping;
    bool bSent = false;
    // bSent makes the callback send SIGINT once only; kill returns 0 when the signal was
    // delivered.
    stopping.whileRunning = [&bSent](pid_t child) {
        if (!bSent && JournalEntries() >= kStopAfter)
            bSent = kill(child, SIGINT) == 0;
    };
    const cli_test::ProgramRun run = Brindle({"import", "contacts", file, "--json"}, stopping);
    ASSERT_TRUE(bSent) << run.err;
    // The exit code follows the shell convention of 128 plus the signal number.
    ASSERT_EQ(run.nExit, 128 + SIGINT) << run.err;
    const QJsonObject counts = JsonOf(run);
    EXPECT_TRUE(counts.value("stopped").toBool());
    const int nRead = counts.value("read").toInt();
    // The read count may be one below the number of journal entries the poll saw, and it must stay
    // below the file's row count.
    EXPECT_GE(nRead, kStopAfter - 1);
    EXPECT_LT(nRead, kRows);
    EXPECT_EQ(counts.value("added").toInt(), nRead) << "every row it came to was new";
    EXPECT_EQ(Items("contacts").size(), nRead);

    const cli_test::ProgramRun listed = Brindle({"undo", "--list"});
    EXPECT_NE(listed.out.find(std::to_string(nRead) + " added, 0 updated, 0 identical (stopped before the end)\n"),
              std::string::npos)
        << listed.out;
    TImportJournal journal(DefaultJournalPath());
    // The newest journal run must be recorded as stopped, not as finished.
    EXPECT_EQ(journal.Runs(1).at(0).nEnd, TJournalRunEnd::Stopped);
}

TEST_F(UndoCommandTest, AskingWronglyChangesNothingAndSaysWhy)
{
    Import("people.csv");
    const std::string imported = Listing("contacts");
    // Each entry holds a wrong way to call undo, with the exit code and the first line of standard
    // error it must give.
    const struct {
        std::vector<std::string> args;
        int nExit;
        const char* szFirstLine;
    } cases[] = {
        {{"undo"}, 2, "brindle: say which import to undo: RUN, --last, or --list to see them"},
        {{"undo", "1", "--last"}, 2, "brindle: RUN, --last and --list do not go together: give one of them"},
        {{"undo", "--list", "--changed"}, 2, "brindle: --changed goes with RUN or --last, not with --list"},
        {{"undo", "first"}, 2, "brindle: RUN is a number brindle undo --list shows, not \"first\""},
        {{"undo", "0"}, 2, "brindle: RUN is a number brindle undo --list shows, not \"0\""},
        {{"undo", "--all"}, 2, "brindle: --all is not an option of brindle undo"},
        {{"undo", "7"}, 1, "brindle: no import 7 is recorded (brindle undo --list shows them)"},
    };
    for (const auto& c : cases) {
        const cli_test::ProgramRun run = Brindle(c.args);
        EXPECT_EQ(run.nExit, c.nExit) << c.szFirstLine;
        // Only the first line of standard error is compared; without a newline, find gives npos
        // and the whole text is compared.
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.szFirstLine);
        EXPECT_EQ(run.out, "");
    }
    // After all the wrong calls, the contacts must be just as the import left them.
    EXPECT_EQ(Listing("contacts"), imported);
}

}  // namespace
