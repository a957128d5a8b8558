// The import journal keeps what undo needs across processes and versions: announced writes
// are on disk before Outlook is touched, counts follow the entries, and a file it cannot
// trust is refused with a reason instead of being read or written.
#include "common/misc/SqliteDatabase.h"
#include "main/engine/ImportJournal.h"
#include "support/TempDir.h"
#include "support/TestDataHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

// Kind numbers stored with each run; Runs hands a run's kind back as nFlag, so these values must
// survive the round trip unchanged.
constexpr int kContacts = 1;
constexpr int kTasks = 4;

// Builds an entry with a fixed stamp and leaves caption untouched, so the journal stores no
// caption unless the caller sets one, as the Adding entries below do.
TJournalEntry Entry(int nRow, TJournalAction nAction, const std::string& entryId = "", const std::string& previous = "")
{
    TJournalEntry entry;
    entry.nRow = nRow;
    entry.nAction = nAction;
    entry.entryId = entryId;
    entry.dStamp = 46000.5;
    entry.previous = previous;
    return entry;
}

// What another process reading the file sees of a run's entries right now.
int EntriesSeenFromOutside(const std::string& path, std::int64_t nRun)
{
    // A second connection sees only what the journal has committed, so the count shows which
    // AddEntry calls have already reached the disk.
    SqliteDatabase db(path);
    SqliteStatement count(db, "SELECT COUNT(*) FROM entries WHERE run = ?");
    count.Start().Bind(1, nRun);
    int nCount = 0;
    // COUNT yields a single row; nCount stays 0 only if the step fails to produce one.
    while (count.Step())
        nCount = static_cast<int>(count.Int64(0));
    return nCount;
}

TEST(ImportJournal, AnnouncedWritesAreCommittedAtOnceOutcomesWithTheNext)
{
    testing_support::TempDir folder;
    const std::string path = folder.file("journal.sqlite");
    TImportJournal journal(path);
    const std::int64_t nRun = journal.BeginRun(kContacts, "/data/contacts.csv", "delimiter ,", 46000.0);

    journal.AddEntry(nRun, Entry(1, TJournalAction::Identical));
    EXPECT_EQ(EntriesSeenFromOutside(path, nRun), 0) << "an entry that announces no write need not wait for the disk";
    TJournalEntry adding = Entry(2, TJournalAction::Adding);
    adding.caption = "Ann Lee";
    // AddEntry returns the sequence number that CompleteEntry later needs to find this same entry.
    const std::int64_t nSeq = journal.AddEntry(nRun, adding);
    // The Adding entry forces a commit that carries the earlier Identical entry with it, which is
    // why the count is 2 and not 1.
    EXPECT_EQ(EntriesSeenFromOutside(path, nRun), 2) << "an announced write is on disk before Outlook is written";

    // Turns the announced Adding into Added and records the item's id and write time. The caption
    // set when it was announced is kept.
    journal.CompleteEntry(nRun, nSeq, TJournalAction::Added, "00000000AB", 46000.75);
    journal.AddEntry(nRun, Entry(3, TJournalAction::Updating, "00000000CD", "earlier content"));
    journal.FinishRun(nRun, TJournalRunEnd::Finished);

    const std::vector<TJournalEntry> entries = journal.Entries(nRun);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].nAction, TJournalAction::Added);
    EXPECT_EQ(entries[1].entryId, "00000000AB");
    EXPECT_DOUBLE_EQ(entries[1].dWritten, 46000.75);
    EXPECT_EQ(entries[1].caption, "Ann Lee");
    EXPECT_EQ(entries[2].nRow, 3);
    EXPECT_EQ(entries[2].previous, "earlier content");
    EXPECT_FALSE(entries[2].caption) << "only adds record a caption";

    const std::optional<TJournalRun> run = journal.Run(nRun);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->nEnd, TJournalRunEnd::Finished);
    EXPECT_EQ(run->csvFile, "/data/contacts.csv");
    // A write announced and never completed (the run died) counts as done: it may have been.
    EXPECT_EQ(run->nAdded, 1);
    EXPECT_EQ(run->nUpdated, 1);
    EXPECT_EQ(run->nIdentical, 1);
    EXPECT_EQ(run->nRefused, 0);
}

// The runs are written through one journal object and read through a fresh one, so the order, the
// kinds, the end states and the undone mark must all come back from the file itself.
TEST(ImportJournal, RunsAreListedNewestFirstAndKeepTheirUndoneMark)
{
    testing_support::TempDir folder;
    const std::string path = folder.file("journal.sqlite");
    std::int64_t nFirst = 0;
    std::int64_t nSecond = 0;
    {
        TImportJournal journal(path);
        nFirst = journal.BeginRun(kContacts, "a.csv", "", 46000.0);
        journal.AddEntry(nFirst, Entry(1, TJournalAction::Refused));
        journal.FinishRun(nFirst, TJournalRunEnd::Stopped);
        // The second run is never finished, so it reads back below with the Unknown end.
        nSecond = journal.BeginRun(kTasks, "b.csv", "", 46001.0);
        journal.MarkUndone(nFirst, 46002.0);
    }
    TImportJournal reopened(path);
    const std::vector<TJournalRun> runs = reopened.Runs(10);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].nId, nSecond);
    EXPECT_EQ(runs[0].nFlag, kTasks);
    EXPECT_EQ(runs[0].nEnd, TJournalRunEnd::Unknown);
    EXPECT_EQ(runs[1].nId, nFirst);
    EXPECT_EQ(runs[1].nEnd, TJournalRunEnd::Stopped);
    EXPECT_DOUBLE_EQ(runs[1].dUndone, 46002.0);
    EXPECT_EQ(runs[1].nRefused, 1);
    // The argument caps how many runs come back, and the newest are kept first.
    EXPECT_EQ(reopened.Runs(1).size(), 1u);
    // NextRunStarted gives the start time of the run that followed; the newest run has none, so
    // the optional is empty.
    EXPECT_EQ(reopened.NextRunStarted(nFirst), 46001.0);
    EXPECT_FALSE(reopened.NextRunStarted(nSecond));
}

// A journal of the first version, without captions, as that version wrote it.
TEST(ImportJournal, AJournalOfTheFirstVersionIsUpgradedAndKeepsItsRuns)
{
    testing_support::TempDir folder;
    const std::string path = folder.file("journal.sqlite");
    {
        // Writes the first schema by hand: no caption column, and finished stored as an integer
        // flag.
        SqliteDatabase db(path);
        // The application id is the one the journal accepts, unlike the id 7 refused in the next
        // test, and user_version 1 marks the first schema, which opening must upgrade in place.
        db.Execute("CREATE TABLE runs (id INTEGER PRIMARY KEY, started REAL NOT NULL, kind INTEGER NOT NULL, "
                   "csv_file TEXT NOT NULL, settings TEXT NOT NULL, finished INTEGER NOT NULL DEFAULT 0, "
                   "undone REAL NOT NULL DEFAULT 0);"
                   "CREATE TABLE entries (run INTEGER NOT NULL REFERENCES runs(id), seq INTEGER NOT NULL, "
                   "row INTEGER NOT NULL, action INTEGER NOT NULL, entry_id TEXT NOT NULL DEFAULT '', "
                   "stamp REAL NOT NULL, written REAL NOT NULL DEFAULT 0, previous TEXT NOT NULL DEFAULT '', "
                   "PRIMARY KEY (run, seq)) WITHOUT ROWID;"
                   "INSERT INTO runs VALUES (1, 46000.0, 1, 'old.csv', '', 1, 0);"
                   "INSERT INTO entries VALUES (1, 1, 2, 1, '00000000AB', 46000.5, 46000.6, '');"
                   "PRAGMA application_id = 1114786415; PRAGMA user_version = 1;");
    }
    TImportJournal journal(path);
    const std::optional<TJournalRun> old = journal.Run(1);
    ASSERT_TRUE(old);
    EXPECT_EQ(old->nEnd, TJournalRunEnd::Finished);
    // The old entry's action is counted as an add, so the counts also work on rows written before
    // the upgrade.
    EXPECT_EQ(old->nAdded, 1);
    const std::vector<TJournalEntry> oldEntries = journal.Entries(1);
    ASSERT_EQ(oldEntries.size(), 1u);
    EXPECT_EQ(oldEntries[0].entryId, "00000000AB");
    EXPECT_FALSE(oldEntries[0].caption);

    // Writing a caption after the upgrade shows that opening added the missing column.
    const std::int64_t nRun = journal.BeginRun(kContacts, "new.csv", "", 46001.0);
    TJournalEntry adding = Entry(1, TJournalAction::Adding);
    adding.caption = "";
    journal.AddEntry(nRun, adding);
    EXPECT_EQ(journal.Entries(nRun).at(0).caption, "") << "an empty caption is one, unlike none";
}

// Three files are refused: a journal whose schema version is newer, a database whose application
// id belongs to something else, and plain text. Each time the constructor throws SqliteError
// instead of opening the file.
TEST(ImportJournal, FilesItCannotTrustAreRefusedWithAReason)
{
    testing_support::TempDir folder;
    const std::string newer = folder.file("newer.sqlite");
    {
        // A valid journal is made first, so the schema version is the only thing that differs.
        TImportJournal journal(newer);
    }
    {
        SqliteDatabase db(newer);
        db.Execute("PRAGMA user_version = 99");
    }
    EXPECT_THROW(TImportJournal journal(newer), SqliteError);

    const std::string other = folder.file("other.sqlite");
    {
        SqliteDatabase db(other);
        db.Execute("CREATE TABLE t (x); PRAGMA application_id = 7");
    }
    EXPECT_THROW(TImportJournal journal(other), SqliteError);

    const std::string text = folder.file("text.sqlite");
    std::ofstream(text) << "name,phone\nAnn,123\n";
    EXPECT_THROW(TImportJournal journal(text), SqliteError);
}

#ifndef _WIN32

// Keeps only the permission bits. A file that stat cannot find yields 0, so a missing -wal or -shm
// file fails the 0600 check and does not pass silently.
mode_t ModeOf(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Restores the umask the test changed.
class ScopedUmask {
public:
    // umask returns the previous mask, which is saved here for the destructor to restore.
    explicit ScopedUmask(mode_t mask) : m_saved(umask(mask)) {}
    ~ScopedUmask() { umask(m_saved); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t m_saved;
};

// The journal keeps the earlier content of the items imports wrote over: whatever the umask,
// only its owner reads it, and a journal or folder left readable by an earlier version is
// tightened when next opened.
TEST(ImportJournal, OnlyItsOwnerCanReadTheJournalAndItsFolder)
{
    // With a mask of 0 nothing is taken away by default, so any 0600 or 0700 seen below must come
    // from the journal code itself.
    const ScopedUmask permissive(0);
    testing_support::TempDir home;
    testing_support::UseDataHome(home.path());
    // The folder's mode is checked right after this call, before any journal is opened, so
    // DefaultJournalPath is what creates the folder and restricts it.
    const std::string path = DefaultJournalPath();
    ASSERT_FALSE(path.empty());
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // The database, its write-ahead log and its shared-memory file can all hold earlier content,
    // so each of them is checked.
    const std::string files[] = {path, path + "-wal", path + "-shm"};
    // The modes are checked while the journal is still open, since that is when the -wal and -shm
    // files exist.
    const auto writeRun = [&path, &files] {
        TImportJournal journal(path);
        const std::int64_t nRun = journal.BeginRun(kContacts, "people.csv", "", 46000.0);
        journal.AddEntry(nRun, Entry(1, TJournalAction::Updating, "00000000AB", "Ann Lee, 555 0100"));
        for (const std::string& file : files)
            EXPECT_EQ(ModeOf(file), 0600u) << file;
    };

    EXPECT_EQ(ModeOf(folder), 0700u);
    writeRun();

    // As an earlier version left them, the write-ahead files of a run that died included.
    chmod(folder.c_str(), 0755);
    for (const std::string& file : files) {
        // Opening in append mode creates any missing file without truncating one that exists.
        std::ofstream{file, std::ios::app};
        chmod(file.c_str(), 0644);
    }
    // Asking for the path again is what tightens the loosened folder back to 0700.
    ASSERT_FALSE(DefaultJournalPath().empty());
    EXPECT_EQ(ModeOf(folder), 0700u);
    writeRun();
}

#endif

}  // namespace
