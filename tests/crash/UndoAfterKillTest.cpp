// A contacts import killed at random points is taken back from the journal it left: the
// folder is again what it was before that import, whatever the import had added or written
// over when it died, including a new contact saved just before its EntryID reached the
// journal; also when the profile was restored from a backup before each import while the
// journal kept every earlier run, so that the same EntryIDs come back again and again.
#include "crash/CrashContacts.h"
#include "crash/CrashSeed.h"
#include "crash/ImportChildProcess.h"
#include "main/engine/ImportJournal.h"
#include "main/engine/UndoImport.h"
#include "olsim/OutlookSimulator.h"
#include "olsim/ToolCommands.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <thread>

namespace crash_test {
namespace {

constexpr const char* kChild = CRASH_IMPORT_CHILD;
constexpr int kContacts = 40;
constexpr int kRounds = 8;
constexpr int kRestoredRounds = 24;

// The contacts as the olsim tool lists them, without the time Outlook stamps on each save.
std::string ContactsListing()
{
    std::ostringstream out;
    std::ostringstream err;
    const std::vector<std::string> args{"list", "contacts", "--format", "json"};
    EXPECT_EQ(olsim::RunTool(args, out, err), 0) << err.str();
    static const std::regex kModified("\"LastModificationTime\": [^,}]*");
    return std::regex_replace(out.str(), kModified, "\"LastModificationTime\": _");
}

// Two listings in a few words, for a failure message: a whole listing runs to megabytes.
std::string ListingsDiffer(const std::string& before, const std::string& after)
{
    const auto count = [](const std::string& listing) {
        std::size_t nItems = 0;
        for (std::size_t nAt = listing.find("\"EntryID\""); nAt != std::string::npos;
             nAt = listing.find("\"EntryID\"", nAt + 1))
            ++nItems;
        return nItems;
    };
    const auto mismatch = std::mismatch(before.begin(), before.end(), after.begin(), after.end());
    const std::size_t nAt = static_cast<std::size_t>(mismatch.first - before.begin());
    const std::size_t nFrom = nAt > 200 ? nAt - 200 : 0;
    return std::to_string(count(before)) + " contacts before, " + std::to_string(count(after)) +
           " after; the listings part at: ..." + after.substr(nFrom, 400);
}

// The profile's file and the ones SQLite keeps beside it.
std::vector<std::filesystem::path> ProfileFiles(const std::filesystem::path& profile)
{
    return {profile, profile.string() + "-wal", profile.string() + "-shm"};
}

// Puts the files of one profile in the place of another's, as a person restores a backup of
// their data file.
void CopyProfile(const std::filesystem::path& from, const std::filesystem::path& to)
{
    const std::vector<std::filesystem::path> sources = ProfileFiles(from);
    const std::vector<std::filesystem::path> targets = ProfileFiles(to);
    for (std::size_t n = 0; n < sources.size(); ++n) {
        std::filesystem::remove(targets[n]);
        if (std::filesystem::exists(sources[n]))
            std::filesystem::copy_file(sources[n], targets[n]);
    }
}

std::int64_t NewestRun(const std::string& journalPath)
{
    TImportJournal journal(journalPath);
    const std::vector<TJournalRun> runs = journal.Runs(1);
    return runs.empty() ? 0 : runs[0].nId;
}

TEST(UndoAfterKill, TheJournalOfAKilledImportTakesBackExactlyWhatItWrote)
{
    KillMoments moments(0, 2 * kContacts - 1);
    SCOPED_TRACE(moments.SeedText());

    const std::filesystem::path home = testing_support::CurrentTestDataHome();
    const std::string firstFile = (home / "first.csv").string();
    ASSERT_TRUE(WriteCrashCsv(firstFile, kContacts));
    // Writes over every contact of the first file and adds as many, taking turns.
    std::vector<CrashLine> lines;
    for (int nSerial = 1; nSerial <= kContacts; ++nSerial) {
        lines.push_back({nSerial, true});
        lines.push_back({kContacts + nSerial, false});
    }
    const std::string secondFile = (home / "second.csv").string();
    ASSERT_TRUE(WriteCrashLines(secondFile, lines));

    for (int nRound = 1; nRound <= kRounds && !HasFailure(); ++nRound) {
        const KillMoment moment = moments.Next();
        SCOPED_TRACE(moment.Text(nRound));
        const std::filesystem::path folder = home / ("undo-round-" + std::to_string(nRound));
        std::filesystem::create_directories(folder);
        setenv("OLSIM_PROFILE", (folder / "profile.sqlite").c_str(), 1);
        const std::string journalPath = (folder / "journal.sqlite").string();
        const std::vector<std::string> firstArgs{firstFile, folder.string() + "/", journalPath};
        const std::vector<std::string> secondArgs{secondFile, folder.string() + "/", journalPath};

        ImportChildProcess first(kChild, firstArgs);
        first.Finish();
        ASSERT_TRUE(WIFEXITED(first.Status()) && WEXITSTATUS(first.Status()) == 0) << first.StatusText();
        const std::string before = ContactsListing();
        const std::int64_t nFirstRun = NewestRun(journalPath);

        ImportChildProcess second(kChild, secondArgs);
        if (second.WaitForRecords(moment.nRecords)) {
            std::this_thread::sleep_for(moment.delay);
            second.Kill();
        } else {
            second.Finish();
        }
        // Killed before its run began, the second import wrote nothing either.
        const std::int64_t nRun = NewestRun(journalPath);
        ASSERT_NE(nFirstRun, 0);
        olsim::RegisterOutlookSimulator();
        if (nRun != nFirstRun) {
            TImportJournal journal(journalPath);
            const TUndoReport report = UndoImports(journal, {nRun}, false);
            EXPECT_TRUE(report.failures.empty()) << UndoReportText(report);
            EXPECT_TRUE(report.leftChanged.empty()) << UndoReportText(report);
        }
        olsim::UnregisterOutlookSimulator();
        const std::string after = ContactsListing();
        EXPECT_TRUE(after == before) << ListingsDiffer(before, after);
    }
}

TEST(UndoAfterKill, AKeptJournalTakesBackAKilledImportIntoARestoredProfile)
{
    KillMoments moments(1, kContacts - 1);
    SCOPED_TRACE(moments.SeedText());

    const std::filesystem::path home = testing_support::CurrentTestDataHome();
    const std::filesystem::path folder = home / "restored";
    std::filesystem::create_directories(folder);
    const std::filesystem::path profile = folder / "profile.sqlite";
    const std::filesystem::path backup = home / "backup" / "profile.sqlite";
    std::filesystem::create_directories(backup.parent_path());
    setenv("OLSIM_PROFILE", profile.c_str(), 1);
    const std::string journalPath = (folder / "journal.sqlite").string();

    // The profile as backed up: the first contacts, imported without a journal.
    const std::string baseFile = (home / "base.csv").string();
    ASSERT_TRUE(WriteCrashCsv(baseFile, kContacts));
    ImportChildProcess base(kChild, {baseFile, folder.string() + "/"});
    base.Finish();
    ASSERT_TRUE(WIFEXITED(base.Status()) && WEXITSTATUS(base.Status()) == 0) << base.StatusText();
    CopyProfile(profile, backup);

    // Only new contacts: every round is killed while it adds.
    std::vector<CrashLine> lines;
    for (int nSerial = kContacts + 1; nSerial <= 2 * kContacts; ++nSerial)
        lines.push_back({nSerial, false});
    const std::string newFile = (home / "new.csv").string();
    ASSERT_TRUE(WriteCrashLines(newFile, lines));

    for (int nRound = 1; nRound <= kRestoredRounds && !HasFailure(); ++nRound) {
        const KillMoment moment = moments.Next();
        SCOPED_TRACE(moment.Text(nRound));
        CopyProfile(backup, profile);
        const std::string before = ContactsListing();
        const std::int64_t nPreviousRun = std::filesystem::exists(journalPath) ? NewestRun(journalPath) : 0;

        ImportChildProcess child(kChild, {newFile, folder.string() + "/", journalPath});
        ASSERT_TRUE(child.WaitForRecords(moment.nRecords)) << child.StatusText();
        std::this_thread::sleep_for(moment.delay);
        child.Kill();

        const std::int64_t nRun = NewestRun(journalPath);
        ASSERT_NE(nRun, nPreviousRun);
        olsim::RegisterOutlookSimulator();
        {
            TImportJournal journal(journalPath);
            const TUndoReport report = UndoImports(journal, {nRun}, false);
            EXPECT_TRUE(report.failures.empty()) << UndoReportText(report) << ": " << report.failures.front();
            EXPECT_TRUE(report.leftChanged.empty()) << UndoReportText(report);
        }
        olsim::UnregisterOutlookSimulator();
        const std::string after = ContactsListing();
        EXPECT_TRUE(after == before) << ListingsDiffer(before, after);
    }
}

}  // namespace
}  // namespace crash_test
